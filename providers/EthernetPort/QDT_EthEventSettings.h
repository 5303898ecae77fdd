// The Ethernet plug-in's thirteen event settings, served as the one instance
// of "QDT_EthEventSettings" and kept in the data store of that name so that a
// client's choices survive restarts: the worker's poll interval, two flood
// limits consulted nowhere else, and ten switches over groups of alerts
// (see Ethernet::EthSetting for the numbers).
//
// A client changes them with a modify request, which the provider passes on
// under its mutex, and the worker reads them under it too. Every value is
// atomic all the same, so a reader without the lock sees whole values. Only
// modifyInstance writes the settings, and the worker and the instance build
// write _lastPollTime.
#ifndef QDT_ETHERNETPORT_QDT_ETHEVENTSETTINGS_H
#define QDT_ETHERNETPORT_QDT_ETHEVENTSETTINGS_H

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "CmpiManagedInstance.h"
#include "DataStore.h"
#include "EthernetPortConstants.h"
#include "Logger.h"

namespace QDT {

class QDT_EthEventSettings : public CmpiManagedInstance {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the store "QDT_EthEventSettings". A store that cannot be opened is
    // logged and the object serves the defaults, keeping changes in memory only.
    QDT_EthEventSettings(Logger& logger, const std::string& nameSpace);
    // Over the given store; null: nothing is kept across restarts.
    QDT_EthEventSettings(Logger& logger, const std::string& nameSpace, std::unique_ptr<DataStore> store);
    ~QDT_EthEventSettings() override;

    // Key InstanceId "QKZ:0" on the local host.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Applies a client's instance: the settings the null-terminated property
    // list names, or all thirteen when it is null. Every named setting is
    // checked first (a known name, exactly; present and not null; uint32 for
    // 0 to 2, boolean for 3 to 12), and any fault fails the request with CMPI
    // status 4 before anything changes. Then each changed value is stored and
    // applied in setting order; a store write that fails ends the request with
    // status 100, that setting keeping its old value and the earlier ones
    // their new one.
    void modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** propertyList);

    // Read directly by the worker and the change checks, by setting number:
    // the switches at 3 to 12 (0 to 2 stay false) and the numbers at 0 to 2.
    std::array<std::atomic<bool>, Ethernet::SettingCount> _settingEnabled{};
    std::array<std::atomic<uint32_t>, Ethernet::NumberSettingCount> _settingValue{};
    // True exactly when PollInterval is 0: the worker then polls on every call.
    std::atomic<bool> _pollingDisabled{false};
    // When the worker last polled, on the monotonic clock; construction time
    // until the instance build or the worker sets it.
    std::atomic<Clock::time_point> _lastPollTime{Clock::now()};

private:
    static bool _isNumber(size_t setting) { return setting < Ethernet::NumberSettingCount; }
    void _loadAll();
    // The stored value of a setting, or the default (stored anew) when the
    // key is missing or its value unreadable.
    void _load(size_t setting);
    void _loadNumber(size_t setting, uint32_t fallback);
    void _loadSwitch(size_t setting, bool fallback);
    // Writes the value under the setting's name; 0 when stored (or nothing to store in).
    int _store(size_t setting, uint64_t value);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<DataStore> _dataStore;  // null: not persisted
};

}  // namespace QDT

#endif
