// What paces the scheduler thread: one wait per tick. The production ticker
// waits a fixed interval on the monotonic clock; tests hand in a ticker they
// step by hand. A stop wakes the wait at once instead of letting it run out.
#ifndef QDT_EXECUTIVE_EXECUTIVETICKER_H
#define QDT_EXECUTIVE_EXECUTIVETICKER_H

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace QDT {

class ExecutiveTicker {
public:
    virtual ~ExecutiveTicker() = default;

    // Before a scheduler thread starts: a former wake() no longer counts.
    virtual void reset() = 0;
    // On the scheduler thread: returns at the next tick, or at once after wake().
    virtual void waitForTick() = 0;
    // From any thread: ends the current wait and every later one, until reset().
    virtual void wake() = 0;
    // On the scheduler thread, last thing before it ends: no further wait comes.
    virtual void schedulerEnded() {}
};

class IntervalTicker : public ExecutiveTicker {
public:
    explicit IntervalTicker(std::chrono::milliseconds interval) : _interval(interval) {}

    void reset() override;
    void waitForTick() override;
    void wake() override;

private:
    const std::chrono::milliseconds _interval;
    std::mutex _mutex;
    std::condition_variable _woken;
    bool _awake = false;
};

}  // namespace QDT

#endif
