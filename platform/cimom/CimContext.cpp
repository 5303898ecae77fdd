/*
 * Implements the request context as named entries behind the CMPIContext function table.
 * contextAddEntry stores entries. The generic named-value entries read them back through
 * CimContext::entries.
 */
#include "CimContext.h"

namespace Cimom {

namespace {

// An entry must have a name; its value is converted from the CMPI value and type before it is
// stored.
CMPIStatus contextAddEntry(const CMPIContext* ctx, const char* name, const CMPIValue* value, const CMPIType type)
{
    return guardStatus([&] {
        CimContext& context = self<CimContext>(ctx);
        if (!name)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "context entry without a name");
        context.set(name, CimValue::fromCMPI(value, type));
    });
}

CMPIContextFT contextFT = {
    CMPICurrentVersion,
    releaseEntry<CimContext>,
    cloneEntry<CimContext>,
    namedGetEntry<CimContext, &CimContext::entries, CMPI_RC_ERR_NOT_FOUND, CMPI_goodValue>,
    namedGetEntryAt<CimContext, &CimContext::entries, CMPI_goodValue>,
    namedGetCount<CimContext, &CimContext::entries>,
    contextAddEntry,
};

}  // namespace

// Lists the entries in stored order inside braces, for example "{a=1}".
std::string CimContext::toString() const
{
    std::string out = "{";
    for (size_t i = 0; i < _entries.size(); ++i)
        out += (i ? ", " : "") + _entries.at(i).name + "=" + _entries.at(i).value.toString();
    return out + "}";
}

CMPIContextFT* CimContext::functionTable()
{
    return &contextFT;
}

}  // namespace Cimom
