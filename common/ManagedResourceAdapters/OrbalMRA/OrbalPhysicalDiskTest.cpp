// The exported physical disk: initial values, texts, the change mask and the
// searches the provider core makes between two snapshots.
#include "OrbalPhysicalDisk.h"

#include "CapturedLog.h"
#include "OrbalRecordBuilders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Disk = OrbalPhysicalDisk;
using Disks = std::vector<OrbalPhysicalDisk>;

TEST(OrbalPhysicalDisk, StartsWithItsInitialValues)
{
    // A default-constructed disk must show each value below, so a default changed in the class
    // shows up here as a failed expectation.
    const Disk disk;
    EXPECT_EQ(disk.getId(), 0u);
    EXPECT_EQ(disk.getSerialNumber(), "Undefined");
    EXPECT_EQ(disk.getModel(), "Undefined");
    EXPECT_EQ(disk.getEnclosureBoxNumber(), -1);
    EXPECT_EQ(disk.getLastFailureReason(), lastFailureReasonUnknown);
    EXPECT_EQ(disk.getLastFailureIndicationIdentifier(), 0u);
    EXPECT_TRUE(disk.getIsHotSwappable());
    EXPECT_FALSE(disk.getIsActiveSpare());
    EXPECT_FALSE(disk.hasMNPData());
    EXPECT_TRUE(disk.getLastAllPhysicalPaths().empty());

    // Every counter not available, none forgotten.
    static_assert(sizeof(OrbalDiskStats) == 23 * sizeof(uint64_t), "23 counters");
    const OrbalDiskStats stats = disk.getDiskStatistics();
    // Every byte of the counters is compared with 0xFF, so a counter left at zero or at any other
    // value fails; the static_assert above fails to compile when a counter is added, which keeps
    // this byte comparison covering the whole struct.
    unsigned char allOnes[sizeof stats];
    std::memset(allOnes, 0xFF, sizeof allOnes);
    EXPECT_EQ(std::memcmp(&stats, allOnes, sizeof stats), 0);

    // The constructor taking a number gives that number back as the id; 1023 differs from the
    // default 0.
    EXPECT_EQ(Disk(1023).getId(), 1023u);
}

TEST(OrbalPhysicalDisk, TextsInsideAndOutsideTheirTables)
{
    // std::function lets converters for different enum types sit in one array; each case casts its
    // raw int into the converter's enum.
    const struct {
        std::function<std::string(int)> toStr;
        int value;
        const char* text;
    } cases[] = {
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 1, "OK"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 2, "Predictive Failure"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 3, "Error"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 4, "Error"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 0x8003, "Path In Error"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 0x8005, "Rebuilding"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 0x8001, "Unknown"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 0x8002, "Unknown"},
        {[](int v) { return Disk::diskStatusToStr(OrbalPhysicalDiskStatusEnum(v)); }, 0, "Unknown"},
        {[](int v) { return Disk::diskConfigToStr(OrbalPhysicalDiskConfigEnum(v)); }, 0, "Unknown"},
        {[](int v) { return Disk::diskConfigToStr(OrbalPhysicalDiskConfigEnum(v)); }, 4, "Non RAID"},
        {[](int v) { return Disk::diskConfigToStr(OrbalPhysicalDiskConfigEnum(v)); }, 5, "illegal config  value"},
        {[](int v) { return Disk::diskConfigToStr(OrbalPhysicalDiskConfigEnum(v)); }, -1, "illegal config  value"},
        {[](int v) { return Disk::diskInterfaceToStr(OrbalPhysicalDiskInterfaceEnum(v)); }, 5, "SASLogical"},
        {[](int v) { return Disk::diskInterfaceToStr(OrbalPhysicalDiskInterfaceEnum(v)); }, 6, "illegal interface value"},
        {[](int v) { return Disk::diskPlacementToStr(OrbalPhysicalDiskPlacementEnum(v)); }, 2, "External"},
        {[](int v) { return Disk::diskPlacementToStr(OrbalPhysicalDiskPlacementEnum(v)); }, 3, "illegal placement value"},
    };
    // The value is streamed into the failure message so a failing case can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(c.toStr(c.value), c.text) << c.value;
}

