// Test support for the event monitor: its bookkeeping without threads, and a
// private directory for a broker socket with settings that use it.
#ifndef ORBAL_TESTING_MONITOR_TESTING_H
#define ORBAL_TESTING_MONITOR_TESTING_H

#include "OrbalEventMonitor.h"
#include "ScratchDirectory.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// A monitor that keeps the registry only: registering starts no thread.
inline OrbalEventMonitorSettings bookkeepingOnly(std::function<int64_t()> clock = {})
{
    OrbalEventMonitorSettings settings;
    settings.clock = std::move(clock);
    settings.startsThreads = false;
    return settings;
}

// A temporary directory for the broker's socket, removed with the object.
class ScopedSocketDirectory {
public:
    const std::string& directory() const { return _directory.path(); }
    std::string socketPath() const { return _directory.path("ol_event_broker"); }

    // Short waits for a test: one-second reader turns, a rescan interval of
    // ten seconds on the given clock, registration tried for ten seconds.
    OrbalEventMonitorSettings settings(std::function<int64_t()> clock) const
    {
        OrbalEventMonitorSettings settings;
        settings.clock = std::move(clock);
        settings.brokerSocketPath = socketPath();
        settings.readerWaitSeconds = 1;
        settings.rescanIntervalSeconds = 10;
        settings.registrationAttempts = 10;
        return settings;
    }

private:
    ScratchDirectory _directory{"orbal-monitor"};
};

// The threads of this process. The first call starts and joins a thread of
// its own first, so a sanitizer's helper thread, started with the process's
// first new thread, is already counted.
inline unsigned threadsOfThisProcess()
{
    static const bool settled = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)settled;
    unsigned count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// The thread count, waiting up to two seconds for it to come to expected: the
// kernel may still list a thread for a moment after its join has returned.
inline unsigned threadsOfThisProcessSettlingAt(unsigned expected)
{
    unsigned count = threadsOfThisProcess();
    for (int wait = 0; wait < 200 && count != expected; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = threadsOfThisProcess();
    }
    return count;
}

// Polls until done() holds; false when limit passes first.
template <typename Predicate>
bool eventually(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

#endif
