// The redundancy set of a logical drive: fully redundant until the worker's
// first refresh, then whatever the drive of the last snapshot says of its
// spares, each change logged once and nothing else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLStorageRedundancySet.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Blanks inside, as the identifier is kept whatever the adapter gives.
constexpr const char* Serial = "600508B1 001C4D5E";
// The prefix each of the set's log lines keeps after refresh cuts it at its first ']'.
constexpr const char* Source = "[:QDT_OLStorageRedundancySet][Info] ";

OrbalLogicalDisk drive(bool spareAvailable)
{
    OrbalLogicalDisk d = testLogicalDisk(Serial);
    d.setAtLeastOneSpareAvailable(spareAvailable);
    return d;
}

class StorageRedundancySet : public ::testing::Test {
protected:
    // The snapshot already holds the drive without a spare, beside another drive, while the set is
    // built from a copy with a spare; only a refresh reads the snapshot.
    StorageRedundancySet() { controller.setLastLogicalDisks({testLogicalDisk("OTHER"), drive(false)}); }

    std::string redundancyStatus()
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(set->getPath(), &instance));
        // Reads the status as the instance reports it, without refreshing first.
        return properties(instance)["RedundancyStatus"];
    }

    // The lines one refresh logs, each without its time stamp.
    std::string refresh(bool indicationsEnabled)
    {
        // Log length before the call, so only this refresh's lines are returned.
        const size_t before = host.log.text().size();
        set->manageDynamic(indicationsEnabled, host.context);
        std::istringstream logged(host.log.text().substr(before));
        std::string lines;
        for (std::string line; std::getline(logged, line);)
            lines += line.substr(line.find(']') + 1) + "\n";
        return lines;
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    // The set starts from a drive with a spare, and its serial keeps the blank inside.
    QDT_OLStorageRedundancySet* set = host.add<QDT_OLStorageRedundancySet>(drive(true));
};

TEST_F(StorageRedundancySet, AFreshSetIsFullyRedundantAndKeepsTheSerialAsGiven)
{
    EXPECT_EQ(set->getSerialNumber(), Serial);
    const CmpiCpp::CmpiObjectPath path = set->getPath();
    EXPECT_EQ(describe(path), std::string("QDT_OLStorageRedundancySet(QDT_OLStorageRedundancySet-") + Serial + ")");
    EXPECT_THAT(keyNames(path), ElementsAre("InstanceID"));
    // The path's host comes from the test collection.
    EXPECT_EQ(path.getHost().str(), "array-host");

    // Its drive has no spare available, but nothing has refreshed the set yet.
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("InstanceID", "ElementName", "RedundancyStatus",
                                                     "LoadBalanceAlgorithm", "MinNumberNeeded",
                                                     "MaxNumberSupported", "TypeOfSet"));
    // TypeOfSet is an array, rendered as "{5}".
    const std::map<std::string, std::string> expected{
        {"InstanceID", std::string("QDT_OLStorageRedundancySet-") + Serial},
        {"ElementName", "Storage Redundancy Set"},
        {"RedundancyStatus", "2"},
        {"LoadBalanceAlgorithm", "2"},
        {"MinNumberNeeded", "0"},
        {"MaxNumberSupported", "0"},
        {"TypeOfSet", "{5}"},
    };
    EXPECT_EQ(properties(instance), expected);
    // String values cannot tell uint16 from uint32, so the CMPI types are checked separately.
    const std::map<std::string, CMPIType> types{
        {"RedundancyStatus", CMPI_uint16}, {"LoadBalanceAlgorithm", CMPI_uint16}, {"MinNumberNeeded", CMPI_uint32},
        {"MaxNumberSupported", CMPI_uint32}, {"TypeOfSet", CMPI_uint16A},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(instance.getProperty(name).getType(), type) << name;
}

TEST_F(StorageRedundancySet, ARefreshFollowsTheSpareAndLogsEachChangeOnce)
{
    controller.setLastLogicalDisks({testLogicalDisk("OTHER"), drive(true)});
    // An unchanged status logs only the entry line, plus "indications enabled" when they are
    // enabled.
    EXPECT_EQ(refresh(false), std::string(Source) + "manageDynamic()\n");
    EXPECT_EQ(refresh(true), std::string(Source) + "manageDynamic()\n" + Source + "indications enabled\n");
    EXPECT_EQ(redundancyStatus(), "2");

    controller.setLastLogicalDisks({testLogicalDisk("OTHER"), drive(false)});
    // A change from 2 to 4 with indications enabled logs both the change and the send line, in
    // that order.
    EXPECT_EQ(refresh(true), std::string(Source) + "manageDynamic()\n" + Source + "indications enabled\n" + Source +
                                 "Redundancy State change, Old: 2 New: 4\n" + Source +
                                 "Send Redundancy State change, Old: 2 New: 4\n");
    EXPECT_EQ(redundancyStatus(), "4");
    EXPECT_THAT(refresh(true), Not(HasSubstr("change"))) << "no change the second time";

    // Back, with indications disabled: the change, without the line that would send it.
    controller.setLastLogicalDisks({drive(true)});
    const std::string lines = refresh(false);
    EXPECT_THAT(lines, HasSubstr("Redundancy State change, Old: 4 New: 2"));
    EXPECT_THAT(lines, Not(HasSubstr("Send")));
    EXPECT_EQ(redundancyStatus(), "2");
}

TEST_F(StorageRedundancySet, ADriveGoneFromTheSnapshotHasLostItsRedundancy)
{
    // The drive missing from the snapshot lowers the status from 2 to 4.
    controller.setLastLogicalDisks({testLogicalDisk("OTHER")});
    EXPECT_THAT(refresh(false), HasSubstr("Redundancy State change, Old: 2 New: 4"));
    EXPECT_EQ(redundancyStatus(), "4");

    controller.setLastLogicalDisks({});
    // Still missing means still 4, so nothing new is logged.
    EXPECT_THAT(refresh(false), Not(HasSubstr("change")));
    EXPECT_THAT(host.log.text(), Not(HasSubstr("[Error]"))) << "a refresh never fails for want of its drive";
    // The refresh keeps the set itself: it is still enumerated under its own path.
    EXPECT_THAT(host.enumerateNames("QDT_OLStorageRedundancySet"), ElementsAre(describe(set->getPath())));
}

}  // namespace
