/*
 * Publishes each HBA as a product. Its path is keyed by the unique serial number (as both Name and
 * IdentifyingNumber), the vendor text and the firmware version text. Because vendor and version
 * are part of the key, a refresh that changes either one also changes the product's path. The
 * instance repeats those values and adds an element name.
 */
#include "QDT_SCSIHBAProduct.h"

#include "SCSIHBAConstants.h"

namespace QDT {

namespace {

// The firmware word as the driver's signed number: a word with its top bit set is negative.
std::string versionText(const ControllerView& view)
{
    // Example: a word of 4294967294 gives "-2".
    return std::to_string(static_cast<int32_t>(view.record.fw_version));
}

}  // namespace

QDT_SCSIHBAProduct::QDT_SCSIHBAProduct(Logger& logger, const std::string& nameSpace, int index,
                                       scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::ProductClassName, index, record, records)
{
}

void QDT_SCSIHBAProduct::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    path.addKey("Name", view.uniqueSerialNumber());
    // The same unique serial fills two key parts. Example: the second record with serial "X" at
    // index 1 gives "X:1" in both.
    path.addKey("IdentifyingNumber", view.uniqueSerialNumber());
    path.addKey("Vendor", view.vendorName());
    path.addKey("Version", versionText(view));
}

void QDT_SCSIHBAProduct::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    instance.addProperty("IdentifyingNumber", view.uniqueSerialNumber());
    instance.addProperty("Name", view.uniqueSerialNumber());
    // Unlike caption(), this starts with the plain serial number, not the model. Example: "X port
    // 0 in slot 4".
    instance.addProperty("ElementName",
                         view.serialNumber() + " port " + std::to_string(view.record.ioc_port) + view.slotPhrase());
    instance.addProperty("Vendor", view.vendorName());
    instance.addProperty("Version", versionText(view));
}

}  // namespace QDT
