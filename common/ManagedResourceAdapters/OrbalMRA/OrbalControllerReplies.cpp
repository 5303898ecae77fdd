// Decoding of the controller-level replies into the controller data. All
// multi-byte fields are little-endian, offsets from the start of each reply.
#include "OrbalControllerReplies.h"

#include "OrbalReplyFields.h"
#include "bmic_replies.h"

#include <bitset>
#include <cstdio>
#include <string>

namespace {

// Identify controller.
constexpr size_t kFirmwareVersion = 5;
constexpr size_t kScsiBusCount = 44;
constexpr size_t kKrxSupport = 117;
constexpr size_t kControllerCapabilities = 184;
// Posted-write status (the cache).
constexpr size_t kCacheNotConfigured = 8;
constexpr size_t kCacheFlags = 32;
constexpr size_t kCacheDisableReason = 36;
constexpr size_t kBatteryCount = 40;
constexpr size_t kBatteriesCharged = 42;
constexpr size_t kParityReadErrors = 44;
constexpr size_t kParityWriteErrors = 46;
constexpr size_t kBatteriesFailed = 208;
constexpr size_t kCacheBoardPresent = 210;
constexpr size_t kCacheSizeMiB = 222;
constexpr size_t kCacheReadPercent = 224;
constexpr size_t kCacheWritePercent = 225;
// Inquiry data.
constexpr size_t kVendorIdentification = 8;
constexpr size_t kVendorIdentificationSize = 8;
// Sense subsystem information.
constexpr size_t kControllerSerialNumber = 44;
constexpr size_t kCacheSerialNumber = 76;
constexpr size_t kSerialNumberSize = 32;
constexpr size_t kInternalPortCount = 492;
constexpr size_t kExternalPortCount = 493;
// Sense controller parameters.
constexpr size_t kRebuildPriority = 14;
constexpr size_t kExpandPriority = 14;  // the controller documents none of its own

// Cache flags.
constexpr uint32_t kCacheEnabled = 0x1;
constexpr uint32_t kCacheTemporarilyDisabled = 0x2;
constexpr uint32_t kCachePermanentlyDisabled = 0x4;
constexpr uint32_t kCacheValidDataInBoard = 0x8;
constexpr uint32_t kCachePossibleDataLoss = 0x10;
constexpr uint32_t kCacheErrorRunTVQ = 0x800;
constexpr uint32_t kBackupIsCapacitor = 0x10000;
constexpr uint32_t kBackupPowerNotBattery = 0x80000000;
constexpr uint16_t kBatteryBits = 0x7FFF;  // bit 15 is not a battery
constexpr uint8_t kKrxAllowed = 0x40;
constexpr uint8_t kKrxEnabled = 0x80;
constexpr uint8_t kPercentNotSet = 255;
constexpr uint64_t kMiB = 0x100000;

struct DisableReason {
    uint16_t reason;
    cacheStateEnum state;
};

// Why a disabled cache is disabled; any other reason reads as disabled to run TVQ.
constexpr DisableReason kDisableReasons[] = {
    {0, cacheStateWrongCacheBoard},
    {1, cacheStateDisabledLowBatteries},
    {7, cacheStateDisabledLowBatteries},
    {22, cacheStateDisabledLowBatteries},
    {2, cacheStateRequiresReboot},
    {3, cacheStateDisabledLowResources},
    {5, cacheStateDisabledExpandInProgress},
    {6, cacheStateDisabledSnapshotInProgress},
    {8, cacheStateRedundantControllerSizeMismatch},
    {12, cacheStateDisabledCapacitorChargeLow},
    {17, cacheStateErrorReadingCacheBoard},
    {18, cacheStateErrorWritingCacheBoard},
    {26, cacheStateDisabledCapacitorNotAttached},
    {27, cacheStateCapacitorBackupFailed},
    {28, cacheStateCapacitorRestoreFailed},
    {29, cacheStateCapacitorHardwareFailure},
    {30, cacheStateCapacitorChargeFailed},
};

// Later rows win: a possible data loss over valid data, a TVQ error over both.
constexpr struct {
    uint32_t flag;
    cacheStateEnum state;
} kCacheStateFlags[] = {
    {kCacheValidDataInBoard, cacheStateValidDataInCacheBoard},
    {kCachePossibleDataLoss, cacheStatePossibleDataLossLowBattery},
    {kCacheErrorRunTVQ, cacheStateErrorDetectedRunTVQ},
};

// Reads one byte at offset with no bounds check, so every offset used with it must lie inside the
// reply passed in; u16At and u32At likewise need offset plus 2 or 4 bytes in range.
uint8_t byteAt(const void* reply, size_t offset)
{
    return static_cast<const uint8_t*>(reply)[offset];
}

uint16_t u16At(const void* reply, size_t offset)
{
    return bmic16_to_cpu(static_cast<const uint8_t*>(reply) + offset);
}

uint32_t u32At(const void* reply, size_t offset)
{
    return bmic32_to_cpu(static_cast<const uint8_t*>(reply) + offset);
}

// Counts set bits after masking off bit 15, so 0x8003 gives 2 and 0xFFFF gives 15.
unsigned int batteries(uint16_t bits)
{
    return static_cast<unsigned int>(std::bitset<16>(bits & kBatteryBits).count());
}

// Up to the first zero byte; a field of blanks only reads as empty.
std::string serialNumber(const uint8_t* field)
{
    std::string text = orbalTextUpToZero(field, kSerialNumberSize);
    return text.find_first_not_of(' ') == std::string::npos ? std::string() : text;
}

KRXSupportedTypeEnum krxSupport(uint8_t flags)
{
    // Without the allowed bit the enabled bit is ignored. With 0x40 alone the result is
    // KRXNotAvailable, with 0xC0 it is KRXYes, and with 0x80 alone it is KRXNo.
    if (!(flags & kKrxAllowed))
        return KRXNo;
    return (flags & kKrxEnabled) ? KRXYes : KRXNotAvailable;
}

// When several status bits are set, enabled wins over both disabled bits and temporary wins over
// permanent: flags 0x3 give cacheStatusOK and 0x6 give cacheStatusTemporarilyDisabled. A set
// not-configured byte outranks every flag.
cacheStatusEnum cacheStatus(bool notConfigured, uint32_t flags)
{
    if (notConfigured || (flags & (kCacheEnabled | kCacheTemporarilyDisabled | kCachePermanentlyDisabled)) == 0)
        return cacheStatusNotConfigured;
    if (flags & kCacheEnabled)
        return cacheStatusOK;
    return (flags & kCacheTemporarilyDisabled) ? cacheStatusTemporarilyDisabled : cacheStatusPermanentlyDisabled;
}

// The ratios use integer division. With 4 batteries, 1 failed gives 25, which is not above 25, and
// 3 charged give 75, which is above 74, so the result is batteryStatusUnknown because failed is
// not 0. With 2 failed, 50 gives batteryStatusFailed. Failure is checked before charge.
batteryStatusEnum batteryStatus(bool notConfigured, unsigned int count, unsigned int charged, unsigned int failed)
{
    if (notConfigured || count == 0)
        return batteryStatusNotPresent;
    if (failed * 100 / count > 25)
        return batteryStatusFailed;
    if (charged * 100 / count <= 74)
        return batteryStatusNotFullyCharged;
    return failed == 0 ? batteryStatusOK : batteryStatusUnknown;
}

// The state is built in two passes: first the disable reason for a disabled cache, then the flag
// table, whose rows overwrite whatever came before.
cacheStateEnum cacheState(uint32_t flags, uint16_t reason)
{
    cacheStateEnum state = cacheStateOK;
    // A disable reason is consulted only when the enabled bit is clear and a disabled bit is set;
    // an enabled cache keeps cacheStateOK here even if a reason value is present.
    if (!(flags & kCacheEnabled) && (flags & (kCacheTemporarilyDisabled | kCachePermanentlyDisabled))) {
        state = cacheStateDisabledRunTVQ;
        for (const DisableReason& row : kDisableReasons)
            if (row.reason == reason)
                state = row.state;
    }
    // Flags override any reason: flags 0x818 walk valid data, then possible loss, then TVQ, and
    // end at cacheStateErrorDetectedRunTVQ.
    for (const auto& row : kCacheStateFlags)
        if (flags & row.flag)
            state = row.state;
    return state;
}

// 0 is low, up to 127 medium, above that high.
template <typename Priority>
Priority priority(uint8_t value, Priority low, Priority medium, Priority high)
{
    // Any nonzero value from 1 through 127 is medium and 128 through 255 is high.
    return value == 0 ? low : value < 128 ? medium : high;
}

// Maps only the not-set marker to 0; every other byte passes through unchanged, including values
// above 100.
unsigned short percent(uint8_t value)
{
    return value == kPercentNotSet ? 0 : value;
}

}  // namespace

