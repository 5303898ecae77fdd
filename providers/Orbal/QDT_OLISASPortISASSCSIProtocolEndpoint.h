// An initiator SAS port (Antecedent) implements its SCSI protocol endpoint
// (Dependent):
//   new QDT_OLISASPortISASSCSIProtocolEndpoint(logger, port, endpoint);
#ifndef QDT_ORBAL_QDT_OLISASPORTISASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLISASPORTISASSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLISASPort.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ISASPortISASSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLISASPortISASSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::ISASPortISASSCSIProtocolEndpoint, QDT_OLISASPort, QDT_OLISASSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
