#include "CimContext.h"

namespace Cimom {

namespace {

CMPIData contextGetEntry(const CMPIContext* ctx, const char* name, CMPIStatus* rc)
{
    const CimContext* context = CimContext::from(ctx);
    if (!context) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return context->entries().getData(name, CMPI_RC_ERR_NOT_FOUND, CMPI_goodValue, rc);
}

CMPIData contextGetEntryAt(const CMPIContext* ctx, CMPICount index, CMPIString** name, CMPIStatus* rc)
{
    const CimContext* context = CimContext::from(ctx);
    if (!context) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return context->entries().getDataAt(index, name, CMPI_goodValue, rc);
}

CMPICount contextGetEntryCount(const CMPIContext* ctx, CMPIStatus* rc)
{
    return guard<CMPICount>(rc, 0, [&] { return static_cast<CMPICount>(self<CimContext>(ctx).entries().size()); });
}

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
    CMPICurrentVersion, releaseEntry<CimContext>, cloneEntry<CimContext>, contextGetEntry, contextGetEntryAt,
    contextGetEntryCount, contextAddEntry,
};

}  // namespace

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
