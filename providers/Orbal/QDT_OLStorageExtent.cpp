/*
 * Publishes one physical disk as a primordial extent of the controller's array system. Both
 * getPath and getInstance go through _pathFor with the last controller data, so SystemName follows
 * the controller's serial number at request time. DeviceID comes from the disk key stored at
 * construction. getInstance also finds the disk again with _lastDisk and maps its status through
 * Orbal::diskStatusOf into health, operational status and descriptions.
 */
#include "QDT_OLStorageExtent.h"

#include "OrbalConstants.h"

namespace QDT {

QDT_OLStorageExtent::QDT_OLStorageExtent(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                         const OrbalPhysicalDisk& disk, OrbalController* controller,
                                         const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

// The controller number is not part of it: SystemName keeps the extents of
// two controllers apart.
std::string QDT_OLStorageExtent::_deviceID() const
{
    // The choice rests on the stored serial number, so a disk that has one keeps its DeviceID
    // after moving to another bay.
    return _hasSerialNumber() ? _modelSerialKey() : _boxBayKey();
}

CmpiCpp::CmpiObjectPath QDT_OLStorageExtent::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey("DeviceID", _deviceID());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLStorageExtent::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLStorageExtent::getInstance()
{
    const OrbalControllerData data = _lastData();
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);
    const Orbal::DiskStatus status = Orbal::diskStatusOf(disk.getStatus());
    // 11 only while rebuilding; a failed or degraded disk still shows 2.
    const uint16_t extentStatus = disk.getStatus() == diskStatusRebuilding ? 11 : 2;

    // The key is built from the same data snapshot as the properties, so SystemName agrees in
    // both.
    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("DeviceID", _deviceID());
    // The raw serial number, blanks included, and empty for a disk without one.
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    instance.addProperty("HealthState", status.healthState);
    instance.addProperty("OperationalStatus", Orbal::uint16Array(status.operationalStatus));
    instance.addProperty("StatusDescriptions", Orbal::stringArray(status.descriptions));
    instance.addProperty("ExtentStatus", Orbal::uint16Array({extentStatus}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("BlockSize", uint64_t(disk.getBlockSize()));
    // Both report the whole disk, so nothing is held back from consumption.
    instance.addProperty("ConsumableBlocks", disk.getTotalBlocks());
    instance.addProperty("NumberOfBlocks", disk.getTotalBlocks());
    instance.addProperty("Primordial", true);
    instance.addProperty("TotalPowerOnHours", disk.getTotalPowerOnHours());
    return instance;
}

}  // namespace QDT
