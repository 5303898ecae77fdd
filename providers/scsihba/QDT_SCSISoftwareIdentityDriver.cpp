/*
 * Publishes the HBA's kernel driver as a software identity, and defines the helper that trims the
 * driver's version text. addKeys uses only the indexed name. addProperties reads the driver name,
 * vendor and version from the record view and always reports the driver as OK. When
 * validateVersion accepts the trimmed version, it also splits that version into up to four
 * numbers.
 */
#include "QDT_SCSISoftwareIdentityDriver.h"

#include "QDTUtil.h"
#include "SCSIHBAConstants.h"

namespace QDT {

namespace {

const char* const InstalledProperly = "SCSI Software is installed properly";

// One version number property and the parser that reads it.
struct VersionPart {
    const char* property;
    bool (*read)(const std::string& version, unsigned short& number);
};

// Parts are read in this order, and each property is added only when its parser succeeds, so a
// version with fewer parts leaves out the later numbers.
const VersionPart VersionParts[] = {
    {"MajorVersion", QDTUtil::stringVersionToMajor},
    {"MinorVersion", QDTUtil::stringVersionToMinor},
    {"RevisionNumber", QDTUtil::stringVersionToRevision},
    {"BuildNumber", QDTUtil::stringVersionToBuild},
};

}  // namespace

std::string SCSIHBA::driverVersionString(const std::string& driverVersion)
{
    const size_t dash = driverVersion.find('-');
    return dash == std::string::npos ? driverVersion : driverVersion.substr(dash + 1);
}

QDT_SCSISoftwareIdentityDriver::QDT_SCSISoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                                               int index, scsi_ctlr_info_t* record,
                                                               const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::DriverIdentityClassName, index, record, records)
{
}

void QDT_SCSISoftwareIdentityDriver::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView&) const
{
    // The key is the indexed name rather than the driver name, so each controller's driver is its
    // own instance even when every controller uses one driver.
    path.addKey("InstanceID", indexedName());
}

void QDT_SCSISoftwareIdentityDriver::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    const std::string driver = view.driverName();
    const std::string caption = "SCSI HBA " + driver;
    const std::string version = SCSIHBA::driverVersionString(view.driverVersion());
    instance.addProperty("Caption", caption);
    instance.addProperty("Name", driver);
    instance.addProperty("ElementName", driver);
    instance.addProperty("Manufacturer", view.vendorName());
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", InstalledProperly);
    instance.addProperty("HealthState", uint16_t(5));  // OK
    instance.addProperty("OperationalStatus", SCSIHBA::uint16Array({OpStatusOK}));
    instance.addProperty("StatusDescriptions", SCSIHBA::stringArray({InstalledProperly}));
    instance.addProperty("ClassificationDescriptions", SCSIHBA::stringArray({caption}));
    instance.addProperty("Classifications", SCSIHBA::uint16Array({2}));  // driver
    instance.addProperty("VersionString", version);
    // A version that fails validation, such as "3.x4.20", still shows as VersionString but gets no
    // number properties.
    if (QDTUtil::validateVersion(version)) {
        for (const VersionPart& part : VersionParts) {
            unsigned short number = 0;
            if (part.read(version, number))
                instance.addProperty(part.property, uint16_t(number));
        }
    }
    instance.addProperty("InstanceID", indexedName());
    instance.addProperty("IdentityInfoType", SCSIHBA::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", SCSIHBA::stringArray({"SCSI", driver}));
}

}  // namespace QDT
