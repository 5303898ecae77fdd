/*
 * Sends one management-processor alert built from its event-table row. The constructor loads the
 * table for the class. sendIndication looks up the row, builds the alert with the row's severity
 * and text, adds the per-event parts, then sets the network address and delivers through the
 * context.
 */
#include "QDT_MPIndication.h"

#include "MPLiteConstants.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is a CIM object path.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

QDT_MPIndication::QDT_MPIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPIndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating QDT_MPIndication Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, MPIndicationClassName);
}

QDT_MPIndication::~QDT_MPIndication()
{
    _logger.info("dxtor");
}

void QDT_MPIndication::sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                                      const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    // A non-zero result means the event has no row, so nothing is sent.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send MP indication: %d", eventID);
    QKAlertIndication alert(_logger, MPIndicationClassName, _nameSpace, row.getSeverity());
    alert.setFromEventRow(row);
    // The heartbeat carries no alerting element and ignores detail.
    if (eventID == MPHeartbeatEvent) {
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    } else {
        if (!detail.empty())
            alert.setDescription(row.getDescription() + "(" + detail + ")");
        alert.setAlertingManagedElement(alertingElement);
        alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
    }
    alert.setNetworkIPAddress(ctx);
    alert.deliver(ctx);
}

}  // namespace QDT
