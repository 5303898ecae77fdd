// The array controller's physical package (Element) sits at the array
// controller location (PhysicalLocation).
#ifndef QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGEARRAYCONTROLLERLOCATION_H
#define QDT_ORBAL_QDT_OLARRAYCONTROLLERPHYSICALPACKAGEARRAYCONTROLLERLOCATION_H

#include "OrbalAssociation.h"
#include "QDT_OLArrayControllerLocation.h"
#include "QDT_OLArrayControllerPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArrayControllerPhysicalPackageArrayControllerLocation;
}  // namespace Orbal

using QDT_OLArrayControllerPhysicalPackageArrayControllerLocation =
    OrbalAssociation<Orbal::ArrayControllerPhysicalPackageArrayControllerLocation,
                     QDT_OLArrayControllerPhysicalPackage, QDT_OLArrayControllerLocation>;

}  // namespace QDT

#endif
