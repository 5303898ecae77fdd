// The extent of a spare disk (Antecedent) stands by for a redundancy set
// (Dependent, listed first).
#ifndef QDT_ORBAL_QDT_OLSPAREEXTENTSTORAGEREDUNDANCYSET_H
#define QDT_ORBAL_QDT_OLSPAREEXTENTSTORAGEREDUNDANCYSET_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStorageRedundancySet.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape SpareExtentStorageRedundancySet;
}  // namespace Orbal

using QDT_OLSpareExtentStorageRedundancySet =
    OrbalAssociation<Orbal::SpareExtentStorageRedundancySet, QDT_OLStorageExtent, QDT_OLStorageRedundancySet>;

}  // namespace QDT

#endif
