// The middle layer of a provider chain with a worker registration. It serves
// the registration instance itself (enumerations of its class, gets of its
// path), so the executive finds every worker without starting any provider,
// and builds the next layer lazily, once, on the first request that needs it.
//
// "PerformWork" reaches the provider only on the registration's own path, and
// runs never overlap: a call that finds a run in progress returns at once.
#ifndef QDT_CHAIN_AUTOSTARTDECORATOR_H
#define QDT_CHAIN_AUTOSTARTDECORATOR_H

#include <atomic>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>

#include "CmpiManagedInstance.h"
#include "ForwardingProvider.h"
#include "Logger.h"
#include "ProviderFactory.h"

namespace QDT {

class AutostartDecorator : public ForwardingProvider {
public:
    // Records the broker as the process's broker; starts nothing.
    AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                       std::unique_ptr<CmpiManagedInstance> autostartInstance, ProviderFactory providerFactory);
    // With startNow the provider is started before the constructor returns
    // (a failed start fails the construction).
    AutostartDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                       std::unique_ptr<CmpiManagedInstance> autostartInstance, ProviderFactory providerFactory,
                       bool startNow);
    ~AutostartDecorator() override;

    bool started() const { return _provider.load() != nullptr; }

    // Enumerations of the registration's class, and gets of its path, are
    // answered here without starting the provider.
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // These three never start the provider; unloadOK answers never-unload until it runs.
    const CMPIBroker* getBroker() const override;
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // "PerformWork" is served on the registration's path only (status 17
    // elsewhere), one run at a time.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    CmpiCpp::CmpiProvider* _startProvider();
    // Every other operation starts the provider and goes on to it.
    CmpiCpp::CmpiProvider* _next() override { return _startProvider(); }
    // The request names the registration instance (any host, or none).
    bool _isAutostartPath(const CmpiCpp::CmpiObjectPath& path);
    void _performWork(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result);

    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::unique_ptr<CmpiManagedInstance> _autostartInstance;
    ProviderFactory _providerFactory;
    pthread_mutex_t _mutex;
    // Written once under _mutex; read without it by unloadOK, cleanup and requests.
    std::atomic<CmpiCpp::CmpiProvider*> _provider{nullptr};
    // The thread inside the factory: a request it routes back here must fail, not deadlock.
    std::atomic<std::thread::id> _startingThread{};
    std::atomic<bool> _workInProgress{false};
};

}  // namespace QDT

#endif
