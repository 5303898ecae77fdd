// The scheduler: its start and stop, discovery of the worker registrations
// and the tick loop that calls "PerformWork".
#include <chrono>
#include <cxxabi.h>

#include "CmpiTemporaries.h"
#include "ExecutiveConstants.h"
#include "QDTConstants.h"
#include "QDTExecutiveProvider.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

using Clock = std::chrono::steady_clock;

uint64_t microsecondsSince(Clock::time_point start)
{
    // Steady-clock microseconds since start: a call begun 1.5 ms ago gives 1500.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}

}  // namespace

// ---- start and stop, on the object manager's threads ----

void QDTExecutiveProvider::_startExecutive(const CmpiCpp::CmpiContext& requestContext)
{
    // Logged before the lock, so a start that waits on a stop already shows in the log.
    _logger.info("starting QDTExecutive ...");
    // Serialises with _stopExecutive, which holds this lock across the join; the order is always
    // lifecycle lock first, then state lock.
    std::lock_guard<std::mutex> lifecycle(_lifecycleMutex);
    // A second start is refused even when the thread has already ended itself; only a stop clears
    // the running state.
    if (isRunning()) {
        _logger.error("attempting to restart an already running executive!");
        return;
    }
    // A start after a completed stop begins afresh: discovery included.
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        // An empty list is what makes the tick loop run discovery, so clearing it makes the new
        // thread rediscover on its first tick.
        _workers.clear();
        _startupTime = 0;
        _tickCount = 0;
    }
    _shutdown.store(false);
    // The previous stop leaves both set: without clearing them the new thread would exit on its
    // first tick, and its waits would return at once.
    _ticker->reset();

    const CMPIBroker* broker = QDTUtil::getBroker();
    // The thread's context is prepared from the requesting call's context; without a broker it
    // stays null.
    CMPIContext* prepared = broker ? broker->bft->prepareAttachThread(broker, requestContext.toCMPI()) : nullptr;
    if (prepared) {
        CMPIValue marker{};
        marker.boolean = 1;
        prepared->ft->addEntry(prepared, ExecutiveContextEntry, &marker, CMPI_boolean);
    }
    {
        // Set before the thread exists: the thread reads it without the lock.
        std::lock_guard<std::mutex> lock(_stateMutex);
        // From here isRunning is true, and it stays true if the thread later fails to attach.
        _threadContext = std::make_unique<CmpiCpp::CmpiContext>(prepared);
    }
    const int rc = pthread_create(&_threadHandle, nullptr, _threadEntry, this);
    if (rc == 0) {
        _logger.info("executive started");
        return;
    }
    _logger.error("pthread create error return code: %d", rc);
    std::lock_guard<std::mutex> lock(_stateMutex);
    // Clearing the context makes isRunning false again, so a later request retries the start.
    _threadContext.reset();
}

void QDTExecutiveProvider::_stopExecutive()
{
    _logger.info("stopping executive ...");
    std::lock_guard<std::mutex> lifecycle(_lifecycleMutex);
    if (!isRunning()) {
        _logger.info("executive not running, does not need to be stopped");
        return;
    }
    _logger.info("waiting for executive thread to stop...");
    // Flag first, then wake, because the woken wait is followed by a shutdown check; the wake
    // holds until reset, so it also covers a thread not yet waiting.
    _shutdown.store(true);
    _ticker->wake();
    // Blocks until the PerformWork call in progress, if any, returns; the scheduler never takes
    // the lifecycle lock, so holding it here cannot deadlock.
    pthread_join(_threadHandle, nullptr);
    _logger.info("excutive thread has stopped");
    std::lock_guard<std::mutex> lock(_stateMutex);
    // Released only after the join, since the thread used this context until it detached.
    _threadContext.reset();
}

// ---- the scheduler thread ----

void* QDTExecutiveProvider::_threadEntry(void* provider)
{
    // The pthread start routine: a static trampoline into the member function.
    static_cast<QDTExecutiveProvider*>(provider)->_executiveThread();
    return nullptr;
}

