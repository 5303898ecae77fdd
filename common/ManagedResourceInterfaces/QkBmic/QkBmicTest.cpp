/*
 * Tests the BMIC library at three levels. First, CapturingDriver is installed as the system ioctl
 * and records the exact passthrough blocks commands build. Second, reply parsers are fed
 * hand-built byte buffers, many with hostile offsets. Third, whole operations run against
 * SimSystem's simulated device tree and controllers: replies that grow, PCI info, discovery and
 * drive-node lookup. Each CapturingDriver installs itself on construction and uninstalls on
 * destruction, so one must live across the calls it checks. BmicDiscovery clears the process-wide
 * whitelist after each test so entries cannot leak into the next.
 */
#include "SimSystem.h"
#include "qkbmic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;
using qkbmic_sim::SimCommand;
using qkbmic_sim::SimController;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimNodeKind;
using qkbmic_sim::SimSystem;

// An all-zero address names the controller itself; discovery checks that every node it returns
// carries this address.
const bmic_lun_address_t kController = {};
// A non-zero LUN address. The golden cases use it to show how a command's CDB changes when sent to
// it rather than to kController.
const bmic_lun_address_t kVolume = {{0x05, 0x00, 0x00, 0x40, 0, 0, 0, 0}};

// ---------------------------------------------------------------------------
// Command blocks

// Records every passthrough block (and the data a write carries) and answers
// with the driver fields a test sets.
class CapturingDriver {
public:
    // Builds a qk_system_t whose context is this object and whose ioctl is ioctlThunk, so
    // sendCommand's system->ioctl call lands here.
    CapturingDriver()
    {
        const qk_system_t system = {"", this, ioctlThunk, nullptr};
        qk_system_install(&system);
    }
    // Passing nullptr uninstalls the fake, so a command sent after this object is gone never
    // reaches it.
    ~CapturingDriver() { qk_system_install(nullptr); }

    // Every ioctl returns this value; a non-zero value lets a test check that the ioctl result
    // passes straight back to the caller.
    int result = 0;
    bmic_ioctl_command_t answer = {};  // driver fields copied into each block
    // One copy per ioctl, taken before the answer fields are written in, so each copy holds
    // exactly what the sender built.
    std::vector<bmic_ioctl_command_t> blocks;
    // Replaced on every ioctl, so it holds only the data buffer of the latest command.
    Bytes written;

private:
    // Refuses any other request with -1. It then copies the block, copies the data the block
    // points at, and overwrites the bytes from scsi_status up to buffer_size with the same bytes
    // of answer. The error-record test relies on each status field lying in that range.
    static int ioctlThunk(void* context, int, unsigned long request, void* arg)
    {
        auto* self = static_cast<CapturingDriver*>(context);
        if (request != BMIC_PASSTHRU_IOCTL)
            return -1;
        auto* block = static_cast<bmic_ioctl_command_t*>(arg);
        self->blocks.push_back(*block);
        const auto* data = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(block->buffer));
        self->written.assign(data, data + block->buffer_size);
        std::memcpy(&block->scsi_status, &self->answer.scsi_status,
                    offsetof(bmic_ioctl_command_t, buffer_size) - offsetof(bmic_ioctl_command_t, scsi_status));
        return self->result;
    }
};

// Takes only cdb_length bytes, so comparing against the expected vector checks the CDB's length as
// well as its bytes.
Bytes cdbOf(const bmic_ioctl_command_t& block)
{
    return Bytes(block.cdb, block.cdb + block.cdb_length);
}

// One expected command block. direction is the value expected in bits 6-7 of the type byte, size
// the expected buffer_size, and lun defaults to the controller address.
struct GoldenCase {
    const char* name;
    std::function<int(orbal_error_info_t*)> send;
    Bytes cdb;
    int direction;
    unsigned size;
    const bmic_lun_address_t* lun = &kController;
};

