// The logical-drive record: decoding of status, configuration, identify and
// parity replies built on the simulated controller, the look-ups it makes in
// its page, and its update.
#include "OLLogicalDisk.h"

#include "OrbalSimPage.h"
#include "bmic_replies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimLogicalDrive;
using qkbmic_sim::SimReply;

// Fixture on the simulated-controller page. Its two helpers build logical drive 0 over drives
// whose path maps the test chooses, and ask a stored record for its status reply again, so a
// status change made in the sim after the record was built can be read.
class OLLogicalDiskTest : public OrbalSimPage {
protected:
    // Logical drive 0 on data drives 1 and 2 and spare 3, each a drive with
    // the path maps given (present, failure).
    SimLogicalDrive& driveWithMembers(std::vector<std::pair<uint8_t, uint8_t>> maps = {{0, 0}, {0, 0}, {0, 0}})
    {
        // Member i becomes drive i + 1, so the default three pairs go to data drives 1 and 2 and
        // spare 3. Each pair's first byte is written at offset 1736 of that drive's reply and its
        // second at 1737. Given fewer than three pairs, some of drives 1 to 3 get no maps here,
        // while the logical drive still names all three.
        for (unsigned i = 0; i < maps.size(); ++i) {
            drive(i + 1, [&](SimReply& r) { r.u8(1736, maps[i].first).u8(1737, maps[i].second); });
            // Checks that each member answers identify before the logical drive is added.
            EXPECT_NE(identified(static_cast<unsigned short>(i + 1)), nullptr);
        }
        // The reference lets the caller change logical drive 0's status or configuration replies
        // after the record is built.
        return ctl.addLogicalDrive(0, {1, 2}, {3});
    }

    // The stored record's status reply asked for again, as the sim now has it.
    void refreshStatus(OL_logical_disk& record)
    {
        orbal_error_info_t error = {};
        // A failure here ends only this helper, as a gtest ASSERT returns from the function it is
        // in; the calling test goes on.
        ASSERT_EQ(record.do_identify_logical_drive_status(fd, kLun, &error), 0);
    }
};

// Tolerance comes from the configuration reply's 16-bit code at offset 12, its byte at offset 6
// and the number of data drives. Code 2 gives RAID 1 for one or two data drives and RAID 1 + 0
// from three. Code 3 gives RAID 5 for bytes 2 and 3 but RAID 50 for 4, 5, 7 and 16. All 16 bits
// count, so 0x80 is RAM while 0x180 is unknown.
TEST_F(OLLogicalDiskTest, Tolerance)
{
    const struct {
        uint16_t code;
        uint8_t variant;
        std::vector<unsigned> data;
        OrbalLogicalToleranceEnum tolerance;
    } cases[] = {
        {0, 9, {0}, toleranceRAID0},
        {1, 2, {0, 1, 2}, toleranceRAID4},
        {1, 3, {0, 1, 2}, toleranceRAID4},
        {1, 4, {0, 1, 2}, toleranceUnknown},
        {2, 0, {0}, toleranceRAID1},
        {2, 0, {0, 1}, toleranceRAID1},
        {2, 0, {0, 1, 2}, toleranceRAID10},
        {2, 0, {0, 1, 2, 3}, toleranceRAID10},
        {3, 2, {0, 1, 2}, toleranceRAID5},
        {3, 3, {0, 1, 2}, toleranceRAID5},
        {3, 4, {0, 1, 2}, toleranceRAID50},
        {3, 5, {0, 1, 2}, toleranceRAID50},
        {3, 7, {0, 1, 2}, toleranceRAID50},
        {3, 16, {0, 1, 2}, toleranceRAID50},
        {3, 6, {0, 1, 2}, toleranceUnknown},
        {4, 0, {0, 1}, toleranceRAID51},
        {5, 2, {0, 1, 2, 3}, toleranceRAID6},
        {5, 7, {0, 1, 2, 3}, toleranceRAID60},
        {5, 3, {0, 1, 2, 3}, toleranceUnknown},
        {6, 0, {0}, toleranceUnknown},
        {0x80, 0, {0}, toleranceRAIDRAM},
        {0x180, 0, {0}, toleranceUnknown},
    };
    for (const auto& c : cases) {
        // Cleared so that logical(0) builds a record from this row's replies alone.
        ctl.logicalDrives.clear();
        ctl.addLogicalDrive(0, c.data).configuration.u16(12, c.code).u8(6, c.variant);
        const OL_logical_disk* record = logical(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getTolerance(), c.tolerance) << c.code << "/" << int(c.variant) << "/" << c.data.size();
    }
}

