/*
 * Publishes an enclosure processor's firmware as a software identity, keyed by the class name and
 * the enclosure identity. getInstance takes one copy of the enclosure's last stored state and
 * fills every property from that copy. It leaves out any property whose source text is empty.
 * Unlike the controller firmware class, it adds no status properties.
 */
#include "QDT_OLEnclosureFirmware.h"

#include "QDTUtil.h"

namespace QDT {

namespace {
// Shared by Caption, Name, Description and the single ClassificationDescriptions entry, so these
// always match.
constexpr const char* FirmwareText = "Storage Enclosure Processor Firmware";
}  // namespace

QDT_OLEnclosureFirmware::QDT_OLEnclosureFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                                 const OrbalEnclosure& enclosure, OrbalController* controller,
                                                 const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLEnclosureFirmware::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", "QKZ:" + std::string(ClassName) + "-" + _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLEnclosureFirmware::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();
    const std::string version = enclosure.getFWVersion();
    const std::string model = enclosure.getModel();

    instance.addProperty("InstanceID", "QKZ:" + std::string(ClassName) + "-" + _identity());
    instance.addProperty("Caption", FirmwareText);
    instance.addProperty("Name", FirmwareText);
    instance.addProperty("Description", FirmwareText);
    if (!enclosure.getManufacturer().empty())
        instance.addProperty("Manufacturer", enclosure.getManufacturer());
    instance.addProperty("Classifications", Orbal::uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", Orbal::stringArray({FirmwareText}));
    // An empty version leaves out VersionString and both version numbers.
    if (!version.empty()) {
        instance.addProperty("VersionString", version);
        // Numbers only from a version of digits, ".", "T", "F" and "b".
        if (QDTUtil::validateVersion(version)) {
            // One variable serves both conversions. Each number is added only when its own
            // conversion succeeds, so a version with no minor part can still give a major number.
            unsigned short number = 0;
            if (QDTUtil::stringVersionToMajor(version, number))
                instance.addProperty("MajorVersion", uint16_t(number));
            if (QDTUtil::stringVersionToMinor(version, number))
                instance.addProperty("MinorVersion", uint16_t(number));
        }
    }
    instance.addProperty("IsEntity", true);
    // An empty model drops all four model-based properties together, so the IdentityInfoType and
    // IdentityInfoValue arrays stay paired.
    if (!model.empty()) {
        instance.addProperty("ElementName", model);
        instance.addProperty("TargetTypes", Orbal::stringArray({model}));
        instance.addProperty("IdentityInfoType", Orbal::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
        instance.addProperty("IdentityInfoValue", Orbal::stringArray({"QKZ:" + model, "Storage Device"}));
    }
    return instance;
}

}  // namespace QDT
