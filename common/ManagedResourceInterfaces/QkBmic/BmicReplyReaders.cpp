// Readers of controller replies. Offsets and counts found inside a reply are
// checked against the reply's size before anything at them is read.
#include "bmic_replies.h"

#include "BmicReplyView.h"

#include <algorithm>
#include <cstring>

using bmic::ReplyView;
using bmic::viewOf;

namespace {

// One bit per drive: 16 bytes cover drives 0-127.
constexpr size_t kShortBitmapBytes = 16;  // drives 0-127 in the fixed fields

// Identify controller.
constexpr size_t kBoardIdOffset = 26;
constexpr size_t kDrivesPresentOffset = 54;
constexpr size_t kCapabilityOffset = 120;
constexpr size_t kSasFlagsOffset = 145;
// Sense configuration.
constexpr size_t kVariantOffset = 6;
constexpr size_t kFaultToleranceOffset = 12;
constexpr size_t kStripeSizeOffset = 50;
constexpr size_t kDataDrivesOffset = 98;
constexpr size_t kSpareDrivesOffset = 114;
// Posted-write status.
constexpr size_t kCacheDisableOffset = 0;
constexpr size_t kExtendedCacheDisableOffset = 9;
// Logical-drive status.
constexpr size_t kStatusCodeOffset = 0;
// Offsets within the 1024-byte fixed part of a status reply; each Extended field holds a 16-bit
// offset to a longer array elsewhere in the reply, with 0 meaning there is none.
constexpr size_t kFailedDrivesOffset = 539;
constexpr size_t kActiveSparesOffset = 827;
constexpr size_t kReplacementMapOffset = 843;
constexpr size_t kReplacementMapEntries = 128;
constexpr size_t kRebuildingDriveOffset = 987;
constexpr size_t kExtendedRebuildingDriveOffset = 1002;
constexpr size_t kExtendedFailedOffset = 1004;
constexpr size_t kExtendedReplacementOffset = 1006;
constexpr size_t kExtendedActiveSparesOffset = 1008;
constexpr size_t kRebuildPercentOffset = 1016;
constexpr size_t kExtendedDriveCountOffset = 1018;
constexpr size_t kStatusFixedPart = 1024;  // every status reply holds its fixed fields
constexpr uint8_t kStatusRebuilding = 5;
constexpr uint8_t kNoRebuildingDrive = 255;
constexpr uint16_t kNoExtendedRebuildingDrive = 0xFFFF;
constexpr uint8_t kRebuildComplete = 100;
// Erase progress.
constexpr size_t kPhysicalEraseArrayOffset = 0;
constexpr size_t kLogicalEraseArrayOffset = 4;
// Mirror pairs and parity groups.
constexpr size_t kMirrorExtendedOffset = 512;
constexpr size_t kMirrorExtendedCount = 514;
constexpr size_t kMirrorTotalLength = 516;
constexpr size_t kMirrorBaseLength = 520;
constexpr size_t kMirrorFixedPart = 524;
// The base array of 2-byte entries starts at byte 0, so 512 / 2 = 256 entries at most.
constexpr uint32_t kMirrorBaseMaxEntries = kMirrorExtendedOffset / 2;  // the base array ends where the header begins
// Identify physical device.
constexpr size_t kScsiTransferOffset = 103;
constexpr size_t kScsiFastOffset = 106;
constexpr size_t kSerialLinkOffset = 120;
constexpr size_t kLinkRateOffset = 1224;

// Clears the whole bitmap first, so bits for drives 128 and up always read 0.
void copyShortBitmap(ReplyView reply, size_t offset, bmic_drive_bitmap_t* out)
{
    std::memset(out, 0, sizeof(*out));
    reply.copy(offset, kShortBitmapBytes, out->bits);
}

// A status bitmap: the extended one (drive count / 8 bytes, at most 128) when
// its offset is set, else the 16-byte field. Returns where it lies.
bool statusBitmapSpan(ReplyView status, size_t extendedOffsetField, size_t shortOffset, uint64_t* offset,
                      uint64_t* length)
{
    // For example, an extended offset of 1100 with a drive count of 256 gives 32 bytes at 1100;
    // the count is capped at the bitmap's size, and the span must lie inside the reply.
    const uint16_t extended = status.u16(extendedOffsetField);
    if (extended == 0) {
        *offset = shortOffset;
        *length = kShortBitmapBytes;
    } else {
        *offset = extended;
        *length = std::min<uint64_t>(status.u16(kExtendedDriveCountOffset) / 8, sizeof(bmic_drive_bitmap_t));
    }
    return status.holds(*offset, *length);
}

// ORs bits into out rather than copying, so a caller that skips the clear merges this bitmap into
// what out already holds. A reply shorter than its 1024-byte fixed part, or a span outside the
// reply, returns -1, after the clear when one was asked for.
int readStatusBitmap(ReplyView status, size_t extendedOffsetField, size_t shortOffset, bmic_drive_bitmap_t* out,
                     bool clearFirst)
{
    if (clearFirst)
        std::memset(out, 0, sizeof(*out));
    uint64_t offset, length;
    if (!status.holds(0, kStatusFixedPart) || !statusBitmapSpan(status, extendedOffsetField, shortOffset, &offset, &length))
        return -1;
    for (uint64_t i = 0; i < length; ++i)
        out->bits[i] |= status.u8(offset + i);
    return 0;
}

// The field at arrayOffsetField is a 32-bit offset to an array of 16-bit entries, one per drive:
// offset 64 and drive 3 read the entry at 70. Negative drives and entries outside the reply give
// -1.
int eraseStatus(const bmic_sense_erase_progress_t* reply, size_t arrayOffsetField, int drive)
{
    const ReplyView erase = viewOf(reply);
    if (drive < 0)
        return -1;
    const uint64_t entry = static_cast<uint64_t>(erase.u32(arrayOffsetField)) + 2 * static_cast<uint64_t>(drive);
    return erase.holds(entry, 2) ? erase.u16(entry) : -1;
}

}  // namespace