TEST(BmicCommands, GoldenCommandBlocks)
{
    static bmic_identify_controller_t identify;
    static bmic_posted_write_status_t posted;
    static bmic_sense_subsystem_info_t subsystem;
    static bmic_controller_parameters_t parameters;
    static bmic_sense_configuration_t configuration;
    static bmic_identify_logical_drive_t logical;
    static uint8_t status[2048];
    static bmic_identify_physical_device_t physical;
    static bmic_small_identify_physical_device_t smallPhysical;
    static uint8_t inquiry[64];
    static bmic_sense_bus_parameters_t bus;
    static bmic_monitor_and_performance_statistics_t statistics;
    static bmic_sense_erase_progress_t erase;
    static uint8_t mirror[4620];
    static uint8_t blink[1024];
    static bmic_notify_on_event_t event;
    const int fd = 9;
    const uint8_t box[4] = {0, 0, 1, 2};
    // Worked layouts for the table. 1536 = 0x0600 and 4620 = 0x120C appear big-endian at bytes
    // 7-8. The physical-device index 0x0105 puts 0x05 at byte 2 and 0x01 at byte 9 for the
    // controller, but 0x05 moves to byte 5 for kVolume. Inquiry carries 64 as 0x40 at byte 4 and
    // sets byte 1 to 1 for page 0x83. Pause turns flag 7 into byte 5 = 1. Writes use direction 1
    // and opcode 0x27.
    const GoldenCase cases[] = {
        {"identify controller", [&](auto e) { return bmic_identify_controller(fd, &kController, &identify, e); },
         {0x26, 0, 0, 0, 0, 0, 0x11, 0x02, 0x00, 0}, 2, 512},
        {"posted write status", [&](auto e) { return bmic_posted_write_status(fd, &kController, &posted, e); },
         {0x26, 0, 0, 0, 0, 0, 0xC1, 0x02, 0x00, 0}, 2, 512},
        {"subsystem info", [&](auto e) { return bmic_sense_subsystem_info(fd, &kController, &subsystem, e); },
         {0x26, 0, 0, 0, 0, 0, 0x66, 0x04, 0x00, 0}, 2, 1024},
        {"controller parameters", [&](auto e) { return bmic_sense_controller_parameters(fd, &kController, &parameters, e); },
         {0x26, 0, 0, 0, 0, 0, 0x64, 0x02, 0x00, 0}, 2, 512},
        {"sense configuration", [&](auto e) { return bmic_sense_configuration(fd, &kController, 0x0102, &configuration, e); },
         {0x26, 0x02, 0, 0, 0, 0, 0x50, 0x02, 0x00, 0x01}, 2, 512},
        {"original configuration", [&](auto e) { return bmic_sense_original_configuration(fd, &kController, 5, &configuration, e); },
         {0x26, 0x05, 0, 0, 0, 0, 0x55, 0x02, 0x00, 0}, 2, 512},
        {"identify logical drive", [&](auto e) { return bmic_identify_logical_drive(fd, &kController, 3, &logical, e); },
         {0x26, 0x03, 0, 0, 0, 0, 0x10, 0x02, 0x00, 0}, 2, 512},
        {"logical drive status", [&](auto e) { return bmic_identify_logical_drive_status(fd, &kController, 2, status, 1536, e); },
         {0x26, 0x02, 0, 0, 0, 0, 0x12, 0x06, 0x00, 0}, 2, 1536},
        {"identify physical on the controller", [&](auto e) { return bmic_identify_physical_device(fd, &kController, 0x0105, &physical, e); },
         {0x26, 0, 0x05, 0, 0, 0, 0x15, 0x08, 0x00, 0x01}, 2, 2048},
        {"identify physical on a volume", [&](auto e) { return bmic_identify_physical_device(fd, &kVolume, 0x0105, &physical, e); },
         {0x26, 0, 0, 0, 0, 0x05, 0x15, 0x08, 0x00, 0x01}, 2, 2048, &kVolume},
        {"small identify physical", [&](auto e) { return bmic_small_identify_physical_device(fd, &kController, 5, &smallPhysical, e); },
         {0x26, 0, 0x05, 0, 0, 0, 0x15, 0x02, 0x00, 0}, 2, 512},
        {"inquiry", [&](auto e) { return bmic_inquiry(fd, &kController, 0, inquiry, 64, e); },
         {0x12, 0, 0, 0, 0x40, 0}, 2, 64},
        {"inquiry of a page", [&](auto e) { return bmic_inquiry(fd, &kVolume, 0x83, inquiry, 64, e); },
         {0x12, 0x01, 0x83, 0, 0x40, 0}, 2, 64, &kVolume},
        {"sense bus parameters", [&](auto e) { return bmic_sense_bus_parameters(fd, &kController, box, &bus, e); },
         {0x26, 0, 0, 0, 1, 2, 0x65, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 512},
        {"statistics", [&](auto e) { return bmic_sense_monitor_and_performance_statistics(fd, &kController, 0x0203, 3, &statistics, e); },
         {0x26, 0, 0x03, 0x01, 0x02, 0, 0xA0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0}, 2, 256},
        {"erase progress", [&](auto e) { return bmic_sense_erase_progress(fd, &kController, &erase, e); },
         {0x26, 0, 0, 0, 0, 0, 0xE4, 0x22, 0x00, 0, 0, 0, 0, 0, 0, 0}, 2, 8704},
        {"mirror pairs", [&](auto e) { return bmic_get_mirror_drive_pairs_and_parity_drive_groups(fd, &kController, 7, mirror, 4620, e); },
         {0x26, 0x07, 0, 0, 0, 0, 0x5D, 0x12, 0x0C, 0, 0, 0, 0, 0, 0, 0}, 2, 4620},
        {"blink", [&](auto e) { return bmic_blink_physical_drives(fd, &kController, blink, sizeof(blink), e); },
         {0x26, 0, 0, 0, 0, 0, 0x16, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1024},
        {"fail drive", [&](auto e) { return bmic_fail_physical_drive(fd, &kController, 9, e); },
         {0x27, 0, 0, 0, 0, 0, 0xF1, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0}, 1, 4},
        {"pause", [&](auto e) { return bmic_pause_background_activity(fd, &kController, 7, e); },
         {0x26, 0, 0, 0, 0, 1, 0x98, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 512},
        {"pause without flag", [&](auto e) { return bmic_pause_background_activity(fd, &kController, 0, e); },
         {0x26, 0, 0, 0, 0, 0, 0x98, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 512},
        {"resume", [&](auto e) { return bmic_resume_background_activity(fd, &kController, e); },
         {0x26, 0, 0, 0, 0, 0, 0x99, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 512},
        {"notify on event", [&](auto e) { return bmic_notify_on_event(fd, &kController, &event, e); },
         {0xC0, 0xD0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x02, 0x00, 0, 0, 0, 0}, 2, 512},
    };
    // A fresh driver per case makes blocks start empty, so each command must issue exactly one
    // ioctl.
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingDriver driver;
        orbal_error_info_t err = {};
        ASSERT_EQ(c.send(&err), 0);
        ASSERT_EQ(driver.blocks.size(), 1u);
        const bmic_ioctl_command_t& block = driver.blocks[0];
        EXPECT_EQ(cdbOf(block), c.cdb);
        // Expected type byte: 0x20 with the direction shifted to bits 6-7, giving 0xA0 for reads
        // and 0x60 for writes.
        EXPECT_EQ(block.type, (4 << 3) | (c.direction << 6)) << "simple queueing, direction";
        EXPECT_EQ(block.timeout, 0);
        EXPECT_EQ(block.buffer_size, c.size);
        // The LUN is compared as its 8 raw bytes.
        EXPECT_EQ(std::memcmp(&block.lun, c.lun, 8), 0);
        // Bytes past cdb_length must stay zero, which the sender's memset guarantees.
        for (size_t i = block.cdb_length; i < sizeof(block.cdb); ++i)
            EXPECT_EQ(block.cdb[i], 0) << "unused CDB byte " << i;
    }
}

// Checks the data buffers that write commands send, as seen in the driver's written copy.
TEST(BmicCommands, WritesCarryTheirData)
{
    CapturingDriver driver;
    orbal_error_info_t err = {};
    ASSERT_EQ(bmic_fail_physical_drive(9, &kController, 0x01020304, &err), 0);
    const uint32_t drive = 0x01020304;
    // memcpy of a uint32_t gives the host byte order, matching how the drive number is expected to
    // travel.
    EXPECT_EQ(driver.written, Bytes(reinterpret_cast<const uint8_t*>(&drive), reinterpret_cast<const uint8_t*>(&drive) + 4))
        << "the drive number travels in host order";

    const uint8_t flags[2] = {1, 0};
    ASSERT_EQ(bmic_blink_physical_drive_set(9, &kController, flags, 2, 0x11223344), 0);
    const uint32_t duration = 0x11223344;
    // Expected blink buffer: 1024 bytes, duration in host order at bytes 0-3, and one flag byte
    // per drive from byte 8. So flags {1, 0} set only byte 8.
    Bytes expected(1024, 0);
    std::memcpy(expected.data(), &duration, 4);
    expected[8] = 1;
    EXPECT_EQ(driver.written, expected);

    ASSERT_EQ(bmic_blink_physical_drive(9, &kController, 255, 7), 0);
    // A single-drive blink sets the byte for drive 255, which is 8 + 255 = 263.
    EXPECT_EQ(driver.written[8 + 255], 1);
    ASSERT_EQ(bmic_stop_blinking_drives(9, &kController), 0);
    // Stopping sends the same 1024-byte layout with every byte zero, so no drive and no duration.
    EXPECT_EQ(driver.written, Bytes(1024, 0));
}

TEST(BmicCommands, RequestsOutsideTheirRangeAreRefusedUnsent)
{
    CapturingDriver driver;
    orbal_error_info_t err = {};
    bmic_sense_configuration_t configuration;
    uint8_t buffer[1536];
    // Each call breaks one range. These are: a configuration index over 16 bits; a mirror index
    // over one byte; a mirror size over 65535; a status buffer under the 1536-byte minimum; an
    // inquiry length of 256; 257 blink flags; blink drives 256 and -1; and a null reply buffer.
    const std::function<int()> refused[] = {
        [&] { return bmic_sense_configuration(9, &kController, 65536, &configuration, &err); },
        [&] { return bmic_get_mirror_drive_pairs_and_parity_drive_groups(9, &kController, 256, buffer, 100, &err); },
        [&] { return bmic_get_mirror_drive_pairs_and_parity_drive_groups(9, &kController, 1, buffer, 65536, &err); },
        [&] { return bmic_identify_logical_drive_status(9, &kController, 1, buffer, 1535, &err); },
        [&] { return bmic_inquiry(9, &kController, 0, buffer, 256, &err); },
        [&] { return bmic_blink_physical_drive_set(9, &kController, buffer, 257, 1); },
        [&] { return bmic_blink_physical_drive(9, &kController, 256, 1); },
        [&] { return bmic_blink_physical_drive(9, &kController, -1, 1); },
        [&] { return bmic_identify_controller(9, &kController, nullptr, &err); },
    };
    for (size_t i = 0; i < std::size(refused); ++i)
        EXPECT_EQ(refused[i](), -1) << "case " << i;
    // No refusal may reach the driver; an empty block list proves every check ran before sending.
    EXPECT_TRUE(driver.blocks.empty());
}

TEST(BmicCommands, ErrorRecordComesFromTheDriverOnlyAfterASuccessfulIoctl)
{
    CapturingDriver driver;
    // Every driver field gets a distinct non-zero value, so a field that was not copied, or was
    // copied into the wrong member, would show.
    driver.answer.command_status = 2;
    driver.answer.scsi_status = 0x02;
    driver.answer.sense_length = 18;
    driver.answer.residual_count = 100;
    driver.answer.offending_field_size = 4;
    driver.answer.offending_field_number = 7;
    driver.answer.offending_value = 0xABCD;
    // The last checked sense byte is set to show the copy runs that far into the array.
    driver.answer.sense_data[31] = 0x5A;
    bmic_identify_controller_t reply;
    orbal_error_info_t err = {};
    ASSERT_EQ(bmic_identify_controller(9, &kController, &reply, &err), 0);
    // identify_controller returns 0 despite command status 2 and leaves judging the status to the
    // caller.
    EXPECT_EQ(err.command_status, 2u);
    EXPECT_EQ(err.scsi_status, 2);
    EXPECT_EQ(err.sense_length, 18);
    EXPECT_EQ(err.residual_count, 100u);
    EXPECT_EQ(err.offending_field_size, 4);
    EXPECT_EQ(err.offending_field_number, 7);
    EXPECT_EQ(err.offending_value, 0xABCDu);
    EXPECT_EQ(err.sense_data[31], 0x5A);

    driver.result = 25;
    orbal_error_info_t untouched;
    // The 0xEE fill makes any write into the record detectable by a byte-wise comparison.
    std::memset(&untouched, 0xEE, sizeof(untouched));
    orbal_error_info_t kept = untouched;
    EXPECT_EQ(bmic_identify_controller(9, &kController, &reply, &kept), 25);
    EXPECT_EQ(std::memcmp(&kept, &untouched, sizeof(kept)), 0);

    driver.result = 0;
    // stop_blinking, unlike identify_controller, folds a non-zero command status into its own -1
    // result.
    driver.answer.command_status = 1;
    EXPECT_EQ(bmic_stop_blinking_drives(9, &kController), -1) << "a blink needs command status 0";
}

// ---------------------------------------------------------------------------
// Reply readers

TEST(BmicReplies, LittleEndianFieldsAtAnyAlignment)
{
    // The leading 0xFF makes every read start at an odd address and shows that byte is not
    // included. Reading from bytes + 1 gives 0x0201 as little-endian.
    const uint8_t bytes[] = {0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    EXPECT_EQ(bmic16_to_cpu(bytes + 1), 0x0201);
    EXPECT_EQ(bmic32_to_cpu(bytes + 1), 0x04030201u);
    EXPECT_EQ(bmic64_to_cpu(bytes + 1), 0x0807060504030201ull);
}

TEST(BmicReplies, DriveBitmaps)
{
    bmic_drive_bitmap_t bitmap = {};
    // An empty bitmap has no next disk; -1 is the start value that asks for the first one.
    EXPECT_EQ(bmic_next_disk(&bitmap, -1), -1);
    // Out-of-range bits are ignored: 1024 is one past the last drive of the 128-byte map, and -1
    // is negative.
    bmic_bitmap_set_bit(&bitmap, 1024);
    bmic_bitmap_set_bit(&bitmap, -1);
    EXPECT_EQ(bitmap.bits[127], 0);
    bmic_bitmap_set_bit(&bitmap, 0);
    bmic_bitmap_set_bit(&bitmap, 1023);
    EXPECT_EQ(bmic_next_disk(&bitmap, -1), 0);
    // next_disk returns the next set drive strictly after its argument, skipping 1 through 1022
    // here.
    EXPECT_EQ(bmic_next_disk(&bitmap, 0), 1023);
    EXPECT_EQ(bmic_next_disk(&bitmap, 1023), -1);
    EXPECT_EQ(bmic_next_disk(&bitmap, INT32_MAX), -1);
    EXPECT_FALSE(bmic_disk_in_bitmap(&bitmap, 1024));
    EXPECT_FALSE(bmic_disk_in_bitmap(&bitmap, -5));
    EXPECT_TRUE(bmic_disk_in_bitmap(&bitmap, 1023));

    bmic_drive_bitmap_t other = {};
    bmic_bitmap_set_bit(&other, 3);
    bmic_bitmap_set_bit(&other, 100);
    char* text = bmic_drive_bitmap_to_str(&other);
    // Each drive number is right-aligned in five characters, so drive 3 becomes "    3".
    EXPECT_STREQ(text, "    3  100");
    std::free(text);
    // Both bitmaps are merged into the first argument, so other gains drives 0 and 1023.
    bmic_or_disk_bitmaps(&other, &bitmap);
    text = bmic_drive_bitmap_to_str(&other);
    EXPECT_STREQ(text, "    0    3  100 1023");
    std::free(text);
    const bmic_drive_bitmap_t empty = {};
    text = bmic_drive_bitmap_to_str(&empty);
    // An empty bitmap still yields an allocated empty string, which the caller frees.
    EXPECT_STREQ(text, "");
    std::free(text);
}

TEST(BmicReplies, FixedBitmapFieldsAndFlags)
{
    bmic_identify_controller_t identify = {};
    // The disk field covers bytes 54-69, 16 bytes for drives 0-127. 0x81 in byte 54 gives drives 0
    // and 7, and bit 7 of byte 69 gives 15 * 8 + 7 = 127.
    identify.bytes[54] = 0x81;
    identify.bytes[69] = 0x80;
    identify.bytes[70] = 0xFF;  // past the 16-byte field
    bmic_drive_bitmap_t out;
    // Pre-filled with 0xFF so the test fails unless the parser clears every drive not in the
    // field.
    std::memset(&out, 0xFF, sizeof(out));
    bmic_get_phy_disk_bitmap(&identify, &out);
    EXPECT_EQ(bmic_next_disk(&out, -1), 0);
    EXPECT_EQ(bmic_next_disk(&out, 0), 7);
    EXPECT_EQ(bmic_next_disk(&out, 7), 127);
    EXPECT_EQ(bmic_next_disk(&out, 127), -1);

    // With byte 145 zero the offset is -128; setting 0x40 there makes it 0.
    EXPECT_EQ(bmic_drive_number_offset(&identify), -128);
    identify.bytes[145] = 0x40;
    EXPECT_EQ(bmic_drive_number_offset(&identify), 0);

    EXPECT_EQ(bmic_supports_phy_disk_hotplug(&identify), 1);
    const uint32_t board = BMIC_HOTPLUG_BY_CAPABILITY_BOARD;
    // Writes the board id little-endian at bytes 26-29. For that board the hotplug answer follows
    // byte 120: 0x01 gives 0 and 0x03 gives 1.
    for (int i = 0; i < 4; ++i)
        identify.bytes[26 + i] = static_cast<uint8_t>(board >> (8 * i));
    identify.bytes[120] = 0x01;
    EXPECT_EQ(bmic_supports_phy_disk_hotplug(&identify), 0);
    identify.bytes[120] = 0x03;
    EXPECT_EQ(bmic_supports_phy_disk_hotplug(&identify), 1);

    struct MirrorCase {
        uint16_t tolerance;
        uint8_t variant;
        int expected;
    };
    // The tolerance word sits at bytes 12-13 and the variant at byte 6. Tolerance 2 or 4 pass with
    // variant 0, tolerance 3 needs variant 4 or 5, and 5 passes with 7. 0x0102 fails, showing the
    // high byte counts.
    const MirrorCase mirrorCases[] = {{2, 0, 1}, {4, 0, 1}, {3, 4, 1}, {3, 5, 1}, {5, 7, 1}, {3, 3, 0}, {0, 0, 0}, {0x0102, 0, 0}};
    for (const MirrorCase& c : mirrorCases) {
        bmic_sense_configuration_t configuration = {};
        configuration.bytes[12] = static_cast<uint8_t>(c.tolerance);
        configuration.bytes[13] = static_cast<uint8_t>(c.tolerance >> 8);
        configuration.bytes[6] = c.variant;
        EXPECT_EQ(bmic_logical_drive_has_mirror_info(&configuration), c.expected) << c.tolerance << "/" << int(c.variant);
    }
}

// A logical-drive status reply built field by field.
struct StatusReply {
    // Defaults to the 1536-byte minimum. Byte 987 = 255 and word 1002 = 0xFFFF are the values the
    // rebuild cases treat as naming no drive.
    explicit StatusReply(size_t size = 1536) : bytes(size, 0)
    {
        bytes[987] = 255;
        put16(1002, 0xFFFF);
    }
    // Writes little-endian and returns the reply, so offsets can be set in a chain.
    StatusReply& put16(size_t offset, uint16_t value)
    {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
        return *this;
    }
    Bytes bytes;
};

TEST(BmicReplies, ActiveSpareAndFailedBitmaps)
{
    StatusReply fixed;
    // Bit 1 of byte 827 marks drive 1 as an active spare, and bit 2 of byte 539 marks drive 2 as
    // failed.
    fixed.bytes[827] = 0x02;
    fixed.bytes[539] = 0x04;
    bmic_drive_bitmap_t out;
    std::memset(&out, 0xFF, sizeof(out));
    ASSERT_EQ(bmic_get_active_spare_disk_bitmap(fixed.bytes.data(), fixed.bytes.size(), &out), 0);
    EXPECT_EQ(bmic_next_disk(&out, -1), 1);
    EXPECT_EQ(bmic_next_disk(&out, 1), -1);

    bmic_get_failed_disk_bitmap(fixed.bytes.data(), fixed.bytes.size(), &out);
    // Expected 0x06 = 0x02 from the spare left in out | 0x04 from the failed drive.
    EXPECT_EQ(out.bits[0], 0x06) << "failed drives are ORed in";

    // Extended: drive count 2000 is bounded to the 128-byte bitmap.
    StatusReply extended(1536 + 128);
    // Word 1008 moves the spare bitmap to offset 1536, and word 1018 gives a drive count of 2000.
    // The parser reads only 128 bytes, so bit 7 of byte 1536 + 127 is drive 1023.
    extended.put16(1008, 1536).put16(1018, 2000);
    extended.bytes[1536 + 127] = 0x80;
    ASSERT_EQ(bmic_get_active_spare_disk_bitmap(extended.bytes.data(), extended.bytes.size(), &out), 0);
    EXPECT_EQ(bmic_next_disk(&out, -1), 1023);

    // Hostile: an offset whose bitmap runs past the reply, and a short reply.
    StatusReply hostile;
    // 64 drives need 8 bytes, and 1530 + 8 = 1538 runs past the 1536-byte reply, so the parser
    // returns -1.
    hostile.put16(1008, 1530).put16(1018, 64);
    EXPECT_EQ(bmic_get_active_spare_disk_bitmap(hostile.bytes.data(), hostile.bytes.size(), &out), -1);
    hostile.put16(1004, 0xFFFF);
    EXPECT_EQ(bmic_get_failed_disk_bitmap(hostile.bytes.data(), hostile.bytes.size(), &out), -1);
    // A reply of 1000 bytes stops before the offset words at 1002 and above, so it is refused.
    EXPECT_EQ(bmic_get_active_spare_disk_bitmap(fixed.bytes.data(), 1000, &out), -1);
    EXPECT_EQ(bmic_get_active_spare_disk_bitmap(nullptr, 1536, &out), -1);
}

TEST(BmicReplies, RebuildingDrives)
{
    struct Case {
        const char* name;
        std::function<void(StatusReply&)> build;
        size_t size;
        int result;
        std::vector<int> drives;
    };
    // Byte 0 set to 5 puts the reply into the rebuilding cases. The drive then comes from byte
    // 987, from word 1002 when the byte is 255, or from a percentage list. In that list, entries
    // not at 100 count as rebuilding: 100, 40, 100, 0 give drives 1 and 3.
    const Case cases[] = {
        {"not rebuilding", [](StatusReply& r) { r.bytes[987] = 7; }, 1536, 0, {}},
        {"drive byte", [](StatusReply& r) { r.bytes[0] = 5; r.bytes[987] = 7; }, 1536, 0, {7}},
        {"extended drive", [](StatusReply& r) { r.bytes[0] = 5; r.put16(1002, 300); }, 1536, 0, {300}},
        {"percentages",
         [](StatusReply& r) {
             r.bytes[0] = 5;
             r.put16(1016, 1536).put16(1018, 4);
             r.bytes[1536] = 100;
             r.bytes[1537] = 40;
             r.bytes[1538] = 100;
             r.bytes[1539] = 0;
         },
         1540, 0, {1, 3}},
        {"percentages past the reply", [](StatusReply& r) { r.bytes[0] = 5; r.put16(1016, 1530).put16(1018, 40); }, 1536, -1, {}},
        {"no percentages", [](StatusReply& r) { r.bytes[0] = 5; }, 1536, 0, {}},
        {"short reply", [](StatusReply& r) { r.bytes[0] = 5; r.bytes[987] = 7; }, 1020, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backing store is always at least 1536 bytes so the builder can write any field,
        // while the parser is told only c.size.
        StatusReply reply(std::max<size_t>(c.size, 1536));
        c.build(reply);
        bmic_drive_bitmap_t out;
        std::memset(&out, 0xFF, sizeof(out));
        EXPECT_EQ(bmic_get_rebuilding_disk_bitmap(reply.bytes.data(), c.size, &out), c.result);
        std::vector<int> drives;
        for (int d = bmic_next_disk(&out, -1); d >= 0; d = bmic_next_disk(&out, d))
            drives.push_back(d);
        EXPECT_EQ(drives, c.drives);
    }
}

TEST(BmicReplies, ReplacedDrive)
{
    StatusReply fixed;
    // The map at byte 843 is indexed by position and names the replaced drive. Position 3 also has
    // an entry, 18, but no spare bit is set for it, so the lookup returns -1.
    fixed.bytes[827] = 0x04;  // position 2 is stood in for
    fixed.bytes[843 + 2] = 17;
    fixed.bytes[843 + 3] = 18;
    const auto replaced = [](const StatusReply& r, size_t size, int position) {
        return bmic_replaced_phy_drive(r.bytes.data(), size, position);
    };
    EXPECT_EQ(replaced(fixed, 1536, 2), 17);
    EXPECT_EQ(replaced(fixed, 1536, 3), -1) << "not an active spare";
    EXPECT_EQ(replaced(fixed, 1536, 128), -1);
    EXPECT_EQ(replaced(fixed, 1536, -1), -1);
    // A 900-byte reply ends before the spare byte at 827 plus the map, so it is refused.
    EXPECT_EQ(replaced(fixed, 900, 2), -1);
    EXPECT_EQ(bmic_replaced_phy_drive(nullptr, 1536, 2), -1);

    StatusReply extended(1536 + 64 + 300);
    // Extended layout: spare bitmap at 1536, replacement map at 1600, 300 positions. Position 250
    // sets bit 250 % 8 = 2 of byte 1536 + 250 / 8 = 1567, and its map entry sits at 1600 + 250 =
    // 1850.
    extended.put16(1006, 1536 + 64).put16(1008, 1536).put16(1018, 300);
    extended.bytes[1536 + 250 / 8] = 1 << (250 % 8);
    extended.bytes[1536 + 64 + 250] = 99;
    EXPECT_EQ(replaced(extended, extended.bytes.size(), 250), 99);
    EXPECT_EQ(replaced(extended, extended.bytes.size(), 300), -1) << "beyond the map";
    // 1700 + 300 = 2000 bytes exceed the 1900-byte reply.
    extended.put16(1006, 1700);  // the map would run past the reply
    EXPECT_EQ(replaced(extended, extended.bytes.size(), 250), -1);
}

TEST(BmicReplies, CacheState)
{
    bmic_posted_write_status_t posted = {};
    // A set bit means cache off. Bytes 0-3 cover drives 0-31, and byte 9 holds the extended
    // bitmap's offset. That bitmap is indexed by drive number from 0, so drive 33 is bit 1 of byte
    // 200 + 33 / 8 = 204.
    posted.bytes[0] = 0x01;   // drive 0 cache off
    posted.bytes[3] = 0x80;   // drive 31 cache off
    posted.bytes[9] = 200;    // extended bitmap at 200
    posted.bytes[200 + 4] = 0x02;  // drive 33 cache off
    struct Case {
        int drive;
        int expected;
    };
    // 2495 is the highest drive accepted. 2496, negative drives and INT32_MAX all return -1.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{31, 0}, Case{32, 1}, Case{33, 0}, Case{-1, -1}, Case{2495, 1},
                          Case{2496, -1}, Case{INT32_MAX, -1}})
        EXPECT_EQ(bmic_logical_drive_cache_enabled(&posted, c.drive), c.expected) << c.drive;
    posted.bytes[9] = 0;
    // With offset 0 there is no extended bitmap, so drives from 32 up return -1.
    EXPECT_EQ(bmic_logical_drive_cache_enabled(&posted, 32), -1) << "no extended bitmap";
}

TEST(BmicReplies, EraseStatus)
{
    bmic_sense_erase_progress_t erase = {};
    const auto put32 = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            erase.bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // The words at 0 and 4 give the offsets of the physical and logical entry arrays, 2 bytes per
    // entry. Physical drive 5 is byte 16 + 2 * 5 = 26, and logical drive 1 is byte 8700 + 2 =
    // 8702.
    put32(0, 16);
    put32(4, 8700);
    erase.bytes[16 + 2 * 5] = 3;
    erase.bytes[8702] = 1;
    EXPECT_EQ(bmic_physical_drive_erase_status(&erase, 5), 3);
    EXPECT_EQ(bmic_logical_drive_erase_status(&erase, 1), 1) << "the last entry of the reply";
    // Logical drive 2 would sit at 8704, past the 8704-byte reply, so the call returns -1.
    EXPECT_EQ(bmic_logical_drive_erase_status(&erase, 2), -1);
    EXPECT_EQ(bmic_physical_drive_erase_status(&erase, -1), -1);
    // An offset of 0xFFFFFFFF plus a large index must be refused rather than read wherever the sum
    // lands.
    put32(0, 0xFFFFFFFF);
    EXPECT_EQ(bmic_physical_drive_erase_status(&erase, INT32_MAX), -1);
}

TEST(BmicReplies, MirrorPairOrParityGroup)
{
    Bytes reply(700, 0);
    const auto put = [&](size_t offset, uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            reply[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // Header at 512: extended array offset (600), extended count (10) and total length (700). At
    // 520 is the base array's byte length, 8 bytes for four 2-byte entries. Drive 3 reads base
    // byte 6, and drive 9 reads extended byte 600 + 2 * 9 = 618.
    put(520, 8, 4);     // four base entries
    put(2 * 3, 0x33, 2);
    put(512, 600, 2);   // extended array at 600
    put(514, 10, 2);    // ten extended entries
    put(516, 700, 4);   // total length
    put(600 + 2 * 9, 0x99, 2);
    uint16_t group = 0;
    struct Case {
        unsigned drive;
        size_t size;
        int result;
        uint16_t group;
    };
    // Refusals: drive 10 is beyond 10 entries, 619 bytes cut drive 9's entry at 618-619, 523 bytes
    // cut the header word at 520-523, and UINT32_MAX is out of any range. On refusal group stays
    // 0.
    for (const Case& c : {Case{3, 700, 0, 0x33}, Case{9, 700, 0, 0x99}, Case{10, 700, -1, 0}, Case{9, 619, -1, 0},
                          Case{3, 523, -1, 0}, Case{UINT32_MAX, 700, -1, 0}}) {
        group = 0;
        EXPECT_EQ(bmic_get_mirror_drive_pair_or_drive_group(reply.data(), c.size, c.drive, &group), c.result)
            << c.drive << " in " << c.size;
        EXPECT_EQ(group, c.group);
    }
    // A total length of 610 ends before drive 9's entry at 618, so the call returns -1 even though
    // the buffer holds the bytes.
    put(516, 610, 4);
    EXPECT_EQ(bmic_get_mirror_drive_pair_or_drive_group(reply.data(), 700, 9, &group), -1) << "past the total length";
    put(520, 0xFFFFFFFF, 4);  // a base array claiming to run over the header
    EXPECT_EQ(bmic_get_mirror_drive_pair_or_drive_group(reply.data(), 700, 300, &group), -1);
}

TEST(BmicReplies, LinkSpeed)
{
    struct Case {
        uint8_t serial, rate, transfer, fast;
        uint64_t bits;
    };
    // Bytes read: 120, rate 1224, transfer 103 and fast 106. A non-zero byte 120 of 1, 2 or 4 with
    // rate 8, 9 or 10 gives 1.5, 3 or 6 Gbit/s; rate 11, or 5 at 120, gives 0. Otherwise results
    // are multiples of 1048576. Fast 0x08 gives 2560 * 1048576 = 2684354560, and transfer 0 gives
    // 40 * 1048576.
    const Case cases[] = {
        {1, 8, 0, 0, 1500000000ULL},  {4, 9, 0, 0, 3000000000ULL},   {2, 10, 0, 0, 6000000000ULL},
        {1, 11, 0, 0, 0},             {5, 10, 0, 0, 0},              {0, 0, 0, 0x08, 2684354560ULL},
        {0, 0, 0, 0x02, 1342177280ULL}, {0, 0, 0x84, 0, 671088640ULL}, {0, 0, 0x40, 0, 167772160ULL},
        {0, 0, 0x08, 0, 83886080ULL}, {0, 0, 0x00, 0, 41943040ULL},  {0, 0, 0x04, 0, 83886080ULL},
    };
    for (const Case& c : cases) {
        bmic_identify_physical_device_t device = {};
        device.bytes[120] = c.serial;
        device.bytes[1224] = c.rate;
        device.bytes[103] = c.transfer;
        device.bytes[106] = c.fast;
        EXPECT_EQ(bmic_xfer_speed_bits_per_sec(&device), c.bits)
            << int(c.serial) << "/" << int(c.rate) << "/" << int(c.transfer) << "/" << int(c.fast);
    }
}

TEST(BmicReplies, CopyOfAVariableReply)
{
    void* copy = nullptr;
    uint64_t size = 0;
    const uint8_t first[3] = {1, 2, 3};
    // Each call replaces *copy with a buffer of the given size holding those bytes and sets *size
    // to match.
    ASSERT_EQ(bmic_copy_var_struct_pointer(&copy, &size, first, sizeof(first)), 0);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(copy, first, 3), 0);
    const uint8_t second[5] = {5, 6, 7, 8, 9};
    ASSERT_EQ(bmic_copy_var_struct_pointer(&copy, &size, second, sizeof(second)), 0);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(copy, second, 5), 0);
    // A null source yields a null copy and size 0, and still returns 0, whatever length is given.
    ASSERT_EQ(bmic_copy_var_struct_pointer(&copy, &size, nullptr, 99), 0);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(size, 0u);
}

// ---------------------------------------------------------------------------
// Against the simulated controller

class BmicOnController : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The node is opened through its host path, the real file the simulated device tree lives
        // in.
        fd = ::open(sim.hostPath("/dev/glnss/c0d0").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { ::close(fd); }

    SimSystem sim;
    // Declared after sim, so it is initialised once sim exists. The number appears to be the
    // logical drive the node carries, as the drive-node tests use it.
    SimController& ctl = sim.addControllerAt("/dev/glnss/c0d0", 0);
    int fd = -1;
    orbal_error_info_t err = {};
};

TEST_F(BmicOnController, StatusReplyGrowsOnceToTheAnnouncedLength)
{
    // The drive's status reply is lengthened to 3000 bytes. The first send at 1536 bytes learns
    // the real length and the buffer grows once, making two sends.
    ctl.addLogicalDrive(1, {0}).status.resize(3000);
    void* buffer = nullptr;
    uint64_t size = 0;
    ASSERT_EQ(bmic_identify_logical_drive_status_alloc(fd, &kController, 1, &buffer, &size, &err), 0);
    EXPECT_EQ(size, 3000u);
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus), 2u);

    // Passed back in, the buffer is reused without growing.
    ASSERT_EQ(bmic_identify_logical_drive_status_alloc(fd, &kController, 1, &buffer, &size, &err), 0);
    EXPECT_EQ(size, 3000u);
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus), 3u);
    std::free(buffer);
}

