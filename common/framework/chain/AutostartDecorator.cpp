/*
 * Serves the worker registration from the CmpiManagedInstance it owns and sends every other
 * request through ForwardingProvider, whose _next() builds the real provider with the factory on
 * first use. _startProvider publishes the built pointer through an atomic, so once a start has
 * succeeded, requests read it without locking. Until then, callers serialize on _mutex, and a
 * failed build leaves the pointer null, so the next request tries again. StartingThread records
 * which thread is inside the factory, and WorkRun owns the flag that keeps PerformWork runs apart;
 * both release their state in their destructors, so an exception cannot leave either one set.
 */
#include "AutostartDecorator.h"

#include <cxxabi.h>
#include <exception>

#include "AutoMutex.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// The only message a client ever sees from a failed start; the detailed reason goes to the log
// instead.
const char* const UnableToStart = "Unable to start provider";

// Each failure path throws a fresh status built here, so all of them give the client the same
// system-error code and message.
CmpiCpp::CmpiStatus unableToStart()
{
    return CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, UnableToStart);
}

// Marks the calling thread as the one starting the provider, until the scope ends.
class StartingThread {
public:
    // The id is stored on construction and cleared on destruction, so it stays set exactly while
    // the factory runs, and it is cleared even when the factory throws.
    explicit StartingThread(std::atomic<std::thread::id>& holder) : _holder(holder)
    {
        _holder.store(std::this_thread::get_id());
    }
    ~StartingThread() { _holder.store(std::thread::id()); }
    StartingThread(const StartingThread&) = delete;
    StartingThread& operator=(const StartingThread&) = delete;

private:
    std::atomic<std::thread::id>& _holder;
};

// Owns the "a run is in progress" flag when it could take it.
class WorkRun {
public:
    explicit WorkRun(std::atomic<bool>& flag) : _flag(flag)
    {
        bool idle = false;
        // Only the caller that moves the flag from false to true owns the run; a concurrent caller
        // sees true, leaves _owned false and must not clear the flag.
        _owned = _flag.compare_exchange_strong(idle, true);
    }
    // Clearing only when owned means a refused overlapping call cannot free the run that another
    // thread is still inside.
    ~WorkRun()
    {
        if (_owned)
            _flag.store(false);
    }
    WorkRun(const WorkRun&) = delete;
    WorkRun& operator=(const WorkRun&) = delete;
    bool owned() const { return _owned; }

private:
    std::atomic<bool>& _flag;
    bool _owned;
};

}  // namespace

AutostartDecorator::AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                       std::unique_ptr<CmpiManagedInstance> autostartInstance,
                                       ProviderFactory providerFactory)
    : _broker(broker),
      _logger(logger),
      _autostartInstance(std::move(autostartInstance)),
      _providerFactory(providerFactory)
{
    // This publishes the broker process-wide before anything is started, so getBroker can answer
    // even if the factory never runs.
    QDTUtil::setBroker(_broker);
    // Uses default attributes, so the mutex is not recursive; the re-entry check in _startProvider
    // exists because of this.
    pthread_mutex_init(&_mutex, nullptr);
}

AutostartDecorator::AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                       std::unique_ptr<CmpiManagedInstance> autostartInstance,
                                       ProviderFactory providerFactory, bool startNow)
    : AutostartDecorator(broker, logger, std::move(autostartInstance), providerFactory)
{
    // The target constructor has already completed here, so if _startProvider throws, the
    // destructor still runs and releases the mutex and the registration.
    if (startNow)
        _startProvider();
}

AutostartDecorator::~AutostartDecorator()
{
    pthread_mutex_destroy(&_mutex);
    _autostartInstance.reset();
    // The decorator owns whatever the factory returned; this is null if no start ever succeeded.
    delete _provider.load();
}

