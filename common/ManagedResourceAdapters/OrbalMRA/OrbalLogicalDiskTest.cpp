// The exported logical drive: initial values, texts, member disks, parity
// groups, the change mask and the searches between two snapshots.
#include "OrbalLogicalDisk.h"

#include "CapturedLog.h"
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Drive = OrbalLogicalDisk;
using Drives = std::vector<OrbalLogicalDisk>;
using Ids = std::vector<unsigned int>;

// Builds one test disk per id, with serial "SN" plus the id, so id 4 gets serial SN4.
std::vector<OrbalPhysicalDisk> disksWithIds(const Ids& ids)
{
    std::vector<OrbalPhysicalDisk> disks;
    for (unsigned int id : ids)
        disks.push_back(testDisk(id, "SN" + std::to_string(id)));
    return disks;
}

TEST(OrbalLogicalDisk, StartsWithItsInitialValues)
{
    // A default-built drive with no logger, so every getter shows the header's member
    // initialisers.
    const Drive drive;
    EXPECT_EQ(drive.getDriveLabel(), "Undefined");
    EXPECT_EQ(drive.getPercentComplete(), -1);
    EXPECT_EQ(drive.getSerialNumber(), "");
    EXPECT_EQ(drive.getTolerance(), toleranceUnknown);
    EXPECT_EQ(drive.getStatus(), logicalStatusUnknown);
    EXPECT_FALSE(drive.getDeleteable());
    EXPECT_TRUE(drive.getDataDiskIds().empty());
    EXPECT_TRUE(drive.getParityGroupIDs().empty());
    // Read through the locked member, so the lock path runs on an empty value.
    EXPECT_TRUE(drive.getLastAllPhysicalDisks().empty());
}

TEST(OrbalLogicalDisk, TextsInsideAndOutsideTheirTables)
{
    // Each case pairs a converter with an expected text. The converter takes an int so that
    // out-of-range values can be cast into the enums.
    const struct {
        std::function<std::string(int)> toStr;
        int value;
        const char* text;
    } cases[] = {
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, 0, "Unknown"},
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, 3, "RAID 1 + 0"},
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, 9, "RAID 60"},
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, 11, "No RAID"},
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, 12, "illegal tolerance value"},
        {[](int v) { return Drive::toleranceToStr(OrbalLogicalToleranceEnum(v)); }, -1, "illegal tolerance value"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 2, "Ok"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 3, "Failed"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 4, "Failed"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 5, "illegal value"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 0x8000, "Bad Drive Connection"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 0x8007, "Queued for Expansion"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 0x800D, "Path In Error"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 0x800F, "Ejected"},
        {[](int v) { return Drive::statusToStr(OrbalLogicalDiskStatusEnum(v)); }, 0x8010, "illegal value"},
        {[](int v) { return Drive::acceleratorStatusToStr(OrbalAcceleratorStatusEnum(v)); }, 1, "Enabled"},
        {[](int v) { return Drive::acceleratorStatusToStr(OrbalAcceleratorStatusEnum(v)); }, 2, "Disabled"},
        {[](int v) { return Drive::acceleratorStatusToStr(OrbalAcceleratorStatusEnum(v)); }, 0, "Unknown"},
        {[](int v) { return Drive::acceleratorStatusToStr(OrbalAcceleratorStatusEnum(v)); }, 3, "Unknown"},
        {[](int v) { return Drive::multiPathAccessToStr(OrbalLogicalDriveMultiPathAccess(v)); }, 1, "Not supported"},
        {[](int v) { return Drive::multiPathAccessToStr(OrbalLogicalDriveMultiPathAccess(v)); }, 4, "Non-redundant"},
        {[](int v) { return Drive::multiPathAccessToStr(OrbalLogicalDriveMultiPathAccess(v)); }, 0, "Unknown"},
        {[](int v) { return Drive::multiPathAccessToStr(OrbalLogicalDriveMultiPathAccess(v)); }, 5, "Unknown"},
    };
    // On failure the value is streamed to name the case. 12 and -1 lie just outside the tolerance
    // range, and 5 and 0x8010 outside the status values. Status 4, failed on all paths, shares the
    // text of 3.
    for (const auto& c : cases)
        EXPECT_EQ(c.toStr(c.value), c.text) << c.value;
}

