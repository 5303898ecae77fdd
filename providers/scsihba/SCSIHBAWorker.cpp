// The SCSI HBA provider's periodic work, run by "PerformWork": refresh the
// controller records, send the heartbeat and an alert for each controller
// whose status changed, post the group's status.
#include <vector>

#include "QDTSCSIHBAProvider.h"
#include "QDTUtil.h"
#include "QDT_SCSIIndication.h"
#include "SCSIHBAConstants.h"

namespace QDT {

namespace {

// The controller status words the driver reports.
constexpr uint32_t ControllerOK = 2;
constexpr uint32_t ControllerError = 3;

// A controller whose status differs from the one last acted on.
struct StatusChange {
    size_t controller;  // position in the record list
    int eventID;        // 0: a status that is alerted on neither way
};

// Acts on every MPT controller's change: the new status becomes the one
// acted on, whether or not its alert is later delivered. Under the records lock.
std::vector<StatusChange> takeStatusChanges(scsi_ctlr_info_t* head)
{
    std::vector<StatusChange> changes;
    size_t position = 0;
    for (scsi_ctlr_info_t* record = head; record; record = record->next, ++position) {
        if (record->ctlr_type != SCSI_CTLR_TYPE_MPT || record->ioc_status == record->reported_status)
            continue;
        const int eventID = record->ioc_status == ControllerOK      ? SCSIStatusOKEvent
                            : record->ioc_status == ControllerError ? SCSIStatusErrorEvent
                                                                    : 0;
        changes.push_back({position, eventID});
        record->reported_status = record->ioc_status;
    }
    return changes;
}

}  // namespace

int QDTSCSIHBAProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    if (!_controllerList)
        return 0;

    // Read once: while alerts are off no status is compared, so a change
    // made meanwhile is still seen by the first run after they are on.
    const bool alerting = _indicationsEnabled.load();
    const std::vector<StatusChange> changes = _records.update([&] {
        _controllerList = do_controller_poll(0);
        return alerting ? takeStatusChanges(_controllerList) : std::vector<StatusChange>();
    });

    if (alerting) {
        if (_heartbeatEnabled) {
            _logger.info("Creating SCSIIndication Object.");
            QDT_SCSIIndication sender(_logger, SCSIHBA::NameSpace);
            _logger.info("Done creating SCSIIndication Object.");
            sender.sendIndication(SCSIHeartbeatEvent, "", ctx);
        }
        for (const StatusChange& change : changes) {
            if (change.eventID)
                _sendStatusAlert(change.controller, change.eventID, ctx);
            else
                _logger.info("SCSI HBA status changed to neither OK nor ERROR: no indication.");
        }
    }
    _postGroupStatus(ctx);
    return 0;
}

void QDTSCSIHBAProvider::_sendStatusAlert(size_t controller, int eventID, const CmpiCpp::CmpiContext& ctx)
{
    std::string system;
    try {
        system = _hbaSystems.at(controller)->getPath().str();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
        return;
    }
    _logger.info("Creating SCSIIndication Object.");
    QDT_SCSIIndication sender(_logger, SCSIHBA::NameSpace);
    _logger.info("Done creating SCSIIndication Object.");
    if (eventID == SCSIStatusOKEvent)
        _logger.info("Send SCSI HBA status OK indication.");
    else
        _logger.info("Send SCSI HBA status ERROR indication.");
    sender.sendIndication(eventID, system, ctx);
}

void QDTSCSIHBAProvider::_postGroupStatus(const CmpiCpp::CmpiContext& ctx)
{
    if (!_groupCollection)
        return;
    try {
        // The group reads every record under the records lock, released by now.
        CmpiCpp::CmpiInstance group = _groupCollection->getInstance();
        CmpiCpp::CmpiContext context(ctx);
        QDTUtil::postStatus(_logger, context, group);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("group status not posted: %s", status.str().c_str());
    }
}

}  // namespace QDT
