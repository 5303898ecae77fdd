/*
 * Builds the instance of the SCSI protocol endpoint on a target SAS port. The shared target base
 * keys it by Name, and this class passes the shared endpoint properties a caption naming the path
 * index (1 gives "Protocol Endpoint for 1") and the role constant below.
 */
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace {
// Role value handed to _addEndpointProperties for every endpoint of this class.
constexpr uint16_t TargetRole = 3;
}

QDT_OLTSASSCSIProtocolEndpoint::QDT_OLTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerIndex, const OrbalPhysicalDisk& disk,
                                                               const OrbalPhysicalPath& path, int pathIndex,
                                                               OrbalController* controller,
                                                               const OrbalSerialNames& serials)
    : OrbalTargetInstance(logger, nameSpace, ClassName, "Name", controllerIndex, disk, path, pathIndex, controller,
                          serials)
{
}

void QDT_OLTSASSCSIProtocolEndpoint::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    _addEndpointProperties(instance, "Protocol Endpoint for " + std::to_string(_pathIndex), TargetRole);
}

}  // namespace QDT
