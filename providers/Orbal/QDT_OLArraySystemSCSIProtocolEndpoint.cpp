#include "QDT_OLArraySystemSCSIProtocolEndpoint.h"

namespace QDT {

// Antecedent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemSCSIProtocolEndpoint =
    AssociationShape("QDT_OLArraySystemSCSIProtocolEndpoint", "Antecedent", "Dependent");

}  // namespace QDT
