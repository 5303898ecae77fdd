#include "QDT_OLArrayControllerPhysicalPackageArrayController.h"

namespace QDT {

// The array controller first, in the keys and the test.
const AssociationShape Orbal::ArrayControllerPhysicalPackageArrayController =
    AssociationShape("QDT_OLArrayControllerPhysicalPackageArrayController", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
