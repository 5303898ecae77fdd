// The texts of the controller data's enumerations, one table each.
#include "OrbalControllerData.h"

#include <cstddef>

namespace {

// N is deduced from the array, so the bounds check always matches the table's length and there is
// no separate count to keep in step.
template <size_t N>
const char* textOf(int value, const char* const (&texts)[N], const char* outside)
{
    // For example, for the cache state, 20 returns the last of the 21 texts, while 21 or -1
    // returns outside. The enumeration arguments convert to int implicitly because the enums are
    // unscoped.
    return value >= 0 && static_cast<size_t>(value) < N ? texts[value] : outside;
}

// Used by krxToStr, cacheBoardPresentToStr and cacheHasBatteryToStr. Each of those three
// enumerations must keep this order of values.
const char* const kUnknownYesNo[] = {"Unknown", "Yes", "No", "Not Available"};
// Used by both rebuildPriorityToStr and expandPriorityToStr.
const char* const kPriorities[] = {"Unknown", "Low", "Medium", "High", "Not Available"};

// Each table below has one text for each enumerator of its enumeration, in declaration order,
// starting at 0.
const char* const kControllerTypes[] = {"Unknown", "Parallel SCSI", "Serial Attached SCSI", "Serial ATA"};
const char* const kOperationalStatuses[] = {"Unknown", "OK", "Degraded", "Error", "Removed"};
const char* const kControllerStatuses[] = {"Unknown", "Other", "OK", "Error"};
const char* const kBatteryStatuses[] = {"Unknown", "OK", "Failed", "Not Fully Charged", "Not Present"};
const char* const kBackupPowerSources[] = {"Unknown", "Accelerator Battery", "Accelerator Capacitor", "N/A"};
const char* const kCacheStatuses[] = {"Unknown", "OK", "Temporarily Disabled", "Permanently Disabled",
                                      "Not Configured"};
// The entries must stay in cacheStateEnum order. Adding a state means adding its text at the same
// position, or every later state gets the wrong text.
const char* const kCacheStates[] = {
    "None",
    "OK",
    "Redundant Controller Size Mismatch",
    "Cache Disabled Expand In Progress",
    "Cache Disabled Low Batteries",
    "Cache Disabled Low Resources",
    "Error Reading Cache Board",
    "Requires Reboot To EnableCache",
    "Disabled Run TVQ",
    "Disabled Snapshot In Progress",
    "Error Writing Cache Board",
    "Wrong Cache Board Attached",
    "Possible Data Loss From Low Battery",
    "Error Detected Run TVQ",
    "Valid Data In Cache Board Found",
    "Cache Disabled capacitor charge is low",
    "Cache Disabled capacitor is not attached",
    "Capacitor-based cache module backup operation failed",
    "Capacitor-based cache module restore operation failed",
    "Capacitor-based cache module hardware failure",
    "Capacitor-based cache module capacitor failed to charge",
};

}  // namespace

// Each function below passes its value and its table to textOf. The last argument is the text
// returned for a value outside the table.
const char* OrbalControllerData::controllerTypeToStr(const controllerTypeEnum& value)
{
    return textOf(value, kControllerTypes, "illegal controllerType value");
}

const char* OrbalControllerData::operationalStatusToStr(const controllerOperationalStatusEnum& value)
{
    return textOf(value, kOperationalStatuses, "illegal operational status value");
}

const char* OrbalControllerData::controllerStatusToStr(const controllerStatusEnum& value)
{
    return textOf(value, kControllerStatuses, "illegal controller status value");
}

const char* OrbalControllerData::krxToStr(const KRXSupportedTypeEnum& value)
{
    // KRX shares its table with the cache board and battery flags; only the "illegal" text
    // differs.
    return textOf(value, kUnknownYesNo, "illegal KRX value");
}

const char* OrbalControllerData::batteryStatusToStr(const batteryStatusEnum& value)
{
    return textOf(value, kBatteryStatuses, "illegal battery status value");
}

const char* OrbalControllerData::cacheBackupPowerSourceToStr(const cacheBackupPowerSourceEnum& value)
{
    return textOf(value, kBackupPowerSources, "illegal cache backup power source value");
}

const char* OrbalControllerData::cacheBoardPresentToStr(const cacheBoardPresentEnum& value)
{
    return textOf(value, kUnknownYesNo, "illegal cache board present value");
}

const char* OrbalControllerData::cacheHasBatteryToStr(const cacheHasBatteryEnum& value)
{
    return textOf(value, kUnknownYesNo, "illegal cache has battery value");
}

const char* OrbalControllerData::rebuildPriorityToStr(const rebuildPriorityEnum& value)
{
    return textOf(value, kPriorities, "illegal rebuild priority value");
}

const char* OrbalControllerData::expandPriorityToStr(const expandPriorityEnum& value)
{
    return textOf(value, kPriorities, "illegal expand priority value");
}

const char* OrbalControllerData::cacheStatusToStr(const cacheStatusEnum& value)
{
    return textOf(value, kCacheStatuses, "illegal cache status value");
}

const char* OrbalControllerData::cacheStateToStr(const cacheStateEnum& value)
{
    return textOf(value, kCacheStates, "illegal cache state value");
}
