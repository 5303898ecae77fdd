/*
 * Publishes each HBA as a computer system, keyed by its unique serial number so that records with
 * the same serial text still get distinct paths. The instance carries the caption, the raw
 * controller status word and that word mapped to an operational status.
 */
#include "QDT_SCSIHBAComputerSystem.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBAComputerSystem::QDT_SCSIHBAComputerSystem(Logger& logger, const std::string& nameSpace, int index,
                                                     scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::ComputerSystemClassName, index, record, records)
{
}

void QDT_SCSIHBAComputerSystem::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    // Example: two records both with serial "X" give "X" for index 0 and "X:1" for index 1.
    path.addKey("Name", view.uniqueSerialNumber());
    path.addKey("CreationClassName", className());
}

void QDT_SCSIHBAComputerSystem::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    // Built once from the copy, then used for both Caption and ElementName.
    const std::string caption = view.caption();
    instance.addProperty("Name", view.uniqueSerialNumber());
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("CreationClassName", className());
    instance.addProperty("NameFormat", "Other");
    SCSIHBA::addEnabledStates(instance);
    instance.addProperty("Dedicated", SCSIHBA::uint16Array({0}));
    instance.addProperty("OtherDedicatedDescriptions", SCSIHBA::stringArray({"Direct Attached Storage HBA"}));
    // The raw word as a signed 32-bit number, so a word with its top bit set shows negative. The
    // mapped status follows below.
    instance.addProperty("ControllerStatus", static_cast<int32_t>(view.record.ioc_status));
    SCSIHBA::addStatus(instance, view.status());
}

}  // namespace QDT