TEST_F(BmicOnController, StatusReplyGrowthIsBounded)
{
    struct Case {
        const char* name;
        uint32_t commandStatus;
        uint32_t announced;
        unsigned sends;
        uint64_t size;
    };
    // Each case returns 0 and leaves the forced status in err. A 0xFFFFFFFF announced length is
    // cut to BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE after one retry. A smaller announced length keeps
    // the 1536-byte buffer. An unknown status returns the first reply.
    const Case cases[] = {
        {"underrun forever, length beyond the cap", 2, 0xFFFFFFFF, 2, BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE},
        {"overrun with a smaller length never shrinks", 3, 100, 1, 1536},
        {"an unknown status hands over the first reply", 9, 5000, 1, 1536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSystem local;
        SimController& controller = local.addControllerAt("/dev/sg0");
        qkbmic_sim::SimLogicalDrive& ld = controller.addLogicalDrive(0, {0});
        // The simulated drive reports the length set below instead of its real one, and every
        // status send gets the forced command status.
        ld.reportTrueLength = false;
        ld.status.u32(1020, c.announced);
        controller.fail(SimCommand::LogicalDriveStatus, qkbmic_sim::kAnyIndex, {SimFailure::Kind::Status, c.commandStatus});
        const int node = ::open(local.hostPath("/dev/sg0").c_str(), O_RDWR);
        void* buffer = nullptr;
        uint64_t size = 0;
        EXPECT_EQ(bmic_identify_logical_drive_status_alloc(node, &kController, 0, &buffer, &size, &err), 0);
        EXPECT_EQ(err.command_status, c.commandStatus);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(controller.calls(SimCommand::LogicalDriveStatus), c.sends);
        std::free(buffer);
        ::close(node);
    }
}

TEST_F(BmicOnController, StatusReplyIntoACallerBufferBelowTheMinimum)
{
    ctl.addLogicalDrive(0, {0});
    void* buffer = std::malloc(16);
    uint64_t size = 16;
    ASSERT_EQ(bmic_identify_logical_drive_status_alloc(fd, &kController, 0, &buffer, &size, &err), 0);
    // The 16-byte caller buffer is enlarged to the 1536-byte minimum before the single send.
    EXPECT_EQ(size, 1536u) << "grown before the controller writes into it";
    std::free(buffer);

    ctl.fail(SimCommand::LogicalDriveStatus, qkbmic_sim::kAnyIndex, {});
    buffer = std::malloc(1536);
    size = 1536;
    // A failed send returns -1 and leaves buffer null and size 0, so the test does not free it.
    EXPECT_EQ(bmic_identify_logical_drive_status_alloc(fd, &kController, 0, &buffer, &size, &err), -1);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(BmicOnController, MirrorPairsGrowToTheirCap)
{
    qkbmic_sim::SimLogicalDrive& ld = ctl.addLogicalDrive(3, {0, 1});
    // A 5000-byte reply needs one regrow from the first attempt, hence two sends.
    ld.parity.resize(5000);
    void* buffer = nullptr;
    uint64_t size = 0;
    ASSERT_EQ(bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, &kController, 3, &buffer, &size, &err), 0);
    EXPECT_EQ(size, 5000u);
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups), 2u);
    std::free(buffer);

    ld.parity.resize(30000);
    // A 30000-byte reply is cut to BMIC_MIRROR_PAIRS_MAX_SIZE, and the controller's command status
    // 3 is left in err while the call still returns 0.
    ASSERT_EQ(bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, &kController, 3, &buffer, &size, &err), 0);
    EXPECT_EQ(size, static_cast<uint64_t>(BMIC_MIRROR_PAIRS_MAX_SIZE));
    EXPECT_EQ(err.command_status, 3u);
    std::free(buffer);

    // Index 256 does not fit the CDB's index byte and is refused with buffer set to null.
    EXPECT_EQ(bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, &kController, 256, &buffer, &size, &err), -1);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(BmicOnController, PciInformation)
{
    // The second value packs device and function: 0x2B >> 3 = 5 for the device, and 0x2B & 7 = 3
    // for the function.
    ctl.pci = {0x81, 0x2B, 3, 0x12345678};
    OrbalControllerPCIInfo info;
    ASSERT_EQ(bmic_get_pci_info(fd, &info), 0);
    EXPECT_EQ(info.bus, 0x81);
    EXPECT_EQ(info.device, 5);
    EXPECT_EQ(info.function, 3);
    EXPECT_EQ(info.domain, 3);
    EXPECT_EQ(info.board_id, 0x12345678u);

    ctl.fail(SimCommand::PciInfo, qkbmic_sim::kAnyIndex, {});
    EXPECT_EQ(bmic_get_pci_info(fd, &info), -1);
    // On failure the whole info record is zeroed, so board_id reads 0.
    EXPECT_EQ(info.board_id, 0u) << "zeroed";
}

