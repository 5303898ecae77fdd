// Keeps the array controllers up to date after their first update, and keeps
// per controller the bookkeeping that decides when an update must read the
// controller fully (a rescan).
//
// Registry: every registered controller has an event counter word. Its high
// half counts the significant events seen for the controller, from 1 at
// registration; its low half holds the high half's value that the last
// rescan took in, from 0. The controller needs a rescan while they differ, so
// a newly registered controller needs one. Beside it, the time of the last
// rescan (monotonic seconds; 0 for never) tells when a quiet controller is
// due for a light update.
//
// listLock guards the registry and the adapter's controller vector; every
// operation here holds it for its look-up and change only, and no other lock
// is taken under it.
#ifndef ORBAL_EVENT_MONITOR_H
#define ORBAL_EVENT_MONITOR_H

#include "DataStore.h"
#include "Logger.h"
#include "OrbalControllerAddress.h"

#include <cstdint>
#include <functional>
#include <pthread.h>
#include <vector>

class OrbalController;

// What the monitor reads of the world, chosen by whoever builds it; the
// defaults are the real ones.
struct OrbalEventMonitorSettings {
    // Seconds of a clock that never steps back; the default reads
    // CLOCK_MONOTONIC.
    std::function<int64_t()> clock;
};

class OrbalEventMonitor {
public:
    // controllers is the adapter's controller vector and partNumberStore its
    // part-number store; neither is owned.
    OrbalEventMonitor(Logger& logger, std::vector<OrbalController*>* controllers, QDT::DataStore* partNumberStore,
                      OrbalEventMonitorSettings settings = {});
    OrbalEventMonitor(const OrbalEventMonitor&) = delete;
    OrbalEventMonitor& operator=(const OrbalEventMonitor&) = delete;
    virtual ~OrbalEventMonitor();

    // Registers a controller: counter word high 1, low 0, never rescanned.
    // An address already registered is left as it is.
    void addController(OrbalControllerAddress address);

    // 0 when the address is not registered or has no events that a rescan
    // has not taken in; otherwise the number of significant events seen.
    uint32_t controller_needs_rescan(OrbalControllerAddress address);
    // Records a rescan that took in the events up to value (what
    // controller_needs_rescan said when the update began): events counted
    // while the update ran still show afterwards. Unknown addresses: nothing.
    void mark_controller_rescanned(OrbalControllerAddress address, uint32_t value);
    // Whether more than seconds have passed since the controller's last
    // rescan; always for one never rescanned, never for an unknown address.
    bool time_for_rescan(OrbalControllerAddress address, uint32_t seconds);
    // Counts one significant event for the registered controller at that
    // address (device node and LUN bytes both equal); false when none is.
    bool count_significant_event(const OrbalControllerAddress& address);

private:
    // Index of the registered address, or -1. Called with listLock held.
    int _find(const OrbalControllerAddress& address) const;
    int64_t _now() const;

    Logger _logger;
    std::vector<OrbalController*>* _controllers;
    QDT::DataStore* _partNumberStore;
    OrbalEventMonitorSettings _settings;
    std::vector<int64_t> _lastRescanTimes;
    std::vector<OrbalControllerAddress> _addresses;
    std::vector<uint64_t> _eventCounters;
    mutable pthread_mutex_t _listLock = PTHREAD_MUTEX_INITIALIZER;
};

#endif
