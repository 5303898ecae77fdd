/*
 * Looks up a context entry. A missing context throws CMPI_RC_ERR_INVALID_HANDLE. An absent entry
 * throws CMPI_RC_ERR_NOT_FOUND, whichever code the object manager used, and other failures throw
 * through check.
 */
#include "CmpiContext.h"

#include "CmpiCall.h"
#include "CmpiData.h"

namespace CmpiCpp {

CmpiData CmpiContext::getEntry(const CmpiName& name) const
{
    if (!_context)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "no context");
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIData data = _context->ft->getEntry(_context, name.c_str(), &rc);
    if (isAbsent(rc, data))
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no context entry " + name.str());
    check(rc);
    return CmpiData(data);
}

}  // namespace CmpiCpp
