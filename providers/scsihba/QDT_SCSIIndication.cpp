/*
 * Sends the SCSI plug-in's alerts. The constructor names the log source and opens the class's
 * event table. sendIndication looks up the event's row and fills an alert from it with the row's
 * severity. It names the alerting element only when one is given, then sets the network addresses
 * and delivers through the context.
 */
#include "QDT_SCSIIndication.h"

#include "QKAlertIndication.h"
#include "SCSIHBAConstants.h"

namespace QDT {

namespace {

// The alerting element is a CIM object path.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

QDT_SCSIIndication::QDT_SCSIIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(SCSIHBA::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating SCSI Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, SCSIHBA::IndicationClassName);
}

QDT_SCSIIndication::~QDT_SCSIIndication()
{
    _logger.info("dxtor");
}

void QDT_SCSIIndication::sendIndication(int eventID, const std::string& alertingElement,
                                        const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    // A nonzero return means there is no row, and the event is dropped after logging.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send scsi indication: %d", eventID);
    QKAlertIndication alert(_logger, SCSIHBA::IndicationClassName, _nameSpace, row.getSeverity());
    alert.setFromEventRow(row);
    if (!alertingElement.empty()) {
        alert.setAlertingManagedElement(alertingElement);
        // The format is set only together with an element, so with an empty element neither is
        // set.
        alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
    }
    alert.setNetworkIPAddress(ctx);
    alert.deliver(ctx);
}

}  // namespace QDT
