/*
 * Builds the CIM object paths of an array's controller, storage volumes, disk drives, enclosures
 * and enclosure processors from the adapter's records alone, together with the two identity
 * strings those keys use. Every path starts in newPath, which fixes the broker, the provider
 * namespace, the class name and the local host name. The three device classes then pass through
 * newDevicePath, which adds the system keys first. Each builder appends its own identifying key
 * last, so key order is fixed by the order of the addKey calls.
 */
#include "OrbalPaths.h"

#include "OrbalConstants.h"
#include "OrbalIdentity.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

CmpiCpp::CmpiObjectPath newPath(const char* className)
{
    // Host and namespace come from the provider's own settings, not from the record, so two paths
    // for the same element differ only in class and keys.
    return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), providerNameSpace, className,
                                       QDTUtil::getHostName());
}

// The keys every device of an array system leads with.
CmpiCpp::CmpiObjectPath newDevicePath(const char* className, const OrbalControllerData& data, int controllerIndex)
{
    // Called with the device's own class name, which becomes both the path's class and its
    // CreationClassName key.
    CmpiCpp::CmpiObjectPath path = newPath(className);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("CreationClassName", className);
    // SystemName is the same getControllerSystemName string that makeArrayControllerPath uses as
    // the controller's Name, so every device path names the system its controller path does.
    path.addKey("SystemName", getControllerSystemName(data, controllerIndex));
    return path;
}

}  // namespace

std::string Orbal::diskDriveDeviceID(int controllerIndex, const std::string& model, const std::string& serialNumber,
                                     int enclosureBoxNumber, int bay)
{
    // Whitespace is stripped before the emptiness test, so a serial of only blanks or a tab counts
    // as no serial. Example: serial "    " on controller 2, box 1, bay 4 gives "2-1:4".
    const std::string serial = removeWhitespace(serialNumber);
    if (serial.empty())
        return std::to_string(controllerIndex) + "-" + std::to_string(enclosureBoxNumber) + ":" + std::to_string(bay);
    // The model is stripped too but never tested. Model "DISK X" with serial " AB12 " gives
    // "DISKX-AB12".
    return removeWhitespace(model) + "-" + serial;
}

std::string Orbal::enclosureIdentity(int controllerIndex, unsigned int enclosureBoxNumber)
{
    // Shared by the enclosure's Tag and the processor's Name, so both classes key on the same
    // string. Controller 1, box 15 gives "1-15".
    return std::to_string(controllerIndex) + "-" + std::to_string(enclosureBoxNumber);
}

CmpiCpp::CmpiObjectPath makeArrayControllerPath(const OrbalControllerData& data, int controllerIndex)
{
    CmpiCpp::CmpiObjectPath path = newPath(Orbal::ArrayControllerClassName);
    path.addKey("CreationClassName", Orbal::ArrayControllerClassName);
    path.addKey("Name", getControllerSystemName(data, controllerIndex));
    return path;
}

CmpiCpp::CmpiObjectPath makeStorageVolumePath(const OrbalControllerData& data, int controllerIndex,
                                              const OrbalLogicalDisk& logicalDisk)
{
    CmpiCpp::CmpiObjectPath path = newDevicePath(Orbal::StorageVolumeClassName, data, controllerIndex);
    // The logical disk's serial number goes in unchanged, with no whitespace stripping, unlike the
    // disk drive's DeviceID.
    path.addKey("DeviceID", logicalDisk.getSerialNumber());
    return path;
}

CmpiCpp::CmpiObjectPath makeDiskDrivePath(const OrbalControllerData& data, int controllerIndex,
                                          const OrbalPhysicalDisk& disk, const OrbalSerialNames& serials)
{
    CmpiCpp::CmpiObjectPath path = newDevicePath(Orbal::DiskDriveClassName, data, controllerIndex);
    // The raw serial first passes through serials.of from the given snapshot, so diskDriveDeviceID
    // only ever sees the serial that names the disk. The model is passed raw.
    path.addKey("DeviceID",
                Orbal::diskDriveDeviceID(controllerIndex, disk.getModel(), serials.of(disk.getSerialNumber()),
                                         disk.getEnclosureBoxNumber(), disk.getBay()));
    return path;
}

CmpiCpp::CmpiObjectPath makeStorageEnclosurePath(int controllerIndex, const OrbalEnclosure& enclosure)
{
    CmpiCpp::CmpiObjectPath path = newPath(Orbal::StorageEnclosureClassName);
    path.addKey("CreationClassName", Orbal::StorageEnclosureClassName);
    // Enclosure paths carry no system keys, only CreationClassName and the controller-and-box tag,
    // so they need no controller data.
    path.addKey("Tag", Orbal::enclosureIdentity(controllerIndex, enclosure.getEnclosureBoxNumber()));
    return path;
}

CmpiCpp::CmpiObjectPath makeStorageEnclosureProcessorPath(int controllerIndex, const OrbalEnclosure& enclosure)
{
    CmpiCpp::CmpiObjectPath path = newPath(Orbal::StorageEnclosureProcessorClassName);
    path.addKey("CreationClassName", Orbal::StorageEnclosureProcessorClassName);
    path.addKey("Name", Orbal::enclosureIdentity(controllerIndex, enclosure.getEnclosureBoxNumber()));
    return path;
}

}  // namespace QDT
