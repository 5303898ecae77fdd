/*
 * Publishes the single group over all HBAs. Its status is worked out afresh on each request from a
 * copy of the whole list, taken under the records lock from the head record it was built with.
 * Because of this it follows the worker's refreshes. Its own view is never read.
 */
#include "QDT_SCSIHBAGroupCollection.h"

#include "SCSIHBAConstants.h"

namespace QDT {

QDT_SCSIHBAGroupCollection::QDT_SCSIHBAGroupCollection(Logger& logger, const std::string& nameSpace, int index,
                                                       scsi_ctlr_info_t* record, const ControllerRecords& records)
    : ScsiHbaElement(logger, nameSpace, SCSIHBA::GroupCollectionClassName, index, record, records)
{
}

void QDT_SCSIHBAGroupCollection::addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView&) const
{
    path.addKey("InstanceID", indexedName());
}

void QDT_SCSIHBAGroupCollection::addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView&) const
{
    // Controllers that report "other" or an unknown word leave the group OK.
    operationalStatus group = OpStatusOK;
    // copyList walks from the head through next, so every controller counts, not only the one at
    // index 0. Each status word is mapped as in controllerOperationalStatus: 2 OK, 3 Error, 1
    // Other.
    for (const scsi_ctlr_info_t& controller : records().copyList(record()))
        group = updateWorst(group, controllerOperationalStatus(controller.ioc_status));

    instance.addProperty("Caption", "SCSI HBA consolidated status");
    instance.addProperty("Description", "consolidated status for QK SCSI HBAs");
    instance.addProperty("ElementName", "SCSI HBA consolidated status");
    instance.addProperty("InstanceID", indexedName());
    // The text and the number both come from the same rolled-up value, so they always agree.
    instance.addProperty("GroupStatusDescriptions", SCSIHBA::stringArray({opstatusToString(group)}));
    instance.addProperty("GroupOperationalStatus", SCSIHBA::uint16Array({static_cast<uint16_t>(group)}));
}

}  // namespace QDT
