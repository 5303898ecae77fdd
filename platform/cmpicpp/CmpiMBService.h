// Up-calls into the object manager. Each failure throws CmpiStatus (and is
// logged as a warning). What an up-call returns is copied into wrappers the
// caller owns, and the object manager's own copies are released right away
// where it offers the CMPI 2.0 memory services, so threads that call often
// (the scheduler) do not accumulate them.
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
    template <class Body>
    auto _upcall(const char* operation, const std::string& target, Body&& body);

    const CMPIBroker* _broker;
    Logger _logger;
};

}  // namespace CmpiCpp

#endif
