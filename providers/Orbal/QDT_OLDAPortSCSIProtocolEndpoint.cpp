#include "QDT_OLDAPortSCSIProtocolEndpoint.h"

namespace QDT {

// Dependent (the endpoint) first, in the keys and the test.
const AssociationShape Orbal::DAPortSCSIProtocolEndpoint =
    AssociationShape("QDT_OLDAPortSCSIProtocolEndpoint", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
