// The outermost layer of every provider chain: logs each CMPI operation on
// entry and return (with the objects delivered), logs a CMPI status thrown
// from below and passes it on unchanged. It is all four provider kinds, so the
// plug-in's four entry points can hand out one object.
#ifndef QDT_CHAIN_LOGGEDPROVIDER_H
#define QDT_CHAIN_LOGGEDPROVIDER_H

#include <memory>
#include <string>

#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiMethodProvider.h"
#include "Logger.h"
#include "ProviderFactory.h"

namespace QDT {

// Inherits all four CMPI provider interfaces, so whichever interface a caller holds, it reaches
// these logging methods and the same single inner provider.
class LoggedProvider : public CmpiCpp::CmpiInstanceProvider,
                       public CmpiCpp::CmpiMethodProvider,
                       public CmpiCpp::CmpiAssociationProvider,
                       public CmpiCpp::CmpiIndicationProvider {
public:
    // Builds the rest of the chain at once with factory(broker, logger); a
    // factory that throws a CmpiStatus (or returns no provider) fails the construction.
    LoggedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    // Logs around the destruction of the inner provider.
    ~LoggedProvider() override;

    // Instance operations, each logged on entry and return and forwarded through
    // asInstanceProvider. The ones with a result parameter also log each delivered object and the
    // count.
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
    // query and language are passed to the inner provider but not written to the log; only the
    // path appears in the entry line.
    void execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const std::string& query,
                   const std::string& language, CmpiCpp::CmpiObjectPathResult& result) override;

    // getBroker, unloadOK and cleanup use the inner provider's CmpiProvider base without a cast.
    // getBroker alone writes no log line and has no guard.
    const CMPIBroker* getBroker() const override;
    // Returns the inner provider's answer unchanged after logging it as okToUnload, doNotUnloadNow
    // or neverUnload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // Forwarded through asMethodProvider. The entry line lists every input argument as name=value.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // Association operations, forwarded through asAssociationProvider. Each entry line lists the
    // path and the class and role names it filters by.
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

    // Indication operations, forwarded through asIndicationProvider. The filter pointer is passed
    // on but never logged.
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
    // Runs call; a CmpiStatus out of it is logged with exceptionFormat and rethrown.
    template <class Call>
    auto _guarded(const char* exceptionFormat, Call&& call) -> decltype(call());

    // Every line this object writes goes through this member. It is initialised from the logger
    // given to the constructor and also handed to each result wrapper.
    Logger _logger;
    // Owns the inner provider. It is non-null from the end of a completed construction until the
    // destructor resets it, which is why the forwarding methods dereference it without checking.
    std::unique_ptr<CmpiCpp::CmpiProvider> _provider;
};

}  // namespace QDT

#endif
