// The monitor's registry: which controllers it knows, the significant events
// counted for each and what the last rescan of each took in.
#include "OrbalEventMonitor.h"

#include "AutoMutex.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr uint64_t kOneEvent = uint64_t{1} << 32;
constexpr uint64_t kRegistered = kOneEvent;  // one event seen, none taken in

uint32_t eventsSeen(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}

uint32_t eventsTakenIn(uint64_t word)
{
    return static_cast<uint32_t>(word);
}

}  // namespace

int OrbalEventMonitor::_find(const OrbalControllerAddress& address) const
{
    const auto found = std::find(_addresses.begin(), _addresses.end(), address);
    return found != _addresses.end() ? static_cast<int>(found - _addresses.begin()) : -1;
}

int64_t OrbalEventMonitor::_now() const
{
    // 0 means never rescanned, so a rescan in the clock's first second counts as 1.
    return std::max<int64_t>(_settings.clock(), 1);
}

void OrbalEventMonitor::addController(OrbalControllerAddress address)
{
    bool first = false;
    {
        QDT::AutoMutex lock(&_listLock);
        if (_find(address) >= 0)
            return;
        // All three grow together or none does.
        _addresses.reserve(_addresses.size() + 1);
        _eventCounters.reserve(_eventCounters.size() + 1);
        _lastRescanTimes.reserve(_lastRescanTimes.size() + 1);
        _addresses.push_back(address);
        _eventCounters.push_back(kRegistered);
        _lastRescanTimes.push_back(0);
        first = _addresses.size() == 1;
    }
    if (!first || !_settings.startsThreads)
        return;
    std::lock_guard<std::mutex> serial(_threadControl);
    if (_threadsStopped)
        return;
    start_event_broker_thread();
    // The broker thread gets a head start on opening its socket.
    ::usleep(25);
    start_event_reading_thread();
}

uint32_t OrbalEventMonitor::controller_needs_rescan(OrbalControllerAddress address)
{
    QDT::AutoMutex lock(&_listLock);
    const int index = _find(address);
    if (index < 0)
        return 0;
    const uint64_t word = _eventCounters[index];
    return eventsSeen(word) != eventsTakenIn(word) ? eventsSeen(word) : 0;
}

void OrbalEventMonitor::mark_controller_rescanned(OrbalControllerAddress address, uint32_t value)
{
    const int64_t now = _now();
    QDT::AutoMutex lock(&_listLock);
    const int index = _find(address);
    if (index < 0)
        return;
    _lastRescanTimes[index] = now;
    _eventCounters[index] = (_eventCounters[index] & ~uint64_t{0xFFFFFFFF}) | value;
}

bool OrbalEventMonitor::time_for_rescan(OrbalControllerAddress address, uint32_t seconds)
{
    const int64_t now = _now();
    int64_t last;
    {
        QDT::AutoMutex lock(&_listLock);
        const int index = _find(address);
        if (index < 0)
            return false;
        last = _lastRescanTimes[index];
    }
    const auto elapsed = static_cast<uint32_t>(now - last);
    _logger.info("time difference = %d\n", elapsed);
    return last == 0 || elapsed > seconds;
}

bool OrbalEventMonitor::count_significant_event(const OrbalControllerAddress& address)
{
    QDT::AutoMutex lock(&_listLock);
    const int index = _find(address);
    if (index < 0)
        return false;
    _eventCounters[index] += kOneEvent;  // the high half wraps on its own; the low half is untouched
    return true;
}

std::vector<OrbalController*> OrbalEventMonitor::copyControllers() const
{
    QDT::AutoMutex lock(&_listLock);
    return _controllers != nullptr ? *_controllers : std::vector<OrbalController*>();
}

void OrbalEventMonitor::appendController(OrbalController* controller)
{
    QDT::AutoMutex lock(&_listLock);
    if (_controllers != nullptr)
        _controllers->push_back(controller);
}
