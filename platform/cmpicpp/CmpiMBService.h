// Up-calls into the object manager. Each failure throws CmpiStatus (and is
// logged as a warning). What an up-call returns is copied into wrappers the
// caller owns and the object manager's own object released at once, also
// when it came with a failure; each up-call runs in its own collection cycle
// (CmpiTemporaries), so threads that call often (the scheduler) do not pile
// up the object manager's temporaries. An indication is handed over as a
// broker copy, the caller's wrapper staying its own (CmpiHandle.h).
#ifndef QDT_CMPICPP_CMPIMBSERVICE_H
#define QDT_CMPICPP_CMPIMBSERVICE_H

#include "CmpiArgs.h"
#include "CmpiContext.h"
#include "CmpiEnumeration.h"
#include "CmpiInstance.h"
#include "Logger.h"

namespace CmpiCpp {

class CmpiMBService {
public:
    CmpiMBService(const CMPIBroker* broker, Logger& logger);
    CmpiMBService(const CmpiBroker& broker, Logger& logger) : CmpiMBService(broker.toCMPI(), logger) {}

    // properties: null-terminated property list, or null for all properties.
    CmpiEnumeration enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path);
    CmpiEnumeration enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties);
    CmpiInstance getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties);
    // Creates the instance at its own path; gives the path of the new instance.
    CmpiObjectPath createInstance(const CmpiContext& ctx, const CmpiInstance& instance);
    // Gives the method's return value; output arguments are added to out.
    CmpiData invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                          const CmpiArgs& in, CmpiArgs& out);
    void deliverIndication(const CmpiContext& ctx, const CmpiName& nameSpace, const CmpiInstance& indication);

private:
    // target gives the text that names what the up-call was about, made only for a failure.
    template <class Target, class Body>
    auto _upcall(const char* operation, Target&& target, Body&& body);

    const CMPIBroker* _broker;
    Logger _logger;
};

}  // namespace CmpiCpp

#endif