// ---------------------------------------------------------------------------
// Discovery

std::vector<std::string> discoveredPaths(const SimSystem& sim, int* result = nullptr)
{
    // Seeded with a non-null value so the walk below would fail unless discovery overwrites the
    // list rather than appending to it.
    bmic_controller_node_t* list = reinterpret_cast<bmic_controller_node_t*>(0x1);  // emptied first
    const int found = bmic_discover_controllers(&list);
    if (result != nullptr)
        *result = found;
    std::vector<std::string> paths;
    for (const bmic_controller_node_t* node = list; node != nullptr; node = node->next) {
        EXPECT_EQ(std::memcmp(&node->lun, &kController, 8), 0);
        // Paths are returned without the simulated root prefix so tests can compare them with
        // device names.
        paths.push_back(std::string(node->path).substr(sim.root().size()));
    }
    // Freeing must also null the caller's pointer.
    bmic_free_controller_list(&list);
    EXPECT_EQ(list, nullptr);
    return paths;
}

class BmicDiscovery : public ::testing::Test {
protected:
    // The whitelist is process-wide, so each test clears it to keep entries from reaching later
    // tests.
    void TearDown() override { bmic_free_whitelist(); }
    SimSystem sim;
};

TEST_F(BmicDiscovery, NestedLayoutProbesWholeControllerNodesOnly)
{
    SimController& c0 = sim.addControllerAt("/dev/glnss/c0d0", 0);
    SimController& ld1 = sim.addControllerAt("/dev/glnss/c0d1", 1);
    SimController& part = sim.addControllerAt("/dev/glnss/c0d0p1");
    sim.addControllerAt("/dev/glnss/c1d0", 0);
    sim.addNode("/dev/sg3", c0);  // the same controller again
    // Only whole-controller nodes are listed, nested ones first. The extra /dev/sg3 node for c0 is
    // listed as well, as nothing merges nodes of the same controller.
    EXPECT_EQ(discoveredPaths(sim), (std::vector<std::string>{"/dev/glnss/c0d0", "/dev/glnss/c1d0", "/dev/sg3"}));
    // Neither the drive-1 node nor the partition may receive Identify Controller; they are
    // rejected by name alone.
    EXPECT_EQ(ld1.calls(SimCommand::IdentifyController), 0u);
    EXPECT_EQ(part.calls(SimCommand::IdentifyController), 0u);
}