TEST(OrbalLogicalDisk, MemberDisksInTheDrivesOrder)
{
    Drive drive;
    // Data ids are added out of id order, 3 then 1, to show that results follow the drive's list,
    // not the disks vector.
    drive.addDataDiskId(3);
    drive.addDataDiskId(1);
    drive.addSpareDiskId(7, 3);
    // Disk 9 is listed nowhere in the drive, so it must be missing from every result.
    const auto disks = disksWithIds({1, 3, 7, 9});
    EXPECT_EQ(idsOf(drive.logicalToDatas(disks)), (Ids{3, 1}));
    EXPECT_EQ(idsOf(drive.logicalToSpares(disks)), (Ids{7}));
    EXPECT_EQ(idsOf(drive.logicalToAllPhysicals(disks)), (Ids{3, 1, 7}));
    // An empty disk vector gives an empty result even though ids are listed.
    EXPECT_EQ(idsOf(drive.logicalToAllPhysicals({})), Ids{});

    // Every disk with a listed id counts, in the order of the disks given.
    const auto twice = std::vector<OrbalPhysicalDisk>{testDisk(1, "first"), testDisk(3), testDisk(1, "second")};
    // Id 3 is looked up first, then both id-1 disks in vector order, so the serials are disk 3's,
    // then "first", then "second".
    EXPECT_EQ(serialsOf(drive.logicalToDatas(twice)), (std::vector<std::string>{"", "first", "second"}));
}

TEST(OrbalLogicalDisk, SparesAndTheDisksTheyReplace)
{
    Drive drive;
    drive.addDataDiskId(0);
    drive.addDataDiskId(1);
    drive.addSpareDiskId(4, 1);
    // A spare recorded with NoDiskID as its replaced id reads back as no replacement.
    drive.addSpareDiskId(5, 0xFFFFFFFF);
    // Spare 4 is listed again with another replaced disk, and lookups by spare take its first
    // entry.
    drive.addSpareDiskId(4, 0);
    EXPECT_EQ(drive.getReplacedDiskID(4), 1u) << "the first entry of the spare";
    EXPECT_EQ(drive.getReplacedDiskID(5), Drive::NoDiskID);
    EXPECT_EQ(drive.getReplacedDiskID(0), 0xFFFFFFFFu) << "a data disk is no spare";
    EXPECT_EQ(drive.getSpareDiskID(1), 4u);
    // In the reverse lookup, data disk 0 is found through the third entry, which returns spare 4.
    EXPECT_EQ(drive.getSpareDiskID(0), 4u);
    EXPECT_EQ(drive.getSpareDiskID(9), Drive::NoDiskID);
    // A drive with no spares answers NoDiskID for any id.
    EXPECT_EQ(Drive().getReplacedDiskID(0), Drive::NoDiskID);
}

TEST(OrbalLogicalDisk, ParityGroups)
{
    Drive drive;
    // Data disks are added as 6, 5, 4, unlike the tuples' order, to show that group results follow
    // the tuples.
    for (unsigned int id : {6, 5, 4})
        drive.addDataDiskId(id);
    // Going by the expectations below, disks 4 and 5 fall in group 1 and disks 6 and 9 in group 2.
    drive.setBMICDriveToParityGroupTuples({{4, 1}, {5, 1}, {6, 2}, {9, 2}});
    EXPECT_EQ(drive.getParityGroupIDs(), (std::vector<unsigned short>{1, 2}));

    const auto disks = disksWithIds({4, 5, 6, 9});
    EXPECT_EQ(idsOf(drive.getPhysicalDisksInParityGroup(1, disks)), (Ids{4, 5})) << "in the tuples' order";
    EXPECT_EQ(idsOf(drive.getPhysicalDisksInParityGroup(2, disks)), (Ids{6})) << "9 is no data disk";
    EXPECT_TRUE(drive.getPhysicalDisksInParityGroup(3, disks).empty());
    // With no disks given, no data disk can match, even for a known group.
    EXPECT_TRUE(drive.getPhysicalDisksInParityGroup(1, {}).empty());

    // Replacing the list with an empty one clears the groups through set's swap.
    drive.setBMICDriveToParityGroupTuples({});
    EXPECT_TRUE(drive.getParityGroupIDs().empty());
}

