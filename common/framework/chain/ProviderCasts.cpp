/*
 * Turns a plain CmpiProvider pointer into the instance, association, method or indication
 * interface through one template. The template checks the kind with dynamic_cast and throws a
 * CmpiStatus carrying a per-kind message when the pointer is null or of another kind. Each public
 * function only picks the target type and its message.
 */
#include "ProviderCasts.h"

namespace QDT {

namespace {

template <class Kind>
Kind* castOrThrow(CmpiCpp::CmpiProvider* provider, const char* failure)
{
    // A null pointer and a provider of another kind end the same way: kind is null and the throw
    // below runs.
    Kind* kind = provider ? dynamic_cast<Kind*>(provider) : nullptr;
    if (!kind)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, failure);
    return kind;
}

}  // namespace

CmpiCpp::CmpiInstanceProvider* asInstanceProvider(CmpiCpp::CmpiProvider* provider)
{
    return castOrThrow<CmpiCpp::CmpiInstanceProvider>(provider, "Not an instance provider");
}

CmpiCpp::CmpiAssociationProvider* asAssociationProvider(CmpiCpp::CmpiProvider* provider)
{
    return castOrThrow<CmpiCpp::CmpiAssociationProvider>(provider, "Not an association provider");
}

CmpiCpp::CmpiMethodProvider* asMethodProvider(CmpiCpp::CmpiProvider* provider)
{
    return castOrThrow<CmpiCpp::CmpiMethodProvider>(provider, "Not a method provider");
}

CmpiCpp::CmpiIndicationProvider* asIndicationProvider(CmpiCpp::CmpiProvider* provider)
{
    return castOrThrow<CmpiCpp::CmpiIndicationProvider>(provider, "Not an indication provider");
}

}  // namespace QDT
