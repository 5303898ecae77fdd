// The read side of a data page on the simulated controller: the exported
// records filled from the page's records, configured arrays and their
// deletable drives, and the locate-LED requests the controller receives.
#include "OrbalControllerPrivateData.h"

#include "OrbalRecordBuilders.h"
#include "OrbalSimPage.h"
#include "bmic_replies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qkbmic_sim::kAnyIndex;
using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimLogicalDrive;
using qkbmic_sim::SimReply;

// Every value as text, so one table compares fields of any type.
template <typename T>
std::string text(const T& value)
{
    // gtest's printer turns a value of any printable type into text, so the field tables can hold
    // fields of different types side by side.
    return ::testing::PrintToString(value);
}

// Path vectors are compared by each path's port, box number and status only, joined as
// "port/box/status " per path; a path on port "1E" in box 1 with status 3 gives "1E/1/3 ".
std::string text(const std::vector<OrbalPhysicalPath>& paths)
{
    std::string joined;
    for (const OrbalPhysicalPath& path : paths)
        joined += path.getPort() + "/" + std::to_string(path.getBoxNumber()) + "/" +
                  std::to_string(path.getStatus()) + " ";
    return joined;
}

// One field of an exported record and the page record's getter it comes from.
template <typename Exported, typename Record>
struct Field {
    // The exported getter's name as FIELD spells it; it labels failures and is what blankAllowed
    // must list.
    const char* name;
    // Plain function pointers: FIELD's lambdas capture nothing, so they convert to these.
    std::string (*exported)(const Exported&);
    std::string (*record)(const Record&);
};

// Stringizes the exported getter, so each field's name is that getter's identifier, e.g.
// "getSerialNumber".
#define FIELD(Exported, Record, exportedGetter, recordGetter)                                  \
    Field<Exported, Record>                                                                    \
    {                                                                                          \
        #exportedGetter, [](const Exported& e) { return text(e.exportedGetter()); },           \
            [](const Record& r) { return text(r.recordGetter()); }                             \
    }

// Each field comes from its record.
template <typename Exported, typename Record, size_t N>
void expectFieldsFromRecord(const Field<Exported, Record> (&fields)[N], const Exported& exported, const Record& record)
{
    // N is deduced from the array, so every entry of a field table is checked without a separate
    // count.
    for (const auto& field : fields)
        EXPECT_EQ(field.exported(exported), field.record(record)) << field.name;
}

// The record's values are not a blank record's, but for the fields named:
// the comparison then shows each field carried, not defaulted.
template <typename Exported, typename Record, size_t N>
void expectRecordSetsFields(const Field<Exported, Record> (&fields)[N], const Record& record,
                            const std::vector<std::string>& blankAllowed = {})
{
    // A default-constructed record is the baseline: a field equal to it would also pass
    // expectFieldsFromRecord if the converter never copied it.
    const Record blank;
    for (const auto& field : fields) {
        // Fields named in blankAllowed are skipped, since their values in that setup equal the
        // blank record's.
        if (std::find(blankAllowed.begin(), blankAllowed.end(), field.name) == blankAllowed.end()) {
            EXPECT_NE(field.record(record), field.record(blank)) << field.name;
        }
    }
}

class OrbalPageQueriesTest : public OrbalSimPage {
protected:
    int refresh()
    {
        // Sets the controller's LUN bytes, then runs a full read: rescan on and no previous page.
        page.set_controller_lunaddrbytes(kLun);
        return page.update_controller(node().c_str(), fd, true, nullptr);
    }

    // A logical drive on the given drives, starting at the given block.
    SimLogicalDrive& carved(unsigned number, const std::vector<unsigned>& data, const std::vector<unsigned>& spares,
                            uint32_t start)
    {
        SimLogicalDrive& added = ctl.addLogicalDrive(number, data, spares);
        // Offset 66 takes the start block and offset 78 a block count of 100, the layout the
        // converter test shows, where 100 and 1000 leave blocks 0 to 1099 used; so start 500 uses
        // blocks 500 to 599.
        added.configuration.u32(66, start).u32(78, 100);
        return added;
    }

    void drives(const std::vector<unsigned>& indexes)
    {
        for (unsigned index : indexes)
            drive(index, [index](SimReply& r) { r.text(52, "SN" + std::to_string(index), 40, '\0'); });
    }

