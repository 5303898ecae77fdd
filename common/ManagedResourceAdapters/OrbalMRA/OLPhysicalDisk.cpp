/*
 * Turns a physical drive's identify-physical-device reply and its monitor-and-performance
 * statistics reply into status, configuration, placement, size and counter values. update_all may
 * first take numbering and flags from a previous record, then sends identify. For an in-service
 * drive only, it then either copies the previous statistics or asks for them again, and
 * decodeStatistics fills the counters through kStatisticFields. The getters read fixed offsets
 * through identifyBytes, which falls back to an all-zero reply when none is held; remaining blocks
 * and erase status also ask the owning page when one is set.
 */
#include "OLPhysicalDisk.h"

#include "OrbalControllerPrivateData.h"
#include "OrbalReplyFields.h"
#include "bmic_commands.h"
#include "bmic_replies.h"

#include <cstring>
#include <new>

namespace {

// Identify-physical-device reply.
constexpr size_t kBlockSize = 2;
constexpr size_t kTotalBlocks = 4;
constexpr size_t kReservedBlocks = 8;
constexpr size_t kVendor = 12;
constexpr size_t kVendorWidth = 8;
constexpr size_t kModel = 20;
constexpr size_t kModelWidth = 32;
constexpr size_t kSerialNumber = 52;
constexpr size_t kSerialNumberWidth = 40;
constexpr size_t kFirmware = 92;
constexpr size_t kFirmwareWidth = 8;
constexpr size_t kFailureReason = 102;
constexpr size_t kDriveFlags = 103;
constexpr uint8_t kInService = 0x01;
constexpr uint8_t kWideTransfers = 0x04;
constexpr size_t kMoreFlags = 104;
constexpr uint8_t kPredictiveFailure = 0x07;  // all three bits
constexpr uint8_t kDataMember = 0x20;
constexpr uint8_t kSpare = 0x40;
constexpr size_t kConnector = 112;
constexpr size_t kBox = 114;
constexpr size_t kBay = 115;
constexpr size_t kRotationalSpeed = 116;
constexpr size_t kInterface = 120;
constexpr size_t kTotalBlocks64 = 122;
constexpr size_t kEnclosureBoxIndex = 1220;
constexpr size_t kExtraFlags = 1222;
constexpr uint16_t kEraseStateValid = 0x18;  // bits 3 and 4
// A 32-bit block count of all ones means the value sits in its 64-bit field instead, so
// getTotalBlocks then reads kTotalBlocks64.
constexpr uint32_t kUse64BitForm = 0xFFFFFFFF;

// Fails the build if any path field offset lies past the end of the identify reply.
static_assert(OL_physical_disk::PathFields.fitIn(sizeof(bmic_identify_physical_device_t)), "paths inside the reply");

// Erase states of the page's erase-progress reply, low three bits.
constexpr uint16_t kEraseStateMask = 7;
constexpr uint16_t kErasing = 2;
constexpr uint16_t kErased = 3;

// Read when no identify reply is held, so every getter then sees zero bytes; getBlockSize alone
// substitutes 512.
const bmic_identify_physical_device_t kNoIdentify = {};

// The statistics counters: where each sits in the reply and how wide it is.
// A 16- or 32-bit field of all ones is not available and stays all ones; the
// power-on minutes become hours.
struct StatisticField {
    // Pointer to the OrbalDiskStats member this row fills.
    uint64_t OrbalDiskStats::*counter;
    size_t offset;
    // Width in bits: 16, 32 or 64; any other value is read as 64.
    unsigned width;
    // Applied to available 16- and 32-bit values only. 60 turns power-on minutes into whole hours,
    // so 150 minutes give 2.
    unsigned divisor;
};
constexpr StatisticField kStatisticFields[] = {
    {&OrbalDiskStats::AbortedCommands, 202, 16, 1},
    {&OrbalDiskStats::BadTargetErrors, 206, 16, 1},
    {&OrbalDiskStats::ECCRecoveredReadErrors, 88, 64, 1},
    {&OrbalDiskStats::FormatErrors, 162, 16, 1},
    {&OrbalDiskStats::HardReadErrors, 80, 32, 1},
    {&OrbalDiskStats::HardWriteErrors, 104, 32, 1},
    {&OrbalDiskStats::HardwareErrors, 200, 16, 1},
    {&OrbalDiskStats::HotPlugCount, 182, 32, 1},
    {&OrbalDiskStats::MediaFailures, 198, 16, 1},
    {&OrbalDiskStats::NotReadyErrors, 166, 32, 1},
    {&OrbalDiskStats::OtherTimeOuts, 152, 16, 1},
    {&OrbalDiskStats::SCSIBusFaults, 178, 32, 1},
    {&OrbalDiskStats::SectorsRead, 72, 64, 1},
    {&OrbalDiskStats::SectorsWritten, 96, 64, 1},
    {&OrbalDiskStats::SeekCount, 112, 64, 1},
    {&OrbalDiskStats::SeekErrors, 120, 64, 1},
    {&OrbalDiskStats::SpinUpErrors, 156, 16, 1},
    {&OrbalDiskStats::DRQTimeOuts, 150, 16, 1},
    {&OrbalDiskStats::RetryRecoveredReadErrors, 84, 32, 1},
    {&OrbalDiskStats::RetryRecoveredWriteErrors, 108, 32, 1},
    {&OrbalDiskStats::FailedReadRecovers, 158, 16, 1},
    {&OrbalDiskStats::FailedWriteRecovers, 160, 16, 1},
    {&OrbalDiskStats::ServiceHours, 68, 32, 60},
};
// Rows times eight bytes must equal the struct's size, so a counter added to OrbalDiskStats needs
// a row here.
static_assert(sizeof(kStatisticFields) / sizeof(kStatisticFields[0]) * sizeof(uint64_t) == sizeof(OrbalDiskStats),
              "a row per counter");

// A field ends at its offset plus its width in bytes. ServiceHours at 68, 32 bits wide, ends at
// 72, which must not pass the reply's size.
constexpr bool fieldsFit()
{
    for (const StatisticField& field : kStatisticFields)
        if (field.offset + field.width / 8 > sizeof(bmic_monitor_and_performance_statistics_t))
            return false;
    return true;
}
static_assert(fieldsFit(), "counters inside the reply");

uint64_t readStatistic(const uint8_t* reply, const StatisticField& field)
{
    const uint8_t* at = reply + field.offset;
    uint64_t value;
    switch (field.width) {
    case 16: {
        const uint16_t raw = bmic16_to_cpu(at);
        // 0xFFFF becomes NotAvailable rather than a count, and the divisor is then skipped.
        value = raw == 0xFFFF ? OrbalDiskStats::NotAvailable : raw;
        break;
    }
    case 32: {
        const uint32_t raw = bmic32_to_cpu(at);
        value = raw == 0xFFFFFFFF ? OrbalDiskStats::NotAvailable : raw;
        break;
    }
    // A 64-bit field is returned as read, with no not-available check and no divisor.
    default: return bmic64_to_cpu(at);
    }
    return value == OrbalDiskStats::NotAvailable ? value : value / field.divisor;
}

// Counters start at 0, and a record keeps them so until statistics are decoded.
OrbalDiskStats zeroStatistics()
{
    OrbalDiskStats stats;
    for (const StatisticField& field : kStatisticFields)
        stats.*field.counter = 0;
    return stats;
}

bool isOneOf(uint8_t c, char a, char b)
{
    return c == static_cast<uint8_t>(a) || c == static_cast<uint8_t>(b);
}

}  // namespace

