// The statistics of one port over port data built in the test, refreshed by
// the test's own function, and the association to its port.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EthernetAssociations.h"
#include "EthernetClassTesting.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetStatistics.h"

using namespace EthernetClassTesting;
using namespace QDT;
using ::testing::ElementsAre;

namespace {

const char* const Counters[] = {
    "BytesTransmitted",      "BytesReceived",         "PacketsTransmitted",      "PacketsReceived",
    "AlignmentErrors",       "FCSErrors",             "SingleCollisionFrames",   "MultipleCollisionFrames",
    "DeferredTransmissions", "LateCollisions",        "ExcessiveCollisions",     "InternalMACTransmitErrors",
    "InternalMACReceiveErrors",
};

class EthernetStatisticsClass : public EthernetClassTest {
protected:
    EthernetStatisticsClass()
    {
        port.setOsDeviceName("eth0");
        port.setPortNumber(1);
        port.setPortPciProductStr("82576 Gigabit Network Connection");
    }
    // The port as the host would give it after a complete reading.
    static void readCounters(EthernetPort& copy)
    {
        ++copy.ethStats.txBytes;
        copy.ethStats.rxBytes = 3400;
        copy.ethStats.rxMacControlFrames = 7;
        copy.ethStats.valid = true;
        copy.ethStats.timestamp = 1700000000;
    }
    QDT_EthernetStatistics statistics(int number, int controller, QDT_EthernetStatistics::PortRefresh refresh)
    {
        return QDT_EthernetStatistics(log.logger, "root/qkz", number, controller, port, std::move(refresh));
    }

    EthernetPort port;
};

TEST_F(EthernetStatisticsClass, CountersAndTheirTimeFromEachFreshReading)
{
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
    EXPECT_EQ(typedValue(first, "SingleCollisionFrames"), "uint32 0");  // never listed: stays 0
    EXPECT_EQ(typedValue(first, "StatisticTime"), "dateTime 20231114221320.000000+000");
    EXPECT_EQ(typedValue(first, "SampleInterval"), "dateTime 00000000000000.000000:000");
    // The copy keeps what the last reading left.
    EXPECT_EQ(typedValue(stats.getInstance(), "BytesTransmitted"), "uint64 2");
}

TEST_F(EthernetStatisticsClass, WithoutAReadingNoCountersNoTimeButTheZeroInterval)
{
    const CmpiCpp::CmpiInstance instance = statistics(1, 1, [](EthernetPort&) {}).getInstance();
    EXPECT_EQ(typedValue(instance, "StatisticTime"), "absent");
    for (const char* counter : Counters)
        EXPECT_EQ(typedValue(instance, counter), "absent") << counter;
    EXPECT_EQ(typedValue(instance, "SampleInterval"), "dateTime 00000000000000.000000:000");
    EXPECT_EQ(typedValue(instance, "Description"), "string Ethernet port 1 on ethernet controller 1");
}

TEST_F(EthernetStatisticsClass, CaptionsAndADescriptionWithoutAPortNumber)
{
    // No port number, and no PCI data found for the port: its empty product
    // text is published as it is.
    port = EthernetPort();
    const CmpiCpp::CmpiInstance unnamed = statistics(1, 2, readCounters).getInstance();
    EXPECT_EQ(typedValue(unnamed, "Caption"), "string ");
    EXPECT_EQ(typedValue(unnamed, "ElementName"), "string ");
    EXPECT_EQ(typedValue(unnamed, "Description"), "string Ethernet port on ethernet controller 2");
    for (const char* counter : Counters)
        EXPECT_NE(typedValue(unnamed, counter), "absent") << counter;
}

TEST_F(EthernetStatisticsClass, TheAssociationJoinsPortAndStatistics)
{
    QDT_EthernetPort portInstance(log.logger, "root/qkz", 1, 1, BMC_physloc_NULL, "", port, [](EthernetPort&) {});
    QDT_EthernetStatistics stats = statistics(1, 1, readCounters);
    QDT_EthernetStatistics stranger = statistics(2, 1, readCounters);
    QDT_EthernetPortStatisticalData association(&portInstance, &stats);
    const CmpiCpp::CmpiObjectPath path = association.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetPortStatisticalData");
    EXPECT_THAT(keyNames(path), ElementsAre("ManagedElement", "Stats"));
    EXPECT_EQ(association.getAssociatedPath(portInstance.getPath()).str(), stats.getPath().str());
    EXPECT_EQ(association.getAssociatedPath(stats.getPath()).str(), portInstance.getPath().str());
    EXPECT_TRUE(association.getAssociatedPath(stranger.getPath()).empty());
}

}  // namespace
