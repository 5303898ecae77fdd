/*
 * Builds the storage enclosure's alert for one event, the same way as the controller's: `_begin`
 * yields a prepared alert from the event's row, `Values` fill it, and it is appended to the
 * caller's list. Temperature events also rewrite the row's description to name the enclosure's
 * location.
 */
#include "QDT_OrbalStorageEnclosureIndication.h"

#include "QKAlertIndication.h"

namespace QDT {

namespace {

bool isTemperatureEvent(int eventID)
{
    // Bounds are inclusive, so exactly events 7, 8 and 9 count as temperature events.
    return eventID >= 7 && eventID <= 9;
}

std::string prefixed(const char* prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

QDT_OrbalStorageEnclosureIndication::QDT_OrbalStorageEnclosureIndication(Logger& logger, const std::string& nameSpace)
    : OrbalAlertSender(logger, nameSpace, ClassName, "Creating Orbal Indication DB")
{
}

std::string QDT_OrbalStorageEnclosureIndication::describeAt(const std::string& description, const std::string& place)
{
    // The `MaxDescriptionLength` limit is handed to `placeInRowText`, which does the substitution
    // and the cut.
    return placeInRowText(description, place, MaxDescriptionLength);
}

void QDT_OrbalStorageEnclosureIndication::prepareIndication(int eventID, const Values& values,
                                                            OrbalPreparedAlerts& alerts)
{
    IndDBRec row;
    std::optional<OrbalPreparedAlert> prepared = _begin(eventID, row);
    if (!prepared)
        return;
    QKAlertIndication& alert = prepared->alert();
    // Only temperature events replace the description. An empty logical location is named
    // "Unknown" rather than left blank.
    if (isTemperatureEvent(eventID))
        alert.setDescription(
            describeAt(row.getDescription(), values.logicalLocation.empty() ? "Unknown" : values.logicalLocation));
    // Every event, temperature or not, names the alerting element.
    _setAlertingElement(alert, values.alertingManagedElement);
    alert.setHWLogicalLocation(values.logicalLocation);
    // An empty serial number stays empty instead of becoming the bare prefix.
    alert.setHWSerialNumber(prefixed("Orbal Enclosure:", values.serialNumber));
    alert.setDeviceModel(values.model);
    alerts.add(std::move(*prepared));
}

void QDT_OrbalStorageEnclosureIndication::sendIndication(int eventID, const Values& values,
                                                         const CmpiCpp::CmpiContext& context)
{
    OrbalPreparedAlerts alerts;
    prepareIndication(eventID, values, alerts);
    alerts.deliver(context, _logger);
}

}  // namespace QDT
