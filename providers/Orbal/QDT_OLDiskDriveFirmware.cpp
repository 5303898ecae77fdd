/*
 * Builds the CIM path and instance of a disk's firmware. The path comes from the stored serial
 * alone and needs no snapshot. getInstance first finds the disk in the last snapshot, then reports
 * its maker, revision and model. Status and health are constant.
 */
#include "QDT_OLDiskDriveFirmware.h"

#include "QDTUtil.h"

namespace QDT {

namespace {
// One text serves as Caption, ElementName, Name, Description and the classification description.
constexpr const char* FirmwareText = "Disk Drive Firmware";
}

QDT_OLDiskDriveFirmware::QDT_OLDiskDriveFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                                 const OrbalPhysicalDisk& disk, OrbalController* controller,
                                                 const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

std::string QDT_OLDiskDriveFirmware::_instanceID() const
{
    // For example, a naming serial "AB 12" gives "QKZ:QDT_OLDiskDriveFirmware-AB12", followed by
    // whatever _suffix() returns.
    return std::string("QKZ:") + ClassName + "-" + removeWhitespace(_namingSerial) + _suffix();
}

CmpiCpp::CmpiObjectPath QDT_OLDiskDriveFirmware::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLDiskDriveFirmware::getInstance()
{
    // The lookup comes first, so a disk that has gone fails before any property is built.
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);

    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("Caption", FirmwareText);
    instance.addProperty("ElementName", FirmwareText);
    instance.addProperty("Name", FirmwareText);
    instance.addProperty("Description", FirmwareText);
    instance.addProperty("IsEntity", true);
    const std::string manufacturer = disk.getManufacturer();
    // Manufacturer, like the version fields, is left out rather than set empty.
    if (!manufacturer.empty())
        instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Classifications", Orbal::uint16Array({10}));
    instance.addProperty("ClassificationDescriptions", Orbal::stringArray({FirmwareText}));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Disk Drive Firmware Status: OK"}));
    instance.addProperty("HealthState", uint16_t(5));
    const std::string version = disk.getFirmWareRevision();
    if (!version.empty()) {
        instance.addProperty("VersionString", version);
        // Numbers only from a revision of digits and dots (with the build flags
        // T, F and b); a maker's letter code stands alone.
        unsigned short number = 0;
        if (QDTUtil::validateVersion(version)) {
            // Major and minor are added independently, each only when its own parse succeeds;
            // number is reused between the two calls.
            if (QDTUtil::stringVersionToMajor(version, number))
                instance.addProperty("MajorVersion", uint16_t(number));
            if (QDTUtil::stringVersionToMinor(version, number))
                instance.addProperty("MinorVersion", uint16_t(number));
        }
    }
    const std::string model = disk.getModel();
    // TargetTypes is always set, but the identity pair is added only when the model is non-empty.
    instance.addProperty("TargetTypes", Orbal::stringArray({model}));
    if (!model.empty()) {
        instance.addProperty("IdentityInfoType", Orbal::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
        instance.addProperty("IdentityInfoValue", Orbal::stringArray({"QKZ:" + model, "Storage Device"}));
    }
    return instance;
}

}  // namespace QDT
