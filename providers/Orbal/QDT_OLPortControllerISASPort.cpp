#include "QDT_OLPortControllerISASPort.h"

namespace QDT {

// Dependent (the port) first, in the keys and the test.
const AssociationShape Orbal::PortControllerISASPort =
    AssociationShape("QDT_OLPortControllerISASPort", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
