#include "QDT_OrbalStorageEnclosureIndication.h"

#include "QKAlertIndication.h"

namespace QDT {

namespace {

bool isTemperatureEvent(int eventID)
{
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
    // The row's text is a format of one text conversion; it is expanded here
    // rather than handed to printf, which would trust whatever the row holds.
    std::string result;
    bool placed = false;
    for (size_t i = 0; i < description.size() && result.size() < MaxDescriptionLength; ++i) {
        const char c = description[i];
        if (c == '%' && i + 1 < description.size()) {
            const char next = description[i + 1];
            if (next == '%') {
                result += '%';
                ++i;
                continue;
            }
            if (next == 's' && !placed) {
                result += place;
                placed = true;
                ++i;
                continue;
            }
        }
        result += c;
    }
    if (result.size() > MaxDescriptionLength)
        result.resize(MaxDescriptionLength);
    return result;
}

void QDT_OrbalStorageEnclosureIndication::prepareIndication(int eventID, const Values& values,
                                                            OrbalPreparedAlerts& alerts)
{
    IndDBRec row;
    std::optional<OrbalPreparedAlert> prepared = _begin(eventID, row);
    if (!prepared)
        return;
    QKAlertIndication& alert = prepared->alert();
    if (isTemperatureEvent(eventID))
        alert.setDescription(
            describeAt(row.getDescription(), values.logicalLocation.empty() ? "Unknown" : values.logicalLocation));
    _setAlertingElement(alert, values.alertingManagedElement);
    alert.setHWLogicalLocation(values.logicalLocation);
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
