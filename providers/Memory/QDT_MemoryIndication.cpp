/*
 * Sends memory alerts built from rows of the class's event table, which the constructor opens once
 * per sender. sendIndication looks the event up and fills a new alert from its row. It then adds
 * either the element details or the heartbeat's sequence number, sets the location and network
 * address, and delivers the alert.
 */
#include "QDT_MemoryIndication.h"

#include "MemoryConstants.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as an object path text.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

QDT_MemoryIndication::QDT_MemoryIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    // The logger is copy-constructed in the initializer and then tagged, so the caller's logger
    // keeps its own source.
    _logger.appendLogSource(":");
    _logger.appendLogSource(Memory::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating Memory Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, Memory::IndicationClassName);
}

QDT_MemoryIndication::~QDT_MemoryIndication()
{
    _logger.info("dxtor");
}

void QDT_MemoryIndication::sendIndication(int eventID, const std::string& alertingElement,
                                          const std::string& elementText, const std::string& physicalLocation,
                                          const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    // A non-zero result means there is no row; the event is dropped before any alert is built.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send memory indication: %d", eventID);
    QKAlertIndication alert(_logger, Memory::IndicationClassName, _nameSpace, row.getSeverity());
    alert.setFromEventRow(row);
    if (eventID == HeartbeatEvent) {
        // The id is read from the alert just constructed, so each heartbeat's summary carries that
        // alert's own number.
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    } else {
        alert.setDescription(row.getDescription() + "(" + elementText + ")");
        alert.setAlertingManagedElement(alertingElement);
        alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
    }
    // Location and address are set for both kinds of event, the heartbeat included.
    alert.setHWPhysicalLocation(physicalLocation);
    alert.setNetworkIPAddress(ctx);
    alert.deliver(ctx);
}

}  // namespace QDT
