/*
 * Builds the port controller's path and instance from one controller's last published data. The
 * keys combine the array system class name, the system name derived from that data, and a
 * DeviceID. The DeviceID is the controller serial number or, when the adapter reports none, the
 * class name plus the controller index. Status comes from the shared controller-status helper,
 * worded with this file's texts, and OtherControllerType is looked up from the adapter's
 * controller type through a bounds-checked table.
 */
#include "QDT_OLPortController.h"

#include "OrbalConstants.h"
#include "OrbalControllerStatus.h"

namespace QDT {

namespace {

// Texts handed to addControllerStatus; the tests pair OK, degraded, error and every other status
// with these four, in this order.
const Orbal::ControllerStatusTexts statusTexts = {
    "Port controller is operating properly",
    "Port controller Degraded",
    "Port controller Failed",
    "Port controller Unknown",
};

// OtherControllerType by the adapter's controller type; any other value is "Unknown".
const char* const otherControllerTypes[] = {
    "Unknown",   // controllerTypeUnknown
    "SCSI",      // controllerTypeParallelSCSI
    "SAS/SATA",  // controllerTypeSAS
    "SAS/SATA",  // controllerTypeSATA
};

// Indexes the table only for 0 to count-1, so type 4 or -1 falls back to the Unknown entry.
const char* otherControllerType(controllerTypeEnum type)
{
    const int count = static_cast<int>(sizeof otherControllerTypes / sizeof *otherControllerTypes);
    return type >= 0 && type < count ? otherControllerTypes[type] : otherControllerTypes[controllerTypeUnknown];
}

}  // namespace

QDT_OLPortController::QDT_OLPortController(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                           OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

// A nonzero return from the getter means there is no serial, so for controller 2 the fallback is
// QDT_OLPortController-2.
std::string QDT_OLPortController::_deviceID(const OrbalControllerData& data) const
{
    std::string serial;
    if (data.getControllerSerialNumber(serial) == 0)
        return serial;
    return std::string(ClassName) + "-" + std::to_string(_controllerIndex);
}

CmpiCpp::CmpiObjectPath QDT_OLPortController::_pathOf(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey("DeviceID", _deviceID(data));
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLPortController::getPath()
{
    return _pathOf(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLPortController::getInstance()
{
    // One snapshot feeds both the path and the properties, so the keys inside the instance match
    // its own path.
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(_pathOf(data));
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("ElementName", getControllerDisplayName(data, OrbalDisplayPrefixes::WithoutExternal));
    instance.addProperty("DeviceID", _deviceID(data));
    Orbal::addControllerStatus(instance, data, statusTexts);
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("ControllerType", uint16_t(1));
    // OtherControllerType is left out entirely when the type can't be read.
    controllerTypeEnum type = controllerTypeUnknown;
    if (data.getControllerType(type) == 0)
        instance.addProperty("OtherControllerType", otherControllerType(type));
    return instance;
}

}  // namespace QDT
