/*
 * Implements the method-argument list that plug-ins see through the CMPIArgs function table.
 * argsAddArg requires a name and stores the converted value. The generic entries read the values
 * back through CimArgs::args.
 */
#include "CimArgs.h"

namespace Cimom {

namespace {

// A null name is refused before the value is converted. The value is then built from the CMPI
// value and type and stored under that name.
CMPIStatus argsAddArg(const CMPIArgs* as, const char* name, const CMPIValue* value, const CMPIType type)
{
    return guardStatus([&] {
        CimArgs& args = self<CimArgs>(as);
        if (!name)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "argument without a name");
        args.set(name, CimValue::fromCMPI(value, type));
    });
}

CMPIArgsFT argsFT = {
    CMPICurrentVersion,
    releaseEntry<CimArgs>,
    cloneEntry<CimArgs>,
    argsAddArg,
    namedGetEntry<CimArgs, &CimArgs::args, CMPI_RC_ERR_NOT_FOUND, CMPI_goodValue>,
    namedGetEntryAt<CimArgs, &CimArgs::args, CMPI_goodValue>,
    namedGetCount<CimArgs, &CimArgs::args>,
};

}  // namespace

// Prints the arguments in stored order, for example "(a=1, b=x)"; an empty list prints "()".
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
