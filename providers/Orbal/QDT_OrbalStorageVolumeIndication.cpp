/*
 * Builds the logical drive's alert for one event. `_begin` is given the row and " Storage Volume";
 * the alert is then filled from `Values` and appended to the caller's list. Each optional array,
 * whether the failure variable, the current and previous status, or the correlated alerts, is
 * added only when its input is non-empty.
 */
#include "QDT_OrbalStorageVolumeIndication.h"

#include "QKAlertIndication.h"

namespace QDT {

namespace {

constexpr uint16_t TextVariable = 1;

std::vector<uint16_t> low16Bits(const std::vector<uint32_t>& codes)
{
    std::vector<uint16_t> values;
    // Reserved up front because exactly one value is pushed per code.
    values.reserve(codes.size());
    for (uint32_t code : codes)
        values.push_back(static_cast<uint16_t>(code & 0xFFFF));
    return values;
}

}  // namespace

QDT_OrbalStorageVolumeIndication::QDT_OrbalStorageVolumeIndication(Logger& logger, const std::string& nameSpace)
    : OrbalAlertSender(logger, nameSpace, ClassName, "Creating Orbal Indication Storage Volume DB")
{
}

void QDT_OrbalStorageVolumeIndication::prepareIndication(int eventID, const Values& values,
                                                         OrbalPreparedAlerts& alerts)
{
    IndDBRec row;
    std::optional<OrbalPreparedAlert> prepared = _begin(eventID, row, " Storage Volume");
    if (!prepared)
        return;
    QKAlertIndication& alert = prepared->alert();
    _setAlertingElement(alert, values.alertingManagedElement);
    alert.setHWLogicalLocation(values.logicalLocation);

    _logger.info("set variable names: %s", values.failureDescription.c_str());
    // One variable, so each of the three arrays has a single element at the same index.
    if (!values.failureDescription.empty()) {
        prepared->addStringArray("VariableNames", {"FailureDescription"});
        prepared->addUint16Array("VariableTypes", {TextVariable});
        prepared->addStringArray("VariableValues", {values.failureDescription});
    }
    // Each status list is converted separately, so their lengths may differ.
    if (!values.operationalStatus.empty())
        prepared->addUint16Array("DeviceOperationalStatus", low16Bits(values.operationalStatus));
    if (!values.previousOperationalStatus.empty())
        prepared->addUint16Array("DeviceOperationalStatusPrevious", low16Bits(values.previousOperationalStatus));
    // The identifiers are copied as given, in order.
    if (!values.correlatedIndications.empty())
        prepared->addStringArray("CorrelatedIndications", values.correlatedIndications);
    alerts.add(std::move(*prepared));
}

void QDT_OrbalStorageVolumeIndication::sendIndication(int eventID, const Values& values,
                                                      const CmpiCpp::CmpiContext& context)
{
    OrbalPreparedAlerts alerts;
    prepareIndication(eventID, values, alerts);
    alerts.deliver(context, _logger);
}

}  // namespace QDT
