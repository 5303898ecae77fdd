/*
 * Implements the logical-drive record. update_all sends identify logical drive status first and
 * stops when that fails or reports code 2; it then sends sense configuration, identify logical
 * drive and the parity-group step, and last looks up the operating-system name. Fixed-size replies
 * live in unique_ptr buffers allocated on first use, and variable-size ones in OrbalHeapReply.
 * Getters decode fields at fixed offsets and read a zero-filled reply when a buffer is absent.
 * Status, path, erase and deletable answers also ask the host page, so those need the host pointer
 * set.
 */
#include "OLLogicalDisk.h"

#include "BmicReplyView.h"
#include "OrbalControllerPrivateData.h"
#include "OrbalReplyFields.h"
#include "bmic_commands.h"
#include "bmic_discovery.h"
#include "bmic_replies.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Sense-configuration reply.
constexpr size_t kVariant = 6;
// Offsets into the sense-configuration reply; the 64-bit forms at 234 and 242 apply when the
// 32-bit block count at 78 is 0xFFFFFFFF.
constexpr size_t kFaultTolerance = 12;
constexpr size_t kFirstBlock = 66;
constexpr size_t kBlocksPerDrive = 78;
constexpr size_t kFirstBlock64 = 234;
constexpr size_t kBlocksPerDrive64 = 242;
// Identify-logical-drive reply.
constexpr size_t kBlockSize = 0;
// Offsets into the identify-logical-drive reply; the 64-bit total is split into low and high words
// at 94 and 98.
constexpr size_t kTotalBlocks = 2;
constexpr size_t kLabel = 30;
constexpr size_t kLabelWidth = 64;  // up to the 64-bit block count at 94
constexpr size_t kTotalBlocksLow = 94;
constexpr size_t kTotalBlocksHigh = 98;
constexpr size_t kUniqueId = 102;
constexpr size_t kUniqueIdWidth = 16;
// Identify-logical-drive-status reply.
constexpr size_t kStatusCode = 0;
// Offsets into the status reply: blocks left at 421, with 64-bit halves at 988 and 992, and flag
// bytes tested against the masks below.
constexpr size_t kBlocksLeft = 421;
constexpr size_t kBlocksLeftLow = 988;
constexpr size_t kBlocksLeftHigh = 992;
constexpr size_t kSpareFlags = 498;
constexpr uint8_t kSpareAvailable = 0x20;
constexpr size_t kEraseFlags = 538;
constexpr uint8_t kEraseStateValid = 0x80;

// A 32-bit count with every bit set means the value is in the 64-bit field.
constexpr uint32_t kUse64BitForm = 0xFFFFFFFF;
constexpr size_t kOsNameSize = 4096;

// Guards the label width: widening it would run the label into the block count.
static_assert(kLabel + kLabelWidth == kTotalBlocksLow, "the label ends where the block count begins");

// Status codes.
enum : uint8_t {
    kOk = 0,
    kFailed = 1,
    kNotConfigured = 2,
    kRecovering = 5,
    kExpanding = 10,
    kErasing = 15,
};

// Erase states of the page's erase-progress reply.
bool isErasing(uint16_t erase)
{
    // The host's erase values 1 and 2 count as an erase under way.
    return erase == 1 || erase == 2;
}
// Only the low three bits of the erase value give the state, and 3 there means the erase finished.
constexpr uint16_t kEraseStateMask = 7;
constexpr uint16_t kErased = 3;

// Status codes 3 to 15 in order; above 15 unknown.
constexpr OrbalLogicalDiskStatusEnum kStatusesFrom3[] = {
    logicalStatusInterimRecovery,      // 3
    logicalStatusReadyForRecovery,     // 4
    logicalStatusCurrentlyRecovering,  // 5
    logicalStatusWrongDeviceReplaced,  // 6
    logicalStatusBadDriveConnection,   // 7
    logicalStatusOverheating,          // 8
    logicalStatusWasOverheating,       // 9
    logicalStatusCurrentlyExpanding,   // 10
    logicalStatusNotYetAvailable,      // 11
    logicalStatusQueuedForExpansion,   // 12
    logicalStatusSCSIIDConflict,       // 13
    logicalStatusEjected,              // 14
    logicalStatusEraseInProgress,      // 15
};
// The table is indexed by code minus 3, so code 15 lands on the last of the 13 entries.
static_assert(sizeof(kStatusesFrom3) / sizeof(kStatusesFrom3[0]) == 13, "codes 3 to 15");

