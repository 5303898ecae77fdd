// A ticker the test steps by hand: the scheduler thread waits until the test
// lets a tick pass, and the test waits until the scheduler has done all the
// work of the ticks it let pass. No test depends on the wall clock.
#ifndef QDT_TESTS_EXECUTIVE_STEPPEDTICKER_H
#define QDT_TESTS_EXECUTIVE_STEPPEDTICKER_H

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ExecutiveTicker.h"

namespace ExecutiveTest {

class SteppedTicker : public QDT::ExecutiveTicker {
public:
    void reset() override;
    void waitForTick() override;
    void wake() override;
    void schedulerEnded() override;

    // Lets ticks pass and returns once the scheduler waits for the next one,
    // or has ended; false when that took longer than the safety timeout.
    bool advance(int ticks);
    // Lets ticks pass without waiting for their work.
    void grant(int ticks);
    // Waits until the scheduler waits for a tick not yet granted, or has ended.
    bool settle();
    // How often a scheduler was started with this ticker.
    int starts() const;
    bool ended() const;

private:
    static constexpr std::chrono::seconds SafetyTimeout{30};

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _granted = 0;  // ticks let pass since the last reset
    int _entered = 0;  // waits the scheduler began since the last reset
    int _starts = 0;
    bool _awake = false;
    bool _ended = false;
};

}  // namespace ExecutiveTest

#endif
