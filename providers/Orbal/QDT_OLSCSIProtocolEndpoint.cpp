/*
 * Publishes one controller's SCSI protocol endpoint, keyed like the protocol controller but with
 * Name where that has DeviceID. _pathFor builds the keys from the last controller data.
 * getInstance reads that data once, adds the keys again as properties and fills the rest with
 * fixed values, so the status never follows the controller.
 */
#include "QDT_OLSCSIProtocolEndpoint.h"

#include <cstdint>

#include "OrbalConstants.h"
#include "OrbalControllerDevice.h"

namespace QDT {

QDT_OLSCSIProtocolEndpoint::QDT_OLSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                       int controllerIndex, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIProtocolEndpoint::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("SystemName", _systemName(data));
    // Name holds controllerDeviceID, the same value the protocol controller uses as DeviceID; the
    // test expects "P77" for both.
    path.addKey("Name", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIProtocolEndpoint::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLSCSIProtocolEndpoint::getInstance()
{
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("Name", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    // WithoutExternal keeps "External" out of the name even for an external controller.
    instance.addProperty("ElementName", getControllerDisplayName(data, OrbalDisplayPrefixes::WithoutExternal));
    // Every value from here on is constant; the test checks each number as uint16,
    // OperationalStatus as a uint16 array and StatusDescriptions as a string array.
    instance.addProperty("ProtocolIFType", uint16_t(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("ConnectionType", uint16_t(1));
    instance.addProperty("OtherConnectionType", "PCI");
    instance.addProperty("Role", uint16_t(3));
    instance.addProperty("HealthState", uint16_t(5));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Endpoint is operating properly"}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    return instance;
}

}  // namespace QDT
