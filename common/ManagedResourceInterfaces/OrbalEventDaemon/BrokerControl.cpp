/*
 * A process-wide control built on first use, holding the stop flag and the poll period as atomics,
 * and a non-blocking pipe whose read end wakes the broker loop when another thread asks for a
 * stop.
 */
#include "BrokerControl.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace olbroker {

BrokerControl& BrokerControl::instance()
{
    static BrokerControl control;
    return control;
}

BrokerControl::BrokerControl()
{
    // O_NONBLOCK keeps requestStop from blocking on a full pipe and drainWakeups from blocking on
    // an empty one.
    if (::pipe2(_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        _wake[0] = _wake[1] = -1;
}

void BrokerControl::requestStop()
{
    _stop.store(true);
    if (_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(_wake[1], &byte, 1);  // a full pipe already wakes
    }
}

void BrokerControl::clearStop()
{
    // Wake bytes left from an earlier stop are read away first, so they cannot wake the next loop
    // at once.
    drainWakeups();
    _stop.store(false);
}

int BrokerControl::pollPeriodMilliseconds() const
{
    // The product is formed in long long, so a large seconds value does not overflow before it is
    // clamped to INT_MAX.
    const long long milliseconds = static_cast<long long>(_pollPeriodSeconds.load()) * 1000;
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

void BrokerControl::drainWakeups()
{
    char bytes[64];
    while (_wake[0] >= 0 && ::read(_wake[0], bytes, sizeof(bytes)) > 0) {
    }
}

}  // namespace olbroker
