// The controller's SCSI protocol endpoint depends on its array system:
//   new QDT_OLArraySystemSCSIProtocolEndpoint(logger, arraySystem, endpoint);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLArraySystemSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::ArraySystemSCSIProtocolEndpoint, QDT_OLArraySystem, QDT_OLSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
