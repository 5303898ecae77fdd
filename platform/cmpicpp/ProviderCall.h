// How the providers' C entry points run C++ code (internal to the library):
// nothing thrown by a provider may reach the object manager.
#ifndef QDT_CMPICPP_PROVIDERCALL_H
#define QDT_CMPICPP_PROVIDERCALL_H

#include <exception>

#include "CmpiProvider.h"

namespace CmpiCpp {
namespace detail {

inline const CMPIBroker* brokerOf(const CmpiProvider* provider) noexcept
{
    try {
        return provider->getBroker();
    } catch (...) {
        return nullptr;
    }
}

inline CMPIStatus failure(const CmpiProvider* provider, CMPIrc rc, const char* text) noexcept
{
    try {
        return CmpiStatus(rc, text).toCMPI(brokerOf(provider));
    } catch (...) {
        return CMPIStatus{rc, nullptr};  // no memory for the text: keep the code
    }
}

// Runs body for the object manager: a CmpiStatus becomes its code and text, a
// standard exception CMPI_RC_ERR_FAILED with its what(), anything else
// CMPI_RC_ERR_FAILED "unknown exception".
template <class Body>
CMPIStatus callProvider(const CmpiProvider* provider, Body&& body) noexcept
{
    if (!provider)
        return CMPIStatus{CMPI_RC_ERR_INVALID_HANDLE, nullptr};
    try {
        body();
        return CMPIStatus{CMPI_RC_OK, nullptr};
    } catch (const CmpiStatus& status) {
        return status.toCMPI(brokerOf(provider));
    } catch (const std::exception& e) {
        return failure(provider, CMPI_RC_ERR_FAILED, e.what());
    } catch (...) {
        return failure(provider, CMPI_RC_ERR_FAILED, "unknown exception");
    }
}

// The cleanup entry of every table: unless the object manager is terminating,
// the provider may refuse the unload; the provider's own cleanup runs when
// the last handed-out table is cleaned up.
CMPIStatus cleanupProvider(CmpiProvider* provider, const CMPIContext* ctx, CMPIBoolean terminating) noexcept;

// Ends a successful request: the result is complete.
inline void returnDone(const CMPIResult* result)
{
    if (result)
        check(result->ft->returnDone(result));
}

}  // namespace detail
}  // namespace CmpiCpp

#endif