// Zero-filled replies read when a buffer is missing, so every field decoded from them reads 0.
const bmic_sense_configuration_t kNoConfiguration = {};
const bmic_identify_logical_drive_t kNoIdentify = {};

// A product past 64 bits, such as 2^40 times 2^30, returns UINT64_MAX instead of wrapping.
uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    uint64_t product;
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

// A fixed-size reply buffer that exists; false when memory runs out.
template <typename Reply>
bool ensureBuffer(std::unique_ptr<Reply>& reply)
{
    // Allocates only once, so later updates reuse the same buffer; a failed nothrow allocation
    // leaves it null.
    if (!reply)
        reply.reset(new (std::nothrow) Reply());
    return reply != nullptr;
}

// Counts drives by walking bmic_next_disk from -1 until it returns a negative index.
unsigned int countDrives(const bmic_drive_bitmap_t& bitmap)
{
    unsigned int count = 0;
    for (int drive = bmic_next_disk(&bitmap, -1); drive >= 0; drive = bmic_next_disk(&bitmap, drive))
        ++count;
    return count;
}

}  // namespace

// A default record keeps drive number -1, so every update step returns -1 without sending.
OL_logical_disk::OL_logical_disk() = default;

OL_logical_disk::OL_logical_disk(const OrbalControllerPrivateData* page) : _host_ctlrptr(page) {}

OL_logical_disk::OL_logical_disk(const OrbalControllerPrivateData* page, int logicalDrive)
    : _volume_number(logicalDrive), _host_ctlrptr(page)
{
}

// The host pointer is not copied, so the copy starts with none.
OL_logical_disk::OL_logical_disk(const OL_logical_disk& other)
    : _volume_number(other._volume_number),
      _configuration(orbalCopyReply(other._configuration)),
      _identify_logical_drive(orbalCopyReply(other._identify_logical_drive)),
      _identify_logical_drive_status(other._identify_logical_drive_status),
      _os_name(other._os_name),
      _accelerator_status(other._accelerator_status),
      _phys_block_size(other._phys_block_size),
      _parity_data(other._parity_data)
{
}

// Assignment keeps this record's own host pointer.
OL_logical_disk& OL_logical_disk::operator=(const OL_logical_disk& other)
{
    if (this == &other)
        return *this;
    _volume_number = other._volume_number;
    _configuration = orbalCopyReply(other._configuration);
    _identify_logical_drive = orbalCopyReply(other._identify_logical_drive);
    _identify_logical_drive_status = other._identify_logical_drive_status;
    _os_name = other._os_name;
    _accelerator_status = other._accelerator_status;
    _phys_block_size = other._phys_block_size;
    _parity_data = other._parity_data;
    return *this;
}

OL_logical_disk::~OL_logical_disk() = default;

// ---------------------------------------------------------------------------
// Update

