/*
 * Builds the enclosure firmware's software-identity instance. The path holds a fixed InstanceID.
 * getInstance fills in the fixed identity and an always-OK status, and names the element after the
 * enclosure label. It then adds version properties from the owned EnclosureReadings in steps that
 * each stop early on failure.
 */
#include "QDT_BladeEnclosureFW.h"

#include "CarrelonConstants.h"
#include "CmpiArrays.h"
#include "EnclosureValues.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const std::string InstanceID = std::string("QKZ:") + Carrelon::EnclosureFWClassName + ":1";
constexpr const char* Caption = "Server Blade Enclosure Firmware";

}  // namespace

QDT_BladeEnclosureFW::QDT_BladeEnclosureFW(Logger& logger, const std::string& nameSpace,
                                           const BladeMRADataObject& enclosure)
    : QDT_BladeEnclosureFW(logger, nameSpace, std::make_unique<EnclosureReadings>(enclosure))
{
}

QDT_BladeEnclosureFW::QDT_BladeEnclosureFW(Logger& logger, const std::string& nameSpace,
                                           std::unique_ptr<EnclosureReadings> enclosure)
    : CmpiManagedElement(logger, nameSpace, Carrelon::EnclosureFWClassName), _enclosure(std::move(enclosure))
{
}

CmpiCpp::CmpiObjectPath QDT_BladeEnclosureFW::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", InstanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_BladeEnclosureFW::getInstance()
{
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // Description and ClassificationDescriptions share this "QK "-prefixed caption.
    const std::string description = std::string("QK ") + Caption;
    instance.addProperty("Caption", Caption);
    instance.addProperty("Description", description);
    instance.addProperty("ElementName", "BWD");
    instance.addProperty("Name", enclosureLabel(*_enclosure));
    // The status is fixed at OK here, independent of the enclosure reading, and HealthState below
    // agrees with it.
    instance.addProperty("OperationalStatus", uint16Array({OpStatusOK}));
    instance.addProperty("StatusDescriptions", stringArray({std::string(Caption) + " status: " +
                                                            opstatusToString(OpStatusOK)}));
    instance.addProperty("HealthState", uint16_t(5));  // OK
    instance.addProperty("InstanceID", InstanceID);
    instance.addProperty("Manufacturer", "Veltrane");
    instance.addProperty("IdentityInfoValue", stringArray({"QKZ:BWD"}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily"}));
    instance.addProperty("Classifications", uint16Array({10}));  // Firmware
    instance.addProperty("ClassificationDescriptions", stringArray({description}));

    std::string version;
    // With no readable version, the instance has no version properties at all.
    if (_enclosure->getEnclosureFWVer(version) != BladeMRADataObject::Ok)
        return instance;
    instance.addProperty("VersionString", version);
    // Text that fails validateVersion still appears as VersionString, but no numeric parts are
    // derived from it.
    if (!QDTUtil::validateVersion(version))
        return instance;
    // One variable serves both parses. Each property is added only when its own parse succeeds, so
    // a version may get a major but no minor.
    unsigned short part = 0;
    if (QDTUtil::stringVersionToMajor(version, part))
        instance.addProperty("MajorVersion", uint16_t(part));
    if (QDTUtil::stringVersionToMinor(version, part))
        instance.addProperty("MinorVersion", uint16_t(part));
    return instance;
}

}  // namespace QDT
