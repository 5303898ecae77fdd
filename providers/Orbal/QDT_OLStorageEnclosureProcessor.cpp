/*
 * Maps an enclosure's overall status to health codes and publishes the enclosure processor.
 * getPath uses only the stored identity. getInstance reads the enclosure again, takes element 0
 * and HealthState from enclosureHealthOf, and appends the fan, power-supply and temperature codes
 * unchanged. The enablement and dedication properties are fixed and do not follow the status.
 */
#include "QDT_OLStorageEnclosureProcessor.h"

namespace QDT {

Orbal::EnclosureHealth Orbal::enclosureHealthOf(EnclosureStatusTypeEnum status)
{
    // Each pair lists operational status first, in field order: Degraded gives OperationalStatus 3
    // and HealthState 10.
    switch (status) {
    case enclosureStatusOK:
        return {2, 5};
    case enclosureStatusDegraded:
        return {3, 10};
    case enclosureStatusError:
        return {6, 20};
    default:
        return {0, 0};
    }
}

QDT_OLStorageEnclosureProcessor::QDT_OLStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                                 int controllerIndex, const OrbalEnclosure& enclosure,
                                                                 OrbalController* controller,
                                                                 const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLStorageEnclosureProcessor::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("Name", _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageEnclosureProcessor::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();
    // Fetched once, then shared by ElementName and OtherIdentifyingInfo.
    const std::vector<OrbalPhysicalPath> paths = enclosure.getPaths();
    const Orbal::EnclosureHealth health = Orbal::enclosureHealthOf(enclosure.getOverallStatus());

    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Name", _identity());
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("ElementName", pathsToUserStr(paths, -1));
    instance.addProperty("IdentifyingDescriptions", Orbal::stringArray({"Other Vendor Specific Name"}));
    // Port string, a colon and the box number, so ports "1E" with box 2 give "1E:2".
    instance.addProperty("OtherIdentifyingInfo",
                         Orbal::stringArray({pathsToPortStr(paths) + ":" + std::to_string(enclosure.getBoxNumber())}));
    instance.addProperty("HealthState", health.healthState);
    // The adapter's fan, power-supply and temperature codes themselves follow the overall status.
    instance.addProperty("OperationalStatus",
                         Orbal::uint16Array({health.operationalStatus, static_cast<uint16_t>(enclosure.getFanStatus()),
                                             static_cast<uint16_t>(enclosure.getPowerSupplyStatus()),
                                             static_cast<uint16_t>(enclosure.getTempSensorStatus())}));
    // Fixed values, whatever the overall status reports.
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("Dedicated", Orbal::uint16Array({2}));
    instance.addProperty("OtherDedicatedDescriptions", Orbal::stringArray({"SDE"}));
    return instance;
}

}  // namespace QDT