int OL_logical_disk::update_all(const char* deviceNode, int fd, const uint8_t* lunAddress, bool rescan,
                                const OL_logical_disk* previous)
{
    // A step counts as failed on a nonzero result or a nonzero completion status.
    const auto failed = [](int result, const orbal_error_info_t& error) {
        return result != 0 || error.command_status != 0;
    };
    orbal_error_info_t error = {};
    // Status goes first so that an unconfigured drive (code 2) stops before any other command is
    // sent.
    if (failed(do_identify_logical_drive_status(fd, lunAddress, &error), error))
        return -1;
    if (statusByte(kStatusCode) == kNotConfigured)
        return -1;
    // error is cleared before each step so that an earlier status cannot fail a later step.
    error = {};
    // Configuration must come before the parity step, which reads the tolerance from it and
    // returns -1 without it.
    if (failed(do_sense_configuration(fd, lunAddress, &error), error))
        return -1;
    error = {};
    if (failed(do_identify_logical_drive(fd, lunAddress, &error, rescan, previous), error))
        return -1;
    error = {};
    if (failed(do_get_parity_group_data(fd, lunAddress, &error, rescan, previous), error))
        return -1;

    // Without a rescan the name comes from previous, just as the identify reply and parity data
    // do.
    if (!rescan && previous != nullptr) {
        _os_name = previous->_os_name;
    } else {
        // A drive whose device node is not found keeps "Unknown".
        char name[kOsNameSize] = "Unknown";
        const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
        // With no device node nothing is looked up and the name stays "Unknown".
        if (deviceNode != nullptr)
            bmic_logical_drive_os_name(fd, deviceNode, &lun, _volume_number, name, sizeof(name));
        _os_name = name;
    }
    return 0;
}

int OL_logical_disk::do_identify_logical_drive_status(int fd, const uint8_t* lunAddress, orbal_error_info_t* error)
{
    if (_volume_number < 0)
        return -1;
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    // The status reply varies in size, so the call allocates it into the heap reply's data and
    // size slots.
    return bmic_identify_logical_drive_status_alloc(fd, &lun, static_cast<unsigned>(_volume_number),
                                                    _identify_logical_drive_status.dataSlot(),
                                                    _identify_logical_drive_status.sizeSlot(), error);
}

int OL_logical_disk::do_sense_configuration(int fd, const uint8_t* lunAddress, orbal_error_info_t* error)
{
    // The buffer exists before the command is sent; running out of memory fails the step.
    if (_volume_number < 0 || !ensureBuffer(_configuration))
        return -1;
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    return bmic_sense_configuration(fd, &lun, static_cast<unsigned>(_volume_number), _configuration.get(), error);
}

int OL_logical_disk::do_identify_logical_drive(int fd, const uint8_t* lunAddress, orbal_error_info_t* error,
                                               bool rescan, const OL_logical_disk* previous)
{
    if (_volume_number < 0 || !ensureBuffer(_identify_logical_drive))
        return -1;
    // Reuses previous only when that record holds an identify reply; otherwise the command is sent
    // even without a rescan. The zeroed status lets update_all's check pass.
    if (!rescan && previous != nullptr && previous->_identify_logical_drive) {
        *_identify_logical_drive = *previous->_identify_logical_drive;
        error->command_status = 0;
        return 0;
    }
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    return bmic_identify_logical_drive(fd, &lun, static_cast<unsigned>(_volume_number), _identify_logical_drive.get(),
                                       error);
}

int OL_logical_disk::do_get_parity_group_data(int fd, const uint8_t* lunAddress, orbal_error_info_t* error,
                                              bool rescan, const OL_logical_disk* previous)
{
    if (!_configuration || _volume_number < 0)
        return -1;
    const OrbalLogicalToleranceEnum tolerance = getTolerance();
    // Any tolerance but RAID 50 or 60, or a configuration without mirror information, clears the
    // parity data and still counts as success.
    if ((tolerance != toleranceRAID50 && tolerance != toleranceRAID60) ||
        !bmic_logical_drive_has_mirror_info(_configuration.get())) {
        _parity_data.reset();
        return 0;
    }
    // Without a rescan, previous's parity data is copied even when it is empty.
    if (!rescan && previous != nullptr) {
        if (_parity_data.copyFrom(previous->_parity_data) != 0)
            return -1;
        error->command_status = 0;
        return 0;
    }
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    void* reply = nullptr;
    uint64_t size = 0;
    // The call allocates the reply. On success the heap reply takes it over; on failure the block
    // is freed here and the old parity data stays.
    const int result = bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(
        fd, &lun, static_cast<unsigned>(_volume_number), &reply, &size, error);
    if (result == 0)
        _parity_data.adopt(reply, size);
    else
        std::free(reply);
    return result;
}