// Status combines the code at byte 0 with the erase flag, the erase-progress entry and the
// members' path maps. For code 0 the entry counts only while the flag is set, and only 1 and 2
// mean erasing. For code 1 it is read without the flag, 2 giving erasing and 0x0B a completed
// erase. A member, data or spare, with a failure bit gives path in error. A failed drive is failed
// on all paths with maps (0,1), (2,2), (0,1), but only failed when a path such as bit 0 of (3,2)
// is still good or no path is reported.
TEST_F(OLLogicalDiskTest, StatusWithErasesAndPaths)
{
    using Maps = std::vector<std::pair<uint8_t, uint8_t>>;
    const Maps healthy = {{1, 0}, {1, 0}, {1, 0}};
    const struct {
        const char* name;
        uint8_t code;
        bool eraseFlag;  // status byte 538, bit 7
        uint16_t erase;  // the logical drive's erase-progress entry
        Maps maps;
        OrbalLogicalDiskStatusEnum status;
    } cases[] = {
        {"ok", 0, false, 0, healthy, logicalStatusOk},
        {"ok while erasing", 0, true, 1, healthy, logicalStatusEraseInProgress},
        {"ok while erasing, second state", 0, true, 2, healthy, logicalStatusEraseInProgress},
        {"erase state not to be consulted", 0, false, 1, healthy, logicalStatusOk},
        {"erase completed is no erase in progress", 0, true, 3, healthy, logicalStatusOk},
        {"a data drive with a path in error", 0, false, 0, {{1, 0}, {3, 2}, {1, 0}}, logicalStatusPathInError},
        {"a spare with a path in error", 0, false, 0, {{1, 0}, {1, 0}, {0, 1}}, logicalStatusPathInError},
        {"failed while erasing", 1, false, 2, healthy, logicalStatusEraseInProgress},
        {"failed after an erase", 1, false, 0x0B, healthy, logicalStatusEraseCompleted},
        {"failed, every path in error", 1, false, 0, {{0, 1}, {2, 2}, {0, 1}}, logicalStatusFailedAllPaths},
        {"failed, one path healthy", 1, false, 0, {{0, 1}, {3, 2}, {0, 1}}, logicalStatusFailed},
        {"failed, no path reported", 1, false, 0, {{0, 0}, {0, 0}, {0, 0}}, logicalStatusFailed},
        {"not configured", 2, false, 0, healthy, logicalStatusNotConfigured},
        {"interim recovery", 3, false, 0, healthy, logicalStatusInterimRecovery},
        {"ready for recovery", 4, false, 0, healthy, logicalStatusReadyForRecovery},
        {"recovering", 5, false, 0, healthy, logicalStatusCurrentlyRecovering},
        {"wrong device replaced", 6, false, 0, healthy, logicalStatusWrongDeviceReplaced},
        {"bad connection", 7, false, 0, healthy, logicalStatusBadDriveConnection},
        {"overheating", 8, false, 0, healthy, logicalStatusOverheating},
        {"was overheating", 9, false, 0, healthy, logicalStatusWasOverheating},
        {"expanding", 10, false, 0, healthy, logicalStatusCurrentlyExpanding},
        {"not yet available", 11, false, 0, healthy, logicalStatusNotYetAvailable},
        {"queued for expansion", 12, false, 0, healthy, logicalStatusQueuedForExpansion},
        {"SCSI id conflict", 13, false, 0, healthy, logicalStatusSCSIIDConflict},
        {"ejected", 14, false, 0, healthy, logicalStatusEjected},
        {"erasing", 15, false, 0, healthy, logicalStatusEraseInProgress},
        {"above the table", 16, false, 0, healthy, logicalStatusUnknown},
        {"far above the table", 255, false, 0, healthy, logicalStatusUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each row, so no record or erase entry of the row before remains.
        page = OrbalControllerPrivateData();
        SimLogicalDrive& sim = driveWithMembers(c.maps);
        // Only logical drive 0's erase-progress entry is given; the first list stays empty.
        setEraseStates({}, {{0, c.erase}});
        OL_logical_disk* record = logical(0);
        ASSERT_NE(record, nullptr);
        // A drive the controller does not report configured is never stored;
        // the code is set after the update to read its row.
        sim.status.u8(0, c.code).u8(538, c.eraseFlag ? 0x80 : 0x00);
        refreshStatus(*record);
        EXPECT_EQ(record->getStatus(), c.status);
    }
}

// With the erase flag set but no erase-progress reply, the entry reads 0, so status falls to the
// members' maps, each carrying a failure bit. A copy is expected to have no page, so it finds no
// member. Then nothing is in error for code 0, and for code 1 the empty set of paths counts as all
// failed.
TEST_F(OLLogicalDiskTest, StatusWithoutHostOrEraseReply)
{
    SimLogicalDrive& sim = driveWithMembers({{0, 1}, {0, 1}, {0, 1}});
    sim.status.u8(538, 0x80);
    OL_logical_disk* record = logical(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getStatus(), logicalStatusPathInError) << "erase states read 0 without their reply";
    OL_logical_disk copy(*record);
    EXPECT_EQ(copy.getStatus(), logicalStatusOk) << "a copy without host finds no drive";
    sim.status.u8(0, 1);
    refreshStatus(copy);
    EXPECT_EQ(copy.getStatus(), logicalStatusFailedAllPaths) << "no drive found: every one of no paths failed";
}

// Percent complete is the truncated share of a member's blocks already done. With 1000 blocks per
// drive at configuration offset 78 and 333 left at status offset 421, it is (1000 - 333) * 100 /
// 1000 = 66. Only codes 5, 10 and 15 report it; other codes give -1. More left than the drive
// holds gives 0, and a drive of no blocks gives -1. A 32-bit value of all ones switches to the
// 64-bit form: blocks left in halves at 988 (low) and 992 (high), and blocks per drive at
// configuration offset 242.
TEST_F(OLLogicalDiskTest, PercentComplete)
{
    const struct {
        const char* name;
        uint8_t code;
        std::function<void(SimLogicalDrive&)> build;
        int percent;
    } cases[] = {
        {"250 left of 1000", 5, [](SimLogicalDrive& d) { d.status.u32(421, 250); }, 75},
        {"expanding, truncated", 10, [](SimLogicalDrive& d) { d.status.u32(421, 333); }, 66},
        {"erasing, done", 15, [](SimLogicalDrive& d) { d.status.u32(421, 0); }, 100},
        {"nothing done yet", 5, [](SimLogicalDrive& d) { d.status.u32(421, 1000); }, 0},
        {"interim recovery runs nothing", 3, [](SimLogicalDrive& d) { d.status.u32(421, 250); }, -1},
        {"ok runs nothing", 0, [](SimLogicalDrive& d) { d.status.u32(421, 250); }, -1},
        {"more left than the drive holds", 5, [](SimLogicalDrive& d) { d.status.u32(421, 2000); }, 0},
        {"a drive of no blocks", 5,
         [](SimLogicalDrive& d) {
             d.status.u32(421, 0);
             d.configuration.u32(78, 0);
         },
         -1},
        {"blocks left in the 64-bit form", 5,
         [](SimLogicalDrive& d) { d.status.u32(421, 0xFFFFFFFF).u32(988, 250).u32(992, 0); }, 75},
        {"blocks per drive in the 64-bit form", 5,
         [](SimLogicalDrive& d) {
             d.status.u32(421, 250);
             d.configuration.u32(78, 0xFFFFFFFF).u64(242, 1000);
         },
         75},
        {"both beyond 32 bits", 5,
         [](SimLogicalDrive& d) {
             d.status.u32(421, 0xFFFFFFFF).u32(988, 0).u32(992, 1);  // 2^32 left
             // With 2^34 blocks per drive, the 2^32 left give (2^34 - 2^32) * 100 / 2^34 = 75.
             d.configuration.u32(78, 0xFFFFFFFF).u64(242, 1ULL << 34);
         },
         75},
    };
    for (const auto& c : cases) {
        ctl.logicalDrives.clear();
        SimLogicalDrive& sim = ctl.addLogicalDrive(0, {0});
        sim.configuration.u32(78, 1000);
        c.build(sim);
        OL_logical_disk* record = logical(0);
        ASSERT_NE(record, nullptr);
        // Set after the record is stored, then read back through refreshStatus, as in the status
        // test.
        sim.status.u8(0, c.code);
        refreshStatus(*record);
        EXPECT_EQ(record->getPercentComplete(), c.percent) << c.name;
    }
}

// Multi-path access is not supported whenever the controller says so, whatever the maps.
// Otherwise, a member with fewer than two present path bits, data or spare, makes it not
// configured. Two present bits on every member, none failed, make it redundant. A member whose map
// (3, 2) leaves one of its two paths usable makes it non-redundant.
TEST_F(OLLogicalDiskTest, MultiPathAccess)
{
    using Maps = std::vector<std::pair<uint8_t, uint8_t>>;
    const struct {
        const char* name;
        bool supported;
        Maps maps;
        OrbalLogicalDriveMultiPathAccess access;
    } cases[] = {
        {"controller without multi-path", false, {{3, 0}, {3, 0}, {3, 0}}, multiPathAccessNotSupported},
        {"single-path drives", true, {{1, 0}, {2, 0}, {1, 0}}, multiPathAccessNotConfigured},
        {"no path reported", true, {{0, 0}, {0, 0}, {0, 0}}, multiPathAccessNotConfigured},
        {"one single-path spare", true, {{3, 0}, {3, 0}, {1, 0}}, multiPathAccessNotConfigured},
        {"two good paths each", true, {{3, 0}, {3, 0}, {3, 0}}, multiPathAccessRedundant},
        {"one drive down to one usable path", true, {{3, 0}, {3, 2}, {3, 0}}, multiPathAccessNonRedundant},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page = OrbalControllerPrivateData();
        driveWithMembers(c.maps);
        setMultiPathSupported(c.supported);
        const OL_logical_disk* record = logical(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getMultiPathAccess(), c.access);
    }
    page = OrbalControllerPrivateData();
    // A fresh page holds no identify-controller reply, and the record then reports not supported.
    EXPECT_EQ(logical(0)->getMultiPathAccess(), multiPathAccessNotSupported) << "no identify-controller reply";
}

// The configuration reply gives the first block at offset 66, blocks per drive at 78 and stripe
// blocks at 50; identify gives the block size at 0 and total blocks at 2. Consumed bytes count
// each data drive and spare: 1000 * 512 * 3. The stripe is 128 * 512 = 65536 bytes. A member's
// highest block used is 100 + 1000 - 1 = 1099, while a non-member or an out-of-range number gives
// 0.
TEST_F(OLLogicalDiskTest, BlocksAndBytes)
{
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {1, 2}, {3});
    sim.configuration.u32(66, 100).u32(78, 1000).u16(50, 128);
    sim.identify.u16(0, 512).u32(2, 5000);
    OL_logical_disk* record = logical(0);
    ASSERT_NE(record, nullptr);
    record->setPhysicalDiskBlockSize(512);
    EXPECT_EQ(record->getConsumedPhysicalBytes(), 1000u * 512u * 3u) << "every data drive and every spare";
    EXPECT_EQ(record->getBlockSize(), 512u);
    EXPECT_EQ(record->getTotalBlocks(), 5000u);
    EXPECT_EQ(record->getStripeSize(), 128u * 512u);
    EXPECT_EQ(record->find_highest_block_used(1), 1099u);
    EXPECT_EQ(record->find_highest_block_used(3), 1099u) << "a spare";
    EXPECT_EQ(record->find_highest_block_used(4), 0u) << "not a member";
    EXPECT_EQ(record->find_highest_block_used(-1), 0u);
    EXPECT_EQ(record->find_highest_block_used(5000), 0u);

    // The 64-bit forms.
    sim.configuration.u32(78, 0xFFFFFFFF).u64(234, 1ULL << 40).u64(242, 1ULL << 33);
    // Total blocks of all ones switch to the halves at 94 (low) and 98 (high): 1 + 2 * 2^32 =
    // 0x200000001.
    sim.identify.u32(2, 0xFFFFFFFF).u32(94, 1).u32(98, 2);
    record = logical(0);
    record->setPhysicalDiskBlockSize(512);
    EXPECT_EQ(record->getConsumedPhysicalBytes(), (1ULL << 33) * 512 * 3);
    EXPECT_EQ(record->find_highest_block_used(2), (1ULL << 40) + (1ULL << 33) - 1);
    EXPECT_EQ(record->getTotalBlocks(), 0x200000001ULL);

    // What cannot be held in 64 bits saturates instead of wrapping.
    sim.configuration.u64(234, ~0ULL - 5).u64(242, 1ULL << 62);
    record = logical(0);
    record->setPhysicalDiskBlockSize(512);
    EXPECT_EQ(record->getConsumedPhysicalBytes(), ~0ULL);
    EXPECT_EQ(record->find_highest_block_used(2), ~0ULL);

    // A drive of no blocks uses none.
    sim.configuration.u32(78, 0).u32(66, 100);
    EXPECT_EQ(logical(0)->find_highest_block_used(1), 0u);
}

