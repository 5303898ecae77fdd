/*
 * Holds an alert indication and its extra array properties, so the alert can be prepared in one
 * place and delivered later in a single batch. OrbalPreparedAlert owns its QKAlertIndication
 * through a unique_ptr and is move-only. OrbalPreparedAlerts gathers these in order, asks for the
 * server's network addresses once per batch, then hands each alert those addresses and delivers
 * it.
 */
#include "OrbalPreparedAlert.h"

#include "OrbalInstance.h"
#include "QKAlertIndication.h"

namespace QDT {

OrbalPreparedAlert::OrbalPreparedAlert(std::unique_ptr<QKAlertIndication> alert) : _alert(std::move(alert)) {}

// Defined here because the header only forward-declares QKAlertIndication, and a unique_ptr's
// destructor needs the complete type.
OrbalPreparedAlert::OrbalPreparedAlert(OrbalPreparedAlert&&) noexcept = default;
OrbalPreparedAlert& OrbalPreparedAlert::operator=(OrbalPreparedAlert&&) noexcept = default;
OrbalPreparedAlert::~OrbalPreparedAlert() = default;

uint64_t OrbalPreparedAlert::getId() const
{
    return _alert->getId();
}

void OrbalPreparedAlert::addStringArray(const std::string& name, const std::vector<std::string>& values)
{
    // isText decides which of the two vectors is read at delivery; the other stays empty.
    _arrays.push_back({name, true, values, {}});
}

void OrbalPreparedAlert::addUint16Array(const std::string& name, const std::vector<uint16_t>& values)
{
    _arrays.push_back({name, false, {}, values});
}

void OrbalPreparedAlert::deliver(const CmpiCpp::CmpiContext& context, const std::vector<std::string>& networkAddresses)
{
    _alert->setNetworkIPAddresses(networkAddresses);
    _alert->deliver(context, [this](CmpiCpp::CmpiInstance& instance) {
        // The arrays are added inside the delivery callback, after the alert has set its own
        // properties, in the order they were added.
        for (const ArrayProperty& array : _arrays)
            instance.addProperty(array.name.c_str(),
                                 array.isText ? Orbal::stringArray(array.texts) : Orbal::uint16Array(array.numbers));
    });
}

void OrbalPreparedAlerts::append(OrbalPreparedAlerts&& other)
{
    for (OrbalPreparedAlert& alert : other._alerts)
        _alerts.push_back(std::move(alert));
    // The moved-from elements are dropped so that other ends up empty.
    other._alerts.clear();
}

void OrbalPreparedAlerts::deliver(const CmpiCpp::CmpiContext& context, Logger& logger)
{
    std::vector<OrbalPreparedAlert> alerts;
    // The swap empties the member before any delivery starts, so an alert added while this batch
    // is delivered stays for the next call.
    alerts.swap(_alerts);
    if (alerts.empty())
        return;
    // Reached only when there is at least one alert, so an empty batch makes no address up-call.
    const std::vector<std::string> addresses = QKAlertIndication::networkIPAddresses(context, logger);
    for (OrbalPreparedAlert& alert : alerts)
        alert.deliver(context, addresses);
}

}  // namespace QDT