extern "C" {

void bmic_get_phy_disk_bitmap(const bmic_identify_controller_t* reply, bmic_drive_bitmap_t* out)
{
    copyShortBitmap(viewOf(reply), kDrivesPresentOffset, out);
}

void bmic_get_data_disk_bitmap(const bmic_sense_configuration_t* reply, bmic_drive_bitmap_t* out)
{
    copyShortBitmap(viewOf(reply), kDataDrivesOffset, out);
}

void bmic_get_spare_disk_bitmap(const bmic_sense_configuration_t* reply, bmic_drive_bitmap_t* out)
{
    copyShortBitmap(viewOf(reply), kSpareDrivesOffset, out);
}

int bmic_get_active_spare_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out)
{
    return readStatusBitmap(ReplyView(status, size), kExtendedActiveSparesOffset, kActiveSparesOffset, out, true);
}

int bmic_get_failed_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out)
{
    // Unlike the active-spare reader, out is not cleared, so failed bits add to whatever it
    // already holds.
    return readStatusBitmap(ReplyView(status, size), kExtendedFailedOffset, kFailedDrivesOffset, out, false);
}

// Decides in order: a status other than rebuilding leaves the bitmap empty; next come a single
// drive byte and then a 16-bit extended drive number; last comes a per-drive percentage array in
// which every drive short of 100 is marked. The bitmap is cleared even when -1 is returned.
int bmic_get_rebuilding_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out)
{
    std::memset(out, 0, sizeof(*out));
    const ReplyView reply(status, size);
    if (!reply.holds(0, kStatusFixedPart))
        return -1;
    if (reply.u8(kStatusCodeOffset) != kStatusRebuilding)
        return 0;
    const uint8_t drive = reply.u8(kRebuildingDriveOffset);
    if (drive != kNoRebuildingDrive) {
        bmic_bitmap_set_bit(out, drive);
        return 0;
    }
    const uint16_t extendedDrive = reply.u16(kExtendedRebuildingDriveOffset);
    if (extendedDrive != kNoExtendedRebuildingDrive) {
        bmic_bitmap_set_bit(out, extendedDrive);
        return 0;
    }
    const uint16_t percentages = reply.u16(kRebuildPercentOffset);
    if (percentages == 0)
        return 0;
    // For example, percentages at 1100, a count of 4 and bytes 100, 37, 100, 0 set the bits for
    // drives 1 and 3; the count is capped at BMIC_MAX_DRIVES.
    const uint64_t drives = std::min<uint64_t>(reply.u16(kExtendedDriveCountOffset), BMIC_MAX_DRIVES);
    if (!reply.holds(percentages, drives))
        return -1;
    for (uint64_t i = 0; i < drives; ++i)
        if (reply.u8(percentages + i) != kRebuildComplete)
            bmic_bitmap_set_bit(out, static_cast<int>(i));
    return 0;
}