// The 16 identify bytes at 102 make the serial number, two lower-case hex digits each. The label
// is the text at 30, up to 64 bytes. Bit 0x20 of status byte 498 says a spare is available, so
// 0xDF, with every other bit set, says none is.
TEST_F(OLLogicalDiskTest, NamesAndFlags)
{
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {1});
    uint8_t id[16];
    for (uint8_t i = 0; i < 16; ++i)
        id[i] = i;
    sim.identify.bytes(102, id, 16).text(30, "Data Volume", 64, '\0');
    sim.status.u8(498, 0x20);
    const OL_logical_disk* record = logical(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getSerialNumber(), "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(record->getDriveLabel(), "Data Volume");
    EXPECT_TRUE(record->getAtLeastOneSpareAvailable());
    EXPECT_EQ(record->getLogicalVolumeNumber(), 0);

    // A label that fills its field ends where the block count begins.
    sim.identify.text(30, std::string(64, 'L'), 64).u32(94, 0x41414141);
    sim.status.u8(498, 0xDF);
    record = logical(0);
    EXPECT_EQ(record->getDriveLabel(), std::string(64, 'L'));
    EXPECT_FALSE(record->getAtLeastOneSpareAvailable());
}

// Drive 4 is data and rebuilding (status byte 987). Spare 9 is active (bit 9 of the bitmap at 827)
// and replaces drive 4 (byte 843 + 9), while spare 6 is idle. Member look-ups start from -1,
// return the next number in order and end with -1.
TEST_F(OLLogicalDiskTest, MembersSparesAndRebuild)
{
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {1, 4}, {6, 9});
    sim.status.u8(0, 5).u8(987, 4).setBit(827, 9).u8(843 + 9, 4);
    const OL_logical_disk* record = logical(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->next_data_disk_index(-1), 1);
    EXPECT_EQ(record->next_data_disk_index(1), 4);
    EXPECT_EQ(record->next_data_disk_index(4), -1);
    EXPECT_EQ(record->next_spare_disk_index(-1), 6);
    EXPECT_EQ(record->next_spare_disk_index(6), 9);
    EXPECT_EQ(record->getReplacedDriveID(9), 4) << "an active spare";
    EXPECT_EQ(record->getReplacedDriveID(6), -1) << "an idle spare";

    bmic_drive_bitmap_t drives;
    record->get_rebuilding_drive_bitmap(&drives);
    EXPECT_EQ(bmic_next_disk(&drives, -1), 4);
    EXPECT_EQ(bmic_next_disk(&drives, 4), -1);
    record->get_active_spare_bitmap(&drives);
    EXPECT_EQ(bmic_next_disk(&drives, -1), 9);
    EXPECT_EQ(bmic_next_disk(&drives, 9), -1);

    bmic_sense_configuration_t configuration;
    // The whole configuration reply is copied out; a record holding none gives -1.
    ASSERT_EQ(record->getConfiguration(&configuration), 0);
    EXPECT_EQ(std::memcmp(configuration.bytes, sim.configuration.data(), sizeof(configuration)), 0);
    EXPECT_EQ(OL_logical_disk().getConfiguration(&configuration), -1);

    void* status = nullptr;
    uint64_t size = 0;
    // The status reply comes back as a 1536-byte block. A record with none still returns 0, but
    // gives back a null block and a size of 0.
    ASSERT_EQ(record->getLogicalDriveStatus(&status, &size), 0);
    ASSERT_EQ(size, 1536u);
    EXPECT_EQ(static_cast<uint8_t*>(status)[987], 4);
    ASSERT_EQ(OL_logical_disk().getLogicalDriveStatus(&status, &size), 0);
    EXPECT_EQ(status, nullptr) << "a record without a status reply frees the caller's block";
    EXPECT_EQ(size, 0u);
}

