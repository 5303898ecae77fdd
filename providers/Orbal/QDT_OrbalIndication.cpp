/*
 * Builds the array controller's alert for one event. `_begin` looks the event up, fills a row and
 * yields a prepared alert; the alert's hardware properties then come from `Values`, and the
 * finished alert is moved into the caller's `OrbalPreparedAlerts`. `prepareIndication` lets a
 * caller gather alerts and deliver them later. `sendIndication` fills a list of its own and
 * delivers it at once.
 */
#include "QDT_OrbalIndication.h"

#include "QKAlertIndication.h"

namespace QDT {

namespace {

// VariableTypes of the three variables: a text, an unsigned number, a text.
constexpr uint16_t TextVariable = 1;
constexpr uint16_t UnsignedVariable = 5;

std::string prefixed(const char* prefix, const std::string& value)
{
    // An empty value stays empty, so the prefix is never sent alone: "X1" becomes "Orbal
    // Controller:X1", "" stays "".
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

QDT_OrbalIndication::QDT_OrbalIndication(Logger& logger, const std::string& nameSpace)
    : OrbalAlertSender(logger, nameSpace, ClassName, "Creating Orbal Indication DB")
{
}

void QDT_OrbalIndication::prepareIndication(int eventID, const Values& values, OrbalPreparedAlerts& alerts)
{
    IndDBRec row;
    // When `_begin` yields nothing, the method returns before anything is appended to alerts.
    std::optional<OrbalPreparedAlert> prepared = _begin(eventID, row);
    if (!prepared)
        return;
    QKAlertIndication& alert = prepared->alert();
    // Only the heartbeat leaves the alerting element unset. Every other event names
    // `values.alertingManagedElement`.
    if (eventID == HeartbeatEvent)  // the row's summary ends in "Id:", completed by the alert's number
        alert.setSummary(row.getSummary() + std::to_string(alert.getId()));
    else
        _setAlertingElement(alert, values.alertingManagedElement);
    alert.setHWLogicalLocation(values.logicalLocation);
    alert.setHWPhysicalLocation(values.physicalLocation);
    alert.setHWEncodingPhysicalLocation(values.encodingPhysicalLocation);
    // Only firmware version, serial number and part number get the controller prefix. The other
    // texts are set as given.
    alert.setHWFirmwareVersion(prefixed("Orbal Controller:", values.firmwareVersion));
    alert.setHWManufacturer(values.manufacturer);
    alert.setHWSerialNumber(prefixed("Orbal Controller:", values.serialNumber));
    alert.setHWPartNumber(prefixed("Orbal Controller:", values.partNumber));
    alert.setDeviceModel(values.model);

    // Logged before the check below, so the line appears even when the variable arrays are left
    // out.
    _logger.info("set variable properties: Description: %s CacheSizeTotal: %u CacheSerialNumber: %s",
                 values.failureDescription.c_str(), values.cacheSizeTotal, values.cacheSerialNumber.c_str());
    // The three arrays line up by index: name, type and value of each variable. The cache size
    // goes as decimal text, so 1024 becomes "1024".
    if (!values.failureDescription.empty()) {
        prepared->addStringArray("VariableNames", {"FailureDescription", "CacheSizeTotal", "CacheSerialNumber"});
        prepared->addUint16Array("VariableTypes", {TextVariable, UnsignedVariable, TextVariable});
        prepared->addStringArray("VariableValues", {values.failureDescription, std::to_string(values.cacheSizeTotal),
                                                    values.cacheSerialNumber});
    }
    // Moved out, so `prepared` is not touched after this.
    alerts.add(std::move(*prepared));
}

void QDT_OrbalIndication::sendIndication(int eventID, const Values& values, const CmpiCpp::CmpiContext& context)
{
    // The list is local to this call, so its alerts are delivered here and nowhere else.
    OrbalPreparedAlerts alerts;
    prepareIndication(eventID, values, alerts);
    alerts.deliver(context, _logger);
}

}  // namespace QDT