    std::vector<OrbalLogicalDisk> logicalDisks() const
    {
        std::vector<OrbalLogicalDisk> disks;
        page.get_logical_disks(disks);
        return disks;
    }

    // The drives a blink request marks, and its duration.
    static std::vector<unsigned> marked(const std::vector<uint8_t>& request)
    {
        std::vector<unsigned> drives;
        // Bytes 8 to 263 hold one byte per drive, 1 marking a drive to blink; at() throws on a
        // request shorter than that.
        for (unsigned i = 0; i < 256; ++i)
            if (request.at(8 + i) == 1)
                drives.push_back(i);
        return drives;
    }
    static uint32_t duration(const std::vector<uint8_t>& request)
    {
        uint32_t value;
        // The first four bytes are the duration, read in host byte order; memcpy avoids an
        // unaligned read.
        std::memcpy(&value, request.data(), sizeof(value));
        return value;
    }
    // The last request was a blink of these drives after a stop.
    void expectStopThenBlink(const std::vector<unsigned>& drives, uint32_t tenths)
    {
        // Every blink call sends two requests: a stop, with no drive marked and duration 0, then
        // the blink itself.
        ASSERT_EQ(ctl.blinkRequests.size(), 2u);
        EXPECT_EQ(marked(ctl.blinkRequests[0]), std::vector<unsigned>{}) << "stop";
        EXPECT_EQ(duration(ctl.blinkRequests[0]), 0u);
        EXPECT_EQ(marked(ctl.blinkRequests[1]), drives);
        EXPECT_EQ(duration(ctl.blinkRequests[1]), tenths);
        // Cleared so the next call's check sees only its own two requests.
        ctl.blinkRequests.clear();
    }
};

// ---------------------------------------------------------------------------
// Converters

