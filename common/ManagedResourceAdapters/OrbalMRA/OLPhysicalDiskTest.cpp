// The physical-drive record: decoding of identify-physical-device and
// statistics replies built on the simulated controller, and its update.
#include "OLPhysicalDisk.h"

#include "OrbalSimPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimReply;

using Build = std::function<void(SimReply&)>;

// Each test builds drive replies on the simulated controller through the fixture's drive(), then
// reads back the record the page holds for that drive; decoded() bundles both steps for drive 3.
class OLPhysicalDiskTest : public OrbalSimPage {
protected:
    // Drive 3, in service, with the builder's changes, after a rescan.
    OL_physical_disk& decoded(const Build& build)
    {
        drive(3, build);
        OL_physical_disk* record = identified(3);
        // gtest's ASSERT macros return void, so a helper returning a reference can only report a
        // missing record with EXPECT.
        EXPECT_NE(record, nullptr);
        return *record;
    }
};

// A comparable projection of OrbalPhysicalPath, so a whole list of paths can be checked with one
// EXPECT_EQ; only port, box number and status are compared.
struct PathView {
    std::string port;
    unsigned int box;
    OrbalPhysicalPathStatusEnum status;
    bool operator==(const PathView& other) const
    {
        return port == other.port && box == other.box && status == other.status;
    }
};

// Keeps the order getPaths() returns, so each expected vector also fixes the order of the paths.
std::vector<PathView> view(const std::vector<OrbalPhysicalPath>& paths)
{
    std::vector<PathView> views;
    for (const OrbalPhysicalPath& path : paths)
        views.push_back({path.getPort(), path.getBoxNumber(), path.getStatus()});
    return views;
}

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it to
// print mismatching PathViews instead of their raw bytes.
void PrintTo(const PathView& path, std::ostream* out)
{
    *out << path.port << "/" << path.box << "/" << path.status;
}