// Error is tested before degraded, so a permanently disabled cache with a battery that is not
// fully charged is an error, not degraded.
controllerOperationalStatusEnum orbalControllerOperationalStatus(cacheStatusEnum cache, batteryStatusEnum battery)
{
    if (cache == cacheStatusPermanentlyDisabled || battery == batteryStatusFailed)
        return controllerOpStatusError;
    if (cache == cacheStatusTemporarilyDisabled || battery == batteryStatusNotFullyCharged)
        return controllerOpStatusDegraded;
    return controllerOpStatusOK;
}

void orbalDecodeControllerReplies(const OrbalControllerReplies& replies, controllerTypeEnum type,
                                  const OrbalControllerPCIInfo& pci, OrbalControllerData& data)
{
    const auto& identify = replies.identifyController.bytes;
    const auto& cache = replies.postedWriteStatus.bytes;
    const auto& subsystem = replies.subsystemInfo.bytes;

    // The firmware version is four raw bytes printed as characters, which uses 4 of the 8 bytes
    // plus the terminator; a zero byte among them ends the text early.
    char firmware[8];
    std::snprintf(firmware, sizeof firmware, "%c%c%c%c", identify[kFirmwareVersion], identify[kFirmwareVersion + 1],
                  identify[kFirmwareVersion + 2], identify[kFirmwareVersion + 3]);
    data.setFWVersion(firmware);

    // Parallel SCSI controllers take a bus count from identify and report 0 for both port counts,
    // while all other types report 0 buses and take their port counts from the subsystem reply.
    const bool parallelScsi = type == controllerTypeParallelSCSI;
    data.setNumberOfSCSIBuses(parallelScsi ? byteAt(identify, kScsiBusCount) : 0);
    data.setNumberOfSASExternalPorts(parallelScsi ? 0 : byteAt(subsystem, kExternalPortCount));
    data.setNumberOfSASInternalPorts(parallelScsi ? 0 : byteAt(subsystem, kInternalPortCount));

    data.setManufacturer(orbalTextUpToZero(replies.inquiry + kVendorIdentification, kVendorIdentificationSize));
    data.setKRXSupportedType(krxSupport(byteAt(identify, kKrxSupport)));

    data.setCacheParityReadErrors(u16At(cache, kParityReadErrors));
    data.setCacheParityWriteErrors(u16At(cache, kParityWriteErrors));
    data.setCacheReadPercent(percent(byteAt(cache, kCacheReadPercent)));
    data.setCacheWritePercent(percent(byteAt(cache, kCacheWritePercent)));
    // kMiB is 64-bit, so the product is computed in 64 bits: 2048 MiB gives 2147483648 bytes
    // without overflowing.
    data.setCacheSizeInBytes64(u16At(cache, kCacheSizeMiB) * kMiB);
    data.setCacheBoardPresent(byteAt(cache, kCacheBoardPresent) != 0 ? cacheBoardPresentYes : cacheBoardPresentNo);

    const bool notConfigured = byteAt(cache, kCacheNotConfigured) != 0;
    const uint32_t flags = u32At(cache, kCacheFlags);
    const unsigned int batteryCount = u16At(cache, kBatteryCount);
    const cacheStatusEnum status = cacheStatus(notConfigured, flags);
    data.setCacheStatus(status);
    // An unconfigured cache reports an unknown battery presence even when the battery count is
    // nonzero.
    data.setCacheHasBattery(notConfigured       ? cacheHasBatteryUnknown
                            : batteryCount != 0 ? cacheHasBatteryYes
                                                : cacheHasBatteryNo);
    const batteryStatusEnum battery =
        batteryStatus(notConfigured, batteryCount, batteries(u16At(cache, kBatteriesCharged)),
                      batteries(u16At(cache, kBatteriesFailed)));
    data.setBatteryStatus(battery);

    // A zero battery count makes backup power not applicable whatever the capacitor bits say. A
    // capacitor is reported only when both the controller capability bit and the cache's capacitor
    // flag are set; otherwise battery is kept.
    cacheBackupPowerSourceEnum backup = cacheBackupPowerBattery;
    if (batteryCount == 0)
        backup = cacheBackupPowerNotApplicable;
    else if ((u32At(identify, kControllerCapabilities) & kBackupPowerNotBattery) && (flags & kBackupIsCapacitor))
        backup = cacheBackupPowerCapacitor;
    data.setCacheBackupPowerSource(backup);
    data.setCacheState(cacheState(flags, u16At(cache, kCacheDisableReason)));

    std::string serial = serialNumber(subsystem + kControllerSerialNumber);
    // An empty or all-blank serial is replaced by one built from the PCI address, so with domain
    // 0, bus 0x3b, device 0 and function 0 it becomes NoSerialNum00003b0000, 21 characters within
    // the 32-byte buffer.
    if (serial.empty()) {
        char fallback[32];
        std::snprintf(fallback, sizeof fallback, "NoSerialNum%04hx%02hhx%02hhx%02hhx", pci.domain, pci.bus, pci.device,
                      pci.function);
        serial = fallback;
    }
    data.setControllerSerialNumber(serial);
    // Unlike the controller serial, the cache serial is not checked for blanks and has no
    // fallback, so it may be empty or consist only of spaces.
    data.setCacheSerialNumber(orbalTextUpToZero(subsystem + kCacheSerialNumber, kSerialNumberSize));

    const uint8_t* parameters = replies.controllerParameters.bytes;
    data.setRebuildPriority(priority(parameters[kRebuildPriority], rebuildPriorityLow, rebuildPriorityMedium,
                                     rebuildPriorityHigh));
    data.setExpandPriority(priority(parameters[kExpandPriority], expandPriorityLow, expandPriorityMedium,
                                    expandPriorityHigh));

    // This must run after status and battery are computed above, since it derives only from those
    // two values and ignores the cache state.
    data.setControllerOperationalStatus(orbalControllerOperationalStatus(status, battery));
}
