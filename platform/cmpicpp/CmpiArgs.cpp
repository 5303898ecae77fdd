/*
 * Wraps a CMPIArgs handle so that arguments can be added, read by name or by position, counted,
 * and created through the broker. Each call goes through the handle's function table using call or
 * check, which turn a non-OK status into a thrown CmpiStatus. An empty handle counts as 0
 * arguments and makes getArg throw not-found. addArg and getArgAt go through require instead.
 */
#include "CmpiArgs.h"

#include "CmpiCall.h"

namespace CmpiCpp {

CmpiArgs CmpiArgs::borrow(const CMPIArgs* args)
{
    return CmpiArgs(CmpiHandle<CMPIArgs>::borrow(args));
}

void CmpiArgs::addArg(const CmpiName& name, const CmpiData& value)
{
    CMPIArgs* args = _handle.require();
    const CMPIData& data = value.toCMPI();
    // The value is passed as value.valuePointer(), not data.value. For text that is the CmpiData's
    // own characters, and for a null value it is null.
    check(args->ft->addArg(args, name.c_str(), value.valuePointer(), data.type));
}

CmpiData CmpiArgs::getArg(const CmpiName& name) const
{
    CMPIArgs* args = _handle.get();
    if (!args)
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no argument " + name.str());
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIData data = args->ft->getArg(args, name.c_str(), &rc);
    // Tested before check(rc), so not-found, no-such-property and an OK status flagged notFound
    // all become the same CMPI_RC_ERR_NOT_FOUND.
    if (isAbsent(rc, data))
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no argument " + name.str());
    check(rc);
    return CmpiData(data);
}

CmpiData CmpiArgs::getArgAt(unsigned index, CmpiName& name) const
{
    CMPIArgs* args = _handle.require();
    CMPIString* argName = nullptr;
    CMPIData data = call(args->ft->getArgAt, args, static_cast<CMPICount>(index), &argName);
    // If the object manager gave no name, textOf leaves the name "".
    name = textOf(argName);
    return CmpiData(data);
}

CmpiData CmpiArgs::getArgAt(unsigned index) const
{
    CmpiName ignored;
    return getArgAt(index, ignored);
}

unsigned CmpiArgs::getArgCount() const
{
    CMPIArgs* args = _handle.get();
    // An empty handle reports 0 rather than throwing.
    return args ? call(args->ft->getArgCount, args) : 0;
}

CmpiArgs makeCmpiArgs(const CmpiBroker& broker)
{
    const CMPIBroker* mb = broker.require();
    return CmpiArgs(CmpiHandle<CMPIArgs>::fromBroker(call(mb->eft->newArgs, mb)));
}

}  // namespace CmpiCpp
