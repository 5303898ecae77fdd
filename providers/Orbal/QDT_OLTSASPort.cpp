/*
 * Builds the instance of a disk's target SAS port. The shared target base makes the keys from the
 * disk and path given at construction, with DeviceID as the key property, and this class only adds
 * fixed properties. Its ElementName and Caption are the path index as text (index 2 gives "2").
 * The health and states are constants and never read the disk.
 */
#include "QDT_OLTSASPort.h"

namespace QDT {

QDT_OLTSASPort::QDT_OLTSASPort(Logger& logger, const std::string& nameSpace, int controllerIndex,
                               const OrbalPhysicalDisk& disk, const OrbalPhysicalPath& path, int pathIndex,
                               OrbalController* controller, const OrbalSerialNames& serials)
    : OrbalTargetInstance(logger, nameSpace, ClassName, "DeviceID", controllerIndex, disk, path, pathIndex,
                          controller, serials)
{
}

void QDT_OLTSASPort::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    // The same text serves as both ElementName and Caption, so the two always match.
    const std::string elementName = std::to_string(_pathIndex);
    instance.addProperty("PortType", uint16_t(94));  // SAS
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Caption", elementName);
    instance.addProperty("HealthState", uint16_t(5));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Target port is operating properly"}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("UsageRestriction", uint16_t(4));
}

}  // namespace QDT
