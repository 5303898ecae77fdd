#include "QDT_OLPhysicalPackageArraySystem.h"

namespace QDT {

// The array system first, in the keys and the test.
const AssociationShape Orbal::PhysicalPackageArraySystem =
    AssociationShape("QDT_OLPhysicalPackageArraySystem", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
