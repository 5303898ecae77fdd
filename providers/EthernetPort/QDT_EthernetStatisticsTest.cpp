// The statistics of one port over port data built in the test, refreshed by
// the test's own function, and the association to its port.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EthernetAssociations.h"
#include "EthernetClassTesting.h"
#include "EthernetCommandScript.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetStatistics.h"

using namespace EthernetClassTesting;
using namespace QDT;
using ::testing::ElementsAre;

namespace {

// Tests QDT_EthernetStatistics over a port built in the fixture, swapping the host read for
// refresh functions the tests supply. readCounters fakes a complete reading, an empty lambda fakes
// no reading, and a scripted ethtool listing drives readEthStats. The tests check the single key,
// the captions and description, which counters appear or stay absent, the statistic time and
// sample interval, and the association between the port and its statistics. Counters lists every
// counter property getInstance can add; the no-reading test needs each one absent.
const char* const Counters[] = {
    "BytesTransmitted",      "BytesReceived",         "PacketsTransmitted",      "PacketsReceived",
    "AlignmentErrors",       "FCSErrors",             "SingleCollisionFrames",   "MultipleCollisionFrames",
    "DeferredTransmissions", "LateCollisions",        "ExcessiveCollisions",     "InternalMACTransmitErrors",
    "InternalMACReceiveErrors",
};

class EthernetStatisticsClass : public EthernetClassTest {
protected:
    // The fixture port has device name eth0, which the ethtool script targets, number 1 and a
    // product string that becomes the Caption.
    EthernetStatisticsClass()
    {
        port.setOsDeviceName("eth0");
        port.setPortNumber(1);
        port.setPortPciProductStr("82576 Gigabit Network Connection");
    }
    // The port as the host would give it after a complete reading.
    static void readCounters(EthernetPort& copy)
    {
        // txBytes goes up by one on every refresh, starting from 0 when unset. Successive
        // getInstance calls therefore show 1 and then 2, which shows the object keeps its own copy
        // between calls.
        copy.ethStats.txBytes = copy.ethStats.txBytes.value_or(0) + 1;
        copy.ethStats.rxBytes = 3400;
        copy.ethStats.rxMacControlFrames = 7;
        // valid marks the reading complete. The timestamp 1700000000 appears as StatisticTime
        // 20231114221320 UTC.
        copy.ethStats.valid = true;
        copy.ethStats.timestamp = 1700000000;
    }
    // The constructor copies the fixture's port, so changes made to port later affect only objects
    // built after them.
    QDT_EthernetStatistics statistics(int number, int controller, QDT_EthernetStatistics::PortRefresh refresh)
    {
        return QDT_EthernetStatistics(log.logger, "root/qkz", number, controller, port, std::move(refresh));
    }

