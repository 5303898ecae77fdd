// The controller's SCSI protocol endpoint depends on its array port:
//   new QDT_OLDAPortSCSIProtocolEndpoint(logger, port, endpoint);
#ifndef QDT_ORBAL_QDT_OLDAPORTSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLDAPORTSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLDAPort.h"
#include "QDT_OLSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DAPortSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLDAPortSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::DAPortSCSIProtocolEndpoint, QDT_OLDAPort, QDT_OLSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
