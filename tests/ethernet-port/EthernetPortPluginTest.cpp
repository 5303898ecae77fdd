// The production Ethernet plug-in alone in the small CIMOM, on the machine
// of this test program (this machine, or a fixture tree shaped like a
// server; MachineUnderTest.h): the worker registration is served without
// starting the provider, then every port and controller compared with what
// the machine itself says, the collection, the settings and a change of
// them, a change refused, and an alert of the worker, whose look-up of the
// server's addresses comes back into this plug-in. The provider is made once
// per process and never unmade, so a test that needs it not started counts
// the commands run around its own request; the tests may run in any order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "CimText.h"
#include "EthernetHost.h"
#include "EthernetMachineFacts.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "MachineUnderTest.h"
#include "PluginTestEnvironment.h"

using namespace Cimom;
using EthernetTesting::MachineFacts;
using EthernetTesting::PortFacts;
namespace fs = std::filesystem;

namespace {

// The runner of the machine under test, as it installed it.
QDT::CommandRunner* machineRunner = nullptr;

// The machine's runner, counting what the plug-in runs.
class CountingRunner : public QDT::CommandRunner {
public:
    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        ++runs;
        return machineRunner->run(program, arguments, limits);
    }
    std::atomic<size_t> runs{0};
};

CountingRunner& runner()
{
    static CountingRunner counting;
    return counting;
}

const MachineFacts& facts()
{
    static const MachineFacts read = EthernetTesting::readMachineFacts(EthernetHost::root(), *machineRunner);
    return read;
}

// The machine the tests read and its command runner, made before the scratch environment and gone after it.
class MachineEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        _machine = makeMachineUnderTest();
        machineRunner = &EthernetHost::commandRunner();
        EthernetHost::setCommandRunnerForTests(&runner());
    }
    void TearDown() override
    {
        EthernetHost::setCommandRunnerForTests(nullptr);
        _machine.reset();
    }

private:
    std::unique_ptr<MachineUnderTest> _machine;
};

const auto* const machine = ::testing::AddGlobalTestEnvironment(new MachineEnvironment);

// The plug-in directory and the stores of the run.
const QDT::testing::PluginScratch& scratch = QDT::testing::PluginTestEnvironment::install(
    "qdt-ethernet-plugin", QDT::testing::PluginTestEnvironment::PrivateStores,
    {QDT_ETHERNET_PLUGIN, QDT_ETHERNET_REGISTRATION});

std::string text(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    if (!value)
        return "(absent)";
    return value->text() ? *value->text() : valueText(*value);
}

// "TRUE", "FALSE", or absent when the machine does not know.
std::string flagText(const std::optional<bool>& flag)
{
    return flag ? (*flag ? "TRUE" : "FALSE") : "(absent)";
}

// The number that ends an instance's key ("QKZ:QDT_EthernetPort:2" -> "2").
std::string keyNumber(const std::string& key)
{
    return key.substr(key.rfind(':') + 1);
}

class EthernetOnTheMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(scratch.plugins.string()));
        ASSERT_THAT(host.errors(), ::testing::IsEmpty());
    }
    void TearDown() override { host.stop(); }

    Answer enumerate(const char* className)
    {
        Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        return answer;
    }

    Host host;
};