// Tuples come from the mirror-pairs-and-parity-groups reply, one 16-bit group per data drive from
// offset 8, so drives 4, 5 and 6 get groups 1, 1 and 2. RAID 50 with byte 4 and RAID 60 send the
// request; RAID 50 with byte 16 and RAID 1 + 0 do not, as the count staying at 1 across the
// rebuilt records shows.
TEST_F(OLLogicalDiskTest, ParityGroupsOfRaid50And60)
{
    // RAID 50 with mirror information: groups from the parity reply.
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {4, 5, 6});
    sim.configuration.u16(12, 3).u8(6, 4);
    sim.parity.u32(520, 16).u16(8, 1).u16(10, 1).u16(12, 2);
    const OL_logical_disk* record = logical(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups, 0), 1u);
    const std::vector<BMIC_drive_to_parity_group_tuple> tuples = record->getBMICDriveToParityGroupTuples();
    ASSERT_EQ(tuples.size(), 3u);
    const uint16_t expected[3][2] = {{4, 1}, {5, 1}, {6, 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tuples[i].drive_id, expected[i][0]);
        EXPECT_EQ(tuples[i].parity_group_id, expected[i][1]);
    }

    // RAID 50 without mirror information keeps none and asks for none.
    sim.configuration.u8(6, 16);
    record = logical(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getTolerance(), toleranceRAID50);
    EXPECT_TRUE(record->getBMICDriveToParityGroupTuples().empty());
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups, 0), 1u);

    // Neither does RAID 1 + 0, mirror information or not.
    sim.configuration.u16(12, 2).u8(6, 0);
    record = logical(0);
    EXPECT_EQ(record->getTolerance(), toleranceRAID10);
    EXPECT_TRUE(record->getBMICDriveToParityGroupTuples().empty());
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups, 0), 1u);

    // RAID 60 does.
    sim.configuration.u16(12, 5).u8(6, 7);
    record = logical(0);
    EXPECT_EQ(record->getTolerance(), toleranceRAID60);
    EXPECT_EQ(record->getBMICDriveToParityGroupTuples().size(), 3u);
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups, 0), 2u);
}