CmpiCpp::CmpiProvider* AutostartDecorator::_startProvider()
{
    // Fast path: once a provider is published, every later request returns it without touching
    // _mutex.
    if (CmpiCpp::CmpiProvider* started = _provider.load())
        return started;
    // A request sent back by the thread that is inside the factory would otherwise try to lock
    // _mutex, which that same thread already holds; it fails with the usual status instead.
    if (_startingThread.load() == std::this_thread::get_id()) {
        _logger.error("%s: a request reached it while it was being started", UnableToStart);
        throw unableToStart();
    }
    // Concurrent first requests queue here. For example, four threads that arrive during a 50 ms
    // factory call still produce only one factory call.
    AutoMutex lock(&_mutex);
    // Re-checks under the lock because a thread that waited here may find that the provider was
    // built while it waited.
    if (CmpiCpp::CmpiProvider* started = _provider.load())
        return started;
    // Set only after the lock is taken, so the recorded id is always that of the thread actually
    // running the factory.
    StartingThread starting(_startingThread);
    CmpiCpp::CmpiProvider* started = nullptr;
    // An administrator needs the reason, not only the status the client sees.
    try {
        started = _providerFactory(_broker, _logger);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("%s: %s", UnableToStart, status.str().c_str());
        throw unableToStart();
    } catch (const std::exception& e) {
        _logger.error("%s: %s", UnableToStart, e.what());
        throw unableToStart();
    } catch (abi::__forced_unwind&) {
        // This catch must come before catch (...), which would otherwise absorb the unwind that
        // thread cancellation uses.
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        _logger.error("%s: unknown exception", UnableToStart);
        throw unableToStart();
    }
    // A null result is treated like a throw. Nothing is stored, so the next request calls the
    // factory again.
    if (!started) {
        _logger.error("%s", UnableToStart);
        throw unableToStart();
    }
    // Published only after a non-null build, so readers without the lock never see a provider that
    // is not fully constructed.
    _provider.store(started);
    return started;
}

bool AutostartDecorator::_isAutostartPath(const CmpiCpp::CmpiObjectPath& path)
{
    // The copy takes the local host name, so a request with any host or with no host compares
    // equal to the registration path, which carries the local host. For example,
    // "//otherhost/...ProviderName=\"QDTTest\"" still matches.
    CmpiCpp::CmpiObjectPath local(path);
    local.setHost(QDTUtil::getHostName());
    return local == _autostartInstance->getPath();
}

// ---- instance operations: the registration is answered here, the rest goes on ----

void AutostartDecorator::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                           CmpiCpp::CmpiObjectPathResult& result)
{
    // Only the class name is compared, not the namespace. ChainTest shows a lowercase class name
    // asked for in another namespace still getting the one registration path.
    if (path.getClassName() == _autostartInstance->getClassName()) {
        result.deliver(_autostartInstance->getPath());
        return;
    }
    ForwardingProvider::enumInstanceNames(ctx, path, result);
}

void AutostartDecorator::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // Delivers the single registration instance whatever property list was requested.
    if (path.getClassName() == _autostartInstance->getClassName()) {
        result.deliver(_autostartInstance->getInstance());
        return;
    }
    ForwardingProvider::enumInstances(ctx, path, properties, result);
}

void AutostartDecorator::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // A path of the registration class with a different key fails this test and is forwarded,
    // which starts the provider.
    if (_isAutostartPath(path)) {
        result.deliver(_autostartInstance->getInstance());
        return;
    }
    ForwardingProvider::getInstance(ctx, path, properties, result);
}

// ---- provider base: never starts anything ----

const CMPIBroker* AutostartDecorator::getBroker() const
{
    return QDTUtil::getBroker();
}

int AutostartDecorator::unloadOK(const CmpiCpp::CmpiContext& ctx)
{
    CmpiCpp::CmpiProvider* started = _provider.load();
    // Before a start, this answers never-unload, so the decorator is kept loaded without building
    // the provider just to ask it.
    return started ? started->unloadOK(ctx) : CmpiCpp::CmpiProvider::NeverUnload;
}

// Does nothing if no provider was started.
void AutostartDecorator::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating)
{
    if (CmpiCpp::CmpiProvider* started = _provider.load())
        started->cleanup(ctx, terminating);
}

// ---- method ----

void AutostartDecorator::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                      CmpiCpp::CmpiMethodResult& result)
{
    // The method name is compared as a CmpiName; ChainTest shows "performwork" in lowercase also
    // takes this branch.
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName)) {
        _performWork(ctx, path, method, in, result);
        return;
    }
    ForwardingProvider::invokeMethod(ctx, path, method, in, result);
}

void AutostartDecorator::_performWork(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                      CmpiCpp::CmpiMethodResult& result)
{
    // Only the registration carries the method; elsewhere it does not exist.
    if (!_isAutostartPath(path))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    // The flag is taken before forwarding, and the forward is what starts the provider, so the
    // first PerformWork call both starts the provider and holds the run.
    WorkRun run(_workInProgress);
    if (!run.owned()) {
        _logger.warn("PerformWork already in progress, returning without working");
        // A refused call still delivers a uint32 0 return, so the caller gets a normal answer
        // rather than an error.
        result.deliver(static_cast<uint32_t>(0));
        return;
    }
    // WorkRun's destructor clears the flag when this returns or throws, so the next PerformWork
    // call can run.
    ForwardingProvider::invokeMethod(ctx, path, method, in, result);
}

}  // namespace QDT
