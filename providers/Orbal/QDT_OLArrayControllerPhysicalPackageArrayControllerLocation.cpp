#include "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation.h"

namespace QDT {

// The location first, in the keys and the test.
const AssociationShape Orbal::ArrayControllerPhysicalPackageArrayControllerLocation =
    AssociationShape("QDT_OLArrayControllerPhysicalPackageArrayControllerLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
