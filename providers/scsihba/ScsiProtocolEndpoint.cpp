/*
 * Builds the path and instance of a SCSI protocol endpoint for one controller. The four keys are
 * the computer-system class constant, the endpoint's own class name, the indexed system name and
 * the controller's serial number. addProperties repeats those four values beside the caption, the
 * shared enabled states and the fixed protocol fields. Apart from the class name, the connection
 * type given at construction is the only value that differs between endpoint classes built on this
 * code.
 */
#include "ScsiProtocolEndpoint.h"

#include "SCSIHBAConstants.h"

namespace QDT {

ScsiProtocolEndpoint::ScsiProtocolEndpoint(Logger& logger, const std::string& nameSpace, const char* className,
                                           uint16_t connectionType, int index, scsi_ctlr_info_t* record,
                                           const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, className, index, record, records), _connectionType(connectionType)
{
}

// Keys follow this order: system class, own class, system name, then the serial number as Name.
void ScsiProtocolEndpoint::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const
{
    path.addKey("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    path.addKey("CreationClassName", className());
    path.addKey("SystemName", indexedName());
    // Two controllers with the same serial number still get different paths, because SystemName
    // carries each record's index.
    path.addKey("Name", view.serialNumber());
}

void ScsiProtocolEndpoint::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const
{
    instance.addProperty("ElementName", view.caption());
    SCSIHBA::addEnabledStates(instance);
    instance.addProperty("CreationClassName", className());
    // The key's system name, so that the instance agrees with its path.
    instance.addProperty("SystemName", indexedName());
    // Uses the same serial number as the Name key, so the property matches the path.
    instance.addProperty("Name", view.serialNumber());
    instance.addProperty("SystemCreationClassName", SCSIHBA::ComputerSystemClassName);
    instance.addProperty("ProtocolIFType", uint16_t(0));
    // Stored at construction and never read from the record, so every instance of one endpoint
    // class reports the same value.
    instance.addProperty("ConnectionType", _connectionType);
    instance.addProperty("Role", uint16_t(2));  // initiator
}

}  // namespace QDT
