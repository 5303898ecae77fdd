/*
 * Publishes each HBA as a card, tagged with its unique serial number. Its operational status is
 * fixed OK whatever the controller word is. The computer system, port controller and port report
 * that word instead. Model, vendor and serial come from the record's texts, read within their
 * fields.
 */
#include "QDT_SCSIHBAPhysicalPackage.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBAPhysicalPackage::QDT_SCSIHBAPhysicalPackage(Logger& logger, const std::string& nameSpace, int index,
                                                       scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::PhysicalPackageClassName, index, record, records)
{
}

void QDT_SCSIHBAPhysicalPackage::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    // With unique serials, two cards with the same serial text still get distinct Tags, for
    // example "X" and "X:1".
    path.addKey("Tag", view.uniqueSerialNumber());
    path.addKey("CreationClassName", className());
}

void QDT_SCSIHBAPhysicalPackage::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    instance.addProperty("ElementName", view.caption());
    // Name and SerialNumber hold the plain serial. Only Tag carries the index suffix.
    instance.addProperty("Name", view.serialNumber());
    // The card itself is always reported OK; its controller carries the status.
    instance.addProperty("OperationalStatus", SCSIHBA::uint16Array({OpStatusOK}));
    instance.addProperty("CreationClassName", className());
    instance.addProperty("Manufacturer", view.vendorName());
    instance.addProperty("Model", view.modelName());
    instance.addProperty("SerialNumber", view.serialNumber());
    instance.addProperty("Tag", view.uniqueSerialNumber());
    // A fixed text: the card's version is not taken from the record.
    instance.addProperty("Version", "N/A");
    instance.addProperty("RemovalConditions", uint16_t(2));
}

}  // namespace QDT
