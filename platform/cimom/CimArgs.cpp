#include "CimArgs.h"

namespace Cimom {

namespace {

CMPIStatus argsAddArg(const CMPIArgs* as, const char* name, const CMPIValue* value, const CMPIType type)
{
    return guardStatus([&] {
        CimArgs& args = self<CimArgs>(as);
        if (!name)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "argument without a name");
        args.set(name, CimValue::fromCMPI(value, type));
    });
}

CMPIData argsGetArg(const CMPIArgs* as, const char* name, CMPIStatus* rc)
{
    const CimArgs* args = CimArgs::from(as);
    if (!args) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return args->args().getData(name, CMPI_RC_ERR_NOT_FOUND, CMPI_goodValue, rc);
}

CMPIData argsGetArgAt(const CMPIArgs* as, CMPICount index, CMPIString** name, CMPIStatus* rc)
{
    const CimArgs* args = CimArgs::from(as);
    if (!args) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return args->args().getDataAt(index, name, CMPI_goodValue, rc);
}

CMPICount argsGetArgCount(const CMPIArgs* as, CMPIStatus* rc)
{
    return guard<CMPICount>(rc, 0, [&] { return static_cast<CMPICount>(self<CimArgs>(as).args().size()); });
}

CMPIArgsFT argsFT = {
    CMPICurrentVersion, releaseEntry<CimArgs>, cloneEntry<CimArgs>, argsAddArg, argsGetArg, argsGetArgAt,
    argsGetArgCount,
};

}  // namespace

std::string CimArgs::toString() const
{
    std::string out = "(";
    for (size_t i = 0; i < _args.size(); ++i)
        out += (i ? ", " : "") + _args.at(i).name + "=" + _args.at(i).value.toString();
    return out + ")";
}

CMPIArgsFT* CimArgs::functionTable()
{
    return &argsFT;
}

}  // namespace Cimom
