/*
 * Publishes each controller's direct-attached port. The path joins the fixed computer-system
 * class, this class, the controller's plain serial number as DeviceID and the indexed name as
 * SystemName. The instance adds the caption, the controller's mapped status and the shared enabled
 * states.
 */
#include "QDT_SCSIDAPort.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIDAPort::QDT_SCSIDAPort(Logger& logger, const std::string& nameSpace, int index,
                               scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::DAPortClassName, index, record, records)
{
}

void QDT_SCSIDAPort::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    path.addKey("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    path.addKey("CreationClassName", className());
    // This is the plain serial, not uniqueSerialNumber. Records with the same serial text get the
    // same DeviceID part of the key.
    path.addKey("DeviceID", view.serialNumber());
    path.addKey("SystemName", indexedName());
}

void QDT_SCSIDAPort::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    instance.addProperty("DeviceID", view.serialNumber());
    instance.addProperty("ElementName", view.caption());
    // The port carries the controller's status word, mapped through controllerOperationalStatus.
    SCSIHBA::addStatus(instance, view.status());
    SCSIHBA::addEnabledStates(instance);
    instance.addProperty("CreationClassName", className());
    instance.addProperty("SystemName", indexedName());
    instance.addProperty("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    instance.addProperty("UsageRestriction", uint16_t(2));
    instance.addProperty("PortType", uint16_t(82));
}

}  // namespace QDT
