// Keeps the array controllers up to date after their first update, and keeps
// per controller the bookkeeping that decides when an update must read the
// controller fully (a rescan).
//
// Threads: the first registration starts the event broker on a thread of its
// own and a reader thread, a client of that broker. The reader counts the
// significant events of each controller and, at every end of a batch and
// every time-out, updates each controller that has events no update took in
// or whose last rescan is older than the rescan interval. When the broker
// cannot be reached the reader goes on as on time-outs, so controllers keep
// being updated, and tries to register again each turn. The destructor stops
// and joins both threads before anything they use goes.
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

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

class OrbalController;
namespace QDT {
class PhyslocSessions;
}
struct ol_event_record;

// What the monitor reads of the world, chosen by whoever builds it; the
// defaults are the real ones.
struct OrbalEventMonitorSettings {
    // Seconds of a clock that never steps back; the default reads
    // CLOCK_MONOTONIC.
    std::function<int64_t()> clock;
    // Where the monitor's broker listens and its reader connects.
    std::string brokerSocketPath = "/tmp/ol_event_broker";
    // How long the reader waits for a record before it acts as on a time-out.
    int readerWaitSeconds = 30;
    // A controller with no significant event is updated once its last rescan
    // is older than this.
    uint32_t rescanIntervalSeconds = 30;
    // Tries, a second apart, of the reader's first registration with the
    // broker, which gives the broker thread time to open its socket.
    int registrationAttempts = 30;
    // Whether the first registration starts the broker and reader threads;
    // off only where the bookkeeping alone is wanted.
    bool startsThreads = true;
};

// The fields of a controller's notify-on-event reply that the monitor reads.
struct OrbalEvent {
    static constexpr size_t MinimumLength = 15;  // up to the spare state
    static constexpr size_t MessageOffset = 74;

    uint16_t eventClass = 0;
    uint16_t subclass = 0;
    uint16_t detail = 0;
    uint16_t logicalDrive = 0;
    uint8_t previousState = 0;
    uint8_t newState = 0;
    uint8_t spareState = 0;
    std::string message;  // empty when the payload ends before it
};

// False when the payload is too short to hold the fields up to the spare state.
bool orbalDecodeEvent(const uint8_t* payload, size_t length, OrbalEvent* event);
// Whether the event may have changed the controller's configuration.
bool orbalEventIsSignificant(const OrbalEvent& event);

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
    // An address already registered is left as it is. The first registration
    // starts the broker and reader threads.
    void addController(OrbalControllerAddress address);
    // Appends a controller, whose first update is done, to the adapter's
    // vector under listLock; from then on the reader keeps it up to date.
    void appendController(OrbalController* controller);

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

    // Stops and joins the broker and reader threads, leaving the registry and
    // the controllers as they are; no thread starts after it. The destructor
    // does the same.
    void stopThreads();

    // A copy of the adapter's controller vector, taken under listLock.
    std::vector<OrbalController*> copyControllers() const;

private:
    // Index of the registered address, or -1. Called with listLock held.
    int _find(const OrbalControllerAddress& address) const;
    int64_t _now() const;

    void start_event_broker_thread();
    void start_event_reading_thread();
    void event_broker_thread();
    void event_reader_thread();

    // ---- The reader's turns -------------------------------------------------
    // Registers with the broker: attempts tries a second apart, ended early by
    // a stop. False when no connection was made.
    bool _register(int attempts);
    // Closes the reader's connection, if any.
    void _disconnect();
    // Waits the given seconds or until the monitor stops; false on a stop.
    bool _pauseUnlessStopped(int seconds);
    // A record that is neither the end of a batch nor a time-out.
    void _takeEvent(const ol_event_record& record);
    // Updates every controller with events not taken in, or not rescanned
    // within the rescan interval.
    void _updateDueControllers();
    // Whether the reader's connection leads to a broker in this process.
    bool _connectedToThisProcess() const;

    Logger _logger;
    std::vector<OrbalController*>* _controllers;
    QDT::DataStore* _partNumberStore;
    OrbalEventMonitorSettings _settings;
    std::unique_ptr<QDT::PhyslocSessions> _physloc;
    std::vector<int64_t> _lastRescanTimes;
    // The reader's connection; written under _stopLock, closed only by the
    // reader, so the destructor can shut it down to wake a blocked read.
    std::atomic<int> _brokerSocket{-1};
    std::thread _readerThread;
    std::thread _brokerThread;
    std::atomic<bool> _event_reader_threadRunning{false};
    // Set before the broker thread starts, cleared when its broker returns.
    std::atomic<bool> _brokerRunning{false};
    std::vector<OrbalControllerAddress> _addresses;
    std::vector<uint64_t> _eventCounters;
    mutable pthread_mutex_t _listLock = PTHREAD_MUTEX_INITIALIZER;
    // Guards the reader's connection number against the destructor's wake-up
    // and lets the destructor end the reader's pauses at once.
    std::mutex _stopLock;
    std::condition_variable _stopped;
    // Serialises the threads' start and stop.
    std::mutex _threadControl;
    bool _threadsStopped = false;  // under _threadControl
};

#endif
