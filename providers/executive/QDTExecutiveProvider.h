// The executive: the system's main loop. Its one scheduler thread, started by
// the first request for a trigger class (or by the object manager enabling
// indications), finds every provider's worker registration (the subclasses of
// QDT_AutoStart in root/qkz) and invokes "PerformWork" on each at its interval
// and stagger. QDT_ExecutiveStatus reports the scheduler's state.
//
// Threads: requests, enableIndications and cleanup come on the object
// manager's threads; discovery and every "PerformWork" call run on the
// scheduler thread, attached to the object manager. Starts and stops are
// serialised, so at most one scheduler thread exists; the status figures and
// the worker list are guarded by a lock that is never held across an up-call.
#ifndef QDT_EXECUTIVE_QDTEXECUTIVEPROVIDER_H
#define QDT_EXECUTIVE_QDTEXECUTIVEPROVIDER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMBService.h"
#include "ExecutiveTicker.h"
#include "ExecutiveWorker.h"
#include "Logger.h"

namespace QDT {

class QDTExecutiveProvider : public CmpiCpp::CmpiInstanceProvider, public CmpiCpp::CmpiIndicationProvider {
public:
    // Ticks of one second.
    QDTExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    // Ticks as the ticker paces them.
    QDTExecutiveProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, std::unique_ptr<ExecutiveTicker> ticker);
    // Stops a scheduler still running, since it uses this object.
    ~QDTExecutiveProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    const CMPIBroker* getBroker() const override;
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    bool mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool firstActivation) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool lastActivation) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // What QDT_ExecutiveStatus reports; safe from any thread.
    // Started, also after the thread ended on its own; false again after a stop.
    bool isRunning() const;
    std::string getStartupStatus() const;
    // Duration of the last discovery enumeration, in milliseconds.
    uint64_t getStartupTime() const;
    // Ticks so far.
    uint64_t getElapsedTimeRunning() const;
    // A copy, in discovery order.
    std::vector<ExecutiveWorker> getWorkers() const;

private:
    // Request side (QDTExecutiveProvider.cpp).
    void _startIfTriggered(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path);
    void _setStartupStatus(const std::string& status);

    // Scheduler side (QDTExecutiveThread.cpp).
    void _startExecutive(const CmpiCpp::CmpiContext& requestContext);
    void _stopExecutive();
    static void* _threadEntry(void* provider);
    void _executiveThread();
    void _runTicks(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext);
    bool _findWorkers(const CmpiCpp::CmpiContext& threadContext);
    void _logWorkers();
    // One tick's pass over the workers: advances each counter, calls those due.
    void _runWorkers(CmpiCpp::CmpiMBService& service, const CmpiCpp::CmpiContext& threadContext,
                     CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiArgs& out);
    void _callWorker(size_t index, const ExecutiveWorker& worker, CmpiCpp::CmpiMBService& service,
                     const CmpiCpp::CmpiContext& threadContext, CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiArgs& out);
    // Runs change on worker index under the state lock.
    template <class Change>
    void _updateWorker(size_t index, Change&& change);

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    // Non-null from a successful start until the stop that joined the thread.
    std::unique_ptr<CmpiCpp::CmpiContext> _threadContext;
    pthread_t _threadHandle{};
    std::atomic<bool> _shutdown{false};
    std::vector<ExecutiveWorker> _workers;
    uint64_t _startupTime = 0;  // microseconds
    std::string _startupStatus;
    uint64_t _tickCount = 0;

    std::unique_ptr<ExecutiveTicker> _ticker;
    // One start or stop at a time; held across thread creation and join, never by the scheduler.
    std::mutex _lifecycleMutex;
    // Guards the thread context pointer, the worker list and the status figures.
    mutable std::mutex _stateMutex;
};

}  // namespace QDT

#endif
