#include "QDT_OLPhysicalPackagePortController.h"

namespace QDT {

// The port controller first, in the keys and the test.
const AssociationShape Orbal::PhysicalPackagePortController =
    AssociationShape("QDT_OLPhysicalPackagePortController", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
