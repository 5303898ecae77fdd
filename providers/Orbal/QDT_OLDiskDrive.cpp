/*
 * Builds the CIM path and instance of one physical disk and handles its Identify method. The path
 * uses only the key fields stored at construction, plus the controller's last data for SystemName.
 * getInstance and invokeMethod look the disk up again in the last snapshot through _lastDisk, each
 * passing its own gone text. Health, operational status and descriptions all come from one
 * Orbal::diskStatusOf call on the disk's status.
 */
#include "QDT_OLDiskDrive.h"

#include <vector>

#include "OrbalIdentify.h"
#include "OrbalPaths.h"

namespace QDT {

QDT_OLDiskDrive::QDT_OLDiskDrive(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                 const OrbalPhysicalDisk& disk, OrbalController* controller,
                                 const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

std::string QDT_OLDiskDrive::_deviceID() const
{
    // DeviceID comes from stored fields only, never from the snapshot, so the path key and the
    // DeviceID property agree and stay the same between snapshots.
    return Orbal::diskDriveDeviceID(_controllerIndex, _model, _namingSerial, _enclosureBoxNumber, _bay);
}

CmpiCpp::CmpiObjectPath QDT_OLDiskDrive::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey("DeviceID", _deviceID());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLDiskDrive::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLDiskDrive::getInstance()
{
    const OrbalControllerData data = _lastData();
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);
    // One status lookup feeds HealthState, OperationalStatus and StatusDescriptions, so the three
    // stay consistent.
    const Orbal::DiskStatus status = Orbal::diskStatusOf(disk.getStatus());

    // The enumerations pass unchanged: their CIM values are the adapter's.
    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("DeviceID", _deviceID());
    instance.addProperty("Name", _serialNumber);
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    instance.addProperty("HealthState", status.healthState);
    instance.addProperty("OperationalStatus", Orbal::uint16Array(status.operationalStatus));
    instance.addProperty("StatusDescriptions", Orbal::stringArray(status.descriptions));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("TotalPowerOnHours", disk.getTotalPowerOnHours());
    // Each enumeration is cast to uint16 and the speed and width to uint32, so every property
    // carries a fixed CIM type.
    instance.addProperty("DriveConfiguration", static_cast<uint16_t>(disk.getConfiguration()));
    instance.addProperty("DriveHasMNPData", disk.hasMNPData());
    instance.addProperty("DriveInterface", static_cast<uint16_t>(disk.getInterface()));
    instance.addProperty("DrivePlacement", static_cast<uint16_t>(disk.getPlacement()));
    instance.addProperty("DriveRotationalSpeed", static_cast<uint32_t>(disk.getDriveRotationalSpeed()));
    instance.addProperty("NegotiatedDataWidth", static_cast<uint32_t>(disk.getNegotiatedWidth()));
    instance.addProperty("NegotiatedSpeed", disk.getNegotiatedSpeed());
    return instance;
}

uint32_t QDT_OLDiskDrive::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in)
{
    // Orbal::identify handles the method name and arguments and calls back with a duration in
    // tenths. The callback re-reads the disk at that moment and sends it as a one-element list, so
    // the controller is asked about this disk alone.
    return Orbal::identify(_logger, method, in, [this](unsigned int tenths) {
        const std::vector<OrbalPhysicalDisk> disk{_lastDisk(Orbal::DiskIdentifyGoneText)};
        return _controller->identifyPhysicalDisks(disk, tenths);
    });
}

}  // namespace QDT
