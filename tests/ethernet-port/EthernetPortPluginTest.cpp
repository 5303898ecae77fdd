// The production Ethernet plug-in alone in the small CIMOM, on this machine:
// the worker registration is served without starting the provider, then
// eth0's port as sysfs describes it, the collection, the settings and a
// change of them, and an alert of the worker, whose look-up of the server's
// addresses comes back into this plug-in. The provider is made once per process, so the tests run
// in the order written, the first before anything starts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "CimText.h"
#include "DataStore.h"
#include "EthernetHost.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "ScratchDirectory.h"

using namespace Cimom;
namespace fs = std::filesystem;

namespace {

// The system's runner, counting what it runs.
class CountingRunner : public QDT::CommandRunner {
public:
    QDT::CommandResult run(const std::string& program, const std::vector<std::string>& arguments,
                           const QDT::CommandLimits& limits = QDT::CommandLimits()) override
    {
        ++runs;
        return QDT::CommandRunner::system().run(program, arguments, limits);
    }
    std::atomic<size_t> runs{0};
};

CountingRunner& runner()
{
    static CountingRunner counting;
    return counting;
}

class ScratchEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        _directory.emplace("qdt-ethernet-plugin");
        _root = _directory->path();
        fs::create_directory(_root / "plugins");
        fs::create_directory(_root / "stores");
        for (const fs::path target : {QDT_ETHERNET_PLUGIN, QDT_ETHERNET_REGISTRATION})
            fs::create_symlink(target, _root / "plugins" / target.filename());
        QDT::setDataStoreDirectoryForTests((_root / "stores").string() + "/");
        EthernetHost::setCommandRunnerForTests(&runner());
    }
    void TearDown() override
    {
        EthernetHost::setCommandRunnerForTests(nullptr);
        QDT::setDataStoreDirectoryForTests("");
        _directory.reset();
    }
    static fs::path plugins() { return _root / "plugins"; }

private:
    static fs::path _root;
    std::optional<ScratchDirectory> _directory;
};

fs::path ScratchEnvironment::_root;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ScratchEnvironment);

std::string text(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    if (!value)
        return "(absent)";
    return value->text() ? *value->text() : valueText(*value);
}

// eth0's MAC as the port reports it: upper case, without colons.
std::string eth0Address()
{
    std::ifstream file("/sys/class/net/eth0/address");
    std::string address;
    file >> address;
    address.erase(std::remove(address.begin(), address.end(), ':'), address.end());
    std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return std::toupper(c); });
    return address;
}

std::string eth0Mtu()
{
    std::ifstream file("/sys/class/net/eth0/mtu");
    std::string mtu;
    file >> mtu;
    return mtu;
}

class EthernetOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(ScratchEnvironment::plugins().string()));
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