// Rows that pair two conditions fix which one getStatus() reports: erase in progress or completed
// wins even over a failed or predicted drive, then predictive failure, then a path in error, then
// rebuilding; an unusable drive reads error with a path when either path map has a bit, plain
// error otherwise.
TEST_F(OLPhysicalDiskTest, StatusInItsOrder)
{
    // 0x18 at offset 1222 lets getStatus() consult the erase-progress entry; 0x08 alone, as in the
    // fifth row, does not.
    const auto eraseFlags = [](SimReply& r) { r.u16(1222, 0x18); };
    // 0x00 at offset 103 reads as an unusable drive, and a drive in that state is also not asked
    // for statistics.
    const auto failed = [](SimReply& r) { r.u8(103, 0x00); };
    // All three low bits of offset 104 make a predictive failure; the row with 0x03 shows two are
    // not enough.
    const auto predictive = [](SimReply& r) { r.u8(104, 0x07); };
    // present and failure are bitmaps over the drive's redundant paths, one bit per path, at the
    // first two PathFields offsets.
    const auto pathMaps = [](uint8_t present, uint8_t failure) {
        return [=](SimReply& r) { r.u8(1736, present).u8(1737, failure); };
    };
    const struct {
        const char* name;
        std::vector<Build> builds;
        uint16_t erase;  // the drive's erase-progress entry
        bool rebuilding;
        OrbalPhysicalDiskStatusEnum status;
    } cases[] = {
        {"in service", {}, 0, false, diskStatusOK},
        {"rebuilding", {}, 0, true, diskStatusRebuilding},
        {"erasing, even a failed drive", {eraseFlags, failed}, 0x0A, false, diskStatusEraseInProgress},
        {"erased", {eraseFlags, predictive}, 0x03, false, diskStatusEraseCompleted},
        {"erase state not to be consulted", {[](SimReply& r) { r.u16(1222, 0x08); }}, 2, false, diskStatusOK},
        {"erase flags with no erase running", {eraseFlags}, 0x01, false, diskStatusOK},
        {"predictive failure before a path in error", {predictive, pathMaps(3, 2)}, 0, true,
         diskStatusPredictiveFailure},
        {"two of three failure bits are no prediction", {[](SimReply& r) { r.u8(104, 0x03); }}, 0, false,
         diskStatusOK},
        {"path in error before rebuilding", {pathMaps(3, 2)}, 0, true, diskStatusPathInError},
        {"paths present and none failed", {pathMaps(3, 0)}, 0, false, diskStatusOK},
        {"unusable with a path present", {failed, pathMaps(1, 0)}, 0, false, diskStatusErrorWithPath},
        {"unusable with a failed path", {failed, pathMaps(0, 1)}, 0, false, diskStatusErrorWithPath},
        {"unusable without paths", {failed}, 0, false, diskStatusError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is read through the record's host when getStatus() is called, as the next test
        // shows, so each row's value replaces the last.
        setEraseStates({{3, c.erase}});
        OL_physical_disk& record = decoded([&](SimReply& r) {
            for (const Build& build : c.builds)
                build(r);
        });
        // Rebuilding is not part of the identify reply: the page sets it, so the test sets it
        // after the rescan and before the status is read.
        record.setRebuilding(c.rebuilding);
        EXPECT_EQ(record.getStatus(), c.status);
    }
}

// With no erase-progress reply the erase flags alone give OK; the same record then changes status
// with no rescan, and the copy, whose host is left null, has no entry to read.
TEST_F(OLPhysicalDiskTest, EraseStatesNeedTheirReplyAndTheirHost)
{
    const OL_physical_disk& record = decoded([](SimReply& r) { r.u16(1222, 0x18); });
    EXPECT_EQ(record.getStatus(), diskStatusOK) << "no erase-progress reply: every state reads 0";
    setEraseStates({{3, 2}});
    EXPECT_EQ(record.getStatus(), diskStatusEraseInProgress);
    const OL_physical_disk copy(record);
    EXPECT_EQ(copy.getStatus(), diskStatusOK) << "a copy has no host until its holder sets it";
}

TEST_F(OLPhysicalDiskTest, ConfigurationInterfacePlacementAndWidth)
{
    // Bits 0x60 of offset 104 choose the configuration: 0x20 data, 0x40 spare, and 0x60 also
    // spare; the predictive-failure bits 0x07 leave it unconfigured.
    const struct {
        uint8_t moreFlags;
        OrbalPhysicalDiskConfigEnum configuration;
    } configurations[] = {
        {0x00, diskConfigUnconfigured}, {0x20, diskConfigData}, {0x40, diskConfigSpare}, {0x60, diskConfigSpare},
        {0x07, diskConfigUnconfigured},
    };
    // The int() casts make gtest print the byte as a number; a bare uint8_t would print as a
    // character.
    for (const auto& c : configurations)
        EXPECT_EQ(decoded([&](SimReply& r) { r.u8(104, c.moreFlags); }).getConfiguration(), c.configuration)
            << int(c.moreFlags);

    // Offset 120 holds the interface code: 0 parallel, 1 SATA, 2 SAS, any other unknown. Only a
    // parallel drive takes its width from bit 0x04 of offset 103; SATA and SAS read serial
    // whatever the flags.
    const struct {
        uint8_t interface;
        uint8_t driveFlags;
        OrbalPhysicalDiskInterfaceEnum kind;
        OrbalPhysicalDiskNegotiatedDataWidthEnum width;
    } interfaces[] = {
        {0, 0x01, diskInterfaceParallel, diskWidth8Bits},
        {0, 0x05, diskInterfaceParallel, diskWidth16Bits},
        {1, 0x05, diskInterfaceSATA, diskWidthSerial},
        {2, 0x01, diskInterfaceSAS, diskWidthSerial},
        {3, 0x01, diskInterfaceUnknown, diskWidthUnknown},
        {255, 0x01, diskInterfaceUnknown, diskWidthUnknown},
    };
    for (const auto& c : interfaces) {
        const OL_physical_disk& record = decoded([&](SimReply& r) { r.u8(120, c.interface).u8(103, c.driveFlags); });
        EXPECT_EQ(record.getInterface(), c.kind) << int(c.interface);
        EXPECT_EQ(record.getNegotiatedWidth(), c.width) << int(c.interface);
    }

    // The port name at 112 reads external with an uppercase E, internal with an uppercase I, and
    // unknown otherwise, lowercase included; "EI" shows a name with both letters reads external.
    const struct {
        const char* connector;
        OrbalPhysicalDiskPlacementEnum placement;
    } placements[] = {
        {"2E", diskPlacementExternal}, {"1X", diskPlacementExternal}, {"EI", diskPlacementExternal},
        {"1I", diskPlacementInternal}, {"I1", diskPlacementInternal}, {"  ", diskPlacementUnknown},
        {"1i", diskPlacementUnknown},
    };
    for (const auto& c : placements)
        EXPECT_EQ(decoded([&](SimReply& r) { r.text(112, c.connector, 2); }).getPlacement(), c.placement)
            << c.connector;
}

// Byte 102 holds the code: codes in 1-43, 48-56, 64-66 and 128-131 pass through, except 9, which
// reads 10; every other code tested, 0 included, reads 255.
TEST_F(OLPhysicalDiskTest, LastFailureReason)
{
    const struct {
        uint8_t code;
        int reason;
    } cases[] = {
        {0, 255},  {1, 1},     {8, 8},     {9, 10},    {10, 10},   {11, 11},   {43, 43},   {44, 255},
        {47, 255}, {48, 48},   {56, 56},   {57, 255},  {63, 255},  {64, 64},   {66, 66},   {67, 255},
        {127, 255}, {128, 128}, {131, 131}, {132, 255}, {255, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded([&](SimReply& r) { r.u8(102, c.code); }).getLastFailureReason(), c.reason) << int(c.code);
}

TEST_F(OLPhysicalDiskTest, TextFields)
{
    // Forty characters fill the serial field at 52 exactly, so no padding trails it.
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./";
    // The serial at 52 stops at the first zero or control byte and keeps every blank, trailing
    // ones too, unless it is blanks only; the model at 20 drops blanks and skips unprintable bytes
    // without stopping; manufacturer at 12 and firmware at 92 are eight bytes, and a byte written
    // just past each checks the read stops there.
    const struct {
        const char* name;
        Build build;
        std::function<std::string(const OL_physical_disk&)> get;
        std::string text;
    } cases[] = {
        {"serial of 40 printable characters", [&](SimReply& r) { r.text(52, forty, 40); },
         &OL_physical_disk::getSerialNumber, forty},
        {"serial ends at a zero byte", [](SimReply& r) { r.text(52, "ABCDE", 40, '\0').text(58, "GH", 2); },
         &OL_physical_disk::getSerialNumber, "ABCDE"},
        {"serial ends at a control byte", [](SimReply& r) { r.text(52, "AB\tCD", 40); },
         &OL_physical_disk::getSerialNumber, "AB"},
        {"serial keeps leading and inner blanks", [](SimReply& r) { r.text(52, "  AB CD", 40); },
         &OL_physical_disk::getSerialNumber, "  AB CD" + std::string(33, ' ')},
        {"serial of blanks only is none", [](SimReply& r) { r.text(52, "", 40); },
         &OL_physical_disk::getSerialNumber, ""},
        {"model without its blanks", [](SimReply& r) { r.text(20, "ABC  DEF", 32); }, &OL_physical_disk::getModel,
         "ABCDEF"},
        {"model skips what is not printable", [](SimReply& r) { r.text(20, "AB\x01" "C", 32, '\0'); },
         &OL_physical_disk::getModel, "ABC"},
        {"manufacturer of eight characters", [](SimReply& r) { r.text(12, "VENDORXY", 8).u8(20, 'Z'); },
         &OL_physical_disk::getManufacturer, "VENDORXY"},
        {"manufacturer up to a zero byte", [](SimReply& r) { r.text(12, "QK", 8, '\0'); },
         &OL_physical_disk::getManufacturer, "QK"},
        {"firmware up to a zero byte", [](SimReply& r) { r.text(92, "HPD4", 8, '\0'); },
         &OL_physical_disk::getFirmWareRevision, "HPD4"},
        {"firmware of eight characters", [](SimReply& r) { r.text(92, "12345678", 8).u8(100, 'X'); },
         &OL_physical_disk::getFirmWareRevision, "12345678"},
        {"port", [](SimReply& r) { r.text(112, "2E", 2); }, &OL_physical_disk::getPort, "2E"},
        {"port ends at a zero byte", [](SimReply& r) { r.u8(112, '1').u8(113, 0); }, &OL_physical_disk::getPort,
         "1"},
    };
    // A pointer to member function converts to the std::function taking a const reference, so one
    // table covers every getter.
    for (const auto& c : cases)
        EXPECT_EQ(c.get(decoded(c.build)), c.text) << c.name;
}

TEST_F(OLPhysicalDiskTest, PlaceSizeAndSpeed)
{
    // Offsets: 2 block size, 4 total blocks, 114 box, 115 bay, 1220 enclosure box, 116 rotational
    // speed, 120 interface, 1224 the link-rate code.
    const OL_physical_disk& record = decoded([](SimReply& r) {
        r.u16(2, 4096).u32(4, 123456).u8(114, 2).u8(115, 7).u8(1220, 5).u32(116, 15000).u8(120, 2).u8(1224, 9);
    });
    EXPECT_EQ(record.getBlockSize(), 4096u);
    EXPECT_EQ(record.getTotalBlocks(), 123456u);
    EXPECT_EQ(record.getBox(), 2);
    EXPECT_EQ(record.getBay(), 7);
    EXPECT_EQ(record.getEnclosureBoxNumber(), 5);
    EXPECT_EQ(record.getDriveRotationalSpeed(), 15000u);
    EXPECT_EQ(record.getNegotiatedSpeed(), 3000000000u);
    // Both getters are inline constants in the header: power-on hours 0 and getHasMNPData() false,
    // whatever the replies hold.
    EXPECT_EQ(record.getTotalPowerOnHours(), 0u);
    EXPECT_FALSE(record.getHasMNPData()) << "the converter reads hasMNPData()";

    // With all ones in the 32-bit count at offset 4 the total comes from the 64-bit field at 122.
    EXPECT_EQ(decoded([](SimReply& r) { r.u32(4, 0xFFFFFFFF).u64(122, 0x123456789AULL); }).getTotalBlocks(),
              0x123456789AULL);
    // With no identify reply the block size still reads 512.
    EXPECT_EQ(OL_physical_disk().getBlockSize(), 512u) << "a record never identified";
}

TEST_F(OLPhysicalDiskTest, RemainingBlocks)
{
    // Logical drive 0 uses blocks 0 to 999 of drives 3 and 4.
    ctl.addLogicalDrive(0, {3, 4}).configuration.u32(66, 0).u32(78, 1000);
    // Remaining is total minus the highest block used on the drive minus the reserved count at
    // offset 8, floored at zero: 10000 - 1000 - 50 = 8950 on drive 3, 10000 - 0 - 50 = 9950 on
    // drive 5, and 1100 - 1000 - 200 gives 0.
    const struct {
        const char* name;
        unsigned drive;
        uint32_t total;
        uint32_t reserved;
        uint64_t remaining;
    } cases[] = {
        {"after the highest block used and the reserved blocks", 3, 10000, 50, 8950},
        {"a drive no logical drive uses", 5, 10000, 50, 9950},
        {"used blocks beyond the drive's size", 3, 500, 0, 0},
        {"used blocks exactly the drive's size", 3, 1000, 0, 0},
        {"reserved blocks beyond what is left", 3, 1100, 200, 0},
        {"nothing used, everything reserved", 5, 100, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drive(c.drive, [&](SimReply& r) { r.u32(4, c.total).u32(8, c.reserved); });
        // Checked first so that a missing logical drive shows up as such rather than as a wrong
        // count.
        ASSERT_NE(logical(0), nullptr);
        const OL_physical_disk* record = identified(static_cast<unsigned short>(c.drive));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getRemainingBlocks(), c.remaining);
    }
}

TEST_F(OLPhysicalDiskTest, Paths)
{
    // The drive's own port is 1E in box 7; path i gets its name at 1739 + 2*i and box 10 + i at
    // 1755 + i, so each expected name and box shows which bit produced it.
    const auto connectors = [](SimReply& r) {
        r.text(112, "1E", 2).u8(114, 7);
        const char* names[8] = {"1I", "2I", "3I", "4I", "1E", "2E", "3E", "4E"};
        for (int i = 0; i < 8; ++i)
            r.text(1739 + 2 * i, names[i], 2).u8(1755 + i, static_cast<uint8_t>(10 + i));
    };
    // The byte at 1738 is the bit index of the active path: a present, unfailed path is active
    // when it matches and passive otherwise, a failure bit gives error whether present or not, and
    // with both maps empty the drive's own port comes back as one not-configured path.
    const struct {
        const char* name;
        uint8_t present, failure, active;
        std::vector<PathView> paths;
    } cases[] = {
        {"active and failed", 0x03, 0x02, 0, {{"1I", 10, pathStatusActive}, {"2I", 11, pathStatusError}}},
        {"no path reported: the drive's own", 0x00, 0x00, 0, {{"1E", 7, pathStatusNotConfigured}}},
        {"passive beside active", 0x05, 0x00, 2, {{"1I", 10, pathStatusPassive}, {"3I", 12, pathStatusActive}}},
        {"failed, never present", 0x00, 0x80, 7, {{"4E", 17, pathStatusError}}},
        {"an active number of no reported path", 0x01, 0x00, 9, {{"1I", 10, pathStatusPassive}}},
    };
    for (const auto& c : cases) {
        const OL_physical_disk& record = decoded([&](SimReply& r) {
            connectors(r);
            r.u8(1736, c.present).u8(1737, c.failure).u8(1738, c.active);
        });
        EXPECT_EQ(view(record.getPaths()), c.paths) << c.name;
        const OrbalPathCounts counts = record.getPathCounts();
        // The total counts the listed paths, the fallback path included.
        EXPECT_EQ(counts.total, c.paths.size()) << c.name;
    }
}

TEST_F(OLPhysicalDiskTest, Statistics)
{
    qkbmic_sim::SimPhysicalDrive& sim = drive(3, [](SimReply&) {});
    // One row per counter: the member it fills, its offset in the statistics reply and its stored
    // width in bits.
    struct Field {
        uint64_t OrbalDiskStats::*counter;
        size_t offset;
        unsigned width;
    };
    const Field fields[] = {
        {&OrbalDiskStats::AbortedCommands, 202, 16},       {&OrbalDiskStats::BadTargetErrors, 206, 16},
        {&OrbalDiskStats::ECCRecoveredReadErrors, 88, 64}, {&OrbalDiskStats::FormatErrors, 162, 16},
        {&OrbalDiskStats::HardReadErrors, 80, 32},         {&OrbalDiskStats::HardWriteErrors, 104, 32},
        {&OrbalDiskStats::HardwareErrors, 200, 16},        {&OrbalDiskStats::HotPlugCount, 182, 32},
        {&OrbalDiskStats::MediaFailures, 198, 16},         {&OrbalDiskStats::NotReadyErrors, 166, 32},
        {&OrbalDiskStats::OtherTimeOuts, 152, 16},         {&OrbalDiskStats::SCSIBusFaults, 178, 32},
        {&OrbalDiskStats::SectorsRead, 72, 64},            {&OrbalDiskStats::SectorsWritten, 96, 64},
        {&OrbalDiskStats::SeekCount, 112, 64},             {&OrbalDiskStats::SeekErrors, 120, 64},
        {&OrbalDiskStats::SpinUpErrors, 156, 16},          {&OrbalDiskStats::DRQTimeOuts, 150, 16},
        {&OrbalDiskStats::RetryRecoveredReadErrors, 84, 32}, {&OrbalDiskStats::RetryRecoveredWriteErrors, 108, 32},
        {&OrbalDiskStats::FailedReadRecovers, 158, 16},    {&OrbalDiskStats::FailedWriteRecovers, 160, 16},
    };
    // Truncates the value to the field's width, which is how the all-ones pass below writes 0xFFFF
    // and 0xFFFFFFFF.
    const auto put = [&](const Field& field, uint64_t value) {
        switch (field.width) {
        case 16: sim.statistics.u16(field.offset, static_cast<uint16_t>(value)); break;
        case 32: sim.statistics.u32(field.offset, static_cast<uint32_t>(value)); break;
        default: sim.statistics.u64(field.offset, value); break;
        }
    };

    // Each counter from its own field: a value distinct per row.
    uint64_t value = 1000;
    for (const Field& field : fields)
        put(field, value++);
    sim.statistics.u32(68, 125);  // power-on minutes
    const OL_physical_disk* record = identified(3);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->hasMNPData());
    OrbalDiskStats stats = record->getDiskStatistics();
    value = 1000;
    for (const Field& field : fields)
        EXPECT_EQ(stats.*field.counter, value++) << field.offset;
    // ServiceHours is the minutes at 68 divided by 60, remainder dropped: 125 / 60 = 2.
    EXPECT_EQ(stats.ServiceHours, 2u) << "whole hours";

    // All ones in a 16- or 32-bit field is not available and stays so, power-on
    // minutes included; a 64-bit field is taken as it stands.
    for (const Field& field : fields)
        put(field, ~uint64_t{0});
    sim.statistics.u32(68, 0xFFFFFFFF);
    // Each identified() call rescans, so the rewritten statistics are read again rather than
    // carried over.
    record = identified(3);
    ASSERT_NE(record, nullptr);
    stats = record->getDiskStatistics();
    for (const Field& field : fields)
        EXPECT_EQ(stats.*field.counter, OrbalDiskStats::NotAvailable) << field.offset;
    EXPECT_EQ(stats.ServiceHours, OrbalDiskStats::NotAvailable);

    // One short of all ones is a count.
    sim.statistics.u16(202, 0xFFFE).u32(80, 0xFFFFFFFE).u32(68, 0xFFFFFFFE);
    stats = identified(3)->getDiskStatistics();
    EXPECT_EQ(stats.AbortedCommands, 0xFFFEu);
    EXPECT_EQ(stats.HardReadErrors, 0xFFFFFFFEu);
    // 0xFFFFFFFE minutes is a count, giving 4294967294 / 60 = 71582788 hours.
    EXPECT_EQ(stats.ServiceHours, 0xFFFFFFFEu / 60);
}

// ---------------------------------------------------------------------------
// Updates on the simulated controller

TEST_F(OLPhysicalDiskTest, RescanReadsStatisticsAnUpdateCarriesThemOver)
{
    // Not a SAS controller, so identified(3, 0x80) identifies the drive as 0x83 while the
    // statistics command still uses 3.
    ctl.setSas(false);
    // The identify command carries the drive number with the offset, the
    // statistics command without it.
    ctl.physicalDrives[0x83].identify.u8(103, 0x01).text(52, "SERIAL3", 40, '\0');
    ctl.physicalDrives[3].statistics.u16(202, 42);
    OL_physical_disk* rescanned = identified(3, 0x80);
    ASSERT_NE(rescanned, nullptr);
    // One call each shows the rescan asked for both replies, each at its own drive number.
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyPhysicalDevice, 0x83), 1u);
    EXPECT_EQ(ctl.calls(SimCommand::Statistics, 3), 1u);
    EXPECT_TRUE(rescanned->hasMNPData());
    rescanned->setIsActiveSpare(true);
    rescanned->setIsHotSwappable(false);

    // A fresh record of the next page takes the drive's identity from the
    // previous one, asks for the identify data again and not the statistics.
    ctl.physicalDrives[0x83].identify.text(52, "SERIAL4", 40, '\0');
    ctl.physicalDrives[3].statistics.u16(202, 99);
    // rescan is false, so update_all takes drive number, offset and both flags from rescanned
    // before identifying again.
    OrbalControllerPrivateData nextPage;
    OL_physical_disk updated(&nextPage);
    ASSERT_EQ(updated.update_all(fd, kLun, false, rescanned), 0);
    // Identify is asked a second time while statistics stay at one call, so the 42 read earlier is
    // carried over and the 99 written since is never read.
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyPhysicalDevice, 0x83), 2u);
    EXPECT_EQ(ctl.calls(SimCommand::Statistics), 1u);
    EXPECT_EQ(updated.GetBMICDriveNumber(), 3u);
    EXPECT_EQ(updated.getSerialNumber(), "SERIAL4");
    EXPECT_TRUE(updated.hasMNPData());
    EXPECT_EQ(updated.getDiskStatistics().AbortedCommands, 42u);
    EXPECT_TRUE(updated.getIsActiveSpare());
    EXPECT_FALSE(updated.getIsHotSwappable());
}

