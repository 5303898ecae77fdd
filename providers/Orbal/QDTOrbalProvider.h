// The array provider: the area provider at the bottom of the "QDTOrbal" chain.
// It answers every request from its instance collection under its mutex, and
// runs the periodic work on "PerformWork".
//
// For now the collection stays empty: every array class answers with no
// instances and "PerformWork" has nothing to do. The instance model of the
// array controllers, their alerts and the background worker fill it in.
//
// Threads: requests come on the CIMOM's threads and "PerformWork" on the
// executive's. The mutex (not recursive) is taken before the collection's own
// lock, never after it; "PerformWork" does not take it, the worker does.
#ifndef QDT_ORBAL_QDTORBALPROVIDER_H
#define QDT_ORBAL_QDTORBALPROVIDER_H

#include <atomic>
#include <cstdint>
#include <pthread.h>
#include <string>

#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "Logger.h"

namespace QDT {

class QDTOrbalProvider : public CmpiCpp::CmpiInstanceProvider,
                         public CmpiCpp::CmpiAssociationProvider,
                         public CmpiCpp::CmpiIndicationProvider,
                         public CmpiCpp::CmpiMethodProvider {
public:
    // Logs under the creator's source ("QDTOrbal"), unchanged.
    QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~QDTOrbalProvider() override;
    QDTOrbalProvider(const QDTOrbalProvider&) = delete;
    QDTOrbalProvider& operator=(const QDTOrbalProvider&) = delete;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // A path the collection does not hold fails with CMPI status 6 (not found).
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    const CMPIBroker* getBroker() const override;
    // Never unloaded: the provider lives as long as the process.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    // Releases nothing; the destructor does.
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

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

    // Filters change nothing; enable and disable switch the alerts on and off.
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

    // Delivers one uint32: the worker's value for "PerformWork", else the
    // class method's, 17 when no instance of the path serves the method.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    static constexpr uint32_t MethodNotServed = 17;

    uint32_t _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    uint32_t _invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                const CmpiCpp::CmpiArgs& in);

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    // Set by the CIMOM's thread, read by the worker's.
    std::atomic<bool> _indicationsEnabled{false};
    pthread_mutex_t _mutex;
};

}  // namespace QDT

#endif