// ---------------------------------------------------------------------------
// Updates on the simulated controller

TEST_F(OLLogicalDiskTest, RescanSendsEverythingAnUpdateCopiesWhatChangesRarely)
{
    // A rescan sends every command once, and identify twice. An update from a previous record
    // sends status and configuration again and copies the identify data, device name, parity
    // tuples and lun information.
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {4, 5, 6});
    sim.configuration.u16(12, 3).u8(6, 4);
    sim.parity.u32(520, 16).u16(8, 1).u16(10, 1).u16(12, 2);
    const OL_logical_disk* rescanned = logical(0);
    ASSERT_NE(rescanned, nullptr);
    EXPECT_EQ(rescanned->getOSName(), node()) << "the controller node carries logical drive 0";
    const unsigned lunQueries = ctl.calls(SimCommand::LunInfo);
    EXPECT_GT(lunQueries, 0u);
    for (SimCommand command : {SimCommand::LogicalDriveStatus, SimCommand::SenseConfiguration,
                               SimCommand::MirrorPairsAndParityGroups})
        EXPECT_EQ(ctl.calls(command, 0), 1u) << qkbmic_sim::simCommandName(command);
    // The record's own, and the device-node search's for the identifier.
    const unsigned identifies = ctl.calls(SimCommand::IdentifyLogicalDrive, 0);
    EXPECT_EQ(identifies, 2u);

    // The next page's record: status and configuration again, the rest copied.
    sim.status.u8(0, 3);
    sim.identify.text(30, "renamed", 64, '\0');
    OrbalControllerPrivateData nextPage;
    OL_logical_disk updated(&nextPage, 0);
    ASSERT_EQ(updated.update_all(node().c_str(), fd, kLun, false, rescanned), 0);
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus, 0), 2u);
    EXPECT_EQ(ctl.calls(SimCommand::SenseConfiguration, 0), 2u);
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyLogicalDrive, 0), identifies);
    EXPECT_EQ(ctl.calls(SimCommand::MirrorPairsAndParityGroups, 0), 1u);
    EXPECT_EQ(ctl.calls(SimCommand::LunInfo), lunQueries);
    EXPECT_EQ(updated.getStatus(), logicalStatusInterimRecovery);
    EXPECT_EQ(updated.getDriveLabel(), "") << "the identify data of the last rescan";
    EXPECT_EQ(updated.getOSName(), node());
    EXPECT_EQ(updated.getBMICDriveToParityGroupTuples().size(), 3u);
}

