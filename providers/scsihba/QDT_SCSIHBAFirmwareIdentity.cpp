/*
 * Publishes each HBA's firmware as a software identity. Its key is the indexed name alone, so the
 * path reads nothing from the record copy. The instance repeats one fixed name text in several
 * properties and takes the manufacturer from the record's vendor text and the version from its
 * firmware word. ElementName holds the plain serial number, the only per-controller text besides
 * the vendor and version.
 */
#include "QDT_SCSIHBAFirmwareIdentity.h"

#include "SCSIHBAConstants.h"

namespace QDT {

namespace {

// Ends in a blank: no version follows it.
const char* const FirmwareName = "SCSI HBA Firmware ";

}  // namespace

QDT_SCSIHBAFirmwareIdentity::QDT_SCSIHBAFirmwareIdentity(Logger& logger, const std::string& nameSpace, int index,
                                                         scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::FirmwareIdentityClassName, index, record, records)
{
}

void QDT_SCSIHBAFirmwareIdentity::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView&) const
{
    path.addKey("InstanceID", indexedName());
}

void QDT_SCSIHBAFirmwareIdentity::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    // The plain serial number: records with the same serial text share this ElementName.
    instance.addProperty("ElementName", view.serialNumber());
    instance.addProperty("IdentityInfoType", SCSIHBA::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue",
                         SCSIHBA::stringArray({std::string("QKZ:") + className(), "Storage Controller"}));
    // The same text, trailing blank included, fills Name, Caption, Description and the
    // classification description.
    instance.addProperty("Name", FirmwareName);
    instance.addProperty("Caption", FirmwareName);
    instance.addProperty("Description", FirmwareName);
    instance.addProperty("ClassificationDescriptions", SCSIHBA::stringArray({FirmwareName}));
    instance.addProperty("Classifications", SCSIHBA::uint16Array({10}));  // firmware
    instance.addProperty("InstanceID", indexedName());
    instance.addProperty("Manufacturer", view.vendorName());
    // The driver's word as a signed number: a word with its top bit set is negative.
    instance.addProperty("VersionString", std::to_string(static_cast<int32_t>(view.record.fw_version)));
    instance.addProperty("IsEntity", false);
}

}  // namespace QDT
