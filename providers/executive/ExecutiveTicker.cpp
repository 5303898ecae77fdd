#include "ExecutiveTicker.h"

namespace QDT {

void IntervalTicker::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _awake = false;
}

void IntervalTicker::waitForTick()
{
    // condition_variable::wait_for measures on the steady clock: a step of the
    // wall clock neither stretches nor skips a tick.
    std::unique_lock<std::mutex> lock(_mutex);
    _woken.wait_for(lock, _interval, [this] { return _awake; });
}

void IntervalTicker::wake()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _awake = true;
    }
    _woken.notify_all();
}

}  // namespace QDT