TEST_F(OLLogicalDiskTest, FailedCommandLeavesTheDriveOut)
{
    // Each of the four commands failing, by transport or by command status, keeps logical drive 0
    // from being stored, so the page ends with no logical drive.
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {4, 5, 6});
    sim.configuration.u16(12, 3).u8(6, 4);
    for (SimCommand command : {SimCommand::LogicalDriveStatus, SimCommand::SenseConfiguration,
                               SimCommand::IdentifyLogicalDrive, SimCommand::MirrorPairsAndParityGroups}) {
        for (SimFailure::Kind kind : {SimFailure::Kind::Transport, SimFailure::Kind::Status}) {
            ctl.fail(command, 0, {kind, 4, 1});
            EXPECT_EQ(logical(0), nullptr) << qkbmic_sim::simCommandName(command);
        }
    }
    EXPECT_EQ(page.logical_disk_count(), 0u);

    // Code 2 drops the drive after the status reply alone, so the configuration count does not
    // move.
    sim.status.u8(0, 2);
    const unsigned configurations = ctl.calls(SimCommand::SenseConfiguration);
    EXPECT_EQ(logical(0), nullptr) << "not configured";
    EXPECT_EQ(ctl.calls(SimCommand::SenseConfiguration), configurations) << "nothing more is asked";
    EXPECT_EQ(logical(7), nullptr) << "a drive the controller does not have";

    sim.status.u8(0, 0);
    ASSERT_NE(logical(0), nullptr);
    OL_logical_disk unnumbered(&page);
    EXPECT_EQ(unnumbered.update_all(node().c_str(), fd, kLun, true, nullptr), -1);
}

