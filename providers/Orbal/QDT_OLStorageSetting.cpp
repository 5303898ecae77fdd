/*
 * Builds the storage setting of one logical drive from its serial number alone. getPath needs no
 * controller data. getInstance looks the drive up in the controller's last logical-disk list and
 * reads only its tolerance. The tolerance gives ElementName directly, and through
 * Orbal::redundancyOf it gives NoSinglePointOfFailure and the optional data and package
 * redundancy, each written as equal Goal, Max and Min.
 */
#include "QDT_OLStorageSetting.h"

#include <cstdint>
#include <optional>

#include "OrbalRedundancy.h"

namespace QDT {

QDT_OLStorageSetting::QDT_OLStorageSetting(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                           const OrbalLogicalDisk& logicalDisk, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller),
      _serialNumber(logicalDisk.getSerialNumber())
{
}

CmpiCpp::CmpiObjectPath QDT_OLStorageSetting::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageSetting::getInstance()
{
    // The lookup comes first, so a drive that has left the list fails before any property is
    // built.
    const OrbalLogicalToleranceEnum tolerance = _lastLogicalDisk(_serialNumber, GoneText).getTolerance();
    const Orbal::Redundancy redundancy = Orbal::redundancyOf(tolerance);
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("ChangeableType", uint16_t(0));
    instance.addProperty("DeltaReservationGoal", uint8_t(0));
    instance.addProperty("DeltaReservationMax", uint8_t(0));
    instance.addProperty("DeltaReservationMin", uint8_t(0));
    instance.addProperty("ElementName", OrbalLogicalDisk::toleranceToStr(tolerance));
    instance.addProperty("NoSinglePointOfFailure", redundancy.noSinglePointOfFailure);
    // Goal, maximum and minimum of each value, or none of the three.
    const auto addRange = [&instance](const char* name, const std::optional<uint16_t>& value) {
        if (!value)
            return;
        // For RAID 5 + 1, the data value 2 yields DataRedundancyGoal, DataRedundancyMax and
        // DataRedundancyMin, all 2.
        for (const char* bound : {"Goal", "Max", "Min"})
            instance.addProperty(std::string(name) + bound, *value);
    };
    addRange("DataRedundancy", redundancy.data);
    addRange("PackageRedundancy", redundancy.package);
    return instance;
}

}  // namespace QDT
