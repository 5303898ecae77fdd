// The SCSI protocol endpoint is the access point of the protocol controller:
//   new QDT_OLSCSIProtocolEndpointSCSIProtocolController(logger, endpoint, protocolController);
#ifndef QDT_ORBAL_QDT_OLSCSIPROTOCOLENDPOINTSCSIPROTOCOLCONTROLLER_H
#define QDT_ORBAL_QDT_OLSCSIPROTOCOLENDPOINTSCSIPROTOCOLCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape SCSIProtocolEndpointSCSIProtocolController;
}  // namespace Orbal

using QDT_OLSCSIProtocolEndpointSCSIProtocolController =
    OrbalAssociation<Orbal::SCSIProtocolEndpointSCSIProtocolController, QDT_OLSCSIProtocolEndpoint,
                     QDT_OLSCSIProtocolController>;

}  // namespace QDT

#endif
