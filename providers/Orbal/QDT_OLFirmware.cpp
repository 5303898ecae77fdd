/*
 * Publishes the controller's firmware as a software identity. The key comes from the controller
 * number alone, so getPath needs no controller data. getInstance takes one copy of the
 * controller's last data and adds each optional text only when its getter returns 0. The status
 * properties are constants and do not follow the controller's own status.
 */
#include "QDT_OLFirmware.h"

#include <cstdint>

#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const FirmwareText = "Array Controller Firmware";
constexpr uint16_t FirmwareClassification = 10;

}  // namespace

QDT_OLFirmware::QDT_OLFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex,
                               OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

std::string QDT_OLFirmware::_instanceID() const
{
    // Controller index 2 gives "QKZ:QDT_OLFirmware-2".
    return std::string("QKZ:") + ClassName + "-" + std::to_string(_controllerIndex);
}

CmpiCpp::CmpiObjectPath QDT_OLFirmware::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLFirmware::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalControllerData data = _lastData();
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("Caption", FirmwareText);
    instance.addProperty("Name", FirmwareText);
    instance.addProperty("Description", FirmwareText);
    instance.addProperty("IsEntity", true);
    std::string text;
    // The same text variable is reused by each getter; a nonzero return leaves that property out
    // instead of writing leftover text.
    if (data.getManufacturer(text) == 0)
        instance.addProperty("Manufacturer", text);
    instance.addProperty("Classifications", Orbal::uint16Array({FirmwareClassification}));
    instance.addProperty("ClassificationDescriptions", Orbal::stringArray({FirmwareText}));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Array Firmware Status: OK"}));
    instance.addProperty("HealthState", uint16_t(5));

    if (data.getFWVersion(text) == 0) {
        instance.addProperty("VersionString", text);
        unsigned short number = 0;
        // The version is validated before each conversion. "5.06" gives 5 and 6, "7" gives only a
        // major 7, and "2.3a" gives neither, while VersionString still carries each version whole.
        if (QDTUtil::validateVersion(text) && QDTUtil::stringVersionToMajor(text, number))
            instance.addProperty("MajorVersion", uint16_t(number));
        if (QDTUtil::validateVersion(text) && QDTUtil::stringVersionToMinor(text, number))
            instance.addProperty("MinorVersion", uint16_t(number));
    }
    // The model fills ElementName, TargetTypes and the first IdentityInfoValue entry, for example
    // "QKZ:Orbal P410"; without a model, all four properties are left out.
    if (data.getModel(text) == 0) {
        instance.addProperty("ElementName", text);
        instance.addProperty("TargetTypes", Orbal::stringArray({text}));
        instance.addProperty("IdentityInfoType", Orbal::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
        instance.addProperty("IdentityInfoValue", Orbal::stringArray({"QKZ:" + text, "Storage Controller"}));
    }
    return instance;
}

}  // namespace QDT
