/*
 * Turns an event number into an alert filled from the event table's row and delivers it through
 * the request's context; an event with no row only produces a log line.
 */
#include "QDT_PCIIndication.h"

#include "PCIConstants.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as a text of no particular format.
const int AlertingElementFormatOther = 2;

}  // namespace

QDT_PCIIndication::QDT_PCIIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    // _logger is a copy of the caller's logger, so only this sender's source gains
    // ":QDT_PCIIndication". It is extended before the table is built, so the table is handed the
    // extended logger.
    _logger.appendLogSource(":");
    _logger.appendLogSource(PCI::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating PCI Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, PCI::IndicationClassName);
}

QDT_PCIIndication::~QDT_PCIIndication()
{
    _logger.info("dxtor");
}

void QDT_PCIIndication::sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                                       const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    if (_events->getRecord(eventID, row) != 0) {
        // Expected while the table has no row of this class: not an error.
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send pci indication: %d", eventID);
    QKAlertIndication alert(_logger, PCI::IndicationClassName, _nameSpace, row.getSeverity());
    // The row fills the alert first; the branches below then replace its summary or its
    // description.
    alert.setFromEventRow(row);
    if (eventID == HeartbeatEvent) {
        // The row's summary with the alert's sequence number appended in decimal.
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    } else {
        // A row description "Fan failed" with detail "slot 3" becomes "Fan failed(slot 3)".
        alert.setDescription(row.getDescription() + "(" + detail + ")");
        alert.setAlertingManagedElement(alertingElement);
        alert.setAlertingElementFormat(AlertingElementFormatOther);
    }
    alert.setNetworkIPAddress(ctx);
    alert.deliver(ctx);
}

}  // namespace QDT
