// The array system's physical package (Element) sits at the array system
// location (PhysicalLocation).
#ifndef QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYSYSTEMLOCATION_H
#define QDT_ORBAL_QDT_OLPHYSICALPACKAGEARRAYSYSTEMLOCATION_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystemLocation.h"
#include "QDT_OLPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PhysicalPackageArraySystemLocation;
}  // namespace Orbal

using QDT_OLPhysicalPackageArraySystemLocation =
    OrbalAssociation<Orbal::PhysicalPackageArraySystemLocation, QDT_OLPhysicalPackage, QDT_OLArraySystemLocation>;

}  // namespace QDT

#endif