TEST_F(EthernetOnThisMachine, TheRegistrationIsServedWithoutStartingTheProvider)
{
    const Answer workers = enumerate("QDT_AutoStartEthernetPort");
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(pathText(worker.path()), "root/qkz:QDT_AutoStartEthernetPort.ProviderName=\"QDTEthernetPort\"");
    EXPECT_EQ(text(worker, "WorkerMethodNameSpace"), "root/qkz");
    EXPECT_EQ(text(worker, "WorkerPollInterval"), "30");
    EXPECT_EQ(text(worker, "WorkerPollIntervalStagger"), "16");
    EXPECT_EQ(runner().runs.load(), 0u) << "the registration started the provider";

    const Answer work = host.invokeMethod(worker.path(), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    EXPECT_GT(runner().runs.load(), 0u);
}

TEST_F(EthernetOnThisMachine, Eth0IsServedAsSysfsHoldsIt)
{
    if (!fs::exists("/sys/class/net/eth0/device"))
        GTEST_SKIP() << "this machine has no eth0 of a device";
    const Answer ports = enumerate("QDT_EthernetPort");
    const CimInstance* eth0 = nullptr;
    for (const CimInstance* port : ports.instances())
        if (text(*port, "PermanentAddress") == eth0Address())
            eth0 = port;
    ASSERT_NE(eth0, nullptr) << "no port with eth0's address " << eth0Address();
    EXPECT_EQ(text(*eth0, "ActiveMaximumTransmissionUnit"), eth0Mtu());
    EXPECT_EQ(text(*eth0, "SupportedMaximumTransmissionUnit"), eth0Mtu());
    EXPECT_EQ(text(*eth0, "LinkTechnology"), "2");
    EXPECT_EQ(text(*eth0, "AutoSense"), "FALSE");
    EXPECT_EQ(ports.instances().size(), 1u);
    EXPECT_EQ(text(*eth0, "DeviceID"), "QKZ:QDT_EthernetPort:1");

    const Answer collection = enumerate("QDT_EthernetCollection");
    ASSERT_EQ(collection.instances().size(), 1u);
    EXPECT_EQ(text(*collection.instances()[0], "InstanceID"), "QKZ:QDT_EthernetCollection-1");
    EXPECT_EQ(enumerate("QDT_EthernetMemberOfCollection").instances().size(), 1u);
    // A membership's path as printed (its keys references) names it again, as a person gives it to mi.
    const Answer names = host.enumerateInstanceNames(CimObjectPath("root/qkz", "QDT_EthernetMemberOfCollection"));
    ASSERT_EQ(names.paths().size(), 1u);
    const Answer membership = host.getInstance(parseObjectPath(pathText(*names.paths()[0])));
    EXPECT_TRUE(membership.ok()) << pathText(*names.paths()[0]) << ": " << membership.status.message;
    EXPECT_EQ(enumerate("QDT_EthernetGroupHostedCollection").instances().size(), 1u);
}

TEST_F(EthernetOnThisMachine, Eth0sControllerSideIsServed)
{
    if (!fs::exists("/sys/class/net/eth0/device"))
        GTEST_SKIP() << "this machine has no eth0 of a device";
    const Answer controllers = enumerate("QDT_EthernetPortController");
    ASSERT_EQ(controllers.instances().size(), 1u);
    EXPECT_EQ(text(*controllers.instances()[0], "DeviceID"), "QKZ:QDT_EthernetPortController:1");
    const Answer packages = enumerate("QDT_EthernetPortControllerPhysicalPackage");
    ASSERT_EQ(packages.instances().size(), 1u);
    EXPECT_EQ(text(*packages.instances()[0], "Caption").rfind("Controller (1-port): ", 0), 0u);
    const Answer locations = enumerate("QDT_EthernetControllerLocation");
    ASSERT_EQ(locations.instances().size(), 1u);
    EXPECT_FALSE(text(*locations.instances()[0], "PhysicalPosition").empty());

    // The driver as the kernel names it; the firmware by its PCI function's identity.
    const std::string driver = fs::read_symlink("/sys/class/net/eth0/device/driver").filename().string();
    const Answer drivers = enumerate("QDT_EthernetPortControllerSoftwareIdentity");
    ASSERT_EQ(drivers.instances().size(), 1u);
    EXPECT_EQ(text(*drivers.instances()[0], "Name"), driver);
    const Answer firmware = enumerate("QDT_EthernetPortControllerFirmwareIdentity");
    ASSERT_EQ(firmware.instances().size(), 1u);
    EXPECT_NE(text(*firmware.instances()[0], "ElementName").find(':'), std::string::npos);

    for (const char* association :
         {"QDT_EthernetControllerPhysicalPackageEthernetControllerLocation",
          "QDT_EthernetControllerPhysicalPackageEthernetController", "QDT_EthernetPortControllerEthernetPort",
          "QDT_EthernetDevice", "QDT_EthernetElementFirmwareIdentity", "QDT_EthernetElementSoftwareIdentity"})
        EXPECT_EQ(enumerate(association).instances().size(), 1u) << association;
    EXPECT_TRUE(enumerate("QDT_EthernetLANEndpointStatisticalData").instances().empty());
    // ethtool lists eth0's counters, whichever its driver gives.
    EXPECT_EQ(enumerate("QDT_EthernetStatistics").instances().size(), 1u);
    EXPECT_EQ(enumerate("QDT_EthernetPortStatisticalData").instances().size(), 1u);
}

TEST_F(EthernetOnThisMachine, ASettingChangedIsServedNext)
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
TEST_F(EthernetOnThisMachine, AnAlertWhoseAddressLookUpComesBackIntoThePlugInIsDelivered)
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