    EthernetPort port;
};

TEST_F(EthernetStatisticsClass, CountersAndTheirTimeFromEachFreshReading)
{
    // The key uses the number passed in here (3), while the Description uses the port's own number
    // (1) and controller 2.
    QDT_EthernetStatistics stats = statistics(3, 2, readCounters);
    const CmpiCpp::CmpiObjectPath path = stats.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetStatistics");
    EXPECT_THAT(keyNames(path), ElementsAre("InstanceID"));
    EXPECT_EQ(path.getKey("InstanceID").str(), "QKZ:QDT_EthernetStatistics:3");

    const CmpiCpp::CmpiInstance first = stats.getInstance();
    EXPECT_EQ(typedValue(first, "Caption"), "string 82576 Gigabit Network Connection");
    EXPECT_EQ(typedValue(first, "ElementName"), "string 82576 Gigabit Network Connection");
    EXPECT_EQ(typedValue(first, "Description"), "string Ethernet port 1 on ethernet controller 2");
    EXPECT_EQ(typedValue(first, "BytesTransmitted"), "uint64 1");
    EXPECT_EQ(typedValue(first, "BytesReceived"), "uint64 3400");
    EXPECT_EQ(typedValue(first, "InternalMACReceiveErrors"), "uint32 7");
    EXPECT_EQ(typedValue(first, "SingleCollisionFrames"), "absent");  // not reported: no zero
    EXPECT_EQ(typedValue(first, "StatisticTime"), "dateTime 20231114221320.000000+000");
    EXPECT_EQ(typedValue(first, "SampleInterval"), "dateTime 00000000000000.000000:000");
    // The copy keeps what the last reading left.
    EXPECT_EQ(typedValue(stats.getInstance(), "BytesTransmitted"), "uint64 2");
}

TEST_F(EthernetStatisticsClass, WithoutAReadingNoCountersNoTimeButTheZeroInterval)
{
    // The refresh does nothing, so the copy never holds a reading and getInstance drops the time
    // and every counter.
    const CmpiCpp::CmpiInstance instance = statistics(1, 1, [](EthernetPort&) {}).getInstance();
    EXPECT_EQ(typedValue(instance, "StatisticTime"), "absent");
    for (const char* counter : Counters)
        EXPECT_EQ(typedValue(instance, counter), "absent") << counter;
    EXPECT_EQ(typedValue(instance, "SampleInterval"), "dateTime 00000000000000.000000:000");
    EXPECT_EQ(typedValue(instance, "Description"), "string Ethernet port 1 on ethernet controller 1");
}

// Each counter as ethtool's listing reports it, or left out when the driver
// lists no such key (virtio-net lists none), with the time of the reading.
TEST_F(EthernetStatisticsClass, CountersTheDriverListsAndNoOthers)
{
    // One listing has keys that map to counters and one has none, so the same test shows the
    // properties present and absent.
    const struct {
        const char* what;
        std::string listing;
        std::string bytesReceived, packetsTransmitted, fcsErrors;
    } cases[] = {
        {"a driver with the keys",
         "NIC statistics:\n     rx_bytes: 27723875\n     tx_ucast_packets: 552\n     rx_fcs_errors: 0\n",
         "uint64 27723875", "uint64 552", "uint32 0"},
        {"a driver without them", "NIC statistics:\n     rx_drops: 0\n     rx_kicks: 93\n     tx_kicks: 455\n",
         "absent", "absent", "absent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The runner answers the version query and "-S eth0" from the script, so readEthStats
        // never starts a real command.
        QDT::testing::ScriptedCommandRunner runner;
        EthernetTesting::scriptEthtoolVersion(runner, "6.1");
        runner.script(EthernetTesting::Ethtool + " -S eth0", EthernetTesting::exited(c.listing));
        const CmpiCpp::CmpiInstance instance =
            statistics(1, 1, [&runner](EthernetPort& copy) { readEthStats(copy.ethStats, "eth0", runner); })
                .getInstance();
        // StatisticTime is present even for the listing with no known keys, so a reading counts as
        // complete without any counter.
        EXPECT_NE(typedValue(instance, "StatisticTime"), "absent");
        EXPECT_EQ(typedValue(instance, "BytesReceived"), c.bytesReceived);
        EXPECT_EQ(typedValue(instance, "PacketsTransmitted"), c.packetsTransmitted);
        EXPECT_EQ(typedValue(instance, "FCSErrors"), c.fcsErrors);
        // Neither listing has a key for these two counters, so they stay absent in both cases.
        EXPECT_EQ(typedValue(instance, "BytesTransmitted"), "absent");
        EXPECT_EQ(typedValue(instance, "PacketsReceived"), "absent");
    }
}

TEST_F(EthernetStatisticsClass, CaptionsAndADescriptionWithoutAPortNumber)
{
    // No port number, and no PCI data found for the port: its empty product
    // text is published as it is.
    port = EthernetPort();
    const CmpiCpp::CmpiInstance unnamed = statistics(1, 2, readCounters).getInstance();
    EXPECT_EQ(typedValue(unnamed, "Caption"), "string ");
    EXPECT_EQ(typedValue(unnamed, "ElementName"), "string ");
    // The missing port number reaches portSentence as 0, which drops the number from the sentence.
    EXPECT_EQ(typedValue(unnamed, "Description"), "string Ethernet port on ethernet controller 2");
    EXPECT_EQ(typedValue(unnamed, "BytesReceived"), "uint64 3400");
}

TEST_F(EthernetStatisticsClass, TheAssociationJoinsPortAndStatistics)
{
    // The refresh lambda does nothing, so the port instance keeps the fixture data.
    QDT_EthernetPort portInstance(log.logger, "root/qkz", 1, 1, BMC_physloc_NULL, "", port, [](EthernetPort&) {});
    QDT_EthernetStatistics stats = statistics(1, 1, readCounters);
    // Port number 2 gives a different InstanceID, so the association must not match this object.
    QDT_EthernetStatistics stranger = statistics(2, 1, readCounters);
    QDT_EthernetPortStatisticalData association(&portInstance, &stats);
    const CmpiCpp::CmpiObjectPath path = association.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetPortStatisticalData");
    EXPECT_THAT(keyNames(path), ElementsAre("ManagedElement", "Stats"));
    // The association maps either end to the other one, and maps an unrelated path to an empty
    // one.
    EXPECT_EQ(association.getAssociatedPath(portInstance.getPath()).str(), stats.getPath().str());
    EXPECT_EQ(association.getAssociatedPath(stats.getPath()).str(), portInstance.getPath().str());
    EXPECT_TRUE(association.getAssociatedPath(stranger.getPath()).empty());
}

}  // namespace
