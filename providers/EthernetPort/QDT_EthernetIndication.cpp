/*
 * Sends Ethernet alerts. Building a sender creates the event table under the indication class
 * name. Each alert goes through _send: it looks up the event's row by number, builds a
 * QKAlertIndication with the row's severity, and lets compose copy the row and the caller's data
 * onto it. _send then attaches the server's IP addresses and delivers the alert. The single-alert
 * overloads give _send a fresh, empty address cache each time, while sendIndications shares one
 * cache across its whole batch, so the addresses are fetched at most once per batch.
 */
#include "QDT_EthernetIndication.h"

#include <optional>

#include "EthernetPortConstants.h"
#include "QDTPhysloc.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as a CIM object path.
const int CimObjectPathFormat = 2;

// The texts a location code is sent as: the readable one and the encoded one.
struct LocationTexts {
    std::string readable;
    std::string encoded;
};

// Builds both texts of a location: the readable one from QDTPhysloc and the encoded one written by
// BMC_physloc_to_str into a zero-filled 32-byte buffer.
LocationTexts locationTexts(const physloc_t& location)
{
    char encoded[32] = {};
    BMC_physloc_to_str(&location, encoded);
    return {QDTPhysloc::physlocToHWLocation(location), encoded};
}

}  // namespace

QDT_EthernetIndication::QDT_EthernetIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating Ethernet Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, Ethernet::IndicationClassName);
}

QDT_EthernetIndication::~QDT_EthernetIndication()
{
    _logger.info("dxtor");
}

void QDT_EthernetIndication::sendIndication(int eventNumber, const std::string& alertingElement,
                                            const std::string& detail, int subCategory, const physloc_t& location,
                                            const std::string& partNumber, const std::string& userComment,
                                            const CmpiCpp::CmpiContext& context)
{
    sendIndication(EthernetAlert{eventNumber, alertingElement, detail, subCategory, location, partNumber, userComment},
                   context);
}

void QDT_EthernetIndication::sendIndication(const EthernetAlert& alert, const CmpiCpp::CmpiContext& context)
{
    // Left empty so that _send fetches the addresses for this one alert.
    std::optional<std::vector<std::string>> addresses;
    _send(alert, context, addresses);
}

void QDT_EthernetIndication::sendIndications(const std::vector<EthernetAlert>& alerts,
                                             const CmpiCpp::CmpiContext& context)
{
    // Shared by every alert in the loop, so only the first alert that has a row pays for the
    // address query.
    std::optional<std::vector<std::string>> addresses;
    for (const EthernetAlert& alert : alerts)
        _send(alert, context, addresses);
}

void QDT_EthernetIndication::compose(QKAlertIndication& indication, const IndDBRec& row, const EthernetAlert& alert)
{
    indication.setFromEventRow(row);
    // A heartbeat keeps the row's description and never gets an alerting element or format, so its
    // detail text is ignored.
    if (alert.eventNumber == EthHeartbeatEvent) {
        // The heartbeat's summary ends in "Id:", completed by the alert's own number.
        indication.setSummary(row.getSummary() + std::to_string(indication.getId()));
    } else {
        // The detail is appended in parentheses with no space before it: a row description "Link"
        // with detail "eth0 down" gives "Link(eth0 down)".
        if (!alert.detail.empty())
            indication.setDescription(row.getDescription() + "(" + alert.detail + ")");
        indication.setAlertingManagedElement(alert.alertingElement);
        indication.setAlertingElementFormat(CimObjectPathFormat);
    }
    if (alert.eventNumber == EthPolicyChangedEvent)  // the row's title is its other-category text
        indication.setOtherEventCategory(row.getEventTitle());
    // A sub-category of 0 or below (EthNoSubCategory) leaves the row's value in place.
    if (alert.subCategory > 0)
        indication.setEventSubCategory(alert.subCategory);

    const LocationTexts location = locationTexts(alert.location);
    indication.setHWPhysicalLocation(location.readable);  // an empty text is left out
    indication.setHWEncodingPhysicalLocation(location.encoded);
    indication.setHWPartNumber(alert.partNumber);
    indication.setUserComment(alert.userComment);
}

void QDT_EthernetIndication::_send(const EthernetAlert& alert, const CmpiCpp::CmpiContext& context,
                                   std::optional<std::vector<std::string>>& addresses)
{
    IndDBRec row;
    // A nonzero result means the table has no row for this event. The alert is skipped before any
    // address query, so an unknown event never triggers that up-call.
    if (_events->getRecord(alert.eventNumber, row) != 0) {
        _logger.info("No DB record for EventID: %d", alert.eventNumber);
        return;
    }
    _logger.info("Send ethernet indication: %d", alert.eventNumber);
    QKAlertIndication indication(_logger, Ethernet::IndicationClassName, _nameSpace, row.getSeverity());
    compose(indication, row, alert);
    // Filled by the first alert of a batch that has a row; later alerts reuse it.
    if (!addresses)
        addresses = QKAlertIndication::networkIPAddresses(context, _logger);
    indication.setNetworkIPAddresses(*addresses);
    indication.deliver(context);
}

}  // namespace QDT
