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

// Calls fn(args..., &rc) for an object the caller owns (what an up-call
// returns) and throws when rc is not OK; an object that came back together
// with the failure is released first, since nobody else will.
template <class Fn, class... Args>
auto callOwning(Fn fn, Args... args)
{
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    auto* result = fn(args..., &rc);
    if (rc.rc != CMPI_RC_OK && result)
        result->ft->release(result);
    check(rc);
    return result;
}

// Releases the object a data item holds (what an up-call returned); scalars
// and null values hold none.
inline void releaseObjectOf(const CMPIData& data) noexcept
{
    if (data.state & CMPI_nullValue)
        return;
    const CMPIValue& v = data.value;
    if (data.type & CMPI_ARRAY) {
        if (v.array)
            v.array->ft->release(v.array);
        return;
    }
    switch (data.type) {
    case CMPI_string: if (v.string) v.string->ft->release(v.string); break;
    case CMPI_ref: if (v.ref) v.ref->ft->release(v.ref); break;
    case CMPI_instance: if (v.inst) v.inst->ft->release(v.inst); break;
    case CMPI_dateTime: if (v.dateTime) v.dateTime->ft->release(v.dateTime); break;
    case CMPI_args: if (v.args) v.args->ft->release(v.args); break;
    case CMPI_enumeration: if (v.Enum) v.Enum->ft->release(v.Enum); break;
    default: break;
    }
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
