/*
 * Builds one primordial pool per controller, keyed only by an InstanceID made from the class name
 * and controller index, so its path never changes with controller data. The instance reads the
 * last controller data for its name and PoolID, and sums managed space over the controller's last
 * full physical-disk list.
 */
#include "QDT_OLPrimordialPool.h"

#include "OrbalManagedSpace.h"

namespace QDT {

QDT_OLPrimordialPool::QDT_OLPrimordialPool(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                           OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

std::string QDT_OLPrimordialPool::_instanceID() const
{
    return std::string(ClassName) + "-" + std::to_string(static_cast<unsigned int>(_controllerIndex));
}

CmpiCpp::CmpiObjectPath QDT_OLPrimordialPool::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLPrimordialPool::getInstance()
{
    const OrbalControllerData data = _lastData();
    const OrbalManagedSpace space = managedSpaceOf(_controller->getLastAllPhysicalDisks());
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("ElementName", getControllerDisplayName(data) + ": Primordial Pool");
    std::string serial;
    // PoolID is omitted when no serial number can be read.
    if (data.getControllerSerialNumber(serial) == 0)
        instance.addProperty("PoolID", serial);
    instance.addProperty("TotalManagedSpace", space.total);
    instance.addProperty("RemainingManagedSpace", space.remaining);
    return instance;
}

}  // namespace QDT
