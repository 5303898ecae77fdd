/*
 * Shared start of every array alert. The constructor tags the logger with the class name and
 * builds that class's event table. _begin looks the event up, makes the alert with the row's
 * severity and fills it from the row. _setAlertingElement names the element as a CIM object path.
 */
#include "OrbalAlertSender.h"

#include "QKAlertIndication.h"

namespace QDT {

namespace {

// AlertingElementFormat: the alerting element is a CIM object path.
const int CimObjectPathFormat = 2;

}  // namespace

OrbalAlertSender::OrbalAlertSender(Logger& logger, const std::string& nameSpace, const char* className,
                                   const char* tableMessage)
    : _nameSpace(nameSpace), _logger(logger), _className(className)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor");
    _logger.info("%s", tableMessage);
    _eventTable = std::make_unique<IndicationDB>(_logger, className);
}

OrbalAlertSender::~OrbalAlertSender()
{
    _logger.info("dxtor");
}

std::optional<OrbalPreparedAlert> OrbalAlertSender::_begin(int eventID, IndDBRec& row, const char* kind)
{
    // A nonzero return means the table has no row for the event: only the log line is written and
    // no alert is made.
    if (_eventTable->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return std::nullopt;
    }
    _logger.info("Send Orbal%s indication: %d", kind, eventID);
    OrbalPreparedAlert prepared(
        std::make_unique<QKAlertIndication>(_logger, _className, _nameSpace, row.getSeverity()));
    prepared.alert().setFromEventRow(row);
    return prepared;
}

void OrbalAlertSender::_setAlertingElement(QKAlertIndication& alert, const std::string& element)
{
    // Without an element neither field is set, so the format is only ever set together with a
    // path.
    if (element.empty())
        return;
    alert.setAlertingManagedElement(element);
    alert.setAlertingElementFormat(CimObjectPathFormat);
}

}  // namespace QDT
