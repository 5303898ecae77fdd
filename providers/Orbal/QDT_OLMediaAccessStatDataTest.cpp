// The media-access statistics of a disk: the identifier of each kind of
// serial number, the counters of the disk found again in the last snapshot
// (unreported ones left out), the paths as ElementName, and a disk that left
// the snapshot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveMediaAccessStatData.h"
#include "QDT_OLMediaAccessStatData.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Builds a test disk flagged with setHasMNPData, with the given model and one path on port 1I to
// its own box.
OrbalPhysicalDisk disk(const std::string& serial, int box, int bay, const std::string& model = "MODEL X")
{
    OrbalPhysicalDisk d = testDisk(7, serial, box, bay);
    d.setModel(model);
    d.setHasMNPData(true);
    d.setPaths({testPath("1I", unsigned(box))});
    return d;
}

// Every counter reported, each with its own value.
OrbalDiskStats reportedStatistics()
{
    // A distinct value for each counter means a swapped table row shows up as a wrong value.
    OrbalDiskStats s;
    s.AbortedCommands = 1;
    s.BadTargetErrors = 2;
    s.ECCRecoveredReadErrors = 3;
    s.FormatErrors = 4;
    s.HardReadErrors = 5;
    s.HardWriteErrors = 6;
    s.HardwareErrors = 7;
    s.HotPlugCount = 8;
    s.MediaFailures = 9;
    s.NotReadyErrors = 10;
    s.OtherTimeOuts = 11;
    s.SCSIBusFaults = 12;
    s.SectorsRead = 0x100000000ull;  // past 32 bits
    s.SectorsWritten = 14;
    s.SeekCount = 15;
    s.SeekErrors = 16;
    s.SpinUpErrors = 17;
    s.DRQTimeOuts = 18;
    s.RetryRecoveredReadErrors = 19;
    s.RetryRecoveredWriteErrors = 20;
    s.FailedReadRecovers = 21;
    s.FailedWriteRecovers = 22;
    s.ServiceHours = 0;  // reported, though zero
    return s;
}

// The counters in instance order with the values above.
const std::vector<std::pair<std::string, std::string>> ReportedCounters = {
    {"AbortedCommands", "1"},           {"BadTargetErrors", "2"},
    {"ECCRecoveredReadErrors", "3"},    {"FormatErrors", "4"},
    {"HardReadErrors", "5"},            {"HardWriteErrors", "6"},
    {"HardwareErrors", "7"},            {"HotPlugCount", "8"},
    {"MediaFailures", "9"},             {"NotReadyErrors", "10"},
    {"OtherTimeOuts", "11"},            {"SCSIBusFaults", "12"},
    {"SectorsRead", "4294967296"},      {"SectorsWritten", "14"},
    {"SeekCount", "15"},                {"SeekErrors", "16"},
    {"SpinUpErrors", "17"},             {"DRQTimeOuts", "18"},
    {"RetryRecoveredReadErrors", "19"}, {"RetryRecoveredWriteErrors", "20"},
    {"FailedReadRecovers", "21"},       {"FailedWriteRecovers", "22"},
    {"ServiceHours", "0"},
};

// Each test adds objects to a host bound to one controller, and the tests replace that
// controller's snapshot.
class MediaAccessStatData : public ::testing::Test {
protected:
    // The instance of the statistics of that disk, the snapshot holding snapshotDisk.
    CmpiCpp::CmpiInstance instanceWith(QDT_OLMediaAccessStatData* statistics, const OrbalPhysicalDisk& snapshotDisk)
    {
        // A decoy disk OTHER in box 2, bay 9 comes first, so the lookup must pass over a disk that
        // does not match.
        controller.setLastAllPhysicalDisks({disk("OTHER", 2, 9), snapshotDisk});
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(statistics->getPath(), &instance));
        return instance;
    }

    OrbalController controller;
    OrbalTestCollection host{controller};  // controller 1
};

