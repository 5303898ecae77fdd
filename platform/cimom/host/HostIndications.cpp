// Indication subscribers, and the indication providers told when someone listens.
#include "CimSelectExp.h"
#include "CimText.h"
#include "Host.h"

namespace Cimom {

int Host::subscribe(IndicationHandler handler)
{
    int subscription;
    {
        std::lock_guard<std::recursive_mutex> lock(_subscriberMutex);
        subscription = ++_lastSubscription;
        _subscribers.emplace(subscription, std::move(handler));
    }
    // The subscriber lock is released before this call because _syncIndications takes _enableMutex
    // first and _subscriberMutex second; holding it here would take them in the opposite order.
    // Only the first subscription changes anything in the providers.
    _syncIndications();
    return subscription;
}

void Host::unsubscribe(int subscription)
{
    {
        // Waits for deliveries in progress, which hold the lock while handlers run.
        std::lock_guard<std::recursive_mutex> lock(_subscriberMutex);
        // Erasing an id that is unknown or already removed does nothing, but the sync below still
        // runs, so the last real unsubscribe disables the providers.
        _subscribers.erase(subscription);
    }
    _syncIndications();
}

// Each delivery runs under the subscriber lock, so handlers run one at a time in ascending
// subscription id. The lock is recursive, so a delivery started again on the same thread from
// inside a handler does not deadlock.
CimStatus Host::deliverIndication(const CimContext&, const char* nameSpace, const CimInstance& indication)
{
    std::lock_guard<std::recursive_mutex> lock(_subscriberMutex);
    for (const auto& subscriber : _subscribers) {
        // An exception from one handler is diagnosed and the remaining handlers still get the
        // indication; the provider always gets success back, even when nobody subscribes.
        try {
            subscriber.second(nameSpace, indication);
        } catch (const std::exception& error) {
            _diagnose(std::string("indication subscriber failed: ") + error.what());
        } catch (...) {
            _diagnose("indication subscriber failed");
        }
    }
    return CimStatus();
}

// Indications are enabled while the host runs and someone subscribes.
void Host::_syncIndications()
{
    // The enable lock covers both the decision and the calls into providers, so two subscribe or
    // unsubscribe calls cannot interleave enable and disable entries. _indicationsEnabled is only
    // touched under it.
    std::lock_guard<std::mutex> lock(_enableMutex);
    bool wanted;
    {
        std::lock_guard<std::recursive_mutex> subscribers(_subscriberMutex);
        wanted = !_subscribers.empty();
    }
    // After stop() running() is false, so the next sync disables even while subscribers remain.
    wanted = wanted && running();
    // Only a change calls the providers: a second subscriber finds wanted == enabled == true and
    // does nothing.
    if (wanted != _indicationsEnabled) {
        _indicationsEnabled = wanted;
        _setIndications(wanted);
    }
}

// Enabling activates a filter "SELECT * FROM <class>" per indication class,
// then enables each provider once; disabling goes the other way round.
void Host::_setIndications(bool enable)
{
    // A provider registered for classes A and B gets two filters but only one enableIndications,
    // made with the namespace of its first registration.
    std::vector<const ClassEntry*> classes;
    std::vector<const ClassEntry*> providers;  // one entry per provider
    for (const ClassEntry& entry : _entries) {
        if (!entry.registration->serves(ProviderKind::Indication))
            continue;
        classes.push_back(&entry);
        bool known = false;
        for (const ClassEntry* seen : providers)
            known = known || seen->provider == entry.provider;
        if (!known)
            providers.push_back(&entry);
    }

    // A failing entry is only diagnosed; the switch goes on with the other classes and providers.
    auto report = [&](const ClassEntry& entry, const char* what, const CimStatus& status) {
        if (!status.ok())
            _diagnose(entry.provider->label() + ": " + what + " failed for class " + entry.className() + ": " +
                      statusText(status));
    };
    auto filters = [&](bool activate) {
        for (const ClassEntry* entry : classes) {
            CimContext ctx;
            _fillContext(ctx, entry->registration->nameSpace);
            CimSelectExp filter("SELECT * FROM " + entry->className(), "WQL");
            CimObjectPath classPath(entry->registration->nameSpace, entry->className());
            // Pinned like the routing's call arguments, so a plug-in's release cannot free these
            // host-owned objects.
            filter.setPinned(true);
            classPath.setPinned(true);
            const CimStatus status = entry->provider->call<ProviderKind::Indication>(
                broker(), ctx, [&](CMPIIndicationMI* mi) {
                    const char* className = entry->className().c_str();
                    // The trailing CMPIBoolean(1) is CMPI's firstActivation or lastActivation
                    // flag, true because each class has exactly one filter.
                    return activate ? callEntry(mi->ft->activateFilter, mi, ctx.cmpi(), filter.cmpi(), className,
                                                classPath.cmpi(), CMPIBoolean(1))
                                    : callEntry(mi->ft->deActivateFilter, mi, ctx.cmpi(), filter.cmpi(), className,
                                                classPath.cmpi(), CMPIBoolean(1));
                });
            report(*entry, activate ? "activateFilter" : "deActivateFilter", status);
        }
    };
    auto switchProviders = [&](bool on) {
        for (const ClassEntry* entry : providers) {
            CimContext ctx;
            _fillContext(ctx, entry->registration->nameSpace);
            const CimStatus status = entry->provider->call<ProviderKind::Indication>(
                broker(), ctx, [&](CMPIIndicationMI* mi) {
                    return on ? callEntry(mi->ft->enableIndications, mi, ctx.cmpi())
                              : callEntry(mi->ft->disableIndications, mi, ctx.cmpi());
                });
            report(*entry, on ? "enableIndications" : "disableIndications", status);
        }
    };

    // A provider is enabled only after its filters are active, and disabled before they are
    // deactivated.
    if (enable) {
        filters(true);
        switchProviders(true);
    } else {
        switchProviders(false);
        filters(false);
    }
}

}  // namespace Cimom