TEST_F(OrbalPageQueriesTest, ExportedRecordsCarryEveryValueOfTheirRecords)
{
    ctl.identifyController.u8(186, 0x02);  // multi-path
    drive(3, [](SimReply& r) {
        r.u16(2, 4096).u32(4, 1000000).u32(8, 10).text(12, "VENDOR", 8).text(20, "MODEL X", 32);
        r.text(52, "SERIAL3", 40).text(92, "FW12", 8).u8(102, 0x05).u8(103, 0x05).u8(104, 0x20);
        r.text(112, "2E", 2).u8(114, 3).u8(115, 7).u32(116, 10000).u8(120, 2).u8(1220, 4);
        r.u8(1736, 0x03).u8(1738, 1).text(1739, "1E2E", 4).u8(1755, 3).u8(1756, 4);
    });
    ctl.physicalDrives[3].statistics.u16(202, 42).u64(72, 1234);
    drive(4, [](SimReply& r) { r.u16(2, 512).u32(4, 2000).text(52, "SERIAL4", 40); });
    drive(5, [](SimReply& r) { r.u16(2, 1024).text(52, "SERIAL5", 40).u8(104, 0x40); });
    // Drives 3 and 4 carry data and 5 is the spare; the values written below give most compared
    // fields a value that differs from a blank record's.
    SimLogicalDrive& volume = ctl.addLogicalDrive(0, {3, 4}, {5});
    volume.identify.u16(0, 512).u32(2, 123456).text(30, "VOLUME ONE", 64, '\0');
    // Start block 100 (offset 66) with 1000 blocks (offset 78) leaves blocks 0 to 1099 of drive 3
    // used, which the remaining-blocks check below relies on.
    volume.configuration.u16(12, 3).u8(6, 4).u16(50, 128).u32(66, 100).u32(78, 1000);
    volume.parity.u32(520, 16).u16(6, 1).u16(8, 2);
    // Bit 5 at byte 827 marks spare 5 active, as getIsActiveSpare shows below (bit 3 does the same
    // for spare 3 in DriveFlagsOfAFullRead); the 4 at byte 843 + 5 is what getReplacedDiskIds
    // reports.
    volume.status.u8(0, 5).u32(421, 250).u8(498, 0x20).setBit(827, 5).u8(843 + 5, 4);
    ctl.postedWriteStatus.u32(0, 0x1);  // cache off for logical drive 0
    ctl.addEnclosure(1)
        .u8(266, 12)
        .text(8, "ENCVEND", 8)
        .text(16, "ENCMODEL", 16)
        .text(32, "1.23", 4)
        .u8(105, 7)
        .u8(107, 0x01)
        .u8(108, 0x01)
        .u8(109, 0x0B)
        .text(214, "1E", 2)
        .text(268, "ENCSN1", 40)
        .u8(423, 0x01)
        .text(426, "3E", 2)
        .u8(442, 9);
    ASSERT_EQ(refresh(), 0);

    // Physical disks: one per record, in drive order, the drive index as id.
    std::vector<OrbalPhysicalDisk> disks;
    page.get_physical_disks(disks);
    ASSERT_EQ(idsOf(disks), (std::vector<unsigned int>{3, 4, 5}));
    using PD = OrbalPhysicalDisk;
    using PR = OL_physical_disk;
    const Field<PD, PR> diskFields[] = {
        FIELD(PD, PR, getEnclosureBoxNumber, getEnclosureBoxNumber),
        FIELD(PD, PR, getBox, getBox),
        FIELD(PD, PR, getBay, getBay),
        FIELD(PD, PR, getPort, getPort),
        FIELD(PD, PR, getSerialNumber, getSerialNumber),
        FIELD(PD, PR, getTotalPowerOnHours, getTotalPowerOnHours),
        FIELD(PD, PR, getStatus, getStatus),
        FIELD(PD, PR, getConfiguration, getConfiguration),
        FIELD(PD, PR, getInterface, getInterface),
        FIELD(PD, PR, getPlacement, getPlacement),
        FIELD(PD, PR, getDriveRotationalSpeed, getDriveRotationalSpeed),
        FIELD(PD, PR, getNegotiatedWidth, getNegotiatedWidth),
        FIELD(PD, PR, getNegotiatedSpeed, getNegotiatedSpeed),
        FIELD(PD, PR, getBlockSize, getBlockSize),
        FIELD(PD, PR, getTotalBlocks, getTotalBlocks),
        FIELD(PD, PR, getModel, getModel),
        FIELD(PD, PR, getManufacturer, getManufacturer),
        FIELD(PD, PR, getFirmWareRevision, getFirmWareRevision),
        FIELD(PD, PR, getRemainingBlocks, getRemainingBlocks),
        FIELD(PD, PR, getDiskStatistics, getDiskStatistics),
        FIELD(PD, PR, getIsActiveSpare, getIsActiveSpare),
        FIELD(PD, PR, getPaths, getPaths),
        FIELD(PD, PR, getLastFailureReason, getLastFailureReason),
        FIELD(PD, PR, getIsHotSwappable, getIsHotSwappable),
        FIELD(PD, PR, hasMNPData, hasMNPData),
    };
    OL_physical_disk record;
    ASSERT_EQ(page.get_OL_physical_disk(3, &record), 0);
    expectFieldsFromRecord(diskFields, disks[0], record);
    // Drive 3 is not the active spare, so its spare flag is meant to stay blank; power-on hours
    // and the hot-swap flag are also excused from the blank check.
    expectRecordSetsFields(diskFields, record, {"getTotalPowerOnHours", "getIsActiveSpare", "getIsHotSwappable"});
    EXPECT_EQ(disks[0].getRemainingBlocks(), 1000000u - 1100u - 10u) << "blocks 0 to 1099 used, 10 reserved";
    // Drive 5, the active spare, is checked as well, so the spare flag excused above is shown
    // carried when set.
    ASSERT_EQ(page.get_OL_physical_disk(5, &record), 0);
    EXPECT_TRUE(disks[2].getIsActiveSpare());
    expectFieldsFromRecord(diskFields, disks[2], record);

    // Logical disks.
    const std::vector<OrbalLogicalDisk> logical = logicalDisks();
    ASSERT_EQ(logical.size(), 1u);
    using LD = OrbalLogicalDisk;
    using LR = OL_logical_disk;
    const Field<LD, LR> logicalFields[] = {
        FIELD(LD, LR, getBlockSize, getBlockSize),
        FIELD(LD, LR, getTotalBlocks, getTotalBlocks),
        FIELD(LD, LR, getDriveLabel, getDriveLabel),
        FIELD(LD, LR, getTolerance, getTolerance),
        FIELD(LD, LR, getStatus, getStatus),
        FIELD(LD, LR, getSerialNumber, getSerialNumber),
        FIELD(LD, LR, getOSName, getOSName),
        FIELD(LD, LR, getStripeSize, getStripeSize),
        FIELD(LD, LR, getPercentComplete, getPercentComplete),
        FIELD(LD, LR, getAcceleratorStatus, getAcceleratorStatus),
        FIELD(LD, LR, getDeleteable, getDeleteable),
        FIELD(LD, LR, getAtLeastOneSpareAvailable, getAtLeastOneSpareAvailable),
        FIELD(LD, LR, getMultiPathAccess, getMultiPathAccess),
    };
    OL_logical_disk logicalRecord;
    ASSERT_EQ(page.get_OL_logical_disk(0, &logicalRecord), 0);
    expectFieldsFromRecord(logicalFields, logical[0], logicalRecord);
    // The device-node search follows the node layout the process's last
    // discovery saw, which an earlier test may have left flat.
    expectRecordSetsFields(logicalFields, logicalRecord, {"getOSName"});
    EXPECT_EQ(logical[0].getLogicalVolumeNumber(), 0u);
    EXPECT_EQ(logical[0].getDataDiskIds(), (std::vector<unsigned int>{3, 4}));
    EXPECT_EQ(logical[0].getSpareDiskIds(), std::vector<unsigned int>{5});
    EXPECT_EQ(logical[0].getReplacedDiskIds(), std::vector<unsigned int>{4});
    // 1000 is the block count set at configuration offset 78, and 512 is the block size of drive
    // 4, the last data drive, not drive 3's 4096.
    EXPECT_EQ(logical[0].getConsumedPhysicalBytes(), 1000u * 512u * 3u) << "in the block size of the last data drive";
    // The two parity group IDs are the 1 and 2 written at parity offsets 6 and 8.
    EXPECT_EQ(logical[0].getParityGroupIDs(), (std::vector<unsigned short>{1, 2}));
    // Only logical drive 0 exists, so asking for number 1 fails with -1.
    EXPECT_EQ(page.get_OL_logical_disk(1, &logicalRecord), -1);

    // Enclosures.
    std::vector<OrbalEnclosure> enclosures = {testEnclosure(9)};
    page.get_enclosures(enclosures);
    ASSERT_EQ(boxesOf(enclosures), std::vector<unsigned int>{1}) << "emptied first";
    using EE = OrbalEnclosure;
    using ER = OL_enclosure;
    const Field<EE, ER> enclosureFields[] = {
        FIELD(EE, ER, getFWVersion, getFWVersion),
        FIELD(EE, ER, getManufacturer, getManufacturer),
        FIELD(EE, ER, getModel, getModel),
        FIELD(EE, ER, getSerialNumber, getSerialNumber),
        FIELD(EE, ER, getBoxNumber, getBoxNumber),
        FIELD(EE, ER, getEnclosureBoxNumber, getEnclosureBoxNumber),
        FIELD(EE, ER, getDriveBays, getDriveBays),
        FIELD(EE, ER, getOLPorts, getOLPorts),
        FIELD(EE, ER, getFanStatus, getFanStatus),
        FIELD(EE, ER, getPowerSupplyStatus, getPowerSupplyStatus),
        FIELD(EE, ER, getTempSensorStatus, getTempSensorStatus),
        FIELD(EE, ER, getPaths, getPaths),
    };
    OL_enclosure enclosureRecord;
    ASSERT_EQ(page.get_OL_enclosure(1, &enclosureRecord), 0);
    expectFieldsFromRecord(enclosureFields, enclosures[0], enclosureRecord);
    // No enclosure field is excused: the setup above gives each one a non-blank value.
    expectRecordSetsFields(enclosureFields, enclosureRecord);
    // Duplex location and backplane speed are not filled from the record; they keep a default
    // enclosure's values.
    EXPECT_EQ(enclosures[0].getDuplexLocation(), OrbalEnclosure().getDuplexLocation());
    EXPECT_EQ(enclosures[0].getBackplaneSpeed(), OrbalEnclosure().getBackplaneSpeed());
}

