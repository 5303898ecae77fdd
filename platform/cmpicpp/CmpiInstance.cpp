/*
 * Reads and writes an instance through the function table of the CMPI object it wraps. Every
 * method first takes that object through require(), so an empty wrapper throws
 * CMPI_RC_ERR_INVALID_HANDLE. makeCmpiInstance keeps the broker's new instance itself
 * (freshFromBroker), so it can be delivered without a copy. Once it is handed over, addProperty
 * refuses to change it.
 */
#include "CmpiInstance.h"

#include "CmpiCall.h"

namespace CmpiCpp {

CmpiInstance CmpiInstance::borrow(const CMPIInstance* instance)
{
    return CmpiInstance(CmpiHandle<CMPIInstance>::borrow(instance));
}

void CmpiInstance::addProperty(const CmpiName& name, const CmpiData& value)
{
    CMPIInstance* inst = _handle.require();
    // After handOver the object manager may keep this very pointer until the request ends, so
    // changing it is refused.
    if (_handle.handedOver())
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "instance already delivered: it is the object manager's");
    const CMPIData& data = value.toCMPI();
    // valuePointer is null for a null value. Text made from C++ goes as CMPI_chars, with the text
    // itself as the value.
    check(inst->ft->setProperty(inst, name.c_str(), value.valuePointer(), data.type));
}

CmpiData CmpiInstance::getProperty(const CmpiName& name) const
{
    CMPIInstance* inst = _handle.require();
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIData data = inst->ft->getProperty(inst, name.c_str(), &rc);
    // A missing property is "not found" (6), whatever code the object manager used.
    if (isAbsent(rc, data))
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no property " + name.str());
    check(rc);
    return CmpiData(data);
}

CmpiData CmpiInstance::getPropertyAt(unsigned index, CmpiName& name) const
{
    CMPIInstance* inst = _handle.require();
    CMPIString* propertyName = nullptr;
    CMPIData data = call(inst->ft->getPropertyAt, inst, static_cast<CMPICount>(index), &propertyName);
    name = textOf(propertyName);
    return CmpiData(data);
}

unsigned CmpiInstance::getPropertyCount() const
{
    CMPIInstance* inst = _handle.require();
    return call(inst->ft->getPropertyCount, inst);
}

CmpiName CmpiInstance::getClassName() const
{
    return getPath().getClassName();
}

CmpiName CmpiInstance::getNameSpace() const
{
    CMPIInstance* inst = _handle.require();
    // Only makeCmpiInstance sets _nameSpace. Otherwise the path the getter returns is borrowed,
    // since it is lent and never released.
    if (_nameSpace)
        return *_nameSpace;
    return CmpiObjectPath::borrow(call(inst->ft->getObjectPath, inst)).getNameSpace();
}

CmpiObjectPath CmpiInstance::getPath() const
{
    CMPIInstance* inst = _handle.require();
    return CmpiObjectPath(call(inst->ft->getObjectPath, inst));
}

CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path)
{
    const CMPIBroker* mb = broker.require();
    CMPIObjectPath* op = path.toCMPI();
    // A null path is refused before the broker is asked.
    if (!op)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "instance without a path");
    CmpiInstance instance(CmpiHandle<CMPIInstance>::freshFromBroker(call(mb->eft->newInstance, mb, op)));
    // Copies the path's known namespace so that getNameSpace need not ask the object manager.
    instance._nameSpace = path._nameSpace;
    return instance;
}

}  // namespace CmpiCpp