TEST_F(BmicDiscovery, HostAndDiscLayouts)
{
    for (const char* kind : {"host", "disc"}) {
        SCOPED_TRACE(kind);
        SimSystem local;
        const std::string base = std::string("/dev/glnss/") + kind;
        local.addControllerAt(base + "0/c0d0", 0);
        local.addControllerAt(base + "1/c1d0", 0);
        local.addControllerAt(base + "1/c1d1", 1);
        // Inside hostN or discN directories, only the d0 node of each controller is listed.
        EXPECT_EQ(discoveredPaths(local), (std::vector<std::string>{base + "0/c0d0", base + "1/c1d0"}));
    }
}

TEST_F(BmicDiscovery, FlatLayoutWhenTheNestedDirectoryIsUnusable)
{
    // The nested directory holds only an unknown name, so discovery falls back to flat names in
    // /dev. Only names of a known prefix with a digit suffix are listed: glnss-c0d0 and qkol0, but
    // not glnss-c0d1 or qkolx.
    sim.addControllerAt("/dev/glnss/zz");  // an unknown nested layout is not probed
    sim.addControllerAt("/dev/glnss-c0d0", 0);
    sim.addControllerAt("/dev/glnss-c0d1", 1);
    sim.addControllerAt("/dev/qkol0");
    sim.addControllerAt("/dev/qkolx");
    sim.addControllerAt("/dev/c2d0");  // no prefix: not a flat-layout node
    int result = -1;
    EXPECT_EQ(discoveredPaths(sim, &result), (std::vector<std::string>{"/dev/glnss-c0d0", "/dev/qkol0"}));
    // Finding controllers in the flat layout still yields result 0.
    EXPECT_EQ(result, 0);
}