OL_physical_disk::OL_physical_disk() : _disk_stats(zeroStatistics()) {}

// Delegates to the default constructor, so the counters are zeroed before the page is set.
OL_physical_disk::OL_physical_disk(const OrbalControllerPrivateData* page) : OL_physical_disk()
{
    _host_ctlrptr = page;
}

OL_physical_disk::OL_physical_disk(const OrbalControllerPrivateData* page, unsigned short drive_number,
                                   unsigned short offset)
    : OL_physical_disk(page)
{
    _drive_number = drive_number;
    _drive_number_offset = offset;
}

// The page pointer is not among the copied members, so the copy does not take the source's page.
OL_physical_disk::OL_physical_disk(const OL_physical_disk& other)
    : _drive_number(other._drive_number),
      _drive_number_offset(other._drive_number_offset),
      _id_phy_device(orbalCopyReply(other._id_phy_device)),
      _mnp_reply(other._mnp_reply),
      _has_mnp_data(other._has_mnp_data),
      _active_spare(other._active_spare),
      _disk_stats(other._disk_stats),
      _is_rebuilding(other._is_rebuilding),
      _hot_swappable(other._hot_swappable)
{
}

// Leaves this object's own page pointer in place, so an assigned record keeps the page it was
// built with.
OL_physical_disk& OL_physical_disk::operator=(const OL_physical_disk& other)
{
    if (this == &other)
        return *this;
    _drive_number = other._drive_number;
    _drive_number_offset = other._drive_number_offset;
    _id_phy_device = orbalCopyReply(other._id_phy_device);
    _mnp_reply = other._mnp_reply;
    _has_mnp_data = other._has_mnp_data;
    _active_spare = other._active_spare;
    _disk_stats = other._disk_stats;
    _is_rebuilding = other._is_rebuilding;
    _hot_swappable = other._hot_swappable;
    return *this;
}

