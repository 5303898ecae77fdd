#include "QDT_OLTSASPortTSASSCSIProtocolEndpoint.h"

namespace QDT {

// Dependent (the endpoint) first, in the keys and the test.
const AssociationShape Orbal::TSASPortTSASSCSIProtocolEndpoint =
    AssociationShape("QDT_OLTSASPortTSASSCSIProtocolEndpoint", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
