// The base-server provider's two threads of its own, each on its own BMC
// connection: the event-log reader, which finds the time of the last critical
// shutdown for the background worker, and the enclosure-command thread, which
// runs the enclosure manager's partition-status command once, with retries.
//
// Threads: both are started by the provider's constructor and stopped by
// stop() (or this object's destructor), which wakes the reader from its pause,
// interrupts a pending enclosure command and joins both. They touch nothing
// but this object and their own connection, and take no provider lock.
#ifndef QDT_BASESERVER_BASESERVERTHREADS_H
#define QDT_BASESERVER_BASESERVERTHREADS_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "Logger.h"
#include "kabmc.h"

namespace QDT {

class BaseServerThreads {
public:
    // The reader reads one entry per pause, so that a long log is read slowly.
    static constexpr std::chrono::milliseconds DefaultReadPause{100};
    static constexpr int EnclosureCommandTries = 3;

    explicit BaseServerThreads(const Logger& logger, std::chrono::milliseconds readPause = DefaultReadPause);
    ~BaseServerThreads();
    BaseServerThreads(const BaseServerThreads&) = delete;
    BaseServerThreads& operator=(const BaseServerThreads&) = delete;

    // Each is called once; a thread that cannot be created is logged and left out.
    void startSELThread();
    void startEnclosureThread();
    // Returns once neither thread runs; after it, nothing is started or stored.
    void stop();

    // The time of the last critical shutdown the event log records; 0 until
    // the reader has found one.
    time_t lastCriticalShutdownTime() const { return _lastCriticalShutdownTime.load(); }

private:
    void _selReaderThread();
    void _enclosureCommandThread();
    // One run of the command: 0 success, 1 the command failed, 2 no memory for its output.
    int _update_os_status(BMC_t& connection);
    // Waits one read pause; false once a stop is asked.
    bool _pauseBeforeRead();
    // Under _stateMutex: shows the enclosure thread's open connection to
    // stop(), or hides it (null). False when a stop was asked first.
    bool _publishEnclosureConnection(BMC_t* connection);
    bool _stopRequested();

    Logger _logger;
    const std::chrono::milliseconds _readPause;
    std::atomic<time_t> _lastCriticalShutdownTime{0};

    std::mutex _stateMutex;
    std::condition_variable _stopSignal;
    bool _stopping = false;                  // guarded by _stateMutex
    BMC_t* _enclosureConnection = nullptr;   // guarded by _stateMutex
    bool _enclosureThreadDone = false;       // guarded by _stateMutex

    std::thread _selThread;
    std::thread _enclosureThread;
};

}  // namespace QDT

#endif