OL_physical_disk::~OL_physical_disk() = default;

// The reply buffer is allocated once and reused; a failed allocation returns -1 before any
// command. It is zeroed before each request, so no byte of an earlier reply survives. The drive is
// addressed by its number ORed with the offset, while the statistics request uses the number
// alone.
int OL_physical_disk::identify_physical_device(int fd, const uint8_t* lunAddress, orbal_error_info_t* error)
{
    if (!_id_phy_device) {
        _id_phy_device.reset(new (std::nothrow) bmic_identify_physical_device_t);
        if (!_id_phy_device)
            return -1;
    }
    std::memset(_id_phy_device.get(), 0, sizeof(*_id_phy_device));
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    return bmic_identify_physical_device(fd, &lun, _drive_number | _drive_number_offset, _id_phy_device.get(), error);
}

// Returns -1 only when identify fails, by call or by command status. A drive not in service, or
// whose statistics request fails, is kept with no statistics and returns 0, its counters left as
// they were. Without rescan and with a previous record, the numbering, spare and hot-swap flags
// come from that record first, and its statistics stand in for the request later.
int OL_physical_disk::update_all(int fd, const uint8_t* lunAddress, bool rescan, const OL_physical_disk* previous)
{
    const bool carryOver = !rescan && previous != nullptr;
    if (carryOver) {
        _drive_number = previous->_drive_number;
        _drive_number_offset = previous->_drive_number_offset;
        _active_spare = previous->_active_spare;
        _hot_swappable = previous->_hot_swappable;
    }
    orbal_error_info_t error = {};
    if (identify_physical_device(fd, lunAddress, &error) != 0 || error.command_status != 0)
        return -1;
    if ((identifyBytes()[kDriveFlags] & kInService) == 0) {
        // A failed drive answers no statistics; its record is kept all the same.
        _has_mnp_data = 0;
        return 0;
    }
    if (carryOver) {
        _mnp_reply = previous->_mnp_reply;
        _has_mnp_data = previous->_has_mnp_data;
    } else {
        std::memset(&_mnp_reply, 0, sizeof(_mnp_reply));
        const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
        error = {};
        // Either failure marks the statistics missing without decoding, so the counters keep their
        // earlier values.
        if (bmic_sense_monitor_and_performance_statistics(fd, &lun, _drive_number, 0, &_mnp_reply, &error) != 0 ||
            error.command_status != 0) {
            _has_mnp_data = 0;
            return 0;
        }
        _has_mnp_data = 1;
    }
    decodeStatistics();
    return 0;
}

void OL_physical_disk::decodeStatistics()
{
    for (const StatisticField& field : kStatisticFields)
        _disk_stats.*field.counter = readStatistic(_mnp_reply.bytes, field);
}

