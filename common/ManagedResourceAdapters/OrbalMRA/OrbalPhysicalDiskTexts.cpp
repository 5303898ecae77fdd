// The texts of the physical disk's enumerations, one table each.
#include "OrbalPhysicalDisk.h"

#include "OrbalTextTable.h"

#include <cstdio>

namespace {

// Status values are not consecutive (0x8003 and 0x8005 beside 1 to 4), so statuses are paired with
// their texts by value rather than by position; two statuses share the text "Error".
const OrbalText kStatuses[] = {
    {diskStatusOK, "OK"},
    {diskStatusPredictiveFailure, "Predictive Failure"},
    {diskStatusError, "Error"},
    {diskStatusErrorWithPath, "Error"},
    {diskStatusPathInError, "Path In Error"},
    {diskStatusRebuilding, "Rebuilding"},
};
// The tests expect 4 to give "Non RAID" and both 5 and -1, which lie outside the five entries, to
// give the fallback. The entries of these three tables must therefore stay in the order of the
// enum values.
const char* const kConfigurations[] = {"Unknown", "Unconfigured", "Data", "Spare", "Non RAID"};
const char* const kInterfaces[] = {"Unknown", "Parallel", "SATA", "SAS", "SATALogical", "SASLogical"};
const char* const kPlacements[] = {"Unknown", "Internal", "External"};

// The controller's names of its failure reasons, each with its code.
const OrbalText kFailureReasons[] = {
    {0x00, "None(0x00)"},
    {0x01, "TooSmallInLoadConfig(0x01)"},
    {0x02, "ErrorErasingRIS(0x02)"},
    {0x03, "ErrorSavingRIS(0x03)"},
    {0x04, "FailDriveCommand(0x04)"},
    {0x05, "MarkBadFailed(0x05)"},
    {0x06, "MarkBadFailedInFinishRemap(0x06)"},
    {0x07, "Timeout(0x07)"},
    {0x08, "AutosenseFailed(0x08)"},
    {0x09, "Unrecognized(0x09)"},
    {0x0a, "MediumError(0x0a)"},
    {0x0b, "NotReadyBadSense(0x0b)"},
    {0x0c, "NotReady(0x0c)"},
    {0x0d, "HardwareError(0x0d)"},
    {0x0e, "AbortedCommand(0x0e)"},
    {0x0f, "WriteProtected(0x0f)"},
    {0x10, "SpinUpFailureInRecover(0x10)"},
    {0x11, "RebuildWriteError(0x11)"},
    {0x12, "ToSmallInHotPlug(0x12)"},
    {0x13, "BusResetRecoveryAborted(0x13)"},
    {0x14, "RemovedInHotPlug(0x14)"},
    {0x15, "InitRequestSenseFailed(0x15)"},
    {0x16, "InitStartUnitFailed(0x16)"},
    {0x17, "InquiryFailed(0x17)"},
    {0x18, "NonDiskDevice(0x18)"},
    {0x19, "ReadCapacityFailed(0x19)"},
    {0x1a, "InvalidBlockSize(0x1a)"},
    {0x1b, "HotPlugRequestSenseFailed(0x1b)"},
    {0x1c, "HotPlugStartUnitFailed(0x1c)"},
    {0x1d, "WriteErroAfterRemapFailed(0x1d)"},
    {0x1e, "InitResetRecoveryAborted(0x1e)"},
    {0x1f, "DeferredWriteError(0x1f)"},
    {0x20, "MissingInSaveRIS(0x20)"},
    {0x21, "WrongReplace(0x21)"},
    {0x22, "GDBVPDInquiryFailed(0x22)"},
    {0x23, "GPDModeSenseFailed(0x23)"},
    {0x24, "DriveNotIn48BitMode(0x24)"},
    {0x25, "DriveTypeMixInHotPlug(0x25)"},
    {0x26, "DriveTypeMixInLoadCfg(0x26)"},
    {0x27, "ProtoclAdapterFailed(0x27)"},
    {0x28, "FaultyIdBayEmpty(0x28)"},
    {0x29, "FaultyIdBayOccupied(0x29)"},
    {0x2a, "FaultyIdInvalidBay(0x2a)"},
    {0x2b, "WriteRetriesFailed(0x2b)"},
    {0x30, "InvalidTargetTsh(0x30)"},
    {0x31, "ChimHungBus(0x31)"},
    {0x32, "HotpDomainValidationFailed(0x32)"},
    {0x33, "InitDomainValidationFailed(0x33)"},
    {0x34, "InitHotpProbeFailed(0x34)"},
    {0x35, "ChimScanFailed(0x35)"},
    {0x36, "QueueFullOnZero(0x36)"},
    {0x37, "SmartErrorReported(0x37)"},
    {0x38, "PhyResetFailed(0x38)"},
    {0x40, "OnlyOneCtrlCanSeeDrive(0x40)"},
    {0x41, "KcVolumeFailed(0x41)"},
    {0x42, "UnexpectedReplacement(0x42)"},
    {lastFailureReasonOfflineErase, "OfflineErase(0x80)"},
    {lastFailureReasonOfflineTooSmall, "OfflineTooSmall(0x81)"},
    {lastFailureReasonOfflineDriveTypeMix, "OfflineDriveTypeMix(0x82)"},
    {lastFailureReasonOfflineEraseComplete, "OfflineEraseComplete(0x83)"},
    {lastFailureReasonUnknown, "Unknown(0xff)"},
};

}  // namespace

// Values with no pair in kStatuses, such as 0x8001, 0x8002 and 0, get "Unknown".
const char* OrbalPhysicalDisk::diskStatusToStr(const OrbalPhysicalDiskStatusEnum& status)
{
    // The erase states have no text of their own.
    return orbalTextOf(status, kStatuses, "Unknown");
}

const char* OrbalPhysicalDisk::diskConfigToStr(const OrbalPhysicalDiskConfigEnum& configuration)
{
    // Any value outside the table gets the fallback, negative values included.
    return orbalTextOf(configuration, kConfigurations, "illegal config  value");
}

const char* OrbalPhysicalDisk::diskInterfaceToStr(const OrbalPhysicalDiskInterfaceEnum& interface)
{
    return orbalTextOf(interface, kInterfaces, "illegal interface value");
}

const char* OrbalPhysicalDisk::diskPlacementToStr(const OrbalPhysicalDiskPlacementEnum& placement)
{
    return orbalTextOf(placement, kPlacements, "illegal placement value");
}

// Returns std::string rather than const char*, because a text for an unlisted code has to be built
// at run time.
std::string OrbalPhysicalDisk::diskLastFailureReasonToStr(const OrbalPhysicalDiskLastFailureReasonEnum& reason)
{
    // The null fallback marks a code missing from the table, since no table text can be null.
    if (const char* text = orbalTextOf(reason, kFailureReasons, nullptr))
        return text;
    // Gaps in the controller's table (0x2c to 0x2f, 0x39 to 0x3f) and codes
    // past it are named the same way.
    char text[sizeof "Unrecognized(0xffffffff)"];
    // The literal that sizes the buffer holds the widest 32-bit code plus the terminator. The cast
    // prints the code as unsigned hex, e.g. 0x100 gives "Unrecognized(0x100)".
    std::snprintf(text, sizeof text, "Unrecognized(0x%x)", static_cast<unsigned int>(reason));
    // The local buffer is copied into the returned std::string before it goes out of scope.
    return text;
}
