/*
 * Supplies the default unloadOK, which always answers OkToUnload, and an empty cleanup.
 * cleanupProvider serves a table's cleanup entry: unless the object manager is terminating, it
 * first asks unloadOK and may refuse; otherwise it counts one table down and runs cleanup when
 * none is left.
 */
#include "CmpiProvider.h"

#include "ProviderCall.h"

namespace CmpiCpp {

int CmpiProvider::unloadOK(const CmpiContext&)
{
    return OkToUnload;
}

void CmpiProvider::cleanup(const CmpiContext&, bool) {}

namespace detail {

CMPIStatus cleanupProvider(CmpiProvider* provider, const CMPIContext* ctx, CMPIBoolean terminating) noexcept
{
    CMPIrc answer = CMPI_RC_OK;
    CMPIStatus status = callProvider(provider, [&] {
        const CmpiContext context(ctx);
        if (!terminating) {
            const int unload = provider->unloadOK(context);
            if (unload == CmpiProvider::DoNotUnloadNow)
                answer = CMPI_RC_DO_NOT_UNLOAD;
            else if (unload == CmpiProvider::NeverUnload)
                answer = CMPI_RC_NEVER_UNLOAD;
            // A refusal returns before decRefcount, so the table still counts as handed out; any
            // answer other than the two refusals is taken as OK.
            if (answer != CMPI_RC_OK)
                return;
        }
        if (provider->decRefcount())
            provider->cleanup(context, terminating != 0);
    });
    // A failure status from callProvider takes precedence; the unload answer applies only when the
    // call itself succeeded.
    if (status.rc == CMPI_RC_OK)
        status.rc = answer;
    return status;
}

}  // namespace detail
}  // namespace CmpiCpp
