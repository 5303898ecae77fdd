/*
 * Builds the location object of one physical disk. getPath keys it by the class name and a
 * position string. getInstance reuses getPath, so the instance's keys always match the path, and
 * it reads the controller data and the disk from the last snapshot to build one caption text and a
 * bay tag.
 */
#include "QDT_OLDiskDriveLocation.h"

#include "OrbalConstants.h"

namespace QDT {

QDT_OLDiskDriveLocation::QDT_OLDiskDriveLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                                 const OrbalPhysicalDisk& disk, OrbalController* controller,
                                                 const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

std::string QDT_OLDiskDriveLocation::_physicalPosition() const
{
    // Serial " 9XK 01 " gives "9XK01", or "9XK01-2" once addControllerKeySuffix was called. A disk
    // without a serial at controller 2, box 1, bay 7 gives "2-1:7".
    return (_hasSerialNumber() ? removeWhitespace(_namingSerial) : _controllerBoxBayKey()) + _suffix();
}

CmpiCpp::CmpiObjectPath QDT_OLDiskDriveLocation::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", ClassName);
    path.addKey("PhysicalPosition", _physicalPosition());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLDiskDriveLocation::getInstance()
{
    const OrbalControllerData data = _lastData();
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);
    std::string model;
    // A non-zero return counts as failure, so the text names an unknown model rather than an empty
    // one.
    if (data.getModel(model) != 0)
        model = Orbal::UnknownText;
    const std::string text = model + " Physical Drive - " + pathsToUserStr(disk.getPaths(), disk.getBay());

    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("Name", ClassName);
    instance.addProperty("PhysicalPosition", _physicalPosition());
    instance.addProperty("Caption", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementName", text);
    // The bay comes from the disk as it is now, so a moved disk shows its new bay here while
    // PhysicalPosition keeps the serial number.
    instance.addProperty("ElementLocationTag", std::to_string(disk.getBay()));
    instance.addProperty("ElementLocationTagDesc", uint16_t(20));  // a bay
    return instance;
}

}  // namespace QDT
