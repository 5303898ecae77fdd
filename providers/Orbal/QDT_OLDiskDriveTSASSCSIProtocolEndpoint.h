// A disk drive (ManagedElement) is reached through the target endpoint of
// each of its paths (AvailableSAP); the drive comes first to the
// constructor, the endpoint first in the keys:
//   new QDT_OLDiskDriveTSASSCSIProtocolEndpoint(logger, diskDrive, endpoint);
#ifndef QDT_ORBAL_QDT_OLDISKDRIVETSASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLDISKDRIVETSASSCSIPROTOCOLENDPOINT_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskDriveTSASSCSIProtocolEndpoint;
}  // namespace Orbal

using QDT_OLDiskDriveTSASSCSIProtocolEndpoint =
    OrbalAssociation<Orbal::DiskDriveTSASSCSIProtocolEndpoint, QDT_OLDiskDrive, QDT_OLTSASSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
