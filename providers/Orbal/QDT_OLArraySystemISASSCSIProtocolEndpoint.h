// The array system (Antecedent) hosts the initiator endpoint on each of its
// controller's SAS ports (Dependent):
//   new QDT_OLArraySystemISASSCSIProtocolEndpoint(logger, arraySystem, endpoint);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMISASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMISASSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemISASSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLArraySystemISASSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::ArraySystemISASSCSIProtocolEndpoint, QDT_OLArraySystem, QDT_OLISASSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