TEST_F(OrbalPageQueriesTest, EmptyPageGivesEmptyVectors)
{
    std::vector<OrbalPhysicalDisk> disks;
    std::vector<OrbalLogicalDisk> logical;
    std::vector<OrbalEnclosure> enclosures = {testEnclosure(1)};
    std::vector<OrbalPZTArray> arrays = {testArray("old")};
    // The page was never updated, so each getter yields nothing, and the vectors pre-filled with
    // stale entries are emptied.
    page.get_physical_disks(disks);
    page.get_logical_disks(logical);
    page.get_enclosures(enclosures);
    page.get_pzt_arrays(arrays);
    EXPECT_TRUE(disks.empty());
    EXPECT_TRUE(logical.empty());
    EXPECT_TRUE(enclosures.empty());
    EXPECT_TRUE(arrays.empty());
    // With no logical drives, no block of drive 0 is in use.
    EXPECT_EQ(page.find_highest_block_used(0), 0u);
}

// ---------------------------------------------------------------------------
// Configured arrays

TEST_F(OrbalPageQueriesTest, EachArraysDeletableDriveIsTheOnePlacedHighest)
{
    // Drives 0, 1, 2, 5 and 6 answer, and they form three arrays: {0, 1} with spare 5, {2}, and
    // {6}.
    drives({0, 1, 2, 5, 6});
    // Array {0, 1} with spare 5 holds logical drives 0, 1 and 2 at start blocks 0, 500 and 200;
    // the highest start, 500, makes 1 its deletable drive.
    carved(0, {0, 1}, {5}, 0);
    carved(1, {0, 1}, {5}, 500);
    carved(2, {0, 1}, {5}, 200);
    carved(3, {2}, {}, 0);
    carved(4, {2}, {}, 0);  // a tie keeps the lower number
    carved(5, {6}, {}, 300);
    ASSERT_EQ(refresh(), 0);

    std::vector<bmic_drive_bitmap_t> data, spares;
    std::vector<int> deletable = {42};
    // Pre-filled with 42 to show the vector is replaced; the result lists one drive per array, in
    // the order the arrays are first seen.
    page.get_bmic_arrays(data, spares, deletable);
    EXPECT_EQ(deletable, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(data.size(), 3u);
    ASSERT_EQ(spares.size(), 3u);
    // Searching from -1 gives the first marked drive: the first array's spare bitmap starts with
    // drive 5, and the third array's data bitmap with drive 6.
    EXPECT_EQ(bmic_next_disk(&spares[0], -1), 5);
    EXPECT_EQ(bmic_next_disk(&data[2], -1), 6);

    // Only each array's deletable drive, 1, 3 and 5, reports true, and all three views agree: the
    // exported disk, the page and the copied record.
    const std::vector<bool> expected = {false, true, false, true, false, true};
    const std::vector<OrbalLogicalDisk> logical = logicalDisks();
    ASSERT_EQ(logical.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(logical[n].getDeleteable(), expected[n]) << "logical drive " << n;
        EXPECT_EQ(page.getDeleteable(static_cast<int>(n)), expected[n]) << "logical drive " << n;
        OL_logical_disk record;
        ASSERT_EQ(page.get_OL_logical_disk(static_cast<int>(n), &record), 0);
        EXPECT_EQ(record.getDeleteable(), expected[n]) << "logical drive " << n;
    }
    // Number 6 has no logical drive and reports false.
    EXPECT_FALSE(page.getDeleteable(6));
}

TEST_F(OrbalPageQueriesTest, ADriveIsComparedWithItsOwnArray)
{
    // Array A, then array B, then a second drive on A, placed higher.
    drives({0, 1, 2, 3});
    carved(0, {0, 1}, {}, 0);
    carved(1, {2, 3}, {}, 0);
    carved(2, {0, 1}, {}, 100);
    ASSERT_EQ(refresh(), 0);
    std::vector<bmic_drive_bitmap_t> data, spares;
    std::vector<int> deletable;
    page.get_bmic_arrays(data, spares, deletable);
    // Logical drive 2 outranks 0 within array A even though drive 1 of array B sits between them
    // in number; A is seen first, so the order is 2, then 1.
    EXPECT_EQ(deletable, (std::vector<int>{2, 1}));
}

TEST_F(OrbalPageQueriesTest, ConfiguredArraysNameAndCarryTheirDisks)
{
    drives({0, 1, 5});  // drive 2 does not answer
    carved(0, {0, 1}, {5}, 0);
    carved(1, {2}, {}, 0);
    ASSERT_EQ(refresh(), 0);

    std::vector<OrbalPZTArray> arrays = {testArray("old")};
    page.get_pzt_arrays(arrays);
    ASSERT_EQ(arrays.size(), 2u);
    // Each data drive index, then " s", then each spare index, each in a five-character
    // right-aligned field: "d" + "    0" + "    1" + " s" + "    5" gives 18 characters.
    EXPECT_EQ(arrays[0].getArrayID(), "d    0    1 s    5");
    EXPECT_EQ(arrays[0].getArrayID().size(), 18u);
    EXPECT_EQ(idsOf(arrays[0].getDataDisks()), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(idsOf(arrays[0].getSpareDisks()), std::vector<unsigned int>{5});
    // Disks are taken from the drive records, so their serials come from drives() above.
    EXPECT_EQ(serialsOf(arrays[0].getDataDisks()), (std::vector<std::string>{"SN0", "SN1"}));
    EXPECT_EQ(serialsOf(arrays[0].getSpareDisks()), std::vector<std::string>{"SN5"});

    // A drive without a record is left out of its array, not of its logical drive.
    EXPECT_EQ(arrays[1].getArrayID(), "d    2 s");
    EXPECT_TRUE(arrays[1].getDataDisks().empty());
    EXPECT_EQ(logicalDisks()[1].getDataDiskIds(), std::vector<unsigned int>{2});
}

// ---------------------------------------------------------------------------
// Locate LEDs

TEST_F(OrbalPageQueriesTest, BlinkLogicalDrivesByTheirDrives)
{
    drives({0, 3, 7});
    ctl.addLogicalDrive(0, {0, 3});
    // Spare 300 has no slot among the 256 that marked() reads.
    ctl.addLogicalDrive(1, {7}, {300});
    ASSERT_EQ(refresh(), 0);
    const std::vector<OrbalLogicalDisk> logical = logicalDisks();

    // Only logical drive 0's data drives 0 and 3 are marked, and the duration 50 is passed through
    // unchanged.
    EXPECT_EQ(page.blink_physical_disks(fd, std::vector<OrbalLogicalDisk>{logical[0]}, 50), 0);
    expectStopThenBlink({0, 3}, 50);
    EXPECT_EQ(page.blink_physical_disks(fd, logical, 7), 0);
    expectStopThenBlink({0, 3, 7}, 7);  // spare 300 cannot blink

    const std::vector<OrbalLogicalDisk> unknown = {testLogicalDisk("not on this controller")};
    // A logical disk the page doesn't know marks no drive: the call fails with -1 and sends
    // neither a stop nor a blink.
    EXPECT_EQ(page.blink_physical_disks(fd, unknown, 50), -1);
    EXPECT_TRUE(ctl.blinkRequests.empty()) << "nothing to blink, nothing sent";
}

TEST_F(OrbalPageQueriesTest, BlinkPhysicalDisksById)
{
    drives({2});
    ASSERT_EQ(refresh(), 0);
    // Unknown disk 300 is skipped while disk 2 still blinks, and the call succeeds.
    EXPECT_EQ(page.blink_physical_disks(fd, std::vector<OrbalPhysicalDisk>{testDisk(300), testDisk(2)}, 30), 0);
    expectStopThenBlink({2}, 30);

    // With only unknown disks, nothing is sent and the result is -1.
    EXPECT_EQ(page.blink_physical_disks(fd, std::vector<OrbalPhysicalDisk>{testDisk(300)}, 30), -1);
    EXPECT_TRUE(ctl.blinkRequests.empty());

    // A stop that fails is ignored; a blink that fails is not.
    ctl.fail(SimCommand::Blink, kAnyIndex, {SimFailure::Kind::Status, 4, 1});
    // Set with 1, the failure reaches only the stop, which the call ignores, so the result stays
    // 0.
    EXPECT_EQ(page.blink_physical_disks(fd, std::vector<OrbalPhysicalDisk>{testDisk(2)}, 30), 0);
    ctl.blinkRequests.clear();
    // Set with 2, the failure reaches the blink request, and the call fails.
    ctl.fail(SimCommand::Blink, kAnyIndex, {SimFailure::Kind::Status, 4, 2});
    EXPECT_EQ(page.blink_physical_disks(fd, std::vector<OrbalPhysicalDisk>{testDisk(2)}, 30), -1);
}

TEST_F(OrbalPageQueriesTest, BlinkAllDrives)
{
    // Unlike the list forms, blinking all drives succeeds on an empty page, still sending a stop
    // and a blink that marks no drive.
    EXPECT_EQ(page.blink_all_physical_disks(fd, 600), 0) << "an empty page";
    expectStopThenBlink({}, 600);

    drives({0, 4, 9});
    ASSERT_EQ(refresh(), 0);
    // Every drive on the page is marked, with the duration as given.
    EXPECT_EQ(page.blink_all_physical_disks(fd, 600), 0);
    expectStopThenBlink({0, 4, 9}, 600);
}

}  // namespace
