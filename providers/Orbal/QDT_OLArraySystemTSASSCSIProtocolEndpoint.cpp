/*
 * Names the TSAS endpoint association class, whose roles are Antecedent then Dependent.
 */
#include "QDT_OLArraySystemTSASSCSIProtocolEndpoint.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemTSASSCSIProtocolEndpoint =
    AssociationShape("QDT_OLArraySystemTSASSCSIProtocolEndpoint", "Antecedent", "Dependent");

}  // namespace QDT
