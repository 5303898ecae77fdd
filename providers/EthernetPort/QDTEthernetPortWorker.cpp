// The periodic work of "PerformWork", in this order: event 201 when the
// collection's status policy changed (on every call); the rest only once the
// poll interval has passed: a reload of both adapters with a new build when
// interfaces or teams came or went (events 12 and 11), else a refresh of
// their data; after an adapter event the ports' and teams' own checks and the
// collection's roll-up; the heartbeat; the collection's status posted to the
// base server.
//
// Every alert asks the object manager for the server's IP endpoints, which
// this plug-in serves under the provider mutex, and delivering and posting
// are up-calls too. So under the mutex a run only gathers what it is to send
// and post, and does both after releasing it, in the same order. The adapters
// belong to the worker alone: their refreshes and new discoveries run without
// the mutex.
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EthernetPortConstants.h"
#include "QDTEthernetPortProvider.h"
#include "QDTUtil.h"
#include "QDT_EthEventSettings.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetIndication.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetTeam.h"

namespace QDT {

namespace {

const int NoSuchTeam = 4;

// Each instance of type T in _instances' order.
template <class T, class Visit>
void forEach(CmpiManagedInstanceCollection& instances, Visit&& visit)
{
    for (unsigned index = 0; index < instances.size(); ++index) {
        if (auto* each = dynamic_cast<T*>(instances.getManagedInstance(index)))
            visit(*each);
    }
}

}  // namespace

int QDTEthernetPortProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    std::vector<EthernetAlert> alerts;
    bool pollDue = false;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        _gatherPolicyChange(alerts);
        pollDue = _pollIntervalElapsed();
    }
    if (!pollDue) {
        _send(alerts, ctx);
        return 0;
    }

    bool adapterEvent = false;
    if (_ethMRA && _ethTeamMRA) {
        std::vector<std::string> newTeams;
        std::vector<std::string> goneTeams;
        const bool portsChanged = _ethMRA->forceReload();
        const bool teamsChanged = _ethTeamMRA->forceReload(newTeams, goneTeams);
        if (portsChanged || teamsChanged) {
            _reload(newTeams, goneTeams, alerts);
        } else {
            _ethMRA->updateAll();
            _ethTeamMRA->updateAll();
        }
        // A new build's adapters start without an event: no check follows a reload.
        adapterEvent = (_ethMRA && _ethMRA->ethEventDetected()) ||
                       (_ethTeamMRA && _ethTeamMRA->ethTeamEventDetected());
    } else {
        // The last reload's build failed.
        _reload({}, {}, alerts);
    }

    const bool ready = _readyToSendIndications.load();
    _logger.info("readyToSendIndications %d,  ethernetEvent %d", ready ? 1 : 0, adapterEvent ? 1 : 0);
    std::vector<CmpiCpp::CmpiInstance> statuses;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        if (adapterEvent)
            _processIndications(alerts);
        if (ready) {
            _logger.info("::_readyToSendIndications");
            if (_heartbeatEnabled) {
                EthernetAlert heartbeat;
                heartbeat.eventNumber = EthHeartbeatEvent;
                heartbeat.detail = "heartbeat baby";
                alerts.push_back(heartbeat);
            }
        }
        forEach<QDT_EthernetCollection>(_instances, [&](QDT_EthernetCollection& collection) {
            statuses.push_back(collection.getInstance());
        });
    }

    _send(alerts, ctx);
    CmpiCpp::CmpiContext context(ctx);
    for (CmpiCpp::CmpiInstance& status : statuses)
        QDTUtil::postStatus(_logger, context, status);
    return 0;
}

QDT_EthEventSettings& QDTEthernetPortProvider::_settings()
{
    if (_eventSettings)
        return *_eventSettings;
    if (!_defaultSettings) {
        _defaultSettings = std::make_unique<QDT_EthEventSettings>(_logger, Ethernet::NameSpace, nullptr);
        _defaultSettings->_lastPollTime = _seams.now();
    }
    return *_defaultSettings;
}

void QDTEthernetPortProvider::_gatherPolicyChange(std::vector<EthernetAlert>& alerts)
{
    forEach<QDT_EthernetCollection>(_instances, [&](QDT_EthernetCollection& collection) {
        if (!_readyToSendIndications.load() || !collection.policyChanged())
            return;
        collection.clearPolicyChanged();
        EthernetAlert alert;
        alert.eventNumber = EthPolicyChangedEvent;
        alert.alertingElement = collection.getPath().str();
        alerts.push_back(alert);
    });
}

bool QDTEthernetPortProvider::_pollIntervalElapsed()
{
    QDT_EthEventSettings& settings = _settings();
    if (settings._pollingDisabled.load()) {
        _logger.info("QDT_EthEventSettings Polling Disabled.  Continue to do _backgroundWorker...");
        return true;
    }
    const auto now = _seams.now();
    const uint32_t interval = settings._settingValue[Ethernet::PollInterval].load();
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(now - settings._lastPollTime.load()).count();
    // A start in the future (a clock handed in by a test may go back) counts as passed.
    if (elapsed >= 0 && elapsed < static_cast<long long>(interval)) {
        _logger.info(":: PollInterval of %us has not elapsed: (%lld). Skipping _backgroundWorker...", interval,
                     elapsed);
        return false;
    }
    settings._lastPollTime = now;
    _logger.info(":: PollInterval has elapsed. Continuing to do _backgroundWorker...");
    return true;
}

