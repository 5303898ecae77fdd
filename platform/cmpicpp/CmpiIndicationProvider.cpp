/*
 * Connects the object manager's indication calls to a CmpiIndicationProvider. One static function
 * table is shared, and each provider's own CMPIIndicationMI pairs it with that provider. Every
 * entry recovers the provider from mi->hdl, wraps the raw context, path and texts, and runs the
 * matching virtual method through callProvider, returning the status it yields. The virtual
 * defaults here accept every filter, ask for no polling and ignore every notice, so a subclass
 * overrides only what it needs.
 */
#include "CmpiIndicationProvider.h"

#include "CmpiCall.h"
#include "ProviderCall.h"

namespace CmpiCpp {

namespace {

using detail::callProvider;

CmpiIndicationProvider* providerOf(const CMPIIndicationMI* mi)
{
    // A null mi gives a null provider, which is passed on unchanged.
    return mi ? static_cast<CmpiIndicationProvider*>(mi->hdl) : nullptr;
}

CMPIStatus miCleanup(CMPIIndicationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating)
{
    return detail::cleanupProvider(providerOf(mi), ctx, terminating);
}

CMPIStatus miAuthorizeFilter(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                             const char* className, const CMPIObjectPath* op, const char* owner)
{
    CmpiIndicationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // The path is the object manager's, lent for this call only, so it is borrowed: never
        // cloned or released.
        p->authorizeFilter(CmpiContext(ctx), filter, textOrEmpty(className), CmpiObjectPath::borrow(op), textOrEmpty(owner));
    });
}

CMPIStatus miMustPoll(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                      const char* className, const CMPIObjectPath* classPath)
{
    CmpiIndicationProvider* p = providerOf(mi);
    bool poll = false;
    CMPIStatus status = callProvider(
        p, [&] { poll = p->mustPoll(CmpiContext(ctx), filter, textOrEmpty(className), CmpiObjectPath::borrow(classPath)); });
    // Only a successful call that answered false becomes CMPI_RC_ERR_NOT_SUPPORTED. A true answer
    // stays CMPI_RC_OK, and a failed call keeps its own status.
    if (status.rc == CMPI_RC_OK && !poll)
        status.rc = CMPI_RC_ERR_NOT_SUPPORTED;
    return status;
}

CMPIStatus miActivateFilter(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                            const char* className, const CMPIObjectPath* classPath, CMPIBoolean firstActivation)
{
    CmpiIndicationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        // Any nonzero CMPIBoolean counts as true.
        p->activateFilter(CmpiContext(ctx), filter, textOrEmpty(className), CmpiObjectPath::borrow(classPath),
                          firstActivation != 0);
    });
}

CMPIStatus miDeActivateFilter(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                              const char* className, const CMPIObjectPath* classPath, CMPIBoolean lastActivation)
{
    CmpiIndicationProvider* p = providerOf(mi);
    return callProvider(p, [&] {
        p->deactivateFilter(CmpiContext(ctx), filter, textOrEmpty(className), CmpiObjectPath::borrow(classPath),
                            lastActivation != 0);
    });
}

CMPIStatus miEnableIndications(CMPIIndicationMI* mi, const CMPIContext* ctx)
{
    CmpiIndicationProvider* p = providerOf(mi);
    return callProvider(p, [&] { p->enableIndications(CmpiContext(ctx)); });
}

CMPIStatus miDisableIndications(CMPIIndicationMI* mi, const CMPIContext* ctx)
{
    CmpiIndicationProvider* p = providerOf(mi);
    return callProvider(p, [&] { p->disableIndications(CmpiContext(ctx)); });
}

// Entries must follow the field order of CMPIIndicationMIFT: two versions, the name, then the
// functions. miEnableIndications and miDisableIndications share a signature, so swapping them
// would still compile but invert the two notices.
CMPIIndicationMIFT indicationMIFT = {
    CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp",           miCleanup,          miAuthorizeFilter,
    miMustPoll,         miActivateFilter,   miDeActivateFilter,  miEnableIndications, miDisableIndications,
};

}  // namespace

// hdl is this, which providerOf casts back. The provider must therefore stay at this address while
// the object manager holds its MI.
CmpiIndicationProvider::CmpiIndicationProvider() : _indicationMI{this, &indicationMIFT} {}

void CmpiIndicationProvider::authorizeFilter(const CmpiContext&, const CMPISelectExp*, const std::string&,
                                             const CmpiObjectPath&, const std::string&)
{
}

bool CmpiIndicationProvider::mustPoll(const CmpiContext&, const CMPISelectExp*, const std::string&,
                                      const CmpiObjectPath&)
{
    // False makes miMustPoll answer CMPI_RC_ERR_NOT_SUPPORTED.
    return false;
}

void CmpiIndicationProvider::activateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&,
                                            const CmpiObjectPath&, bool)
{
}

void CmpiIndicationProvider::deactivateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&,
                                              const CmpiObjectPath&, bool)
{
}

void CmpiIndicationProvider::enableIndications(const CmpiContext&) {}

void CmpiIndicationProvider::disableIndications(const CmpiContext&) {}

}  // namespace CmpiCpp
