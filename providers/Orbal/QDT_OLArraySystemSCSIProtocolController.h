// The SCSI protocol controller is part of its controller's array system:
//   new QDT_OLArraySystemSCSIProtocolController(logger, arraySystem, protocolController);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSCSIPROTOCOLCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSCSIPROTOCOLCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLSCSIProtocolController.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemSCSIProtocolController;
}  // namespace Orbal

using QDT_OLArraySystemSCSIProtocolController =
    OrbalAssociation<Orbal::ArraySystemSCSIProtocolController, QDT_OLArraySystem, QDT_OLSCSIProtocolController>;

}  // namespace QDT

#endif