TEST_F(BmicDiscovery, OnlyCharacterAndBlockDevicesAreOpened)
{
    SimController& real = sim.addControllerAt("/dev/glnss/c0d0", 0);
    SimController& regular = sim.addController();
    sim.addNode("/dev/glnss/c1d0", regular, 0, SimNodeKind::RegularFile);
    SimController& block = sim.addController();
    sim.addNode("/dev/glnss/c2d0", block, 0, SimNodeKind::BlockDevice);
    sim.addSymlink("/dev/glnss/c3d0", sim.hostPath("/dev/glnss/c0d0"));
    sim.addFifo("/dev/glnss/c4d0");
    sim.addDirectory("/dev/glnss/c5d0");
    // A regular file, fifo, directory and symlink are skipped; character and block devices are
    // opened.
    EXPECT_EQ(discoveredPaths(sim), (std::vector<std::string>{"/dev/glnss/c0d0", "/dev/glnss/c2d0"}));
    // The symlink to c0d0 is not followed, so c0d0 is asked only once.
    EXPECT_EQ(real.calls(SimCommand::IdentifyController), 1u) << "never again through the link";
}

TEST_F(BmicDiscovery, ScsiGenericNodesAreAskedInquiryFirst)
{
    SimController& array = sim.addControllerAt("/dev/sg0");
    SimController& otherVendor = sim.addControllerAt("/dev/sg1");
    // Changing the vendor text at inquiry offset 8, or setting byte 0 to 0x00, makes a node
    // foreign. A node whose inquiry fails is skipped too, and /dev/sgx is never probed.
    otherVendor.inquiry.text(8, "ELSE", 8);
    SimController& disk = sim.addControllerAt("/dev/sg2");
    disk.inquiry.u8(0, 0x00);
    SimController& silent = sim.addControllerAt("/dev/sg3");
    silent.fail(SimCommand::Inquiry, qkbmic_sim::kAnyIndex, {SimFailure::Kind::Status, 1});
    SimController& refusing = sim.addControllerAt("/dev/sg4");
    refusing.fail(SimCommand::IdentifyController, qkbmic_sim::kAnyIndex, {SimFailure::Kind::Status, 1});
    sim.addControllerAt("/dev/sgx");

    EXPECT_EQ(discoveredPaths(sim), (std::vector<std::string>{"/dev/sg0"}));
    EXPECT_EQ(array.calls(SimCommand::Inquiry), 1u);
    EXPECT_EQ(array.calls(SimCommand::IdentifyController), 1u);
    for (SimController* skipped : {&otherVendor, &disk, &silent}) {
        EXPECT_EQ(skipped->calls(SimCommand::Inquiry), 1u);
        EXPECT_EQ(skipped->calls(SimCommand::IdentifyController), 0u) << "no vendor command to a foreign device";
    }
    // A controller that refuses Identify Controller was still asked once, but it is not listed.
    EXPECT_EQ(refusing.calls(SimCommand::IdentifyController), 1u);
}

