#include "QDT_OLPhysicalPackageArraySystemLocation.h"

namespace QDT {

// The location first, in the keys and the test.
const AssociationShape Orbal::PhysicalPackageArraySystemLocation =
    AssociationShape("QDT_OLPhysicalPackageArraySystemLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
