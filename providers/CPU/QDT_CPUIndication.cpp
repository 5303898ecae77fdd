/*
 * Sends the processor alerts. statusEvent maps an operational status to an event number, and the
 * constructor loads the class's event table. sendIndication finds the event's row, fills a
 * QKAlertIndication from it, adds the heartbeat's or processor's text, and delivers it through the
 * context.
 */
#include "QDT_CPUIndication.h"

#include "CPUConstants.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as an object path text.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

std::optional<int> QDT_CPUIndication::statusEvent(operationalStatus status)
{
    // Only these three statuses give an event; OK, Degraded and the rest give none.
    switch (status) {
    case OpStatusError:
        return 1;
    case OpStatusStopped:
        return 2;
    case OpStatusPredictedFailure:
        return 3;
    default:
        return std::nullopt;
    }
}

QDT_CPUIndication::QDT_CPUIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    // _logger is a copy, so the suffix doesn't reach the caller's log source.
    _logger.appendLogSource(":");
    _logger.appendLogSource(CPUIndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating CPU Indication DB");
    // The table is built once per sender, and a sender lasts one worker run.
    _events = std::make_unique<IndicationDB>(_logger, CPUIndicationClassName);
}

QDT_CPUIndication::~QDT_CPUIndication()
{
    _logger.info("dxtor");
}

void QDT_CPUIndication::sendIndication(int eventID, int processorNumber, const std::string& alertingElement,
                                       const std::string& physicalLocation, const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    // A nonzero return means no row: the event is logged and dropped, and nothing is thrown.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send cpu indication: %d", eventID);
    // The severity comes from the event's row.
    QKAlertIndication alert(_logger, CPUIndicationClassName, _nameSpace, row.getSeverity());
    alert.setFromEventRow(row);
    if (eventID == HeartbeatEvent) {
        // The heartbeat ignores processorNumber and alertingElement; the worker passes 0 and "".
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    } else {
        // The number is appended with no separator: processor 2 gets the row's description
        // followed by "2".
        alert.setDescription(row.getDescription() + std::to_string(processorNumber));
        alert.setAlertingManagedElement(alertingElement);
        alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
    }
    // Both kinds carry the location and network address; the heartbeat's location is the empty
    // text the worker passes.
    alert.setHWPhysicalLocation(physicalLocation);
    alert.setNetworkIPAddress(ctx);
    alert.deliver(ctx);
}

}  // namespace QDT
