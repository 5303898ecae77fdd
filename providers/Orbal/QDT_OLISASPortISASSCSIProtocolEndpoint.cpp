#include "QDT_OLISASPortISASSCSIProtocolEndpoint.h"

namespace QDT {

// Dependent (the endpoint) first, in the keys and the test.
const AssociationShape Orbal::ISASPortISASSCSIProtocolEndpoint =
    AssociationShape("QDT_OLISASPortISASSCSIProtocolEndpoint", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