// Returns the replacement map's byte for position, from the extended map when its offset is set
// and from the 128-entry fixed map otherwise; returns -1 when position lies outside the map or the
// reply.
int bmic_replaced_phy_drive(const void* status, size_t size, int position)
{
    const ReplyView reply(status, size);
    if (position < 0 || !reply.holds(0, kStatusFixedPart))
        return -1;
    const uint16_t extendedMap = reply.u16(kExtendedReplacementOffset);
    const uint64_t mapOffset = extendedMap != 0 ? extendedMap : kReplacementMapOffset;
    const uint64_t mapEntries = extendedMap != 0 ? reply.u16(kExtendedDriveCountOffset) : kReplacementMapEntries;
    const uint64_t entry = mapOffset + static_cast<uint64_t>(position);
    if (static_cast<uint64_t>(position) >= mapEntries || !reply.holds(entry, 1))
        return -1;

    // The position counts as replaced only while its active-spare bit is set.
    uint64_t spares, sparesLength;
    if (!statusBitmapSpan(reply, kExtendedActiveSparesOffset, kActiveSparesOffset, &spares, &sparesLength) ||
        static_cast<uint64_t>(position >> 3) >= sparesLength)
        return -1;
    // For example, position 10 tests bit 2 of byte 1 of the active-spare bitmap.
    if ((reply.u8(spares + (position >> 3)) & (1u << (position & 7))) == 0)
        return -1;
    return reply.u8(entry);
}

// Returns 1 when caching is on, 0 when the drive's disable bit is set, and -1 on bad input. Drives
// 0-31 use the 32-bit field at byte 0.
int bmic_logical_drive_cache_enabled(const bmic_posted_write_status_t* reply, int logicalDrive)
{
    const ReplyView posted = viewOf(reply);
    if (logicalDrive < 0)
        return -1;
    bool disabled;
    if (logicalDrive < 32) {
        disabled = (posted.u32(kCacheDisableOffset) >> logicalDrive) & 1;
    } else {
        const uint16_t extended = posted.u16(kExtendedCacheDisableOffset);
        // The extended bitmap is indexed from drive 0, so drive 40 reads bit 0 of the byte at
        // extended + 5; an offset of 0 means there is no extended bitmap.
        const uint64_t byte = static_cast<uint64_t>(extended) + (logicalDrive >> 3);
        if (extended == 0 || !posted.holds(byte, 1))
            return -1;
        disabled = (posted.u8(byte) >> (logicalDrive & 7)) & 1;
    }
    return disabled ? 0 : 1;
}

int bmic_physical_drive_erase_status(const bmic_sense_erase_progress_t* reply, int drive)
{
    return eraseStatus(reply, kPhysicalEraseArrayOffset, drive);
}

int bmic_logical_drive_erase_status(const bmic_sense_erase_progress_t* reply, int logicalDrive)
{
    return eraseStatus(reply, kLogicalEraseArrayOffset, logicalDrive);
}

