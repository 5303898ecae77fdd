/*
 * Sends the FC HBA alerts. Each event ID is looked up in an indication database that the
 * constructor creates. The record sets the alert's severity and fields before the caller's
 * hardware details are added. The finished instance is delivered through a broker MB service, and
 * a CmpiStatus thrown along the way is logged and kept from the caller. The constructor extends
 * the logger's source for every later message.
 */
#include "QDT_FCHBAIndication.h"

#include "FCHBAConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is a CIM object path.
const int AlertingElementFormatObjectPath = 2;
// Types of the variable values: a text, an unsigned integer.
const uint16_t StringVariable = 1;
const uint16_t UnsignedIntegerVariable = 5;

// Builds three parallel arrays holding the name, type and value of each variable at the same
// index; every value is sent as text.
void addVariables(CmpiCpp::CmpiInstance& instance, const std::string& failureDescription,
                  unsigned int cacheSizeTotal, const std::string& cacheSerialNumber)
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    // All three arrays are sized 3, and every index is filled before they are attached.
    CmpiCpp::CmpiArray names = CmpiCpp::makeCmpiArray(broker, 3, CMPI_string);
    CmpiCpp::CmpiArray types = CmpiCpp::makeCmpiArray(broker, 3, CMPI_uint16);
    CmpiCpp::CmpiArray values = CmpiCpp::makeCmpiArray(broker, 3, CMPI_string);
    names.setElementAt(0, std::string("FailureDescription"));
    names.setElementAt(1, std::string("CacheSizeTotal"));
    names.setElementAt(2, std::string("CacheSerialNumber"));
    types.setElementAt(0, StringVariable);
    types.setElementAt(1, UnsignedIntegerVariable);
    types.setElementAt(2, StringVariable);
    values.setElementAt(0, failureDescription);
    // Example: a cacheSizeTotal of 512 is sent as the text "512", while its type entry says
    // unsigned integer.
    values.setElementAt(1, std::to_string(cacheSizeTotal));
    values.setElementAt(2, cacheSerialNumber);
    instance.addProperty("VariableNames", names);
    instance.addProperty("VariableTypes", types);
    instance.addProperty("VariableValues", values);
}

}  // namespace

QDT_FCHBAIndication::QDT_FCHBAIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    // The source is extended before the first message, so even "cxtor" carries the indication
    // class name.
    _logger.appendLogSource(":");
    _logger.appendLogSource(FCHBA::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating FCHBA Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, FCHBA::IndicationClassName);
}

QDT_FCHBAIndication::~QDT_FCHBAIndication()
{
    _logger.info("dxtor");
}

void QDT_FCHBAIndication::sendIndication(
    int eventID, const std::string& firmwareVersion, const std::string& logicalLocation,
    const std::string& physicalLocation, const std::string& encodingPhysicalLocation, const std::string& manufacturer,
    const std::string& serialNumber, const std::string& partNumber, const std::string& model,
    const std::string& failureDescription, unsigned int cacheSizeTotal, const std::string& cacheSerialNumber,
    const std::string& alertingElement, const std::string& userComment, const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    // A nonzero answer from getRecord means there is no record; the event is logged and dropped,
    // and nothing is sent.
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for event ID: %d", eventID);
        return;
    }
    _logger.info("Send FC HBA indication: %d", eventID);
    try {
        QKAlertIndication alert(_logger, FCHBA::IndicationClassName, _nameSpace, row.getSeverity());
        alert.setFromEventRow(row);
        // The heartbeat's summary is the record's summary with the alert's own id appended.
        if (eventID == FCHBAHeartbeatEvent)
            alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
        // The heartbeat never names an alerting element. For other events, an empty element also
        // leaves the element and its format unset.
        if (eventID != FCHBAHeartbeatEvent && !alertingElement.empty()) {
            alert.setAlertingManagedElement(alertingElement);
            alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
        }
        alert.setHWLogicalLocation(logicalLocation);
        alert.setHWPhysicalLocation(physicalLocation);
        alert.setHWEncodingPhysicalLocation(encodingPhysicalLocation);
        // Firmware version and serial number get the "FC HBA:" prefix and are set only when
        // present; the other hardware fields are set even when empty.
        if (!firmwareVersion.empty())
            alert.setHWFirmwareVersion("FC HBA:" + firmwareVersion);
        alert.setHWManufacturer(manufacturer);
        if (!serialNumber.empty())
            alert.setHWSerialNumber("FC HBA:" + serialNumber);
        alert.setHWPartNumber(partNumber);
        alert.setDeviceModel(model);
        alert.setUserComment(userComment);
        alert.setNetworkIPAddress(ctx);

        CmpiCpp::CmpiInstance instance = alert.getInstance();
        _logger.info("Set variable properties: Description: %s CacheSizeTotal: %d CacheSerialNumber: %s",
                     failureDescription.c_str(), cacheSizeTotal, cacheSerialNumber.c_str());
        // The variable arrays are added only with a failure description; without one, the cache
        // size and serial are logged but not sent.
        if (!failureDescription.empty())
            addVariables(instance, failureDescription, cacheSizeTotal, cacheSerialNumber);
        // A new MB service is built from the global broker for each send.
        CmpiCpp::CmpiMBService(QDTUtil::getBroker(), _logger).deliverIndication(ctx, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("Indication send failure: %s", status.str().c_str());
    }
}

}  // namespace QDT
