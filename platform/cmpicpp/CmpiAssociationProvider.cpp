/*
 * Bridges the object manager's association interface to a C++ CmpiAssociationProvider. The
 * constructor stores the provider itself as the MI handle, next to one static function table. Each
 * table entry recovers the provider from that handle and wraps the raw arguments: the context, a
 * borrowed object path, and a result wrapper built with the provider's broker. It then calls the
 * matching pure virtual inside callProvider, whose CMPIStatus is what the object manager gets
 * back. After the provider returns, returnDone closes the result.
 */
#include "CmpiAssociationProvider.h"

#include "ProviderCall.h"

namespace CmpiCpp {

namespace {

using detail::callProvider;
using detail::returnDone;

CmpiAssociationProvider* providerOf(const CMPIAssociationMI* mi)
{
    // A null MI gives a null provider, which is passed to callProvider or cleanupProvider as it
    // stands.
    return mi ? static_cast<CmpiAssociationProvider*>(mi->hdl) : nullptr;
}

CMPIStatus miCleanup(CMPIAssociationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating)
{
    return detail::cleanupProvider(providerOf(mi), ctx, terminating);
}

CMPIStatus miAssociators(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                         const CMPIObjectPath* op, const char* assocClass, const char* resultClass, const char* role,
                         const char* resultRole, const char** properties)
{
    CmpiAssociationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiInstanceResult result(rslt, detail::brokerOf(p));
        p->associators(CmpiContext(ctx), CmpiObjectPath::borrow(op), assocClass, resultClass, role, resultRole,
                       properties, result);
        // returnDone sits inside the lambda, so it runs only when the provider's call returns
        // without throwing.
        returnDone(rslt);
    });
}

CMPIStatus miAssociatorNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                             const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                             const char* role, const char* resultRole)
{
    CmpiAssociationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiObjectPathResult result(rslt, detail::brokerOf(p));
        p->associatorNames(CmpiContext(ctx), CmpiObjectPath::borrow(op), assocClass, resultClass, role, resultRole,
                           result);
        returnDone(rslt);
    });
}

CMPIStatus miReferences(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                        const CMPIObjectPath* op, const char* resultClass, const char* role, const char** properties)
{
    CmpiAssociationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiInstanceResult result(rslt, detail::brokerOf(p));
        p->references(CmpiContext(ctx), CmpiObjectPath::borrow(op), resultClass, role, properties, result);
        returnDone(rslt);
    });
}

CMPIStatus miReferenceNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const char* resultClass, const char* role)
{
    CmpiAssociationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        CmpiObjectPathResult result(rslt, detail::brokerOf(p));
        p->referenceNames(CmpiContext(ctx), CmpiObjectPath::borrow(op), resultClass, role, result);
        returnDone(rslt);
    });
}

// A single table serves every provider object. Its entries must keep CMPIAssociationMIFT's order:
// the two versions, the name, then cleanup, associators, associatorNames, references and
// referenceNames. Reordering the functions here would bind the wrong calls.
CMPIAssociationMIFT associationMIFT = {
    CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp",    miCleanup, miAssociators, miAssociatorNames,
    miReferences,       miReferenceNames,
};

}  // namespace

// hdl must be this object, because providerOf casts it back to CmpiAssociationProvider*.
CmpiAssociationProvider::CmpiAssociationProvider() : _associationMI{this, &associationMIFT} {}

}  // namespace CmpiCpp