// ---------------------------------------------------------------------------
// Raw data for the page

const uint8_t* OL_logical_disk::configurationBytes() const
{
    return (_configuration ? _configuration.get() : &kNoConfiguration)->bytes;
}

const uint8_t* OL_logical_disk::identifyBytes() const
{
    return (_identify_logical_drive ? _identify_logical_drive.get() : &kNoIdentify)->bytes;
}

// The status reply is at least 1536 bytes long; the fields read here lie in
// that part, and read 0 in a record without one.
uint8_t OL_logical_disk::statusByte(size_t offset) const
{
    const bmic::ReplyView status(_identify_logical_drive_status.data(), _identify_logical_drive_status.size());
    return status.holds(offset, 1) ? status.u8(offset) : 0;
}

uint32_t OL_logical_disk::statusWord(size_t offset) const
{
    const bmic::ReplyView status(_identify_logical_drive_status.data(), _identify_logical_drive_status.size());
    return status.holds(offset, 4) ? status.u32(offset) : 0;
}

int OL_logical_disk::getConfiguration(bmic_sense_configuration_t* out) const
{
    if (!_configuration || out == nullptr)
        return -1;
    *out = *_configuration;
    return 0;
}

int OL_logical_disk::getLogicalDriveStatus(void** out, uint64_t* size) const
{
    return bmic_copy_var_struct_pointer(out, size, _identify_logical_drive_status.data(),
                                        _identify_logical_drive_status.size());
}

void OL_logical_disk::get_rebuilding_drive_bitmap(bmic_drive_bitmap_t* out) const
{
    bmic_get_rebuilding_disk_bitmap(_identify_logical_drive_status.data(), _identify_logical_drive_status.size(), out);
}

void OL_logical_disk::get_active_spare_bitmap(bmic_drive_bitmap_t* out) const
{
    // When the lookup fails the bitmap is cleared, so no spares are reported.
    if (bmic_get_active_spare_disk_bitmap(_identify_logical_drive_status.data(), _identify_logical_drive_status.size(),
                                          out) != 0)
        *out = {};
}

void OL_logical_disk::get_data_disk_bitmap(bmic_drive_bitmap_t* out) const
{
    // Without a configuration, the bitmap is decoded from the zero-filled reply.
    bmic_get_data_disk_bitmap(_configuration ? _configuration.get() : &kNoConfiguration, out);
}

void OL_logical_disk::get_spare_disk_bitmap(bmic_drive_bitmap_t* out) const
{
    bmic_get_spare_disk_bitmap(_configuration ? _configuration.get() : &kNoConfiguration, out);
}

// Rebuilds the bitmap on each call; pass -1 to get the first data drive, then each result in turn.
int OL_logical_disk::next_data_disk_index(int after) const
{
    bmic_drive_bitmap_t drives;
    get_data_disk_bitmap(&drives);
    return bmic_next_disk(&drives, after);
}

int OL_logical_disk::next_spare_disk_index(int after) const
{
    bmic_drive_bitmap_t drives;
    get_spare_disk_bitmap(&drives);
    return bmic_next_disk(&drives, after);
}

int OL_logical_disk::getReplacedDriveID(int spare) const
{
    return bmic_replaced_phy_drive(_identify_logical_drive_status.data(), _identify_logical_drive_status.size(),
                                   spare);
}

uint64_t OL_logical_disk::blocksPerDrive() const
{
    // The 32-bit count at 78, or the 64-bit count at 242 when the 32-bit field is 0xFFFFFFFF.
    const uint32_t blocks = bmic32_to_cpu(configurationBytes() + kBlocksPerDrive);
    return blocks == kUse64BitForm ? bmic64_to_cpu(configurationBytes() + kBlocksPerDrive64) : blocks;
}

