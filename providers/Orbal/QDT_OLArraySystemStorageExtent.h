// The array system (GroupComponent) comprises a physical disk's storage
// extent (PartComponent).
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEEXTENT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStorageExtent.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemStorageExtent;
}  // namespace Orbal

using QDT_OLArraySystemStorageExtent =
    OrbalAssociation<Orbal::ArraySystemStorageExtent, QDT_OLArraySystem, QDT_OLStorageExtent>;

}  // namespace QDT

#endif