TEST_F(BmicDiscovery, WhitelistSelectsBoardsAndProducts)
{
    SimController& listed = sim.addControllerAt("/dev/glnss/c0d0", 0);
    listed.setBoardId(0x1111);
    SimController& unlisted = sim.addControllerAt("/dev/glnss/c1d0", 0);
    unlisted.setBoardId(0x2222);
    SimController& sgListed = sim.addControllerAt("/dev/sg0");
    sgListed.setBoardId(0x1111);
    sgListed.setProduct("Model AB12 ctl");
    SimController& sgOtherProduct = sim.addControllerAt("/dev/sg1");
    sgOtherProduct.setBoardId(0x1111);
    sgOtherProduct.setProduct("Model XY99");

    ASSERT_EQ(bmic_whitelist_add_board(0x1111, "AB12", 4), 0);
    // Adding XY99 for the same board is ignored, as the existing comment says, so the product
    // Model XY99 on /dev/sg1 fails the whitelist.
    ASSERT_EQ(bmic_whitelist_add_board(0x1111, "XY99", 4), 0) << "a known board keeps its first pattern";
    ASSERT_EQ(bmic_whitelist_add_board(0x3333, "0123456789abcdefTAIL", 20), 0) << "cut to 16 bytes";
    EXPECT_EQ(discoveredPaths(sim), (std::vector<std::string>{"/dev/glnss/c0d0", "/dev/sg0"}));
    // /dev/sg1 is rejected on its product before any Identify Controller is sent.
    // /dev/glnss/c1d0's board 0x2222 is not listed at all.
    EXPECT_EQ(sgOtherProduct.calls(SimCommand::IdentifyController), 0u);

    // The product now equals the 16 bytes kept from the 20-byte pattern, and board 0x3333 is
    // listed, so /dev/sg1 joins.
    sgOtherProduct.setProduct("0123456789abcdef");
    sgOtherProduct.setBoardId(0x3333);
    EXPECT_EQ(discoveredPaths(sim), (std::vector<std::string>{"/dev/glnss/c0d0", "/dev/sg0", "/dev/sg1"}));

    bmic_free_whitelist();
    EXPECT_EQ(discoveredPaths(sim).size(), 4u) << "an empty whitelist accepts every controller";
}