TEST_F(EthernetOnTheMachine, TheRegistrationIsServedWithoutStartingTheProvider)
{
    // Another test may have started the provider already; serving the registration must run nothing either way.
    const size_t runsBefore = runner().runs.load();
    const Answer workers = enumerate("QDT_AutoStartEthernetPort");
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(pathText(worker.path()), "root/qkz:QDT_AutoStartEthernetPort.ProviderName=\"QDTEthernetPort\"");
    EXPECT_EQ(text(worker, "WorkerMethodNameSpace"), "root/qkz");
    EXPECT_EQ(text(worker, "WorkerPollInterval"), "30");
    EXPECT_EQ(text(worker, "WorkerPollIntervalStagger"), "16");
    EXPECT_EQ(runner().runs.load(), runsBefore) << "the registration started the provider";

    const Answer work = host.invokeMethod(worker.path(), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    EXPECT_GT(runner().runs.load(), 0u);
}

TEST_F(EthernetOnTheMachine, EveryPortIsServedAsTheMachineDescribesIt)
{
    if (facts().ports.empty())
        GTEST_SKIP() << "this machine has no interface on a PCI device";
    const Answer ports = enumerate("QDT_EthernetPort");
    ASSERT_EQ(ports.instances().size(), facts().ports.size());
    std::set<std::string> numbers;
    for (const CimInstance* port : ports.instances()) {
        const PortFacts* seen = facts().byMac(text(*port, "PermanentAddress"));
        ASSERT_NE(seen, nullptr) << "no interface with the address " << text(*port, "PermanentAddress");
        SCOPED_TRACE(seen->name);
        EXPECT_EQ(text(*port, "ActiveMaximumTransmissionUnit"), seen->mtu);
        EXPECT_EQ(text(*port, "SupportedMaximumTransmissionUnit"), seen->mtu);
        EXPECT_EQ(text(*port, "LinkTechnology"), "2");
        EXPECT_EQ(text(*port, "Speed"), std::to_string(seen->speed().value_or(0)));
        EXPECT_EQ(text(*port, "FullDuplex"), flagText(seen->fullDuplex()));
        EXPECT_EQ(text(*port, "AutoSense"), flagText(seen->autoNegotiation()));
        numbers.insert(keyNumber(text(*port, "DeviceID")));
    }
    // One number per port, from 1.
    EXPECT_EQ(numbers.size(), facts().ports.size());
    EXPECT_EQ(*numbers.begin(), "1");

    const Answer collection = enumerate("QDT_EthernetCollection");
    ASSERT_EQ(collection.instances().size(), 1u);
    EXPECT_EQ(text(*collection.instances()[0], "InstanceID"), "QKZ:QDT_EthernetCollection-1");
    // Ports of a team are members through their team.
    EXPECT_EQ(enumerate("QDT_EthernetMemberOfCollection").instances().size(),
              facts().ports.size() + enumerate("QDT_EthernetTeam").instances().size() -
                  enumerate("QDT_EthernetTeamMember").instances().size());
    // A membership's path as printed (its keys references) names it again, as a person gives it to mi.
    const Answer names = host.enumerateInstanceNames(CimObjectPath("root/qkz", "QDT_EthernetMemberOfCollection"));
    ASSERT_FALSE(names.paths().empty());
    for (const CimObjectPath* name : names.paths()) {
        const Answer membership = host.getInstance(parseObjectPath(pathText(*name)));
        EXPECT_TRUE(membership.ok()) << pathText(*name) << ": " << membership.status.message;
    }
    EXPECT_EQ(enumerate("QDT_EthernetGroupHostedCollection").instances().size(), 1u);
}

TEST_F(EthernetOnTheMachine, EveryControllerIsServedAsTheMachineDescribesIt)
{
    if (facts().ports.empty())
        GTEST_SKIP() << "this machine has no interface on a PCI device";
    const size_t controllerCount = facts().controllers().size();
    EXPECT_EQ(enumerate("QDT_EthernetPortController").instances().size(), controllerCount);

    // Each package names its controller's number of ports.
    std::multiset<std::string> expectedCaptions, captions;
    for (const auto& controller : facts().controllers())
        expectedCaptions.insert("Controller (" + std::to_string(controller.second.size()) + "-port): ");
    const Answer packages = enumerate("QDT_EthernetPortControllerPhysicalPackage");
    for (const CimInstance* package : packages.instances()) {
        const std::string caption = text(*package, "Caption");
        captions.insert(caption.substr(0, caption.find(": ") + 2));
    }
    EXPECT_EQ(captions, expectedCaptions);
    const Answer locations = enumerate("QDT_EthernetControllerLocation");
    EXPECT_EQ(locations.instances().size(), controllerCount);
    for (const CimInstance* location : locations.instances())
        EXPECT_FALSE(text(*location, "PhysicalPosition").empty());

    // The drivers as ethtool names them; the firmware by its PCI function's identity.
    std::multiset<std::string> expectedDrivers, drivers;
    for (const auto& controller : facts().controllers())
        expectedDrivers.insert(facts().byName(controller.second.front())->driver);
    const Answer software = enumerate("QDT_EthernetPortControllerSoftwareIdentity");
    for (const CimInstance* driver : software.instances())
        drivers.insert(text(*driver, "Name"));
    EXPECT_EQ(drivers, expectedDrivers);
    const Answer firmware = enumerate("QDT_EthernetPortControllerFirmwareIdentity");
    EXPECT_EQ(firmware.instances().size(), controllerCount);
    for (const CimInstance* identity : firmware.instances())
        EXPECT_NE(text(*identity, "ElementName").find(':'), std::string::npos);

    for (const char* association :
         {"QDT_EthernetControllerPhysicalPackageEthernetControllerLocation",
          "QDT_EthernetControllerPhysicalPackageEthernetController", "QDT_EthernetElementFirmwareIdentity",
          "QDT_EthernetElementSoftwareIdentity"})
        EXPECT_EQ(enumerate(association).instances().size(), controllerCount) << association;
    for (const char* association : {"QDT_EthernetPortControllerEthernetPort", "QDT_EthernetDevice"})
        EXPECT_EQ(enumerate(association).instances().size(), facts().ports.size()) << association;
    EXPECT_TRUE(enumerate("QDT_EthernetLANEndpointStatisticalData").instances().empty());
}

// Statistics for each port whose counters ethtool lists; a counter the driver
// does not list is left out.
TEST_F(EthernetOnTheMachine, StatisticsAreThoseTheDriverLists)
{
    std::map<std::string, const PortFacts*> byNumber;
    const Answer ports = enumerate("QDT_EthernetPort");
    for (const CimInstance* port : ports.instances())
        byNumber[keyNumber(text(*port, "DeviceID"))] = facts().byMac(text(*port, "PermanentAddress"));
    size_t listing = 0;
    for (const PortFacts& port : facts().ports)
        listing += port.statistics.has_value();

    const Answer statistics = enumerate("QDT_EthernetStatistics");
    EXPECT_EQ(statistics.instances().size(), listing);
    EXPECT_EQ(enumerate("QDT_EthernetPortStatisticalData").instances().size(), listing);
    for (const CimInstance* counters : statistics.instances()) {
        const PortFacts* seen = byNumber[keyNumber(text(*counters, "InstanceID"))];
        ASSERT_NE(seen, nullptr) << text(*counters, "InstanceID");
        SCOPED_TRACE(seen->name);
        EXPECT_NE(text(*counters, "StatisticTime"), "(absent)");
        EXPECT_EQ(text(*counters, "BytesReceived") != "(absent)", seen->listsCounter({"rx_bytes", "rx_octets"}));
        EXPECT_EQ(text(*counters, "BytesTransmitted") != "(absent)", seen->listsCounter({"tx_bytes", "tx_octets"}));
        EXPECT_EQ(text(*counters, "PacketsReceived") != "(absent)", seen->listsCounter({"rx_ucast_packets"}));
        EXPECT_EQ(text(*counters, "PacketsTransmitted") != "(absent)", seen->listsCounter({"tx_ucast_packets"}));
    }
}

// Only the Included flags and the event settings can be changed.
TEST_F(EthernetOnTheMachine, APortsSpeedIsNotSupportedForAChange)
{
    const Answer ports = enumerate("QDT_EthernetPort");
    if (ports.instances().empty())
        GTEST_SKIP() << "this machine has no Ethernet port";
    CimInstance changed(*ports.instances()[0]);
    const std::string speed = text(changed, "Speed");
    changed.setProperty("Speed", CimValue::uint64(5));
    const char* properties[] = {"Speed", nullptr};
    EXPECT_EQ(host.modifyInstance(changed, properties).status.rc, CMPI_RC_ERR_NOT_SUPPORTED);
    const Answer again = host.getInstance(changed.path());
    ASSERT_TRUE(again.ok()) << again.status.message;
    EXPECT_EQ(text(*again.instances().at(0), "Speed"), speed);
}

TEST_F(EthernetOnTheMachine, ASettingChangedIsServedNext)
{
    const Answer settings = enumerate("QDT_EthEventSettings");
    if (settings.instances().empty())
        GTEST_SKIP() << "this machine has no Ethernet port";
    CimInstance changed(*settings.instances()[0]);
    EXPECT_EQ(text(changed, "PollInterval"), "200");
    changed.setProperty("PollInterval", CimValue::uint32(0));
    const char* properties[] = {"PollInterval", nullptr};
    const Answer modified = host.modifyInstance(changed, properties);
    ASSERT_TRUE(modified.ok()) << modified.status.message;
    EXPECT_EQ(text(*enumerate("QDT_EthEventSettings").instances().at(0), "PollInterval"), "0");
}

// Every alert asks the object manager for the server's IP endpoints, which
// this plug-in serves: the worker must not hold its mutex while it sends.
TEST_F(EthernetOnTheMachine, AnAlertWhoseAddressLookUpComesBackIntoThePlugInIsDelivered)
{
    const Answer memberships = enumerate("QDT_EthernetMemberOfCollection");
    if (memberships.instances().empty())
        GTEST_SKIP() << "this machine has no port in the Ethernet collection";
    IndicationCapture capture(host);
    // A change of Included: the next run announces the collection's new policy.
    CimInstance excluded(*memberships.instances()[0]);
    excluded.setProperty("Included", CimValue::boolean(false));
    const char* properties[] = {"Included", nullptr};
    const Answer modified = host.modifyInstance(excluded, properties);
    ASSERT_TRUE(modified.ok()) << modified.status.message;

    const Answer workers = enumerate("QDT_AutoStartEthernetPort");
    ASSERT_EQ(workers.instances().size(), 1u);
    const Answer work = host.invokeMethod(workers.instances()[0]->path(), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    const std::vector<IndicationCapture::Indication> alerts =
        capture.waitFor(1, std::chrono::seconds(10), propertyIs("ProviderName", "QK Consolidated Status"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(text(alerts[0].instance, "AlertingManagedElement"), ::testing::HasSubstr("QDT_EthernetCollection"));
    if (!enumerate("QDT_IPProtocolEndpoint").instances().empty()) {
        EXPECT_NE(text(alerts[0].instance, "NetworkAddresses"), "(absent)");
    }

    excluded.setProperty("Included", CimValue::boolean(true));
    EXPECT_TRUE(host.modifyInstance(excluded, properties).ok());
}

}  // namespace
