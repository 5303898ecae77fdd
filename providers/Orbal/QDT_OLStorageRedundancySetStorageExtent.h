// A redundancy set (Collection, listed first) has the extent of each data
// disk of its logical drive as a member (Member).
#ifndef QDT_ORBAL_QDT_OLSTORAGEREDUNDANCYSETSTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLSTORAGEREDUNDANCYSETSTORAGEEXTENT_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageExtent.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageRedundancySetStorageExtent;
}  // namespace Orbal

using QDT_OLStorageRedundancySetStorageExtent =
    OrbalAssociation<Orbal::StorageRedundancySetStorageExtent, QDT_OLStorageRedundancySet, QDT_OLStorageExtent>;

}  // namespace QDT

#endif