// Checks the key for each kind of serial number, the identity fields kept, and that each disk is
// found in a snapshot where it may have moved.
TEST_F(MediaAccessStatData, TheIdentifierAndTheLookUpFollowTheSerialNumber)
{
    struct Case {
        const char* serial;
        const char* expected;
        OrbalPhysicalDisk inSnapshot;  // the same disk as the snapshot reports it
    };
    const Case cases[] = {
        // Found by serial number, wherever it now sits.
        {"ABC 123", "QDT_OLMediaAccessStatData-MODELX-ABC123", disk("ABC 123", 3, 1)},
        // No serial number: controller, box and bay, found by box and bay.
        {"", "QDT_OLMediaAccessStatData-1-2:5", disk("", 2, 5)},
        // Blanks only: named as without one, found by the serial kept.
        {"   ", "QDT_OLMediaAccessStatData-1-2:5", disk("   ", 2, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every object is built from a disk in box 2, bay 5; only the snapshot copy differs
        // between cases.
        auto* statistics = host.add<QDT_OLMediaAccessStatData>(disk(c.serial, 2, 5));
        // The identity fields stay exactly as constructed, including a serial made only of blanks.
        EXPECT_EQ(statistics->getSerialNumber(), c.serial);
        EXPECT_EQ(statistics->getEnclosureBoxNumber(), 2);
        EXPECT_EQ(statistics->getBay(), 5);

        const CmpiCpp::CmpiObjectPath path = statistics->getPath();
        EXPECT_EQ(describe(path), std::string("QDT_OLMediaAccessStatData(") + c.expected + ")");
        EXPECT_THAT(keyNames(path), ElementsAre("InstanceID"));
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        EXPECT_EQ(path.getHost().str(), "array-host");
        // In the ABC 123 case the disk is found in box 3, bay 1, so the match went by serial
        // number and not by place.
        EXPECT_EQ(properties(instanceWith(statistics, c.inSnapshot))["InstanceID"], c.expected);
    }
    // The blank serial of another disk in that place is not this disk's.
    auto* blank = host.add<QDT_OLMediaAccessStatData>(disk("   ", 2, 5));
    // The kept serial is blanks while the snapshot's is empty at the same place, so the serials
    // must match exactly and the disk counts as gone.
    controller.setLastAllPhysicalDisks({disk("", 2, 5)});
    EXPECT_EQ(statusOf([&] { blank->getInstance(); }), OrbalElementGone::Code);
}

// Checks the order, values and uint64 type of all counters, then partial statistics, then empty
// statistics.
TEST_F(MediaAccessStatData, ReportedCountersFollowInTableOrderAndUnreportedOnesAreLeftOut)
{
    auto* statistics = host.add<QDT_OLMediaAccessStatData>(disk("ABC 123", 2, 5));
    OrbalPhysicalDisk d = disk("ABC 123", 2, 5);
    // Only the snapshot copy carries statistics, so the counters must come from the snapshot and
    // not from the disk kept at construction.
    d.setDiskStatistics(reportedStatistics());

    CmpiCpp::CmpiInstance instance = instanceWith(statistics, d);
    // Three fixed properties come before the counters.
    std::vector<std::string> names{"InstanceID", "SampleInterval", "ElementName"};
    for (const auto& [name, value] : ReportedCounters)
        names.push_back(name);
    EXPECT_THAT(propertyNames(instance), ElementsAreArray(names));
    const std::map<std::string, std::string> all = properties(instance);
    for (const auto& [name, value] : ReportedCounters) {
        EXPECT_EQ(all.at(name), value) << name;
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint64) << name;
    }
    EXPECT_EQ(instance.getProperty("SampleInterval").getType(), CMPI_dateTime);
    // SampleInterval must be a zero-length interval, not a point in time.
    EXPECT_TRUE(instance.getProperty("SampleInterval").operator CmpiCpp::CmpiDateTime().isInterval());
    EXPECT_EQ(instance.getProperty("SampleInterval").operator CmpiCpp::CmpiDateTime().getBinaryFormat(), 0u);

    // Some unreported: just those are missing; the next poll's values are read at once.
    OrbalDiskStats some = reportedStatistics();
    // ServiceHours was 0 before and still appeared; NotAvailable, not zero, is what drops it.
    some.HotPlugCount = OrbalDiskStats::NotAvailable;
    some.ServiceHours = OrbalDiskStats::NotAvailable;
    some.SeekErrors = 99;
    d.setDiskStatistics(some);
    instance = instanceWith(statistics, d);
    std::vector<std::string> fewer;
    for (const std::string& name : names)
        if (name != "HotPlugCount" && name != "ServiceHours")
            fewer.push_back(name);
    EXPECT_THAT(propertyNames(instance), ElementsAreArray(fewer));
    EXPECT_EQ(properties(instance)["SeekErrors"], "99");

    // Default-constructed statistics leave every counter out, so each field must default to
    // NotAvailable.
    d.setDiskStatistics(OrbalDiskStats{});
    EXPECT_THAT(propertyNames(instanceWith(statistics, d)), ElementsAre("InstanceID", "SampleInterval", "ElementName"));
}

// The kept disk sits in bay 5 and the snapshot's in bay 6; both paths name bay 6, joined by a
// comma with no space.
TEST_F(MediaAccessStatData, ElementNameNamesEveryCurrentPathWithTheCurrentBay)
{
    auto* statistics = host.add<QDT_OLMediaAccessStatData>(disk("ABC 123", 1, 5));
    OrbalPhysicalDisk d = disk("ABC 123", 1, 6);
    d.setPaths({testPath("1I", 1), testPath("2I", 1)});
    EXPECT_EQ(properties(instanceWith(statistics, d))["ElementName"],
              "Port: 1I Box: 1 Bay: 6,Port: 2I Box: 1 Bay: 6");
}

// Sets up a drive, its statistics and the association between them, then a snapshot holding only
// another disk in the same box and bay.
TEST_F(MediaAccessStatData, ADiskThatLeftTheSnapshotFailsItsInstanceButKeepsItsPaths)
{
    auto* drive = host.add<QDT_OLDiskDrive>(disk("ABC 123", 2, 5));
    auto* statistics = host.add<QDT_OLMediaAccessStatData>(disk("ABC 123", 2, 5));
    auto* link = host.addAssociation<QDT_OLDiskDriveMediaAccessStatData>(drive, statistics);
    controller.setLastAllPhysicalDisks({disk("OTHER", 2, 5)});

    std::string message;
    // The host turns the gone error into status 100, and the message is also logged as an error
    // under the class name.
    EXPECT_EQ(statusOf([&] { host.get(statistics->getPath()); }, &message), 100);
    // The message text is compared exactly, so a change to GoneText changes this test.
    EXPECT_EQ(message, "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location");
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLMediaAccessStatData][Error] " + message));

    // Enumeration, the association path and the associators still work, because getPath uses only
    // the key data kept at construction.
    EXPECT_THAT(host.enumerateNames("QDT_OLMediaAccessStatData"), ElementsAre(describe(statistics->getPath())));
    EXPECT_EQ(describe(link->getAssociatedPath(drive->getPath())), describe(statistics->getPath()));
    EXPECT_TRUE(host.get(link->getPath()));
    EXPECT_THAT(host.associatorNames(drive->getPath(), "QDT_OLDiskDriveMediaAccessStatData"),
                ElementsAre(describe(statistics->getPath())));
}

}  // namespace