void QDTEthernetPortProvider::_reload(const std::vector<std::string>& newTeams,
                                      const std::vector<std::string>& goneTeams, std::vector<EthernetAlert>& alerts)
{
    std::unique_ptr<EthernetMRA> ports;
    std::unique_ptr<EthernetTeamMRA> teams;
    try {
        ports.reset(_seams.makePortAdapter(_logger));
        teams.reset(_seams.makeTeamAdapter(_logger));
    } catch (const std::exception& failure) {
        _logger.error("reload failed, the instances stay as they are: %s", failure.what());
        return;
    } catch (const CmpiCpp::CmpiStatus& failure) {
        _logger.error("reload failed, the instances stay as they are: %s", failure.str().c_str());
        return;
    }

    std::lock_guard<std::mutex> hold(_mutex);
    if (_settings()._settingEnabled[Ethernet::InterfaceUnAvailable].load()) {
        for (const std::string& name : goneTeams) {
            if (_sendTeamIndication(name, EthTeamUnavailableEvent, alerts) != 0)
                _logger.error("Failed to deliver NetworkInterfaceNoLongerAvailable indication for %s", name.c_str());
        }
    }
    _instances.clear();
    _eventSettings = nullptr;
    _ethMRA = std::move(ports);
    _ethTeamMRA = std::move(teams);
    // Half a build would be served as if whole; the next full run builds again.
    auto abandon = [this](const std::string& why) {
        _instances.clear();
        _eventSettings = nullptr;
        _ethMRA.reset();
        _ethTeamMRA.reset();
        _logger.error("instance build failed, nothing is served until the next run: %s", why.c_str());
    };
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& failure) {
        abandon(failure.what());
        return;
    } catch (const CmpiCpp::CmpiStatus& failure) {
        abandon(failure.str());
        return;
    }
    if (_settings()._settingEnabled[Ethernet::InterfaceAvailable].load()) {
        for (const std::string& name : newTeams) {
            if (_sendTeamIndication(name, EthTeamAvailableEvent, alerts) != 0)
                _logger.error("Failed to deliver NetworkInterfaceAvailable indication for %s", name.c_str());
        }
    }
}

int QDTEthernetPortProvider::_processIndications(std::vector<EthernetAlert>& alerts)
{
    _logger.info("_processIndications");
    // Every command of the pass runs once, however many ports read it.
    RequestReads reads(_requestReads);
    const bool ready = _readyToSendIndications.load();
    QDT_EthEventSettings& settings = _settings();
    const bool monitorPorts = settings._settingEnabled[Ethernet::MonitorPorts].load();
    QDT_EthernetCollection* collection = nullptr;
    for (unsigned index = 0; index < _instances.size(); ++index) {
        CmpiManagedInstance* const instance = _instances.getManagedInstance(index);
        bool visible = instance->visible();
        std::vector<EthernetAlert> found;
        if (auto* port = dynamic_cast<QDT_EthernetPort*>(instance))
            found = port->manageDynamic(visible, ready, monitorPorts);
        else if (auto* team = dynamic_cast<QDT_EthernetTeam*>(instance))
            found = team->manageDynamic(visible, ready, settings);
        else if (auto* first = dynamic_cast<QDT_EthernetCollection*>(instance); first && !collection)
            collection = first;
        if (visible != instance->visible())
            instance->setVisible(visible);
        alerts.insert(alerts.end(), found.begin(), found.end());
    }
    if (collection) {
        collection->resetStatus();
        for (unsigned index = 0; index < _instances.size(); ++index)
            collection->manageDynamic(_instances.getManagedInstance(index), false);
    }
    return 0;
}

int QDTEthernetPortProvider::_sendTeamIndication(const std::string& teamName, int eventNumber,
                                                 std::vector<EthernetAlert>& alerts)
{
    QDT_EthernetTeam* team = nullptr;
    for (unsigned index = 0; index < _instances.size() && !team; ++index) {
        auto* each = dynamic_cast<QDT_EthernetTeam*>(_instances.getManagedInstance(index));
        if (each && each->osDeviceName() == teamName)
            team = each;
    }
    if (!team)
        return NoSuchTeam;
    EthernetAlert alert;
    alert.eventNumber = eventNumber;
    alert.alertingElement = team->getPath().str();
    if (eventNumber == EthTeamAvailableEvent)
        alert.detail = "New Ethernet Team " + teamName + " is detected";
    else if (eventNumber == EthTeamUnavailableEvent)
        alert.detail = "The Ethernet Team " + teamName + " is no longer available";
    alert.subCategory = EthTeamSubCategory;
    alerts.push_back(alert);
    return 0;
}

void QDTEthernetPortProvider::_send(const std::vector<EthernetAlert>& alerts, const CmpiCpp::CmpiContext& ctx)
{
    if (alerts.empty())
        return;
    // One sender for the run: each builds the whole event table.
    _logger.info("Creating EthernetIndication object");
    QDT_EthernetIndication sender(_logger, Ethernet::NameSpace);
    _logger.info("Done creating EthernetIndication object");
    sender.sendIndications(alerts, ctx);
}

}  // namespace QDT
