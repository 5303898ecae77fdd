/*
 * Every up-call here runs through _upcall, which rejects a missing broker, opens a CmpiTemporaries
 * scope, runs the body and logs any thrown CmpiStatus as a warning before rethrowing it. A body
 * reads the broker's function table, gets its context through contextOf, and turns the answer into
 * a wrapper with adopted, or an empty wrapper when the answer is null. The up-calls differ in what
 * they do with a null answer: getInstance makes it NOT_FOUND, and createInstance falls back to the
 * instance's own path.
 */
#include "CmpiMBService.h"

#include "CmpiBrokerCopy.h"
#include "CmpiCall.h"
#include "CmpiTemporaries.h"

namespace CmpiCpp {

namespace {

// Throws INVALID_PARAMETER for a wrapper with no CMPI context, so the broker is never handed a
// null context; each body calls this, so _upcall logs the throw like any other failure.
const CMPIContext* contextOf(const CmpiContext& ctx)
{
    if (!ctx.toCMPI())
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no context for the up-call");
    return ctx.toCMPI();
}

// What an up-call returned, copied into a wrapper and the original released
// (null: an empty wrapper).
template <class Wrapper, class CType>
Wrapper adopted(CType* returned)
{
    return returned ? Wrapper(CmpiHandle<CType>::fromBroker(returned)) : Wrapper();
}

}  // namespace

CmpiMBService::CmpiMBService(const CMPIBroker* broker, Logger& logger) : _broker(broker), _logger(logger)
{
    // _logger is held by value and initialised from logger, so the suffix goes on this service's
    // Logger object.
    _logger.appendLogSource(":CmpiMBService");
}

template <class Target, class Body>
auto CmpiMBService::_upcall(const char* operation, Target&& target, Body&& body)
{
    // The broker is checked before the temporaries scope, because CmpiTemporaries is built from
    // it.
    if (!_broker) {
        const CmpiStatus status(CMPI_RC_ERR_INVALID_HANDLE, "no broker");
        _logger.warn("%s(%s) failed: %s", operation, target().c_str(), status.str().c_str());
        throw status;
    }
    // The scope lasts until body's result is returned, so the wrapper is copied out before this
    // up-call's temporaries are collected.
    CmpiTemporaries temporaries(_broker);
    try {
        return body(_broker);
    } catch (const CmpiStatus& status) {
        _logger.warn("%s(%s) failed: %s", operation, target().c_str(), status.str().c_str());
        throw;
    }
}

CmpiEnumeration CmpiMBService::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path)
{
    // Both lambdas capture by reference; the first is called only when the up-call fails.
    return _upcall("enumInstanceNames", [&] { return path.str(); }, [&](const CMPIBroker* mb) {
        return adopted<CmpiEnumeration>(
            callOwning(mb->bft->enumerateInstanceNames, mb, contextOf(ctx), path.toCMPI()));
    });
}

CmpiEnumeration CmpiMBService::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path,
                                             const char** properties)
{
    return _upcall("enumInstances", [&] { return path.str(); }, [&](const CMPIBroker* mb) {
        return adopted<CmpiEnumeration>(
            callOwning(mb->bft->enumerateInstances, mb, contextOf(ctx), path.toCMPI(), properties));
    });
}

CmpiInstance CmpiMBService::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties)
{
    return _upcall("getInstance", [&] { return path.str(); }, [&](const CMPIBroker* mb) {
        CMPIInstance* instance = callOwning(mb->bft->getInstance, mb, contextOf(ctx), path.toCMPI(), properties);
        // A null instance becomes NOT_FOUND naming the path, so a caller always gets a real
        // instance or a throw.
        if (!instance)
            throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + path.str());
        return adopted<CmpiInstance>(instance);
    });
}

CmpiObjectPath CmpiMBService::createInstance(const CmpiContext& ctx, const CmpiInstance& instance)
{
    // The path is taken once, before the up-call, so the call and the failure text use the same
    // path.
    const CmpiObjectPath path = instance.getPath();
    return _upcall("createInstance", [&] { return path.str(); }, [&](const CMPIBroker* mb) {
        CMPIObjectPath* created =
            callOwning(mb->bft->createInstance, mb, contextOf(ctx), path.toCMPI(), instance.toCMPI());
        // With no path from the broker, the instance's own path is returned.
        return created ? adopted<CmpiObjectPath>(created) : path;
    });
}

CmpiData CmpiMBService::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                     const CmpiArgs& in, CmpiArgs& out)
{
    return _upcall("invokeMethod", [&] { return path.str() + " " + method.str(); }, [&](const CMPIBroker* mb) {
        // rc starts at OK, so a broker that leaves it untouched counts as success.
        CMPIStatus rc{CMPI_RC_OK, nullptr};
        CMPIData returned =
            mb->bft->invokeMethod(mb, contextOf(ctx), path.toCMPI(), method.c_str(), in.toCMPI(), out.toCMPI(), &rc);
        // The return value's object (a text, a path) is the caller's to release, as is any up-call's answer.
        CmpiData value;
        // On failure value stays empty. For example, with rc ERR_FAILED nothing is copied, the
        // returned object is still released, and check then throws.
        if (rc.rc == CMPI_RC_OK)
            value = CmpiData(returned);
        // The release comes before check, so the object is released even when check throws.
        releaseObjectOf(returned);
        check(rc);
        return value;
    });
}

void CmpiMBService::deliverIndication(const CmpiContext& ctx, const CmpiName& nameSpace,
                                      const CmpiInstance& indication)
{
    _upcall("deliverIndication", [&] { return nameSpace.str(); }, [&](const CMPIBroker* mb) {
        // A null indication is refused before any broker copy is made.
        if (!indication.toCMPI())
            throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no indication to deliver");
        // Handed over for good: the broker's from now on.
        check(mb->bft->deliverIndication(mb, contextOf(ctx), nameSpace.c_str(),
                                         detail::brokerCopy(mb, indication.toCMPI())));
        // Gives _upcall a value to deduce its return type from; deliverIndication discards it.
        return 0;
    });
}

}  // namespace CmpiCpp
