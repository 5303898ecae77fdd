#include "PerfmonDecorator.h"

#include <ctime>

#include "ProviderCasts.h"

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

// ---- instance operations ----

void PerfmonDecorator::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         CmpiCpp::CmpiObjectPathResult& result)
{
    StepTimer timer(*this, "enumInstanceNames");
    asInstanceProvider(_provider.get())->enumInstanceNames(ctx, path, result);
}

void PerfmonDecorator::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    StepTimer timer(*this, "enumInstances");
    asInstanceProvider(_provider.get())->enumInstances(ctx, path, properties, result);
}

void PerfmonDecorator::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    StepTimer timer(*this, "getInstance");
    asInstanceProvider(_provider.get())->getInstance(ctx, path, properties, result);
}

void PerfmonDecorator::createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result)
{
    StepTimer timer(*this, "createInstance");
    asInstanceProvider(_provider.get())->createInstance(ctx, path, instance, result);
}

void PerfmonDecorator::modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    StepTimer timer(*this, "modifyInstance");
    asInstanceProvider(_provider.get())->modifyInstance(ctx, path, instance, properties);
}

void PerfmonDecorator::deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path)
{
    StepTimer timer(*this, "deleteInstance");
    asInstanceProvider(_provider.get())->deleteInstance(ctx, path);
}

void PerfmonDecorator::execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const std::string& query, const std::string& language,
                                 CmpiCpp::CmpiObjectPathResult& result)
{
    StepTimer timer(*this, "execQuery");
    asInstanceProvider(_provider.get())->execQuery(ctx, path, query, language, result);
}

// ---- provider base ----

const CMPIBroker* PerfmonDecorator::getBroker() const
{
    return _broker.toCMPI();
}

int PerfmonDecorator::unloadOK(const CmpiCpp::CmpiContext& ctx)
{
    StepTimer timer(*this, "unloadOK");
    return _provider->unloadOK(ctx);
}

void PerfmonDecorator::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating)
{
    StepTimer timer(*this, "cleanup");
    _provider->cleanup(ctx, terminating);
}

// ---- method ----

void PerfmonDecorator::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                    CmpiCpp::CmpiMethodResult& result)
{
    StepTimer timer(*this, "invokeMethod");
    asMethodProvider(_provider.get())->invokeMethod(ctx, path, method, in, result);
}

// ---- associations ----

void PerfmonDecorator::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                   const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    StepTimer timer(*this, "associators");
    asAssociationProvider(_provider.get())
        ->associators(ctx, path, assocClass, resultClass, role, resultRole, properties, result);
}

void PerfmonDecorator::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                       const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    StepTimer timer(*this, "associatorNames");
    asAssociationProvider(_provider.get())
        ->associatorNames(ctx, path, assocClass, resultClass, role, resultRole, result);
}

void PerfmonDecorator::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                  const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                  const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    StepTimer timer(*this, "references");
    asAssociationProvider(_provider.get())->references(ctx, path, resultClass, role, properties, result);
}

void PerfmonDecorator::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                      CmpiCpp::CmpiObjectPathResult& result)
{
    StepTimer timer(*this, "referenceNames");
    asAssociationProvider(_provider.get())->referenceNames(ctx, path, resultClass, role, result);
}

// ---- indications ----

void PerfmonDecorator::authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                       const std::string& className, const CmpiCpp::CmpiObjectPath& path,
                                       const std::string& user)
{
    StepTimer timer(*this, "authorizeFilter");
    asIndicationProvider(_provider.get())->authorizeFilter(ctx, filter, className, path, user);
}

bool PerfmonDecorator::mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                const std::string& className, const CmpiCpp::CmpiObjectPath& path)
{
    StepTimer timer(*this, "mustPoll");
    return asIndicationProvider(_provider.get())->mustPoll(ctx, filter, className, path);
}

void PerfmonDecorator::activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                      const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    StepTimer timer(*this, "activateFilter");
    asIndicationProvider(_provider.get())->activateFilter(ctx, filter, className, path, last);
}

void PerfmonDecorator::deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter,
                                        const std::string& className, const CmpiCpp::CmpiObjectPath& path, bool last)
{
    StepTimer timer(*this, "deactivateFilter");
    asIndicationProvider(_provider.get())->deactivateFilter(ctx, filter, className, path, last);
}

void PerfmonDecorator::enableIndications(const CmpiCpp::CmpiContext& ctx)
{
    StepTimer timer(*this, "enableIndications");
    asIndicationProvider(_provider.get())->enableIndications(ctx);
}

void PerfmonDecorator::disableIndications(const CmpiCpp::CmpiContext& ctx)
{
    StepTimer timer(*this, "disableIndications");
    asIndicationProvider(_provider.get())->disableIndications(ctx);
}

}  // namespace QDT
