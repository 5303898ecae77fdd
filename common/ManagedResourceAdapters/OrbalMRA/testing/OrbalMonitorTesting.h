// Test support for the event monitor: its bookkeeping without threads, and a
// private directory for a broker socket with settings that use it.
#ifndef ORBAL_TESTING_MONITOR_TESTING_H
#define ORBAL_TESTING_MONITOR_TESTING_H

#include "OrbalEventMonitor.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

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
    ScopedSocketDirectory()
    {
        char pattern[] = "/tmp/orbal-monitor.XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("cannot create a socket directory");
        _directory = pattern;
    }
    ~ScopedSocketDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    ScopedSocketDirectory(const ScopedSocketDirectory&) = delete;
    ScopedSocketDirectory& operator=(const ScopedSocketDirectory&) = delete;

    const std::string& directory() const { return _directory; }
    std::string socketPath() const { return _directory + "/ol_event_broker"; }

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
    std::string _directory;
};

#endif