const uint8_t* OL_physical_disk::identifyBytes() const
{
    return (_id_phy_device ? _id_phy_device.get() : &kNoIdentify)->bytes;
}

int OL_physical_disk::getBox() const
{
    return identifyBytes()[kBox];
}

int OL_physical_disk::getBay() const
{
    return identifyBytes()[kBay];
}

int OL_physical_disk::getEnclosureBoxNumber() const
{
    return identifyBytes()[kEnclosureBoxIndex];
}

std::string OL_physical_disk::getPort() const
{
    return orbalConnectorName(identifyBytes() + kConnector);
}

// Bytes are taken up to the first unprintable one, or up to 40. A run of blanks, or no bytes at
// all, gives an empty string, while blanks beside other text are kept.
std::string OL_physical_disk::getSerialNumber() const
{
    const uint8_t* field = identifyBytes() + kSerialNumber;
    size_t length = 0;
    bool blanksOnly = true;
    for (; length < kSerialNumberWidth && orbalIsPrintable(field[length]); ++length)
        blanksOnly = blanksOnly && field[length] == ' ';
    // A field of blanks names no drive: the drive is then known by where it sits.
    if (blanksOnly)
        return std::string();
    return std::string(reinterpret_cast<const char*>(field), length);
}

// Every blank or unprintable byte is dropped wherever it sits, so AB  C 1 becomes ABC1.
std::string OL_physical_disk::getModel() const
{
    const uint8_t* field = identifyBytes() + kModel;
    std::string model;
    for (size_t i = 0; i < kModelWidth; ++i)
        if (orbalIsPrintable(field[i]) && field[i] != ' ')
            model += static_cast<char>(field[i]);
    return model;
}

std::string OL_physical_disk::getManufacturer() const
{
    return orbalTextUpToZero(identifyBytes() + kVendor, kVendorWidth);
}

std::string OL_physical_disk::getFirmWareRevision() const
{
    return orbalTextUpToZero(identifyBytes() + kFirmware, kFirmwareWidth);
}

unsigned int OL_physical_disk::getBlockSize() const
{
    // Without an identify reply the size is 512, not the 0 that the zero reply would give.
    return _id_phy_device ? bmic16_to_cpu(identifyBytes() + kBlockSize) : 512;
}

uint64_t OL_physical_disk::getTotalBlocks() const
{
    const uint32_t blocks = bmic32_to_cpu(identifyBytes() + kTotalBlocks);
    return blocks == kUse64BitForm ? bmic64_to_cpu(identifyBytes() + kTotalBlocks64) : blocks;
}

// Example: 1000 blocks, highest used 99 and 10 reserved give 1000 - 100 = 900 left, then 890. A
// highest used of 0 is taken as nothing used.
uint64_t OL_physical_disk::getRemainingBlocks() const
{
    const uint64_t highestUsed = _host_ctlrptr != nullptr ? _host_ctlrptr->find_highest_block_used(_drive_number) : 0;
    const uint64_t total = getTotalBlocks();
    const uint64_t reserved = bmic32_to_cpu(identifyBytes() + kReservedBlocks);
    // Blocks 0 to highestUsed are taken; what is used or reserved beyond the
    // drive's size leaves nothing rather than a wrapped count.
    uint64_t left = total;
    if (highestUsed != 0)
        left = highestUsed < total ? total - (highestUsed + 1) : 0;
    return left > reserved ? left - reserved : 0;
}

