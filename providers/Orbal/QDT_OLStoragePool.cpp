/*
 * Serves the path and instance of a controller's concrete storage pool. The key comes only from
 * the controller index and the kept array identifier. Each getInstance reads the controller's last
 * stored data and disk vector afresh.
 */
#include "QDT_OLStoragePool.h"

#include "OrbalManagedSpace.h"

namespace QDT {

QDT_OLStoragePool::QDT_OLStoragePool(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                     const OrbalPZTArray& array, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller), _arrayID(array.getArrayID())
{
}

std::string QDT_OLStoragePool::_instanceID() const
{
    // Controller index 1 and array "1" give "QDT_OLStoragePool-1-1", as the tests check.
    return std::string(ClassName) + "-" + std::to_string(static_cast<unsigned int>(_controllerIndex)) + "-" +
           _arrayID;
}

CmpiCpp::CmpiObjectPath QDT_OLStoragePool::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStoragePool::getInstance()
{
    const OrbalControllerData data = _lastData();
    const OrbalManagedSpace space = managedSpaceOf(_controller->getLastAllPhysicalDisks());
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("ElementName", getControllerDisplayName(data) + ": Array " + _arrayID);
    std::string serial;
    // PoolID is added only when getControllerSerialNumber returns 0; otherwise the instance has no
    // PoolID at all.
    if (data.getControllerSerialNumber(serial) == 0)
        instance.addProperty("PoolID", serial + ":" + _arrayID);
    instance.addProperty("TotalManagedSpace", space.total);
    instance.addProperty("RemainingManagedSpace", space.remaining);
    return instance;
}

}  // namespace QDT
