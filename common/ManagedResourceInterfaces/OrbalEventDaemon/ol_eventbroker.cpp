// The broker's exported functions.
#include "ol_eventbroker.h"

#include "BrokerControl.h"
#include "EventBroker.h"

#include <exception>

namespace {

// The broker running on this thread: check_bad_file_descriptors reaches the
// loop's state only from the loop's own thread.
thread_local olbroker::EventBroker* t_runningBroker = nullptr;

}  // namespace

int ol_eventbroker_start(Logger& logger, int allowShutdown)
{
    return ol_eventbroker_start_at(logger, allowShutdown, OL_EVENTBROKER_SOCKET_PATH);
}

int ol_eventbroker_start_at(Logger& logger, int allowShutdown, const char* socketPath)
{
    if (socketPath == nullptr)
        return -1;
    try {
        olbroker::EventBroker broker(logger, allowShutdown != 0, socketPath);
        t_runningBroker = &broker;
        const int result = broker.run();
        t_runningBroker = nullptr;
        return result;
    } catch (const std::exception&) {
        // Out of memory: the broker ends with what it opened released.
        t_runningBroker = nullptr;
        return -1;
    }
}

int ol_eventbroker_stop()
{
    olbroker::BrokerControl::instance().requestStop();
    return 0;
}

int ol_eventbroker_set_poll_period(int seconds)
{
    olbroker::BrokerControl::instance().setPollPeriod(seconds);
    return seconds;
}

void check_bad_file_descriptors()
{
    if (t_runningBroker != nullptr)
        t_runningBroker->check_bad_file_descriptors();
}