void QDTExecutiveProvider::_executiveThread()
{
    // Set first; an attach or discovery failure replaces it with its own text.
    _setStartupStatus("OK");
    const CMPIBroker* broker = QDTUtil::getBroker();
    // Stays valid until this thread detaches; a stop releases it only after the join.
    const CMPIContext* context = _threadContext->toCMPI();
    bool attached = false;
    // Nothing may leave a thread's start routine; what the loop does not
    // handle ends the thread with a line in the log.
    try {
        CmpiCpp::CmpiMBService service(broker, _logger);
        _logger.info("executive thread started");
        // On attach failure no tick runs, yet isRunning stays true until a stop.
        if (!broker || broker->bft->attachThread(broker, context).rc != CMPI_RC_OK) {
            _logger.error("CMPI attach thread failure, exiting thread");
            _setStartupStatus("CMPI attach thread failure at initialization, exiting pthread");
        } else {
            attached = true;
            _runTicks(service, CmpiCpp::CmpiContext(context));
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("executive thread ended by exception: %s", status.str().c_str());
    } catch (abi::__forced_unwind&) {
        // A forced unwind, as from thread cancellation, must leave the handler; with glibc,
        // swallowing it terminates the process.
        throw;
    } catch (...) {
        _logger.error("executive thread ended by unknown exception");
    }
    // Detaches only a thread that attached, after the service and every tick's temporaries are
    // gone.
    if (attached)
        broker->bft->detachThread(broker, context);
    _ticker->schedulerEnded();
}

void QDTExecutiveProvider::_runTicks(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext)
{
    // Made once and reused by every call of the thread.
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, "", "");
    const CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
    CmpiCpp::CmpiArgs out = CmpiCpp::makeCmpiArgs(broker);
    while (true) {
        // The first wait comes before discovery, so in production discovery happens one second
        // after the start.
        _ticker->waitForTick();
        // This thread lives for days: what the broker makes for it during a
        // tick goes when the tick ends.
        const CmpiCpp::CmpiTemporaries tick(broker.toCMPI());
        bool discovered;
        {
            std::lock_guard<std::mutex> lock(_stateMutex);
            // Counted before the shutdown check, so the wake that ends the thread still adds a
            // tick.
            ++_tickCount;
            discovered = !_workers.empty();
        }
        if (_shutdown.load()) {
            _logger.info("executive shutdown detected, exiting thread");
            return;
        }
        // Discovery runs while the list is empty, so finding no registrations retries it every
        // tick; a failed discovery ends the thread and leaves its reason in the startup status.
        if (!discovered && !_findWorkers(threadContext)) {
            _logger.error("_findWorkers::failed with an error");
            return;
        }
        _runWorkers(service, threadContext, path, in, out);
    }
}

// ---- discovery ----

bool QDTExecutiveProvider::_findWorkers(const CmpiCpp::CmpiContext& threadContext)
{
    try {
        const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
        CmpiCpp::CmpiMBService service(broker, _logger);
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(broker, ExecutiveNameSpace, WorkerRegistrationBaseClass);
        path.setHost(QDTUtil::getHostName());

        const Clock::time_point start = Clock::now();
        // Enumerates the base class; a null property list asks for all properties.
        CmpiCpp::CmpiEnumeration registrations =
            service.enumInstances(CmpiCpp::CmpiContext(threadContext.toCMPI()), path, nullptr);
        // Only the enumeration call is timed, not the reading of the instances in the loop below.
        const uint64_t took = microsecondsSince(start);
        {
            std::lock_guard<std::mutex> lock(_stateMutex);
            _startupTime = took;
        }
        _logger.info("executive up call for provider autostart success");

        while (registrations.hasNext()) {
            const CmpiCpp::CmpiInstance registration = registrations.getNext();
            ExecutiveWorker worker;
            worker.providerName = static_cast<std::string>(registration.getProperty(WorkerKeyProperty));
            worker.className = registration.getClassName().str();
            // Interval and stagger are read as 16-bit unsigned and widened, so they are never
            // negative.
            worker.pollInterval = static_cast<uint16_t>(registration.getProperty("WorkerPollInterval"));
            worker.methodNameSpace = static_cast<std::string>(registration.getProperty("WorkerMethodNameSpace"));
            // The stagger becomes the starting counter: interval 5 with stagger 3 gives the first
            // call on the second tick.
            worker.tickCounter = static_cast<uint16_t>(registration.getProperty("WorkerPollIntervalStagger"));
            // Locked per worker, so a getWorkers call during discovery sees the list grow.
            std::lock_guard<std::mutex> lock(_stateMutex);
            _workers.push_back(worker);
        }
        // If a property read throws partway, the workers already added stay in the list and the
        // thread ends.
        _logWorkers();
        return true;
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("exception: %s", status.str().c_str());
        _setStartupStatus("_findWorkers::CmpiStatus exception has occured :" + status.str());
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        _logger.error("executive up call for provider autostart failed");
        _setStartupStatus("_findWorkers::general exception has occured");
    }
    return false;
}

