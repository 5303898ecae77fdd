// The texts of the logical disk's enumerations, one table each.
#include "OrbalLogicalDisk.h"

#include "OrbalTextTable.h"

namespace {

// Carries no enum values beside its texts, so each text belongs to a tolerance by its position
// alone: adding, removing or reordering an entry shifts the text of every later value.
const char* const kTolerances[] = {"Unknown",    "RAID 0", "RAID 1",  "RAID 1 + 0", "RAID 4",   "RAID 5",
                                   "RAID 5 + 1", "RAID 6", "RAID 50", "RAID 60",    "RAID RAM", "No RAID"};

// Two statuses, logicalStatusFailed and logicalStatusFailedAllPaths, share the text "Failed", so a
// text does not always name a single status.
const OrbalText kStatuses[] = {
    {logicalStatusUnknown, "Unknown"},
    {logicalStatusOther, "Other"},
    {logicalStatusOk, "Ok"},
    {logicalStatusFailed, "Failed"},
    {logicalStatusFailedAllPaths, "Failed"},
    {logicalStatusBadDriveConnection, "Bad Drive Connection"},
    {logicalStatusCurrentlyExpanding, "Currently Expanding"},
    {logicalStatusOverheating, "Overheating"},
    {logicalStatusWasOverheating, "Was Overheating"},
    {logicalStatusInterimRecovery, "Interim Recovery"},
    {logicalStatusNotConfigured, "Not Configured"},
    {logicalStatusNotYetAvailable, "Not Yet Available"},
    {logicalStatusQueuedForExpansion, "Queued for Expansion"},
    {logicalStatusReadyForRecovery, "Ready for Recovery"},
    {logicalStatusCurrentlyRecovering, "Currently Recovering"},
    {logicalStatusWrongDeviceReplaced, "Wrong Device Replaced"},
    {logicalStatusEraseInProgress, "Erase in Progress"},
    {logicalStatusEraseCompleted, "Erase Completed"},
    {logicalStatusPathInError, "Path In Error"},
    {logicalStatusSCSIIDConflict, "SCSI ID Conflict"},
    {logicalStatusEjected, "Ejected"},
};

const OrbalText kAcceleratorStatuses[] = {
    {acceleratorStatusEnabled, "Enabled"},
    {acceleratorStatusDisabled, "Disabled"},
};

const OrbalText kMultiPathAccesses[] = {
    {multiPathAccessNotSupported, "Not supported"},
    {multiPathAccessNotConfigured, "Not configured"},
    {multiPathAccessRedundant, "Redundant"},
    {multiPathAccessNonRedundant, "Non-redundant"},
};

}  // namespace

const char* OrbalLogicalDisk::toleranceToStr(const OrbalLogicalToleranceEnum& tolerance)
{
    // Each lookup passes its own fallback text as the last argument: "illegal tolerance value"
    // here, "illegal value" for statuses, and "Unknown" for the accelerator and multi-path tables.
    return orbalTextOf(tolerance, kTolerances, "illegal tolerance value");
}

const char* OrbalLogicalDisk::statusToStr(const OrbalLogicalDiskStatusEnum& status)
{
    return orbalTextOf(status, kStatuses, "illegal value");
}

// Unlike its siblings this returns a std::string, built from the looked-up text.
std::string OrbalLogicalDisk::acceleratorStatusToStr(const OrbalAcceleratorStatusEnum& status)
{
    return orbalTextOf(status, kAcceleratorStatuses, "Unknown");
}

const char* OrbalLogicalDisk::multiPathAccessToStr(const OrbalLogicalDriveMultiPathAccess& access)
{
    return orbalTextOf(access, kMultiPathAccesses, "Unknown");
}
