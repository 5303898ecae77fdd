/*
 * Publishes each HBA's port controller. Its path places it on the host's computer system by host
 * name, not on the HBA system, and keys it by the unique serial number. Its element name is built
 * here rather than from caption(), because its embedded slot phrase differs from the shared one.
 * Status comes from the controller word, both raw and mapped.
 */
#include "QDT_SCSIHBAPortController.h"

#include "QDTUtil.h"
#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBAPortController::QDT_SCSIHBAPortController(Logger& logger, const std::string& nameSpace, int index,
                                                     scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::PortControllerClassName, index, record, records)
{
}

void QDT_SCSIHBAPortController::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    path.addKey("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    // The host name is read each time a path is built, so a renamed host shows in new paths.
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("CreationClassName", className());
    path.addKey("DeviceID", view.uniqueSerialNumber());
}

void QDT_SCSIHBAPortController::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    // The embedded phrase keeps a trailing blank here, unlike the other classes'.
    const std::string slot = view.record.slot_number == 255 ? " in Embedded slot " : view.slotPhrase();
    instance.addProperty("Caption", "SCSI Port Controller");
    instance.addProperty("Description", "SCSI Port Controller");
    // Example: model "M", port 0 and slot 4 give "M port 0 in slot 4".
    instance.addProperty("ElementName", view.modelName() + " port " + std::to_string(view.record.ioc_port) + slot);
    instance.addProperty("Name", view.serialNumber());
    SCSIHBA::addEnabledStates(instance);
    instance.addProperty("CreationClassName", className());
    instance.addProperty("OtherControllerType", "SCSI");
    instance.addProperty("DeviceID", view.uniqueSerialNumber());
    instance.addProperty("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("ControllerType", uint16_t(1));
    // The raw word, signed, next to its mapped form added below.
    instance.addProperty("ControllerStatus", static_cast<int32_t>(view.record.ioc_status));
    SCSIHBA::addStatus(instance, view.status());
}

}  // namespace QDT
