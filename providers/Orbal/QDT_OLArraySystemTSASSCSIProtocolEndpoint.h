// The array system (Antecedent) hosts the target endpoint of each path to
// its disks (Dependent):
//   new QDT_OLArraySystemTSASSCSIProtocolEndpoint(logger, arraySystem, endpoint);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMTSASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMTSASSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemTSASSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLArraySystemTSASSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::ArraySystemTSASSCSIProtocolEndpoint, QDT_OLArraySystem, QDT_OLTSASSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