// Reads a drive's 16-bit group entry: from the base array when the drive is below its entry count,
// otherwise from the extended array.
int bmic_get_mirror_drive_pair_or_drive_group(const void* replyData, uint64_t size, unsigned drive, uint16_t* group)
{
    const ReplyView reply(replyData, size);
    if (group == nullptr || !reply.holds(0, kMirrorFixedPart))
        return -1;
    // The base length field counts bytes, two per entry, and is capped where the header starts.
    const uint32_t baseEntries = std::min(reply.u32(kMirrorBaseLength) / 2, kMirrorBaseMaxEntries);
    if (drive < baseEntries) {
        *group = reply.u16(2 * static_cast<uint64_t>(drive));
        return 0;
    }
    // The count of extended entries is 16 bits wide: byte 516 starts the total length.
    const uint16_t extended = reply.u16(kMirrorExtendedOffset);
    // The extended entry is taken at extended + 2 * drive: drive 300 with extended 600 gives end
    // 1202 and reads bytes 1200-1201. The drive must be below the extended count, and end must lie
    // within the announced total length and inside the reply.
    const uint64_t end = extended + 2 * (static_cast<uint64_t>(drive) + 1);
    if (extended == 0 || drive >= reply.u16(kMirrorExtendedCount) || end > reply.u32(kMirrorTotalLength) ||
        !reply.holds(end - 2, 2))
        return -1;
    *group = reply.u16(end - 2);
    return 0;
}

uint64_t bmic_xfer_speed_bits_per_sec(const bmic_identify_physical_device_t* reply)
{
    const ReplyView device = viewOf(reply);
    // A non-zero serial-link byte up to 4 means a serial link, whose rate code 8, 9 or 10 maps to
    // 1.5, 3 or 6 Gbit/s; a value above 4, or any other code, gives 0.
    const uint8_t serial = device.u8(kSerialLinkOffset);
    if (serial != 0) {
        if (serial > 4)
            return 0;
        switch (device.u8(kLinkRateOffset)) {
        case 8: return 1500000000ULL;
        case 9: return 3000000000ULL;
        case 10: return 6000000000ULL;
        default: return 0;
        }
    }
    // Parallel SCSI, in units of 2^23 bits per second.
    constexpr uint64_t unit = 1ULL << 23;
    const uint8_t fast = device.u8(kScsiFastOffset);
    // Bit 3 of the fast byte gives 320 units and either of its low two bits gives 160, before the
    // transfer byte is consulted.
    if (fast & 0x08)
        return 320 * unit;
    if (fast & 0x03)
        return 160 * unit;
    const uint8_t transfer = device.u8(kScsiTransferOffset);
    // For example, a transfer byte of 0x44 gives base 20 and double width, so 40 * 2^23 bits per
    // second.
    const uint64_t base = (transfer & 0x80) ? 40 : (transfer & 0x40) ? 20 : (transfer & 0x08) ? 10 : 5;
    const uint64_t width = (transfer & 0x04) ? 2 : 1;
    return base * width * unit;
}

unsigned bmic_compute_stripe_size_in_blocks(const bmic_sense_configuration_t* reply)
{
    // The 16-bit field is returned unscaled.
    return viewOf(reply).u16(kStripeSizeOffset);
}

int bmic_logical_drive_has_mirror_info(const bmic_sense_configuration_t* reply)
{
    const ReplyView configuration = viewOf(reply);
    const uint16_t tolerance = configuration.u16(kFaultToleranceOffset);
    const uint8_t variant = configuration.u8(kVariantOffset);
    // A reply counts as having mirror information for fault tolerance 2 or 4, or for variant 4, 5
    // or 7.
    return tolerance == 2 || tolerance == 4 || variant == 4 || variant == 5 || variant == 7;
}

int bmic_is_sas_controller(const bmic_identify_controller_t* reply)
{
    // Either of bits 5 and 6 at byte 145 marks a SAS controller.
    return (viewOf(reply).u8(kSasFlagsOffset) & 0x60) != 0;
}

int bmic_drive_number_offset(const bmic_identify_controller_t* reply)
{
    return bmic_is_sas_controller(reply) ? 0 : -128;
}

int bmic_supports_phy_disk_hotplug(const bmic_identify_controller_t* reply)
{
    const ReplyView controller = viewOf(reply);
    // Every board other than BMIC_HOTPLUG_BY_CAPABILITY_BOARD reports hot-plug support; that board
    // needs both low bits of the capability byte set.
    if (controller.u32(kBoardIdOffset) != BMIC_HOTPLUG_BY_CAPABILITY_BOARD)
        return 1;
    return (controller.u8(kCapabilityOffset) & 0x03) == 0x03;
}

}  // extern "C"