// Each injected failure is used up by one identify, as the last check, which finds the drive
// again, shows.
TEST_F(OLPhysicalDiskTest, FailedIdentifyLeavesTheDriveOut)
{
    drive(3, [](SimReply&) {});
    ctl.fail(SimCommand::IdentifyPhysicalDevice, 3, {SimFailure::Kind::Transport, 0, 1});
    EXPECT_EQ(identified(3), nullptr) << "request not through";
    ctl.fail(SimCommand::IdentifyPhysicalDevice, 3, {SimFailure::Kind::Status, 4, 1});
    EXPECT_EQ(identified(3), nullptr) << "error status";
    EXPECT_EQ(identified(9), nullptr) << "no such drive";
    // Drive 9 was never built; a drive that fails to identify leaves no record, so the page counts
    // none.
    EXPECT_EQ(page.physical_disk_count(), 0u);
    EXPECT_NE(identified(3), nullptr);
}

TEST_F(OLPhysicalDiskTest, DriveWithoutStatisticsIsKept)
{
    qkbmic_sim::SimPhysicalDrive& sim = drive(3, [](SimReply&) {});
    sim.statistics.u16(202, 42);
    // A record whose statistics read failed keeps the zeroed OrbalDiskStats it started with, not
    // the 42 in the simulated reply.
    const auto expectNoStatistics = [](const OL_physical_disk* record) {
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->hasMNPData());
        EXPECT_EQ(record->getDiskStatistics().AbortedCommands, 0u) << "the statistics of a fresh record";
        EXPECT_EQ(record->getDiskStatistics().ServiceHours, 0u);
    };

    ctl.fail(SimCommand::Statistics, 3, {SimFailure::Kind::Status, 4, 1});
    expectNoStatistics(identified(3));
    ctl.fail(SimCommand::Statistics, 3, {SimFailure::Kind::Transport, 0, 1});
    expectNoStatistics(identified(3));

    // A failed drive is not asked for statistics.
    sim.identify.u8(103, 0x00);
    // Counting calls before and after shows no statistics request for a drive whose byte 103 is
    // 0x00.
    const unsigned asked = ctl.calls(SimCommand::Statistics);
    expectNoStatistics(identified(3));
    EXPECT_EQ(ctl.calls(SimCommand::Statistics), asked);
}

