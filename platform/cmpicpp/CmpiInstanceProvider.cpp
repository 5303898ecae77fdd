/*
 * Connects the object manager's instance calls to a CmpiInstanceProvider. Each table entry
 * recovers the provider from mi->hdl and borrows the request's path and instance. Inside
 * callProvider it builds a result wrapper over rslt with the provider's broker, runs the virtual
 * method and then returnDone. Create, modify, delete and query have defaults here that throw
 * CMPI_RC_ERR_NOT_SUPPORTED.
 */
#include "CmpiInstanceProvider.h"

#include "CmpiCall.h"
#include "ProviderCall.h"

namespace CmpiCpp {

namespace {

using detail::callProvider;
using detail::returnDone;

CmpiInstanceProvider* providerOf(const CMPIInstanceMI* mi)
{
    return mi ? static_cast<CmpiInstanceProvider*>(mi->hdl) : nullptr;
}

CMPIStatus miCleanup(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating)
{
    return detail::cleanupProvider(providerOf(mi), ctx, terminating);
}

CMPIStatus miEnumInstanceNames(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                               const CMPIObjectPath* op)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // The wrapper gets the provider's broker so it can deliver fresh broker copies rather than
        // its own clones (CmpiHandle.h).
        CmpiObjectPathResult result(rslt, detail::brokerOf(p));
        p->enumInstanceNames(CmpiContext(ctx), CmpiObjectPath::borrow(op), result);
        // returnDone runs only when the method returns normally. If the method throws, the lambda
        // leaves before it, and the result is not closed.
        returnDone(rslt);
    });
}

CMPIStatus miEnumInstances(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                           const CMPIObjectPath* op, const char** properties)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // An instance made by makeCmpiInstance can be handed over as it is. Any other instance
        // goes out as a broker copy.
        CmpiInstanceResult result(rslt, detail::brokerOf(p));
        p->enumInstances(CmpiContext(ctx), CmpiObjectPath::borrow(op), properties, result);
        returnDone(rslt);
    });
}

CMPIStatus miGetInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                         const CMPIObjectPath* op, const char** properties)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiInstanceResult result(rslt, detail::brokerOf(p));
        // The property list is passed exactly as the object manager gave it.
        p->getInstance(CmpiContext(ctx), CmpiObjectPath::borrow(op), properties, result);
        returnDone(rslt);
    });
}

CMPIStatus miCreateInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const CMPIInstance* inst)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // Create answers with the new instance's path, hence a path result.
        CmpiObjectPathResult result(rslt, detail::brokerOf(p));
        p->createInstance(CmpiContext(ctx), CmpiObjectPath::borrow(op), CmpiInstance::borrow(inst), result);
        returnDone(rslt);
    });
}

CMPIStatus miModifyInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const CMPIInstance* inst, const char** properties)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // Modify delivers nothing, so no result wrapper is made; rslt is only closed.
        p->modifyInstance(CmpiContext(ctx), CmpiObjectPath::borrow(op), CmpiInstance::borrow(inst), properties);
        returnDone(rslt);
    });
}

CMPIStatus miDeleteInstance(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        p->deleteInstance(CmpiContext(ctx), CmpiObjectPath::borrow(op));
        returnDone(rslt);
    });
}

CMPIStatus miExecQuery(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                       const char* query, const char* lang)
{
    CmpiInstanceProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiObjectPathResult result(rslt, detail::brokerOf(p));
        // Query and language texts go through textOrEmpty; results are delivered as paths.
        p->execQuery(CmpiContext(ctx), CmpiObjectPath::borrow(op), textOrEmpty(query), textOrEmpty(lang), result);
        returnDone(rslt);
    });
}

// Entries must follow the field order of CMPIInstanceMIFT. miEnumInstances and miGetInstance share
// a signature, so swapping them would compile but answer enumerations with get and gets with
// enumeration.
CMPIInstanceMIFT instanceMIFT = {
    CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp",        miCleanup,        miEnumInstanceNames,
    miEnumInstances,    miGetInstance,      miCreateInstance, miModifyInstance, miDeleteInstance,
    miExecQuery,
};

}  // namespace

// hdl is this, which providerOf casts back. The provider must therefore stay at this address while
// the object manager holds its MI.
CmpiInstanceProvider::CmpiInstanceProvider() : _instanceMI{this, &instanceMIFT} {}

void CmpiInstanceProvider::createInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          CmpiObjectPathResult&)
{
    // Thrown from inside callProvider, so unless a subclass overrides this method, a create
    // request ends with CMPI_RC_ERR_NOT_SUPPORTED.
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

void CmpiInstanceProvider::modifyInstance(const CmpiContext&, const CmpiObjectPath&, const CmpiInstance&,
                                          const char**)
{
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

void CmpiInstanceProvider::deleteInstance(const CmpiContext&, const CmpiObjectPath&)
{
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

void CmpiInstanceProvider::execQuery(const CmpiContext&, const CmpiObjectPath&, const std::string&,
                                     const std::string&, CmpiObjectPathResult&)
{
    throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED);
}

}  // namespace CmpiCpp