uint64_t OL_logical_disk::firstBlock() const
{
    // The 64-bit forms go together: the block count's field says which applies.
    const uint8_t* configuration = configurationBytes();
    if (bmic32_to_cpu(configuration + kBlocksPerDrive) == kUse64BitForm)
        return bmic64_to_cpu(configuration + kFirstBlock64);
    return bmic32_to_cpu(configuration + kFirstBlock);
}

uint64_t OL_logical_disk::find_highest_block_used(int drive) const
{
    bmic_drive_bitmap_t data, spares;
    get_data_disk_bitmap(&data);
    get_spare_disk_bitmap(&spares);
    // A drive in neither bitmap is not part of this logical drive.
    if (!bmic_disk_in_bitmap(&data, drive) && !bmic_disk_in_bitmap(&spares, drive))
        return 0;
    const uint64_t blocks = blocksPerDrive();
    if (blocks == 0)
        return 0;  // a drive of no blocks uses none
    const uint64_t first = firstBlock();
    // The last block is first + blocks - 1, so first 2048 with 1000 blocks gives 3047; a sum past
    // 64 bits returns UINT64_MAX.
    return first > UINT64_MAX - (blocks - 1) ? UINT64_MAX : first + (blocks - 1);
}

// ---------------------------------------------------------------------------
// Decoded values

unsigned int OL_logical_disk::getBlockSize() const
{
    return bmic16_to_cpu(identifyBytes() + kBlockSize);
}

uint64_t OL_logical_disk::getTotalBlocks() const
{
    const uint32_t blocks = bmic32_to_cpu(identifyBytes() + kTotalBlocks);
    if (blocks != kUse64BitForm)
        return blocks;
    // Joins the halves: high word 1 and low word 0 give 4294967296 blocks.
    return (static_cast<uint64_t>(bmic32_to_cpu(identifyBytes() + kTotalBlocksHigh)) << 32) |
           bmic32_to_cpu(identifyBytes() + kTotalBlocksLow);
}

std::string OL_logical_disk::getDriveLabel() const
{
    // The label ends at the first zero byte or after 64 bytes.
    return orbalTextUpToZero(identifyBytes() + kLabel, kLabelWidth);
}

std::string OL_logical_disk::getSerialNumber() const
{
    static const char kDigits[] = "0123456789abcdef";
    std::string serial;
    serial.reserve(2 * kUniqueIdWidth);
    // Each byte becomes two hex digits, high nibble first, so 0xA5 gives "a5"; a record without an
    // identify reply yields 32 zeros.
    for (size_t i = 0; i < kUniqueIdWidth; ++i) {
        const uint8_t byte = identifyBytes()[kUniqueId + i];
        serial += kDigits[byte >> 4];
        serial += kDigits[byte & 0x0F];
    }
    return serial;
}

uint64_t OL_logical_disk::getStripeSize() const
{
    // Stripe length in blocks times the block size, clamped at UINT64_MAX.
    return saturatingProduct(bmic_compute_stripe_size_in_blocks(_configuration ? _configuration.get()
                                                                                : &kNoConfiguration),
                             getBlockSize());
}

OrbalLogicalToleranceEnum OL_logical_disk::getTolerance() const
{
    // The variant byte at 6 separates RAID levels that share a fault-tolerance code; an unlisted
    // variant gives toleranceUnknown.
    const uint8_t variant = configurationBytes()[kVariant];
    const auto variantIs = [variant](std::initializer_list<uint8_t> values) {
        return std::find(values.begin(), values.end(), variant) != values.end();
    };
    switch (bmic16_to_cpu(configurationBytes() + kFaultTolerance)) {
    case 0: return toleranceRAID0;
    case 1: return variantIs({2, 3}) ? toleranceRAID4 : toleranceUnknown;
    case 2: {
        bmic_drive_bitmap_t data;
        get_data_disk_bitmap(&data);
        // Mirroring over at most two data drives is RAID 1; with four data drives it reads as RAID
        // 10.
        return countDrives(data) <= 2 ? toleranceRAID1 : toleranceRAID10;
    }
    case 3:
        // Variants 4, 5, 7 and 16 mean RAID 50 and are checked before the RAID 5 variants 2 and 3.
        if (variantIs({4, 5, 7, 16}))
            return toleranceRAID50;
        return variantIs({2, 3}) ? toleranceRAID5 : toleranceUnknown;
    case 4: return toleranceRAID51;
    case 5:
        if (variant == 2)
            return toleranceRAID6;
        return variant == 7 ? toleranceRAID60 : toleranceUnknown;
    case 0x80: return toleranceRAIDRAM;
    default: return toleranceUnknown;
    }
}