// Checks run in order, the first match winning. Erase state comes first, only when bits 3 and 4 of
// the extra flags are both set and a page is held. Next is a drive not in service, split by
// whether either path map is nonzero. Then predictive failure, which needs all three low bits of
// byte 104. Then both path maps being nonzero. Last comes rebuilding or OK.
OrbalPhysicalDiskStatusEnum OL_physical_disk::getStatus() const
{
    const uint8_t* identify = identifyBytes();
    if ((bmic16_to_cpu(identify + kExtraFlags) & kEraseStateValid) == kEraseStateValid && _host_ctlrptr != nullptr) {
        const uint16_t erase = _host_ctlrptr->get_physical_drive_erase_status(_drive_number) & kEraseStateMask;
        if (erase == kErasing)
            return diskStatusEraseInProgress;
        if (erase == kErased)
            return diskStatusEraseCompleted;
    }
    const bool pathReported = identify[PathFields.presentMap] != 0 || identify[PathFields.failureMap] != 0;
    if ((identify[kDriveFlags] & kInService) == 0)
        return pathReported ? diskStatusErrorWithPath : diskStatusError;
    if ((identify[kMoreFlags] & kPredictiveFailure) == kPredictiveFailure)
        return diskStatusPredictiveFailure;
    if (identify[PathFields.presentMap] != 0 && identify[PathFields.failureMap] != 0)
        return diskStatusPathInError;
    return _is_rebuilding ? diskStatusRebuilding : diskStatusOK;
}

OrbalPhysicalDiskConfigEnum OL_physical_disk::getConfiguration() const
{
    const uint8_t flags = identifyBytes()[kMoreFlags];
    // The spare bit is tested first, so a drive with both bits reads as a spare.
    if (flags & kSpare)
        return diskConfigSpare;
    return (flags & kDataMember) ? diskConfigData : diskConfigUnconfigured;
}

OrbalPhysicalDiskInterfaceEnum OL_physical_disk::getInterface() const
{
    switch (identifyBytes()[kInterface]) {
    case 0: return diskInterfaceParallel;
    case 1: return diskInterfaceSATA;
    case 2: return diskInterfaceSAS;
    default: return diskInterfaceUnknown;
    }
}

// E or X in either of the first two connector bytes means external, and is tested before I, so a
// connector holding both reads as external.
OrbalPhysicalDiskPlacementEnum OL_physical_disk::getPlacement() const
{
    const uint8_t* connector = identifyBytes() + kConnector;
    if (isOneOf(connector[0], 'E', 'X') || isOneOf(connector[1], 'E', 'X'))
        return diskPlacementExternal;
    if (connector[0] == 'I' || connector[1] == 'I')
        return diskPlacementInternal;
    return diskPlacementUnknown;
}

OrbalPhysicalDiskNegotiatedDataWidthEnum OL_physical_disk::getNegotiatedWidth() const
{
    switch (getInterface()) {
    case diskInterfaceParallel:
        return (identifyBytes()[kDriveFlags] & kWideTransfers) ? diskWidth16Bits : diskWidth8Bits;
    case diskInterfaceSATA:
    case diskInterfaceSAS: return diskWidthSerial;
    default: return diskWidthUnknown;
    }
}

// Codes 9 and 10 both map to 10. Codes inside the listed ranges pass through as their own enum
// value, and any other, such as 44 or 200, is unknown.
OrbalPhysicalDiskLastFailureReasonEnum OL_physical_disk::getLastFailureReason() const
{
    const uint8_t code = identifyBytes()[kFailureReason];
    const auto within = [code](unsigned low, unsigned high) { return code >= low && code <= high; };
    if (within(9, 10))
        return OrbalPhysicalDiskLastFailureReasonEnum(10);
    if (within(1, 8) || within(11, 43) || within(48, 56) || within(64, 66) || within(128, 131))
        return OrbalPhysicalDiskLastFailureReasonEnum(code);
    return lastFailureReasonUnknown;
}

unsigned int OL_physical_disk::getDriveRotationalSpeed() const
{
    return bmic32_to_cpu(identifyBytes() + kRotationalSpeed);
}

uint64_t OL_physical_disk::getNegotiatedSpeed() const
{
    return bmic_xfer_speed_bits_per_sec(_id_phy_device ? _id_phy_device.get() : &kNoIdentify);
}

std::vector<OrbalPhysicalPath> OL_physical_disk::getPaths() const
{
    return orbalBuildPaths(identifyBytes(), PathFields);
}

OrbalPathCounts OL_physical_disk::getPathCounts() const
{
    return orbalCountPaths(identifyBytes(), PathFields);
}
