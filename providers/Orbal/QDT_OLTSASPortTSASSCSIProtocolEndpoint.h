// A target SAS port (Antecedent) implements its SCSI protocol endpoint
// (Dependent):
//   new QDT_OLTSASPortTSASSCSIProtocolEndpoint(logger, port, endpoint);
#ifndef QDT_ORBAL_QDT_OLTSASPORTTSASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLTSASPORTTSASSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape TSASPortTSASSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLTSASPortTSASSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::TSASPortTSASSCSIProtocolEndpoint, QDT_OLTSASPort, QDT_OLTSASSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