OrbalLogicalDiskStatusEnum OL_logical_disk::getStatus() const
{
    const uint8_t code = statusByte(kStatusCode);
    switch (code) {
    case kOk:
        // For a good drive, an erase counts only when the status reply's erase-valid bit 0x80 is
        // set and the host reports erase value 1 or 2.
        if ((statusByte(kEraseFlags) & kEraseStateValid) && _host_ctlrptr != nullptr &&
            isErasing(_host_ctlrptr->get_logical_drive_erase_status(_volume_number)))
            return logicalStatusEraseInProgress;
        // Any member path in error marks an otherwise good drive.
        return physPathsInErrorCount() > 0 ? logicalStatusPathInError : logicalStatusOk;
    case kFailed:
        // A failed drive checks the host's erase value without the valid bit: erasing, then erased
        // (low bits 3), and otherwise failed.
        if (_host_ctlrptr != nullptr) {
            const uint16_t erase = _host_ctlrptr->get_logical_drive_erase_status(_volume_number);
            if (isErasing(erase))
                return logicalStatusEraseInProgress;
            if ((erase & kEraseStateMask) == kErased)
                return logicalStatusEraseCompleted;
        }
        // With no member records both path sums are 0, so a failed drive then reads as failed on
        // all paths.
        return allPhysPathsFailed() ? logicalStatusFailedAllPaths : logicalStatusFailed;
    case kNotConfigured: return logicalStatusNotConfigured;
    default:
        // Codes 0 to 2 are handled above, so code 3 gives entry 0; codes of 16 and up fall past
        // the 13 entries and read as unknown.
        return code - 3u < sizeof(kStatusesFrom3) / sizeof(kStatusesFrom3[0]) ? kStatusesFrom3[code - 3]
                                                                               : logicalStatusUnknown;
    }
}