TEST_F(BmicDiscovery, ResultWhenNothingCanBeRead)
{
    int result = -1;
    EXPECT_TRUE(discoveredPaths(sim, &result).empty());
    EXPECT_EQ(result, 0) << "an empty /dev is still a place looked at";

    std::filesystem::remove_all(sim.hostPath("/dev"));
    EXPECT_TRUE(discoveredPaths(sim, &result).empty());
    // With /dev gone nothing can be read, which yields -1 and an empty list.
    EXPECT_EQ(result, -1);

    bmic_controller_node_t* none = nullptr;
    // Freeing an empty list and a null list pointer must both be harmless.
    bmic_free_controller_list(&none);
    bmic_free_controller_list(nullptr);
}

// ---------------------------------------------------------------------------
// Logical-drive device nodes

class BmicDriveNode : public BmicOnController {
protected:
    void SetUp() override
    {
        BmicOnController::SetUp();
        ctl.addLogicalDrive(0, {0});
        // Drive 1 answers with a LUN id other than its drive number.
        ctl.addLogicalDrive(1, {1}).lunId = 71;
        ctl.addLogicalDrive(2, {2});
        bmic_controller_node_t* list = nullptr;
        // Lookups in these tests run after one discovery pass over the nested layout.
        ASSERT_EQ(bmic_discover_controllers(&list), 0);  // the nested layout
        bmic_free_controller_list(&list);
        controllerPath = sim.hostPath("/dev/glnss/c0d0");
    }

    std::string lookUp(int logicalDrive, size_t size = 4096)
    {
        // Filled with 'x' so a failed lookup can be shown to leave the whole buffer unwritten.
        std::vector<char> name(size, 'x');
        name.back() = '\0';
        const int result = bmic_logical_drive_os_name(fd, controllerPath.c_str(), &kController, logicalDrive,
                                                      name.data(), name.size());
        // On failure the prefix marks the result, and the buffer contents are returned so the test
        // can check them.
        return result == 0 ? std::string(name.data()) : "failed:" + std::string(name.data());
    }

    std::string controllerPath;
};

TEST_F(BmicDriveNode, TheExpectedNodeWhenItCarriesTheDrive)
{
    sim.addNode("/dev/glnss/c0d1", ctl, 1);
    EXPECT_EQ(lookUp(1), sim.hostPath("/dev/glnss/c0d1"));
    // Drive 1 is found at its expected node c0d1, and drive 0 resolves to the controller's own
    // node.
    EXPECT_EQ(lookUp(0), sim.hostPath("/dev/glnss/c0d0"));
}

TEST_F(BmicDriveNode, SearchesTheDirectoryWhenTheExpectedNodeIsAnother)
{
    sim.addNode("/dev/glnss/c0d1", ctl, 2);
    sim.addNode("/dev/glnss/c0d7", ctl, 1);
    // c0d1 carries drive 2, so the lookup searches the directory and finds drive 1 on c0d7.
    EXPECT_EQ(lookUp(1), sim.hostPath("/dev/glnss/c0d7"));
}

TEST_F(BmicDriveNode, FailuresLeaveTheNameAlone)
{
    sim.addNode("/dev/glnss/c0d1", ctl, 1);
    const std::string untouched = "failed:" + std::string(30, 'x');
    // A 31-byte buffer holds 30 characters plus the terminator, too few for the host path, so it
    // comes back unchanged.
    EXPECT_EQ(lookUp(1, 31), untouched) << "the path does not fit";
    EXPECT_EQ(lookUp(9, 31), untouched) << "no such logical drive";
    // Drive 2 exists on the controller, but no node carries it.
    EXPECT_EQ(lookUp(2, 31), untouched) << "no node carries it";
    controllerPath = sim.hostPath("/dev/sg0");
    // A controller path not of the glnss naming cannot be mapped to drive nodes.
    EXPECT_EQ(lookUp(1, 31), untouched) << "a controller path of another naming";
}

}  // namespace
