// An optional layer right above the area provider that times every
// operation, and the area provider's construction and destruction, and logs
// "<step> completed in S.HHs" under the provider's source plus ":perfmon".
#ifndef QDT_CHAIN_PERFMONDECORATOR_H
#define QDT_CHAIN_PERFMONDECORATOR_H

#include <memory>
#include <string>
#include <sys/time.h>

#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiMethodProvider.h"
#include "Logger.h"
#include "ProviderFactory.h"

namespace QDT {

// A measured duration as the log line shows it: whole seconds and hundredths,
// truncated (0.079 s is 0.07).
struct TimeTaken {
    long seconds;
    long hundredths;
};
TimeTaken timeTaken(const timeval& start, const timeval& end);

class PerfmonDecorator : public CmpiCpp::CmpiInstanceProvider,
                         public CmpiCpp::CmpiMethodProvider,
                         public CmpiCpp::CmpiAssociationProvider,
                         public CmpiCpp::CmpiIndicationProvider {
public:
    // Builds the inner provider with factory(broker, logger), timed as "constructor".
    PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~PerfmonDecorator() override;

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
    class StepTimer;
    void _logTimeTaken(const std::string& what, const timeval* start, const timeval* end);

    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::unique_ptr<CmpiCpp::CmpiProvider> _provider;
};

}  // namespace QDT

#endif