int OL_logical_disk::getPercentComplete() const
{
    const uint8_t code = statusByte(kStatusCode);
    // Only rebuild (5), expansion (10) and erase (15) report progress.
    if (code != kRecovering && code != kExpanding && code != kErasing)
        return -1;
    const uint64_t total = blocksPerDrive();
    if (total == 0)
        return -1;  // progress cannot be told
    // Blocks left use the same 0xFFFFFFFF escape to a 64-bit pair.
    const uint32_t left32 = statusWord(kBlocksLeft);
    const uint64_t left = left32 != kUse64BitForm
                              ? left32
                              : (static_cast<uint64_t>(statusWord(kBlocksLeftHigh)) << 32) | statusWord(kBlocksLeftLow);
    // 1000 blocks per drive with 250 left gives 75; more blocks left than the total would go
    // negative and clamps to 0, and the cast truncates 99.9 to 99.
    const double percent = (1.0 - static_cast<double>(left) / static_cast<double>(total)) * 100.0;
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

template <typename Visit>
void OL_logical_disk::forEachMemberRecord(Visit visit) const
{
    // Without a host nothing is visited, so every count built on this keeps its starting value.
    if (_host_ctlrptr == nullptr)
        return;
    bmic_drive_bitmap_t data, spares;
    get_data_disk_bitmap(&data);
    get_spare_disk_bitmap(&spares);
    for (const bmic_drive_bitmap_t* drives : {&data, &spares}) {
        for (int drive = bmic_next_disk(drives, -1); drive >= 0; drive = bmic_next_disk(drives, drive)) {
            // Bitmap indexes key the host's physical-drive records, and drives without a record
            // are skipped.
            const OL_physical_disk* record = _host_ctlrptr->find_OL_physical_disk(static_cast<unsigned short>(drive));
            if (record != nullptr)
                visit(*record);
        }
    }
}

int OL_logical_disk::physPathsInErrorCount() const
{
    int inError = 0;
    forEachMemberRecord([&](const OL_physical_disk& disk) { inError += disk.getPathCounts().inError; });
    return inError;
}

bool OL_logical_disk::allPhysPathsFailed() const
{
    unsigned int inError = 0, total = 0;
    forEachMemberRecord([&](const OL_physical_disk& disk) {
        const OrbalPathCounts counts = disk.getPathCounts();
        inError += counts.inError;
        total += counts.total;
    });
    return inError == total;
}

OrbalLogicalDriveMultiPathAccess OL_logical_disk::getMultiPathAccess() const
{
    if (_host_ctlrptr == nullptr || !_host_ctlrptr->multiPathSupported())
        return multiPathAccessNotSupported;
    // The minimums start at 255, so with no member records the result is redundant access.
    unsigned int minPaths = 255, minUsable = 255;
    forEachMemberRecord([&](const OL_physical_disk& disk) {
        const OrbalPathCounts counts = disk.getPathCounts();
        minPaths = std::min(minPaths, counts.total);
        minUsable = std::min(minUsable, counts.usable);
    });
    // A member with at most one path means multipath is not set up; otherwise a member with at
    // most one usable path makes access non-redundant.
    if (minPaths <= 1)
        return multiPathAccessNotConfigured;
    return minUsable <= 1 ? multiPathAccessNonRedundant : multiPathAccessRedundant;
}

unsigned int OL_logical_disk::memberDriveCount() const
{
    bmic_drive_bitmap_t data, spares;
    get_data_disk_bitmap(&data);
    get_spare_disk_bitmap(&spares);
    // Data drives plus spares; this count scales the consumed bytes.
    return countDrives(data) + countDrives(spares);
}

uint64_t OL_logical_disk::getConsumedPhysicalBytes() const
{
    return getConsumedPhysicalBytes(_phys_block_size);
}

uint64_t OL_logical_disk::getConsumedPhysicalBytes(int physicalBlockSize) const
{
    // A block size of 0 or less gives 0 bytes.
    const uint64_t blockSize = physicalBlockSize > 0 ? static_cast<uint64_t>(physicalBlockSize) : 0;
    // Blocks per drive times block size times member drives, each product clamped; 1000 blocks of
    // 512 bytes on 4 drives gives 2048000.
    return saturatingProduct(saturatingProduct(blocksPerDrive(), blockSize), memberDriveCount());
}

bool OL_logical_disk::getDeleteable() const
{
    // Without a host the drive never counts as deletable.
    return _host_ctlrptr != nullptr && _host_ctlrptr->getDeleteable(_volume_number);
}

bool OL_logical_disk::getAtLeastOneSpareAvailable() const
{
    // Bit 0x20 of status byte 498; without a status reply it reads 0.
    return (statusByte(kSpareFlags) & kSpareAvailable) != 0;
}

std::vector<BMIC_drive_to_parity_group_tuple> OL_logical_disk::getBMICDriveToParityGroupTuples() const
{
    std::vector<BMIC_drive_to_parity_group_tuple> tuples;
    // Drives that keep no parity data, such as those that are not RAID 50 or 60, give no tuples.
    if (_parity_data.empty())
        return tuples;
    bmic_drive_bitmap_t data;
    get_data_disk_bitmap(&data);
    for (int drive = bmic_next_disk(&data, -1); drive >= 0; drive = bmic_next_disk(&data, drive)) {
        uint16_t group = 0;
        // Data drives whose group lookup fails are left out of the list.
        if (bmic_get_mirror_drive_pair_or_drive_group(_parity_data.data(), _parity_data.size(),
                                                      static_cast<unsigned>(drive), &group) == 0)
            tuples.push_back({static_cast<uint16_t>(drive), group});
    }
    return tuples;
}