TEST_F(OLPhysicalDiskTest, CopiesAreDeep)
{
    drive(3, [](SimReply& r) { r.text(52, "FIRST", 40, '\0'); });
    // Built on the fixture's page with offset 0 and updated directly, outside a page rescan.
    OL_physical_disk original(&page, 3, 0);
    ASSERT_EQ(original.update_all(fd, kLun, true, nullptr), 0);
    original.setRebuilding(true);
    // The copy and the assigned record each hold their own identify reply, so the original's
    // second update, which replaces its serial, changes neither.
    OL_physical_disk copy(original);
    OL_physical_disk assigned;
    assigned = original;
    ctl.physicalDrives[3].identify.text(52, "SECOND", 40, '\0');
    ASSERT_EQ(original.update_all(fd, kLun, true, nullptr), 0);
    for (const OL_physical_disk* record : {&copy, &assigned}) {
        EXPECT_EQ(record->getSerialNumber(), "FIRST");
        EXPECT_EQ(record->GetBMICDriveNumber(), 3u);
        EXPECT_TRUE(record->getRebuilding());
        EXPECT_TRUE(record->hasMNPData());
    }
    // Assigning a default record replaces everything copied: no drive number and no identify
    // reply, so the serial reads empty.
    assigned = OL_physical_disk();
    EXPECT_EQ(assigned.GetBMICDriveNumber(), OL_physical_disk::NoDriveNumber);
    EXPECT_EQ(assigned.getSerialNumber(), "") << "no identify data left";
}

}  // namespace
