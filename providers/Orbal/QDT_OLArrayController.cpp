/*
 * Builds the CIM object path and instance of one array controller from the adapter's last stored
 * controller data. getInstance sets fixed identity properties and the controller status through a
 * shared helper. It then adds a set of optional properties through addIfKnown, which calls one
 * data getter each. A property is added only when its getter succeeds. The cimValue overloads pick
 * the CIM integer width from the getter's out-parameter type.
 */
#include "QDT_OLArrayController.h"

#include <cstdint>
#include <type_traits>

#include "OrbalControllerStatus.h"

namespace QDT {

namespace {

// Handed to Orbal::addControllerStatus in getInstance, in the order operating, degraded, failed,
// unknown.
const Orbal::ControllerStatusTexts statusTexts = {
    "Array controller is operating properly",
    "Array controller Degraded",
    "Array controller Failed",
    "Array controller Unknown",
};

// The CIM type of a value of the controller data: an enumeration or a small
// count is a uint16, a 32-bit count a uint32.
template <class Enumeration, class = std::enable_if_t<std::is_enum_v<Enumeration>>>
CmpiCpp::CmpiData cimValue(Enumeration value)
{
    // The enable_if keeps non-enumeration arguments out of this template, so counts reach the
    // exact unsigned short and unsigned int overloads below instead of all being narrowed to
    // uint16.
    return CmpiCpp::CmpiData(static_cast<uint16_t>(value));
}
CmpiCpp::CmpiData cimValue(unsigned short value)
{
    return CmpiCpp::CmpiData(uint16_t(value));
}
CmpiCpp::CmpiData cimValue(unsigned int value)
{
    return CmpiCpp::CmpiData(uint32_t(value));
}
CmpiCpp::CmpiData cimValue(const std::string& value)
{
    return CmpiCpp::CmpiData(value);
}

// The property with the getter's value; left out when the getter has none.
template <class T>
void addIfKnown(CmpiCpp::CmpiInstance& instance, const char* name, const OrbalControllerData& data,
                int (OrbalControllerData::*getter)(T&) const)
{
    // Value-initialized (zero or empty), so the variable holds a defined value even when the
    // getter fails without writing it.
    T value{};
    // T is deduced from the getter's pointer type, which makes cimValue choose the CIM type. A
    // getter result of 0 is success. Any other result leaves the property off the instance rather
    // than adding a default, for example no CacheSerialNumber when getCacheSerialNumber returns
    // nonzero.
    if ((data.*getter)(value) == 0)
        instance.addProperty(name, cimValue(value));
}

}  // namespace

QDT_OLArrayController::QDT_OLArrayController(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                             OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

void QDT_OLArrayController::setNewestDataForTests(std::unique_ptr<OrbalNewestData> source)
{
    // Takes ownership and drops any source set earlier.
    _newestData = std::move(source);
}

CmpiCpp::CmpiObjectPath QDT_OLArrayController::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    // The same _systemName value is written as the instance's Name property, so the path key and
    // the property agree.
    path.addKey("Name", _systemName(_lastData()));
    return path;
}

CmpiCpp::CmpiInstance QDT_OLArrayController::getInstance()
{
    // Read once into a local, so every property below comes from one consistent set of controller
    // data.
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // The prefix choice is used for both ElementName and OtherIdentifyingInfo, which therefore
    // always carry the same text.
    const std::string elementName = getControllerDisplayName(data, OrbalDisplayPrefixes::WithoutExternal);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Name", _systemName(data));
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("OtherIdentifyingInfo", Orbal::stringArray({elementName}));
    instance.addProperty("IdentifyingDescriptions", Orbal::stringArray({"Other Vendor Specific Name"}));
    Orbal::addControllerStatus(instance, data, statusTexts);
    // These four properties are constants, the same for every controller and independent of the
    // data.
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("Dedicated", Orbal::uint16Array({0}));

    using Data = OrbalControllerData;
    // Each optional property goes through addIfKnown. Its CIM type follows the getter's
    // out-parameter type: an enumeration or unsigned short becomes uint16, an unsigned int becomes
    // uint32, and a string stays a string.
    addIfKnown(instance, "KRXSupported", data, &Data::getKRXSupportedType);
    addIfKnown(instance, "RebuildPriority", data, &Data::getRebuildPriority);
    addIfKnown(instance, "BatteryStatus", data, &Data::getBatteryStatus);
    addIfKnown(instance, "CacheBoardPresent", data, &Data::getCacheBoardPresent);
    addIfKnown(instance, "CacheHasBattery", data, &Data::getCacheHasBattery);
    addIfKnown(instance, "CacheParityReadErrors", data, &Data::getCacheParityReadErrors);
    addIfKnown(instance, "CacheParityWriteErrors", data, &Data::getCacheParityWriteErrors);
    addIfKnown(instance, "CacheReadPercent", data, &Data::getCacheReadPercent);
    addIfKnown(instance, "CacheWritePercent", data, &Data::getCacheWritePercent);
    addIfKnown(instance, "CacheSerialNumber", data, &Data::getCacheSerialNumber);
    // Bytes, saturated at 4294967295 for a cache of 4 GiB or more.
    addIfKnown(instance, "CacheSizeTotal", data, &Data::getCacheSizeInBytes);
    addIfKnown(instance, "ExpandPriority", data, &Data::getExpandPriority);
    // All three port counts come from the SAS port getters.
    addIfKnown(instance, "NumberOfPorts", data, &Data::getNumberOfSASPorts);
    addIfKnown(instance, "NumberOfInternalPorts", data, &Data::getNumberOfSASInternalPorts);
    addIfKnown(instance, "NumberOfExternalPorts", data, &Data::getNumberOfSASExternalPorts);
    addIfKnown(instance, "AcceleratorBackupPowerSource", data, &Data::getCacheBackupPowerSource);
    addIfKnown(instance, "CacheStatus", data, &Data::getCacheStatus);
    addIfKnown(instance, "CacheState", data, &Data::getCacheState);
    addIfKnown(instance, "ControllerStatus", data, &Data::getControllerStatus);
    return instance;
}

}  // namespace QDT