TEST(OrbalPhysicalDisk, FailureReasonTexts)
{
    // Any int is cast into the enum, including 0x100, which lies past every code in the table.
    const auto reason = [](int code) {
        return Disk::diskLastFailureReasonToStr(static_cast<OrbalPhysicalDiskLastFailureReasonEnum>(code));
    };
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0x00, "None(0x00)"},
        {0x07, "Timeout(0x07)"},
        {0x09, "Unrecognized(0x09)"},
        {0x0a, "MediumError(0x0a)"},
        {0x2b, "WriteRetriesFailed(0x2b)"},
        {0x2c, "Unrecognized(0x2c)"},
        {0x3f, "Unrecognized(0x3f)"},
        {0x42, "UnexpectedReplacement(0x42)"},
        {0x43, "Unrecognized(0x43)"},
        {0x80, "OfflineErase(0x80)"},
        {0x83, "OfflineEraseComplete(0x83)"},
        {0x84, "Unrecognized(0x84)"},
        {0x90, "Unrecognized(0x90)"},
        {0xff, "Unknown(0xff)"},
        {0x100, "Unrecognized(0x100)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reason(c.code), c.text);

    // Every text carries its own code, so a row cannot sit under the wrong value.
    for (int code = 0; code <= 0xff; ++code) {
        // The suffix uses the two-digit lowercase form the table uses, e.g. code 7 gives "(0x07)".
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "(0x%02x)", code);
        const std::string text = reason(code);
        // A text longer than its suffix shows there is a name before it, and it keeps the substr
        // start inside the string, where substr would otherwise throw.
        ASSERT_GT(text.size(), std::strlen(suffix)) << code;
        EXPECT_EQ(text.substr(text.size() - std::strlen(suffix)), suffix) << text;
    }
}

// A disk on the given paths, with a serial number.
Disk diskOnPorts(const std::string& serial, const std::vector<std::string>& ports)
{
    // Every disk made here gets the same testDisk numbers, so only the serial number and the ports
    // tell two of them apart.
    Disk disk = testDisk(0, serial, 1, 2);
    std::vector<OrbalPhysicalPath> paths;
    for (const std::string& port : ports)
        paths.push_back(testPath(port, 1));
    disk.setPaths(paths);
    return disk;
}

// Each case changes one thing on the current disk and expects exactly the mask compare returns;
// changing or dropping a port gives 0x8 | 0x200, while reordering paths or moving them to other
// boxes gives 0.
TEST(OrbalPhysicalDisk, CompareMasks)
{
    const struct Case {
        const char* what;
        std::function<void(Disk&)> changeCurrent;
        unsigned int mask;
    } cases[] = {
        {"nothing", [](Disk&) {}, 0},
        {"box", [](Disk& d) { d.setBox(7); }, Disk::BoxChanged},
        {"bay", [](Disk& d) { d.setBay(9); }, Disk::BayChanged},
        {"status", [](Disk& d) { d.setStatus(diskStatusRebuilding); }, Disk::StatusChanged},
        {"configuration", [](Disk& d) { d.setConfiguration(diskConfigSpare); }, Disk::ConfigurationChanged},
        {"statistics", [](Disk& d) { d.setHasMNPData(true); }, Disk::MNPDataChanged},
        {"active spare", [](Disk& d) { d.setIsActiveSpare(true); }, Disk::ActiveSpareChanged},
        {"reordered paths", [](Disk& d) { d.setPaths({testPath("2I", 1), testPath("1I", 1)}); }, 0},
        {"same ports, other boxes", [](Disk& d) { d.setPaths({testPath("1I", 5), testPath("2I", 6)}); }, 0},
        {"one port changed", [](Disk& d) { d.setPaths({testPath("1I", 1), testPath("3I", 1)}); }, 0x8 | 0x200},
        {"a path fewer", [](Disk& d) { d.setPaths({testPath("1I", 1)}); }, 0x8 | 0x200},
        {"not compared", [](Disk& d) { d.setModel("other"); d.setEnclosureBoxNumber(4); d.setTotalBlocks(5); }, 0},
    };
    for (const Case& c : cases) {
        // last is rebuilt for every case, and its first disk carries another serial number, so a
        // match reported at index 1 shows compare searched by serial number rather than taking the
        // first entry.
        const Disks last = {diskOnPorts("OTHER", {"1I"}), diskOnPorts("SN1", {"1I", "2I"})};
        Disk current = diskOnPorts("SN1", {"1I", "2I"});
        c.changeCurrent(current);
        // 99 is a value compare has to overwrite; a compare that left index alone would fail the
        // check below.
        unsigned int index = 99;
        EXPECT_EQ(current.compare(last, index), c.mask) << c.what;
        EXPECT_EQ(index, 1u) << c.what;
    }
}