TEST(OrbalLogicalDisk, CompareMasks)
{
    const struct Case {
        const char* what;
        std::function<void(Drive&)> changeCurrent;
        unsigned int mask;
    } cases[] = {
        {"nothing", [](Drive&) {}, 0},
        {"total blocks", [](Drive& d) { d.setTotalBlocks(2); }, 0x2},
        {"label", [](Drive& d) { d.setDriveLabel("other"); }, 0x4},
        {"tolerance", [](Drive& d) { d.setTolerance(toleranceRAID5); }, 0x8},
        {"status", [](Drive& d) { d.setStatus(logicalStatusInterimRecovery); }, 0x10},
        {"label and status", [](Drive& d) { d.setDriveLabel("x"); d.setStatus(logicalStatusOk); }, 0x4 | 0x10},
        {"not compared", [](Drive& d) {
             // OS name, progress, block size and member disks differ, yet the mask stays zero.
             d.setOSName("/dev/sdz");
             d.setPercentComplete(50);
             d.setBlockSize(4096);
             d.addDataDiskId(3);
         }, 0},
    };
    // Each case rebuilds both sides, so one case's changes cannot leak into the next.
    for (const Case& c : cases) {
        // The duplicate BBBB at position 2 checks that compare uses the first match, index 1.
        const Drives last = {testLogicalDisk("AAAA"), testLogicalDisk("BBBB"), testLogicalDisk("BBBB")};
        Drive current = testLogicalDisk("BBBB");
        c.changeCurrent(current);
        // Index starts at 99, so a found drive must overwrite it.
        unsigned int index = 99;
        EXPECT_EQ(current.compare(last, index), c.mask) << c.what;
        EXPECT_EQ(index, 1u) << c.what;
    }

    // Index 77 must survive both NotFound calls, one on an empty list and one with a missing
    // serial.
    unsigned int index = 77;
    EXPECT_EQ(testLogicalDisk("AAAA").compare({}, index), Drive::NotFound);
    EXPECT_EQ(testLogicalDisk("CCCC").compare({testLogicalDisk("AAAA")}, index), Drive::NotFound);
    EXPECT_EQ(index, 77u);
}

TEST(OrbalLogicalDisk, NewRemovedAndFound)
{
    const Drives last = {testLogicalDisk("A"), testLogicalDisk("B")};
    const Drives current = {testLogicalDisk("C"), testLogicalDisk("A"), testLogicalDisk("D")};
    // New drives keep current's order, C before D, and A is excluded because last has it.
    EXPECT_EQ(serialsOf(findNewOLLogicalDisks(last, current)), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(serialsOf(findRemovedOLLogicalDisks(last, current)), (std::vector<std::string>{"B"}));
    // Against an empty other side, every drive counts as new or removed.
    EXPECT_EQ(serialsOf(findNewOLLogicalDisks({}, current)), serialsOf(current));
    EXPECT_EQ(serialsOf(findRemovedOLLogicalDisks(last, {})), serialsOf(last));
    // Identical snapshots give no new drives.
    EXPECT_TRUE(findNewOLLogicalDisks(current, current).empty());

    // D is third in current, so its index is 2, and B exists only in last.
    EXPECT_EQ(findLogicalDiskInVector("D", current), 2);
    EXPECT_EQ(findLogicalDiskInVector("B", current), -1);
    EXPECT_TRUE(testLogicalDisk("A")._logicalOLdiskInVector(current));
    EXPECT_FALSE(testLogicalDisk("B")._logicalOLdiskInVector(current));
}

TEST(OrbalLogicalDisk, CopiesKeepEveryValueAndLogUnderTheirSource)
{
    CapturedLog log;
    log.logger.setLogSource("Test");
    {
        Drive drive(log.logger);
        drive.addDataDiskId(4);
        drive.addSpareDiskId(6, 4);
        drive.setBMICDriveToParityGroupTuples({{4, 2}});
        drive.setLastAllPhysicalDisks(disksWithIds({4, 6}));
        // The copy gets its own locked members, so clearing the source below leaves the copy's
        // last disks intact.
        const Drive copy(drive);
        EXPECT_EQ(copy.getReplacedDiskID(6), 4u);
        EXPECT_EQ(copy.getParityGroupIDs(), (std::vector<unsigned short>{2}));
        EXPECT_EQ(idsOf(copy.getLastAllPhysicalDisks()), (Ids{4, 6}));
        drive.setLastAllPhysicalDisks({});
        EXPECT_EQ(idsOf(copy.getLastAllPhysicalDisks()), (Ids{4, 6}));
        // The counts are read without copying the vectors, and they differ after the source was
        // cleared.
        EXPECT_EQ(copy.getLastAllPhysicalDiskCount(), 2u);
        EXPECT_EQ(drive.getLastAllPhysicalDiskCount(), 0u);
    }
    const std::string text = log.text();
    // The appended source shows that the constructor extended the caller's source name.
    EXPECT_NE(text.find("Test:OrbalLogicalDisk"), std::string::npos) << text;
    EXPECT_NE(text.find("cxtor()"), std::string::npos) << text;
    // dxtor is found only because the drives were destroyed at the end of the inner scope.
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

}  // namespace
