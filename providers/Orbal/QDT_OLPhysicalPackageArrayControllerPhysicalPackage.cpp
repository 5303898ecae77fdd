#include "QDT_OLPhysicalPackageArrayControllerPhysicalPackage.h"

namespace QDT {

// The controller package first, in the keys and the test.
const AssociationShape Orbal::PhysicalPackageArrayControllerPhysicalPackage =
    AssociationShape("QDT_OLPhysicalPackageArrayControllerPhysicalPackage", "GroupComponent", "PartComponent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