TEST(OrbalPhysicalDisk, CompareWithoutACounterpart)
{
    Disk disk = testDisk(0, "SN1");
    disk.setLastFailureIndicationIdentifier(5);
    // 77 must survive both calls, since compare writes the index only when it finds a counterpart.
    unsigned int index = 77;
    // An empty list and a list holding only another serial number both give NotFound.
    EXPECT_EQ(disk.compare({}, index), Disk::NotFound);
    EXPECT_EQ(disk.compare({testDisk(0, "SN2")}, index), Disk::NotFound);
    EXPECT_EQ(index, 77u);
    // With no counterpart there is nothing to carry forward, so the disk keeps its own identifier
    // 5.
    EXPECT_EQ(disk.getLastFailureIndicationIdentifier(), 5u);
}

TEST(OrbalPhysicalDisk, CompareCarriesTheLastFailureIndicationForward)
{
    Disk last = testDisk(0, "SN1");
    last.setLastFailureIndicationIdentifier(4242);
    Disk current = testDisk(0, "SN1");
    unsigned int index = 0;
    // SN0 comes first with the default identifier 0, so 4242 can only come from the matching SN1
    // disk.
    current.compare({testDisk(0, "SN0"), last}, index);
    EXPECT_EQ(current.getLastFailureIndicationIdentifier(), 4242u);
}

TEST(OrbalPhysicalDisk, AnEmptySerialNumberIsMatchedByEnclosureBoxAndBay)
{
    // Either side without a serial number: known by where it sits, so its box
    // and bay never count as changed; the serial numbers are not compared.
    Disk blank = testDisk(0, "", 2, 5);
    blank.setBox(1);
    Disk moved = testDisk(0, "SN9", 2, 5);
    moved.setBox(8);
    const Disks last = {testDisk(0, "", 2, 4), testDisk(0, "", 3, 5), moved};
    unsigned int index = 0;
    // Of the three, only the third has both testDisk numbers 2 and 5; it is taken although its
    // serial number SN9 and its box 8 differ from blank's, and the mask stays 0.
    EXPECT_EQ(blank.compare(last, index), 0u);
    EXPECT_EQ(index, 2u);

    Disk withSerial = testDisk(0, "SN1", 2, 5);
    // withSerial has a serial number but blank, at index 1, has none, so the match is made by
    // place; the SN0 disk at the same place is passed over because both sides have serial numbers
    // and they differ.
    EXPECT_EQ(withSerial.compare({testDisk(0, "SN0", 2, 5), blank}, index), 0u);
    EXPECT_EQ(index, 1u);
    // With no blank disk in the list, the only candidate has another serial number, so nothing is
    // found.
    EXPECT_EQ(withSerial.compare({testDisk(0, "SN0", 2, 5)}, index), Disk::NotFound);
}

TEST(OrbalPhysicalDisk, FindInVector)
{
    const Disks disks = {testDisk(0, "SN1", 0, 1), testDisk(1, "", 0, 2), testDisk(2, "SN3", 0, 2)};
    // A serial number is searched by serial alone: 9 and 9 match no disk's numbers, yet SN3 is
    // found at index 2.
    EXPECT_EQ(findPhysicalDiskInVector("SN3", 9, 9, disks), 2);
    EXPECT_EQ(findPhysicalDiskInVector("", 0, 2, disks), 1) << "the first at that place, serial or not";
    EXPECT_EQ(findPhysicalDiskInVector("SN9", 0, 1, disks), -1) << "a serial number is searched by serial only";
    EXPECT_EQ(findPhysicalDiskInVector("", 0, 3, disks), -1);
    // An empty vector gives -1 whatever is searched for.
    EXPECT_EQ(findPhysicalDiskInVector("SN1", 0, 1, {}), -1);

    // Unlike compare(), a disk with a serial number is not found among disks
    // without one.
    EXPECT_FALSE(physicalOLdiskInVector(testDisk(0, "SN5", 4, 4), {testDisk(0, "", 4, 4)}));
    EXPECT_TRUE(physicalOLdiskInVector(testDisk(0, "", 4, 4), {testDisk(0, "SN5", 4, 4)}));
}

