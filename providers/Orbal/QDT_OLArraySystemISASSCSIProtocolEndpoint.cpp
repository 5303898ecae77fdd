/*
 * Names the ISAS endpoint association class, whose roles are Antecedent then Dependent.
 */
#include "QDT_OLArraySystemISASSCSIProtocolEndpoint.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemISASSCSIProtocolEndpoint =
    AssociationShape("QDT_OLArraySystemISASSCSIProtocolEndpoint", "Antecedent", "Dependent");

}  // namespace QDT
