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

#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstance.h"
#include "CmpiMethodProvider.h"
#include "Logger.h"
#include "ProviderFactory.h"

namespace QDT {

class AutostartDecorator : public CmpiCpp::CmpiInstanceProvider,
                           public CmpiCpp::CmpiMethodProvider,
                           public CmpiCpp::CmpiAssociationProvider,
                           public CmpiCpp::CmpiIndicationProvider {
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

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result) override;
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;
    void deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override;
    void execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const std::string& query,
                   const std::string& language, CmpiCpp::CmpiObjectPathResult& result) override;

    const CMPIBroker* getBroker() const override;
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties,
                    CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    bool mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool last) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

private:
    CmpiCpp::CmpiProvider* _startProvider();
    CmpiCpp::CmpiInstanceProvider* _asInstanceProvider();
    CmpiCpp::CmpiAssociationProvider* _asAssociationProvider();
    CmpiCpp::CmpiMethodProvider* _asMethodProvider();
    CmpiCpp::CmpiIndicationProvider* _asIndicationProvider();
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