TEST(OrbalPhysicalDisk, NewAndRemovedDisks)
{
    // last holds A, B and a blank disk at 1, 3; current holds C, A again, the same blank disk and
    // a new blank one at 1, 4.
    const Disks last = {testDisk(0, "A"), testDisk(1, "B"), testDisk(2, "", 1, 3)};
    const Disks current = {testDisk(3, "C"), testDisk(4, "A"), testDisk(5, "", 1, 3), testDisk(6, "", 1, 4)};
    Disks out = {testDisk(9, "stale")};
    findNewOLPhysicalDisks(last, current, out);
    // New are C (id 3) and the blank disk at 1, 4 (id 6). The stale disk put in out beforehand is
    // gone, so out is replaced rather than appended to.
    EXPECT_EQ(idsOf(out), (std::vector<unsigned int>{3, 6}));
    findRemovedOLPhysicalDisks(last, current, out);
    // Removed is only B (id 1), the one disk of last with no match in current.
    EXPECT_EQ(idsOf(out), (std::vector<unsigned int>{1}));

    findNewOLPhysicalDisks({}, current, out);
    EXPECT_EQ(idsOf(out), idsOf(current));
    findRemovedOLPhysicalDisks(last, {}, out);
    EXPECT_EQ(idsOf(out), idsOf(last));
    // A list compared with itself yields nothing in either direction.
    findNewOLPhysicalDisks(current, current, out);
    EXPECT_TRUE(out.empty());
    findRemovedOLPhysicalDisks(current, current, out);
    EXPECT_TRUE(out.empty());

    // The result may be written over one of the inputs.
    Disks inPlace = current;
    findNewOLPhysicalDisks(last, inPlace, inPlace);
    EXPECT_EQ(idsOf(inPlace), (std::vector<unsigned int>{3, 6}));
}

TEST(OrbalPhysicalDisk, CopiesKeepEveryValueAndALockOfTheirOwn)
{
    // Each kind of value set here (scalars, statistics, paths and last paths) is checked on the
    // copy below.
    Disk disk = testDisk(12, "SN1", 3, 4);
    OrbalDiskStats stats;
    stats.SectorsRead = 1000;
    disk.setDiskStatistics(stats);
    disk.setPaths({testPath("1I", 3)});
    disk.setLastAllPhysicalPaths({testPath("2E", 3)});
    disk.setLastFailureIndicationIdentifier(8);

    // Assignment rather than copy construction is exercised, since copy starts as a default disk.
    Disk copy;
    copy = disk;
    EXPECT_EQ(copy.getId(), 12u);
    EXPECT_EQ(copy.getDiskStatistics().SectorsRead, 1000u);
    // A counter that was never set stays NotAvailable after the copy.
    EXPECT_EQ(copy.getDiskStatistics().SectorsWritten, OrbalDiskStats::NotAvailable);
    EXPECT_EQ(pathsToPortStr(copy.getPaths()), "1I");
    EXPECT_EQ(pathsToPortStr(copy.getLastAllPhysicalPaths()), "2E");
    EXPECT_EQ(copy.getLastFailureIndicationIdentifier(), 8u);

    // Clearing the copy's last paths leaves the original's in place, so the two disks hold
    // separate lists.
    copy.setLastAllPhysicalPaths({});
    EXPECT_EQ(pathsToPortStr(disk.getLastAllPhysicalPaths()), "2E");
}

TEST(OrbalPhysicalDisk, LogsUnderItsOwnSource)
{
    CapturedLog log;
    log.logger.setLogSource("Test");
    { Disk disk(log.logger, 3); }
    const std::string text = log.text();
    // The disk appends its own name to the source it was given, which gives
    // "Test:OrbalPhysicalDisk".
    EXPECT_NE(text.find("Test:OrbalPhysicalDisk"), std::string::npos) << text;
    EXPECT_NE(text.find("cxtor()"), std::string::npos) << text;
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

}  // namespace