void QDTExecutiveProvider::_logWorkers()
{
    _logger.info("done finding auto started providers");
    const std::vector<ExecutiveWorker> workers = getWorkers();
    for (size_t i = 0; i < workers.size(); ++i) {
        const ExecutiveWorker& w = workers[i];
        _logger.info("[%d] %s,%s,%s,%d,%d", static_cast<int>(i), w.providerName.c_str(), w.methodNameSpace.c_str(),
                     w.className.c_str(), w.pollInterval, w.tickCounter);
    }
}

// ---- the calls ----

template <class Change>
void QDTExecutiveProvider::_updateWorker(size_t index, Change&& change)
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // The change runs under the state lock, so it must not call anything that takes that lock,
    // such as getWorkers.
    change(_workers[index]);
}

void QDTExecutiveProvider::_runWorkers(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext,
                                       CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiArgs& in,
                                       CmpiCpp::CmpiArgs& out)
{
    // Only this thread changes the list's length, and only while it is empty.
    const size_t count = getWorkers().size();
    for (size_t i = 0; i < count; ++i) {
        // A stop waits for the call in progress, not for the rest of the tick.
        if (_shutdown.load())
            return;
        bool due = false;
        ExecutiveWorker worker;
        _updateWorker(i, [&](ExecutiveWorker& w) {
            // Interval 3 from counter 0 counts 1, 2, then calls and returns to 0: one call every
            // third tick; an interval of 0 or 1 calls on every tick.
            if (w.tickCounter + 1 < w.pollInterval) {
                ++w.tickCounter;
                return;
            }
            w.tickCounter = 0;
            due = true;
            // A copy is taken under the lock so that the up-call runs without the lock held.
            worker = w;
        });
        if (due)
            _callWorker(i, worker, service, threadContext, path, in, out);
    }
}

void QDTExecutiveProvider::_callWorker(size_t index, const ExecutiveWorker& worker, CmpiCpp::CmpiMBService& service,
                                       const CmpiCpp::CmpiContext& threadContext, CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiArgs& out)
{
    const char* provider = worker.providerName.c_str();
    const char* nameSpace = worker.methodNameSpace.c_str();
    const char* className = worker.className.c_str();
    try {
        // The one shared path is retargeted for each call: namespace, class, the ProviderName key
        // and the host.
        path.setNameSpace(worker.methodNameSpace);
        path.setClassName(worker.className);
        path.addKey(WorkerKeyProperty, worker.providerName);
        path.setHost(QDTUtil::getHostName());
        _logger.info("starting %s:%s:%s:%s", provider, nameSpace, className, PerformWorkMethodName);

        const Clock::time_point start = Clock::now();
        // Runs on the scheduler thread, so a slow worker delays every worker after it in the same
        // tick.
        const CmpiCpp::CmpiData answer = service.invokeMethod(threadContext, path, PerformWorkMethodName, in, out);
        const uint64_t took = microsecondsSince(start);
        // Times are recorded for every call that returns, whatever its answer; a call that throws
        // leaves them unchanged.
        _updateWorker(index, [&](ExecutiveWorker& w) {
            w.lastCall = took;
            if (w.longestCall < took)
                w.longestCall = took;
        });

        // The answer is read as unsigned 32-bit: 0 counts as a pass, any other value as a fail.
        const uint32_t status = static_cast<uint32_t>(answer);
        if (status == 0) {
            _logger.info("success %s:%s:%s:%s status:%d", provider, nameSpace, className, PerformWorkMethodName,
                         static_cast<int>(status));
            _updateWorker(index, [](ExecutiveWorker& w) { ++w.passCount; });
        } else {
            _logger.info("fail %s:%s:%s:%s status:%d", provider, nameSpace, className, PerformWorkMethodName,
                         static_cast<int>(status));
            _updateWorker(index, [](ExecutiveWorker& w) { ++w.failCount; });
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("exception: %s", status.str().c_str());
        // A thrown call counts as an exception, not as a fail, and records no time.
        _updateWorker(index, [](ExecutiveWorker& w) { ++w.exceptionCount; });
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        _logger.error("unknown exception getting instances from enumerated list");
        _updateWorker(index, [](ExecutiveWorker& w) { ++w.exceptionCount; });
    }
}

}  // namespace QDT
