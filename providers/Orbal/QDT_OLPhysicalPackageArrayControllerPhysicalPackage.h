// The array system's physical package (GroupComponent) contains the array
// controller's package (PartComponent).
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYCONTROLLERPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYCONTROLLERPHYSICALPACKAGE_H

#include "OrbalAssociation.h"
#include "QDT_OLArrayControllerPhysicalPackage.h"
#include "QDT_OLPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PhysicalPackageArrayControllerPhysicalPackage;
}  // namespace Orbal

using QDT_OLPhysicalPackageArrayControllerPhysicalPackage =
    OrbalAssociation<Orbal::PhysicalPackageArrayControllerPhysicalPackage,
                     QDT_OLPhysicalPackage, QDT_OLArrayControllerPhysicalPackage>;

}  // namespace QDT

#endif
