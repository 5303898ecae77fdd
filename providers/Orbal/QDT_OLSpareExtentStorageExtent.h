// The extent of a spare disk (Antecedent, listed first) stands in for the
// extent of the data disk it replaces (Dependent). The constructor takes the
// spare's extent first.
#ifndef QDT_ORBAL_QDT_OLSPAREEXTENTSTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLSPAREEXTENTSTORAGEEXTENT_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageExtent.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape SpareExtentStorageExtent;
}  // namespace Orbal

using QDT_OLSpareExtentStorageExtent =
    OrbalAssociation<Orbal::SpareExtentStorageExtent, QDT_OLStorageExtent, QDT_OLStorageExtent>;

}  // namespace QDT

#endif