TEST_F(OLLogicalDiskTest, UnfoundDeviceNodeIsUnknown)
{
    // Only logical drive 0 is found on the controller node, so drive 1's name stays Unknown. A
    // default record, and an update with no node name, give Unknown too; the latter still returns
    // 0.
    ctl.addLogicalDrive(0, {1});
    ctl.addLogicalDrive(1, {2});
    const OL_logical_disk* record = logical(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getOSName(), "Unknown");
    EXPECT_EQ(OL_logical_disk().getOSName(), "Unknown");
    OL_logical_disk nameless(&page, 0);
    EXPECT_EQ(nameless.update_all(nullptr, fd, kLun, true, nullptr), 0);
    EXPECT_EQ(nameless.getOSName(), "Unknown");
}

TEST_F(OLLogicalDiskTest, CopiesAreDeep)
{
    // The copy and the assigned record keep every value of the first update, accelerator status
    // included, after the original is updated again with code 0, status 3 and a new label; the
    // original's tuples are then empty. Assigning a default record resets the number to -1, the
    // tuples to none and the name to Unknown.
    SimLogicalDrive& sim = ctl.addLogicalDrive(0, {4, 5, 6});
    sim.configuration.u16(12, 3).u8(6, 4);
    sim.parity.u32(520, 16).u16(8, 1).u16(10, 1).u16(12, 2);
    sim.identify.text(30, "first", 64, '\0');
    OL_logical_disk original(&page, 0);
    ASSERT_EQ(original.update_all(node().c_str(), fd, kLun, true, nullptr), 0);
    original.setAcceleratorStatus(acceleratorStatusEnabled);
    OL_logical_disk copy(original);
    OL_logical_disk assigned(&page, 9);
    assigned = original;

    sim.identify.text(30, "second", 64, '\0');
    sim.configuration.u16(12, 0);
    sim.status.u8(0, 3);
    ASSERT_EQ(original.update_all(node().c_str(), fd, kLun, true, nullptr), 0);
    for (const OL_logical_disk* record : {&copy, &assigned}) {
        EXPECT_EQ(record->getLogicalVolumeNumber(), 0);
        EXPECT_EQ(record->getDriveLabel(), "first");
        EXPECT_EQ(record->getTolerance(), toleranceRAID50);
        EXPECT_EQ(record->getStatus(), logicalStatusOk);
        EXPECT_EQ(record->getBMICDriveToParityGroupTuples().size(), 3u);
        EXPECT_EQ(record->getOSName(), node());
        EXPECT_EQ(record->getAcceleratorStatus(), acceleratorStatusEnabled);
    }
    EXPECT_TRUE(original.getBMICDriveToParityGroupTuples().empty());
    assigned = OL_logical_disk();
    EXPECT_EQ(assigned.getLogicalVolumeNumber(), -1);
    EXPECT_TRUE(assigned.getBMICDriveToParityGroupTuples().empty());
    EXPECT_EQ(assigned.getOSName(), "Unknown");
}

}  // namespace
