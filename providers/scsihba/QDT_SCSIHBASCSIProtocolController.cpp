/*
 * Publishes one HBA's SCSI protocol controller as a CIM element. The constructor gives the shared
 * element base the class name, the record and the whole record set. addKeys and addProperties
 * override the base's hooks and write the path keys and the instance properties from a view of
 * that record. DeviceID carries the serial number as it stands, while SystemName is the indexed
 * name, so two controllers with one serial number still get distinct paths.
 */
#include "QDT_SCSIHBASCSIProtocolController.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBASCSIProtocolController::QDT_SCSIHBASCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                                     int index, scsi_ctlr_info_t* record,
                                                                     const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::ProtocolControllerClassName, index, record, records)
{
}

void QDT_SCSIHBASCSIProtocolController::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    path.addKey("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    path.addKey("SystemName", indexedName());
    path.addKey("CreationClassName", className());
    // The serial number is not made unique, so an empty or repeated serial number is told apart
    // only by SystemName.
    path.addKey("DeviceID", view.serialNumber());
}

void QDT_SCSIHBASCSIProtocolController::addProperties(CmpiCpp::CmpiInstance& instance,
                                                      const ControllerView& view) const
{
    instance.addProperty("ElementName", view.modelName());
    SCSIHBA::addEnabledStates(instance);
    instance.addProperty("CreationClassName", className());
    instance.addProperty("DeviceID", view.serialNumber());
    instance.addProperty("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    // The key's system name, so that the instance agrees with its path.
    instance.addProperty("SystemName", indexedName());
    instance.addProperty("MaxUnitsControlled", uint32_t(15));
    SCSIHBA::addStatus(instance, view.status());
}

}  // namespace QDT
