// What other threads may touch of the broker: the stop flag, the poll period
// and a pipe that wakes the loop when a stop is asked for.
#ifndef OL_EVENTBROKER_CONTROL_H
#define OL_EVENTBROKER_CONTROL_H

#include <atomic>

namespace olbroker {

class BrokerControl {
public:
    static BrokerControl& instance();

    void requestStop();
    void clearStop();
    bool stopRequested() const { return _stop.load(); }

    void setPollPeriod(int seconds) { _pollPeriodSeconds.store(seconds < 0 ? 0 : seconds); }
    int pollPeriodMilliseconds() const;

    // Readable after requestStop; -1 when no pipe could be made (a stop then
    // waits for the end of the current poll period).
    int wakeDescriptor() const { return _wake[0]; }
    void drainWakeups();

private:
    BrokerControl();

    std::atomic<bool> _stop{false};
    std::atomic<int> _pollPeriodSeconds{30};
    // Made once and kept for the life of the process, so a stop racing with
    // the end of a broker never writes to a reused descriptor.
    int _wake[2] = {-1, -1};
};

}  // namespace olbroker

#endif
