// The SCSI protocol endpoint on a target SAS port: the Target end of the
// path from a controller port to a disk (QDT_OLSCSIInitiatorTargetLogicalUnitPath)
// and the access point of the disk drive
// (QDT_OLDiskDriveTSASSCSIProtocolEndpoint). Its Name is its port's
// DeviceID. It keeps the disk's identity and the path's port from
// construction; its status is fixed.
#ifndef QDT_ORBAL_QDT_OLTSASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLTSASSCSIPROTOCOLENDPOINT_H

#include <string>

#include "OrbalSASInstance.h"

namespace QDT {

class QDT_OLTSASSCSIProtocolEndpoint : public OrbalTargetInstance {
public:
    static constexpr const char* ClassName = "QDT_OLTSASSCSIProtocolEndpoint";

    // pathIndex as for QDT_OLTSASPort.
    QDT_OLTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                   const OrbalPhysicalDisk& disk, const OrbalPhysicalPath& path, int pathIndex,
                                   OrbalController* controller, const OrbalSerialNames& serials = OrbalSerialNames());

private:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
