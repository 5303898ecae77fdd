/*
 * Connects the CMPI method table to CmpiMethodProvider: the constructor stores the provider as the
 * table's handle, and both entries recover it with providerOf. invokeMethod wraps the request's
 * raw objects in borrowing wrappers and a CmpiMethodResult, calls the provider, then signals
 * completion.
 */
#include "CmpiMethodProvider.h"

#include "ProviderCall.h"

namespace CmpiCpp {

namespace {

CmpiMethodProvider* providerOf(const CMPIMethodMI* mi)
{
    return mi ? static_cast<CmpiMethodProvider*>(mi->hdl) : nullptr;
}

CMPIStatus miCleanup(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating)
{
    return detail::cleanupProvider(providerOf(mi), ctx, terminating);
}

CMPIStatus miInvokeMethod(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                          const char* method, const CMPIArgs* in, CMPIArgs* out)
{
    CmpiMethodProvider* p = providerOf(mi);
    return detail::callProvider(p, [&] {
        CmpiMethodResult result(rslt, out, detail::brokerOf(p));
        // Borrowed views stay valid only during this call; a provider that keeps one must copy it.
        p->invokeMethod(CmpiContext(ctx), CmpiObjectPath::borrow(op), method, CmpiArgs::borrow(in), result);
        // Reached only when invokeMethod returns without throwing.
        detail::returnDone(rslt);
    });
}

CMPIMethodMIFT methodMIFT = {CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp", miCleanup, miInvokeMethod};

}  // namespace

// The table's hdl is this provider, which providerOf casts back to.
CmpiMethodProvider::CmpiMethodProvider() : _methodMI{this, &methodMIFT} {}

}  // namespace CmpiCpp
