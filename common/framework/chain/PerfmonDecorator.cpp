#include "PerfmonDecorator.h"

#include <ctime>

namespace QDT {

namespace {

// Durations come from the monotonic clock, so a clock adjustment during a
// request cannot produce a negative or inflated time.
timeval monotonicNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    timeval tv;
    tv.tv_sec = now.tv_sec;
    tv.tv_usec = now.tv_nsec / 1000;
    return tv;
}

}  // namespace

TimeTaken timeTaken(const timeval& start, const timeval& end)
{
    long seconds = end.tv_sec - start.tv_sec;
    long micros = end.tv_usec - start.tv_usec;
    if (seconds != 0 && micros < 0) {
        seconds -= 1;
        micros += 1000000;
    }
    return TimeTaken{seconds, micros / 10000};
}

// Writes the step's line when the step ends, whether it returned or threw.
class PerfmonDecorator::StepTimer {
public:
    StepTimer(PerfmonDecorator& owner, const char* what) : _owner(owner), _what(what), _start(monotonicNow()) {}
    ~StepTimer()
    {
        try {
            const timeval end = monotonicNow();
            _owner._logTimeTaken(_what, &_start, &end);
        } catch (...) {
            // A measurement must never replace the step's own outcome.
        }
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

private:
    PerfmonDecorator& _owner;
    const char* _what;
    timeval _start;
};

void PerfmonDecorator::_logTimeTaken(const std::string& what, const timeval* start, const timeval* end)
{
    const TimeTaken taken = timeTaken(*start, *end);
    _logger.info("%s completed in %d.%02ds", what.c_str(), static_cast<int>(taken.seconds),
                 static_cast<int>(taken.hundredths));
}

PerfmonDecorator::PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory)
    : _broker(broker), _logger(logger)
{
    _logger.appendLogSource(":perfmon");
    StepTimer timer(*this, "constructor");
    _provider.reset(factory(broker, logger));
    // unloadOK and cleanup reach the inner provider without a cast: it must exist.
    if (!_provider)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "provider factory returned no provider");
}

PerfmonDecorator::~PerfmonDecorator()
{
    StepTimer timer(*this, "destructor");
    _provider.reset();
}

const CMPIBroker* PerfmonDecorator::getBroker() const
{
    return _broker.toCMPI();
}

void PerfmonDecorator::_forward(const char* operation, const std::function<void()>& call)
{
    StepTimer timer(*this, operation);
    call();
}

}  // namespace QDT
