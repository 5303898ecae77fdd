/*
 * Reports the redundancy that one controller's pool can offer. getPath needs only the controller
 * index and the stored array identifier. getInstance reads the controller's last data to build the
 * element name, and its last list of all physical disks to count the data disks. redundancyOf
 * turns that count into the data, package and single-point-of-failure figures. Default and Max
 * always report the same value, while Min stays fixed.
 */
#include "QDT_OLStorageCapabilities.h"

#include <cstdint>

namespace QDT {

namespace {

// What n data disks can offer: mirrored pairs when n is even, parity when
// odd; a second disk removes the single point of failure.
struct Redundancy {
    uint16_t data;
    bool noSinglePointOfFailure;
    // 0 below two data disks, 1 for two or three, 2 from four on.
    uint16_t package;
};

Redundancy redundancyOf(unsigned int dataDisks)
{
    const uint16_t package = dataDisks >= 4 ? 2 : dataDisks >= 2 ? 1 : 0;
    // One data disk gives data 1, false, package 0; three give 1, true, 1; four give 2, true, 2.
    return Redundancy{uint16_t(dataDisks % 2 ? 1 : 2), dataDisks >= 2, package};
}

// Only disks configured as data count, so spares do not raise the figures.
unsigned int dataDiskCount(const std::vector<OrbalPhysicalDisk>& disks)
{
    unsigned int count = 0;
    for (const OrbalPhysicalDisk& disk : disks)
        if (disk.getConfiguration() == diskConfigData)
            ++count;
    return count;
}

}  // namespace

QDT_OLStorageCapabilities::QDT_OLStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                                     int controllerIndex, const OrbalPZTArray& array,
                                                     OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller), _arrayID(array.getArrayID())
{
}

std::string QDT_OLStorageCapabilities::_instanceID() const
{
    std::string id = std::string(ClassName) + "-" + std::to_string(static_cast<unsigned int>(_controllerIndex));
    // Controller 1 with array "A" gives "QDT_OLStorageCapabilities-1-A"; an empty identifier drops
    // the suffix.
    if (!_arrayID.empty())
        id += "-" + _arrayID;
    return id;
}

std::string QDT_OLStorageCapabilities::_elementName(const OrbalControllerData& data) const
{
    const std::string index = std::to_string(static_cast<unsigned int>(_controllerIndex));
    std::string name = "Orbal ";
    int slot = 0;
    // A nonzero return from getPCISlotNumber wins whatever the slot holds; otherwise a positive
    // slot is named, zero means embedded and negative external.
    if (data.getPCISlotNumber(slot) != 0)
        name += "UNKNOWN-" + index;
    else if (slot > 0)
        name += "in Slot " + std::to_string(slot);
    else if (slot == 0)
        name += "Embedded " + index;
    else
        name += "External " + index;
    if (!_arrayID.empty())
        name += ": Array " + _arrayID;
    return name;
}

CmpiCpp::CmpiObjectPath QDT_OLStorageCapabilities::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageCapabilities::getInstance()
{
    const OrbalControllerData data = _lastData();
    // Read on every request, so the figures follow the latest disk list, not the one at
    // construction.
    const Redundancy redundancy = redundancyOf(dataDiskCount(_controller->getLastAllPhysicalDisks()));
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("ElementName", _elementName(data));
    instance.addProperty("ElementType", uint16_t(5));
    instance.addProperty("DeltaReservationDefault", uint16_t(0));
    instance.addProperty("DeltaReservationMax", uint16_t(0));
    instance.addProperty("DeltaReservationMin", uint16_t(0));
    instance.addProperty("DataRedundancyDefault", redundancy.data);
    instance.addProperty("DataRedundancyMax", redundancy.data);
    instance.addProperty("DataRedundancyMin", uint16_t(1));
    instance.addProperty("NoSinglePointOfFailure", redundancy.noSinglePointOfFailure);
    instance.addProperty("NoSinglePointOfFailureDefault", redundancy.noSinglePointOfFailure);
    instance.addProperty("PackageRedundancyDefault", redundancy.package);
    instance.addProperty("PackageRedundancyMax", redundancy.package);
    instance.addProperty("PackageRedundancyMin", uint16_t(0));
    return instance;
}

}  // namespace QDT
