// Helpers of the wrappers' calls into CMPI function tables (not installed API).
#ifndef QDT_CMPICPP_CMPICALL_H
#define QDT_CMPICPP_CMPICALL_H

#include <string>

#include "CmpiName.h"
#include "CmpiStatus.h"

namespace CmpiCpp {

// The text of a string an object manager returned ("" for none).
inline std::string textOf(const CMPIString* s)
{
    if (!s)
        return {};
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    const char* text = s->ft->getCharPtr(s, &rc);
    check(rc);
    return text ? text : "";
}

// Calls fn(args..., &rc) and throws when rc is not OK.
template <class Fn, class... Args>
auto call(Fn fn, Args... args)
{
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    auto result = fn(args..., &rc);
    check(rc);
    return result;
}

// "" for a string the object manager left out.
inline std::string textOrEmpty(const char* s)
{
    return s ? s : "";
}

inline bool isIntegerType(CMPIType type)
{
    return type >= CMPI_uint8 && type <= CMPI_sint64 && (type & 0x0F) == 0;
}

// A lookup by name failed because nothing has that name, whichever code the
// object manager chose for it.
inline bool isAbsent(const CMPIStatus& rc, const CMPIData& data)
{
    return rc.rc == CMPI_RC_ERR_NOT_FOUND || rc.rc == CMPI_RC_ERR_NO_SUCH_PROPERTY ||
           (rc.rc == CMPI_RC_OK && (data.state & CMPI_notFound));
}

}  // namespace CmpiCpp

#endif
