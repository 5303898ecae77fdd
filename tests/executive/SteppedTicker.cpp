/*
 * Steps the scheduler by hand under one mutex and condition variable: each scheduler wait gets a
 * number and passes once that many ticks are granted or wake is called. settle returns when a wait
 * outruns the grants or the scheduler has ended.
 */
#include "SteppedTicker.h"

namespace ExecutiveTest {

void SteppedTicker::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _granted = 0;
    _entered = 0;
    ++_starts;
    _awake = false;
    _ended = false;
}

void SteppedTicker::waitForTick()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Waits are numbered from one, so the third wait passes once three ticks are granted; the
    // notify lets settle see the new wait.
    const int wait = ++_entered;
    _changed.notify_all();
    _changed.wait(lock, [&] { return _awake || _granted >= wait; });
}

void SteppedTicker::wake()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _awake = true;
    _changed.notify_all();
}

void SteppedTicker::schedulerEnded()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _ended = true;
    _changed.notify_all();
}

void SteppedTicker::grant(int ticks)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _granted += ticks;
    _changed.notify_all();
}

bool SteppedTicker::settle()
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, SafetyTimeout, [&] { return _ended || _entered > _granted; });
}

bool SteppedTicker::advance(int ticks)
{
    grant(ticks);
    return settle();
}

int SteppedTicker::starts() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _starts;
}

bool SteppedTicker::ended() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _ended;
}

}  // namespace ExecutiveTest
