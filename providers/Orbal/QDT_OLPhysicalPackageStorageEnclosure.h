// The controller's physical package (GroupComponent) holds a storage
// enclosure (PartComponent), listed first.
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGESTORAGEENCLOSURE_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGESTORAGEENCLOSURE_H

#include "OrbalAssociation.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLStorageEnclosure.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PhysicalPackageStorageEnclosure;
}  // namespace Orbal

using QDT_OLPhysicalPackageStorageEnclosure =
    OrbalAssociation<Orbal::PhysicalPackageStorageEnclosure, QDT_OLPhysicalPackage, QDT_OLStorageEnclosure>;

}  // namespace QDT

#endif
