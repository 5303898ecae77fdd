/*
 * Answers instance requests through a managed collection holding one QDT_ExecutiveStatus instance,
 * and treats requests and indication calls mainly as the signal to start the scheduler. A request
 * for a trigger class, or enableIndications, starts the scheduler thread when it is not running;
 * cleanup and the destructor stop it. The status getters read figures that the scheduler thread
 * writes, each under the state lock, and return copies. Filter calls are accepted and do nothing,
 * and mustPoll answers false, since the executive sends no indications.
 */
#include "QDTExecutiveProvider.h"

#include "ExecutiveConstants.h"
#include "QDTUtil.h"
#include "QDT_ExecutiveStatus.h"

namespace QDT {

namespace {

// One production tick lasts a second.
constexpr std::chrono::milliseconds ProductionTick{1000};

bool isTriggerClass(const CmpiCpp::CmpiName& className)
{
    // Exact class-name match against each trigger entry; any other class, the status class
    // included, starts nothing.
    for (const char* trigger : ExecutiveTriggerClasses)
        if (className == CmpiCpp::CmpiName(trigger))
            return true;
    return false;
}

}  // namespace

QDTExecutiveProvider::QDTExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTExecutiveProvider(broker, logger, std::make_unique<IntervalTicker>(ProductionTick))
{
}

QDTExecutiveProvider::QDTExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                           std::unique_ptr<ExecutiveTicker> ticker)
    : CmpiCpp::CmpiProvider(broker), _collection(logger), _ticker(std::move(ticker))
{
    // Stored first: getBroker and the scheduler thread both read the broker back from QDTUtil.
    QDTUtil::setBroker(broker);
    _logger = logger;
    _logger.info("cxtor()");
    // Stays until the scheduler thread sets "OK" as it begins.
    _startupStatus = "Not Running";
    // The status instance lives in root/qkz and is handed this provider.
    _collection.createInstance(new QDT_ExecutiveStatus(_logger, ExecutiveNameSpace, this));
}

QDTExecutiveProvider::~QDTExecutiveProvider()
{
    // The object manager normally stopped it through cleanup already.
    if (isRunning())
        _stopExecutive();
    _logger.info("dxtor()");
}

// ---- requests: a trigger class starts the scheduler, the collection answers ----

void QDTExecutiveProvider::_startIfTriggered(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path)
{
    // The unlocked check spares a running provider the lifecycle lock; _startExecutive checks
    // again under that lock, so two racing requests still start only one thread.
    if (!isRunning() && isTriggerClass(path.getClassName()))
        _startExecutive(ctx);
}

void QDTExecutiveProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                             CmpiCpp::CmpiObjectPathResult& result)
{
    _startIfTriggered(ctx, path);
    _collection.enumInstanceNames(result, ctx, path);
}

void QDTExecutiveProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _startIfTriggered(ctx, path);
    _collection.enumInstances(result, ctx, path, properties);
}

void QDTExecutiveProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _startIfTriggered(ctx, path);
    // A path the collection does not hold is reported as not found.
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

// ---- provider base ----

const CMPIBroker* QDTExecutiveProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

int QDTExecutiveProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    // The module stays loaded, since the scheduler thread runs code from it.
    return NeverUnload;
}

void QDTExecutiveProvider::cleanup(const CmpiCpp::CmpiContext&, bool)
{
    // Stops whether or not the object manager is terminating; a stop when nothing runs only logs.
    _stopExecutive();
}

// ---- indications: enabling them starts the scheduler; the executive sends none ----

void QDTExecutiveProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                           const CmpiCpp::CmpiObjectPath&, const std::string&)
{
}

bool QDTExecutiveProvider::mustPoll(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                    const CmpiCpp::CmpiObjectPath&)
{
    return false;
}

void QDTExecutiveProvider::activateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                          const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTExecutiveProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                            const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTExecutiveProvider::enableIndications(const CmpiCpp::CmpiContext& ctx)
{
    // The only indication call with an effect.
    if (!isRunning())
        _startExecutive(ctx);
}

void QDTExecutiveProvider::disableIndications(const CmpiCpp::CmpiContext&) {}

// ---- status reads ----

bool QDTExecutiveProvider::isRunning() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // True from a start until a stop, also after the thread has ended itself on an attach or
    // discovery failure.
    return _threadContext != nullptr;
}

std::string QDTExecutiveProvider::getStartupStatus() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _startupStatus;
}

uint64_t QDTExecutiveProvider::getStartupTime() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // Held in microseconds, reported in milliseconds with truncation: 2499 microseconds reads as
    // 2.
    return _startupTime / 1000;
}

uint64_t QDTExecutiveProvider::getElapsedTimeRunning() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // One per tick; with the production ticker roughly the seconds since the start.
    return _tickCount;
}

std::vector<ExecutiveWorker> QDTExecutiveProvider::getWorkers() const
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _workers;
}

void QDTExecutiveProvider::_setStartupStatus(const std::string& status)
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    _startupStatus = status;
}

}  // namespace QDT
