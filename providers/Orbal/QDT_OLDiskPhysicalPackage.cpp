/*
 * Builds the physical package object of one disk. getPath keys it by a Tag: the class name, then
 * either the model-serial key or the controller-box-bay key, then the suffix. getInstance reuses
 * getPath, so Tag matches the key. It fills serial, maker, model, place text and removal
 * conditions from the disk in the last snapshot.
 */
#include "QDT_OLDiskPhysicalPackage.h"

#include "OrbalConstants.h"

namespace QDT {

QDT_OLDiskPhysicalPackage::QDT_OLDiskPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                     int controllerIndex, const OrbalPhysicalDisk& disk,
                                                     OrbalController* controller, const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

std::string QDT_OLDiskPhysicalPackage::_tag() const
{
    // Model "MODEL 146" with serial " 9XK 01 " gives "QDT_OLDiskPhysicalPackage-MODEL146-9XK01". A
    // disk without a serial at controller 2, box 1, bay 7 gives "QDT_OLDiskPhysicalPackage-2-1:7".
    // The suffix "-2" goes after either.
    return std::string(ClassName) + "-" + (_hasSerialNumber() ? _modelSerialKey() : _controllerBoxBayKey()) +
           _suffix();
}

CmpiCpp::CmpiObjectPath QDT_OLDiskPhysicalPackage::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", _tag());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLDiskPhysicalPackage::getInstance()
{
    // Read before the instance is made, so a disk that left the snapshot throws before any
    // property is added.
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);
    const std::string place = pathsToUserStr(disk.getPaths(), disk.getBay());
    // Read once so that HotSwappable and RemovalConditions below can't disagree.
    const bool hotSwappable = disk.getIsHotSwappable();

    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", _tag());
    // Texts the disk does not report are left out.
    const auto addText = [&instance](const char* name, const std::string& value) {
        if (!value.empty())
            instance.addProperty(name, value);
    };
    // The serial keeps its blanks here ("  9XK 01 " stays as is), unlike the Tag.
    addText("SerialNumber", disk.getSerialNumber());
    // One "Port: … Box: … Bay: …" entry per path, comma-joined; a disk on ports 1E and 2E gives
    // two entries.
    instance.addProperty("ElementName", place);
    instance.addProperty("Name", place);
    addText("Manufacturer", disk.getManufacturer());
    addText("Model", disk.getModel());
    instance.addProperty("HotSwappable", hotSwappable);
    // 4: hot-pluggable, removable while the server runs; 3: removable when off.
    instance.addProperty("RemovalConditions", uint16_t(hotSwappable ? 4 : 3));
    instance.addProperty("PartNumber", Orbal::NotApplicableText);
    instance.addProperty("Version", Orbal::NotApplicableText);
    instance.addProperty("Description", "Orbal Disk Drive Physical Package");
    return instance;
}

}  // namespace QDT
