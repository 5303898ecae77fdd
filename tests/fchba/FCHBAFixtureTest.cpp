// The production Fibre Channel HBA plug-in in the small CIMOM over a fixture
// of two cards (two fc_hosts with their own serial numbers and node WWNs):
// the roads from an FC port and from the HBA system, and a key that follows
// a firmware update. The fixture host points the HBA API, PCI and data-store
// libraries, which the plug-in shares with this process, at its trees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CimText.h"
#include "FcHbaFixtureHost.h"
#include "Host.h"
#include "PluginDirectory.h"

using namespace Cimom;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

FcHbaTesting::FcHost card(unsigned number)
{
    FcHbaTesting::FcHost host;
    host.number = number;
    host.serialNumber = "SER" + std::to_string(number);
    host.nodeName = "0x2000001b3200000" + std::to_string(number);
    host.portName = "0x2100001b3200000" + std::to_string(number);
    return host;
}

class FcHbaTwoCards : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.fc.addHost(card(0));
        fixture.fc.addHost(card(1));
        ASSERT_TRUE(host.start(_plugins.path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    std::vector<std::string> classesOf(const Answer& answer)
    {
        EXPECT_TRUE(answer.ok()) << statusText(answer.status);
        EXPECT_THAT(answer.providerFailures, IsEmpty());
        std::vector<std::string> classes;
        for (const CimObjectPath* path : answer.paths())
            classes.push_back(path->className());
        return classes;
    }

    std::vector<const CimObjectPath*> names(const char* className)
    {
        const Answer answer = host.enumerateInstanceNames(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << statusText(answer.status);
        _kept.push_back(answer);
        return _kept.back().paths();
    }

    FcHbaTesting::FcHbaFixtureHost fixture;
    Host host;

private:
    QDT::testing::PluginDirectory _plugins{{QDT_FCHBA_PLUGIN, QDT_FCHBA_REGISTRATION}, "qdt-fchba-fixture"};
    std::deque<Answer> _kept;  // answers stay where they are: the paths handed out point into them
};

TEST_F(FcHbaTwoCards, RoadsFromAPortAndTheSystemAndAFirmwareUpdateFollowed)
{
    const std::vector<const CimObjectPath*> ports = names("QDT_FCHBAFCPort");
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_THAT(classesOf(host.associatorNames(*ports[0])),
                UnorderedElementsAre("QDT_FCHBAPortController", "QDT_FCHBAFCPortStatistics",
                                     "QDT_FCHBASCSIProtocolEndpoint", "QDT_FCHBASCSIProtocolController",
                                     "QDT_FCHBALogicalPortGroup", "QDT_FCHBAGroupSystemSpecificCollection",
                                     "QDT_FCHBAComputerSystem"));

    const std::vector<const CimObjectPath*> systems = names("QDT_FCHBAComputerSystem");
    ASSERT_EQ(systems.size(), 1u);
    const std::vector<std::string> references = classesOf(host.referenceNames(*systems[0]));
    EXPECT_EQ(std::set<std::string>(references.begin(), references.end()),
              (std::set<std::string>{"QDT_FCHBAComputerSystemPortController", "QDT_FCHBASystemPackaging",
                                     "QDT_FCHBAComputerSystemSoftwareIdentityDrv", "QDT_FCHBAComputerSystemFCPort",
                                     "QDT_FCHBAComputerSystemLogicalPortGroup",
                                     "QDT_FCHBAComputerSystemSCSIProtocolController",
                                     "QDT_FCHBASystemServiceAccessPoint", "QDT_FCHBAConcreteIdentity"}));

    // The first card's firmware changes; a get of its port, past the reuse
    // window of the last refresh, rereads the adapter.
    const std::vector<const CimObjectPath*> packages = names("QDT_FCHBAPhysicalPackage");
    ASSERT_EQ(packages.size(), 2u);
    const Answer before = host.associatorNames(*packages[0], "", "QDT_FCHBAProduct");
    ASSERT_EQ(before.paths().size(), 1u);
    EXPECT_THAT(pathText(*before.paths()[0]), Not(HasSubstr("7.07.07")));
    fixture.fc.writeFile("sys/class/fc_host/host0/firmware_version", "7.07.07\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(host.getInstance(*ports[0]).ok());
    const Answer after = host.associatorNames(*packages[0], "", "QDT_FCHBAProduct");
    ASSERT_EQ(after.paths().size(), 1u);
    EXPECT_THAT(pathText(*after.paths()[0]), HasSubstr("7.07.07"));
    EXPECT_TRUE(host.getInstance(*after.paths()[0]).ok());
}

// Ports of 32 Gbit and faster, as the kernel names their speeds.
TEST_F(FcHbaTwoCards, FastPortsReportTheirSpeeds)
{
    fixture.fc.writeFile("sys/class/fc_host/host0/speed", "32 Gbit\n");
    fixture.fc.writeFile("sys/class/fc_host/host0/supported_speeds", "8 Gbit, 16 Gbit, 32 Gbit\n");
    fixture.fc.writeFile("sys/class/fc_host/host1/speed", "64 Gbit\n");
    fixture.fc.writeFile("sys/class/fc_host/host1/supported_speeds", "32 Gbit, 64 Gbit, 128 Gbit\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the reuse window of the start's reads
    const Answer ports = host.enumerateInstances(CimObjectPath("root/qkz", "QDT_FCHBAFCPort"));
    ASSERT_TRUE(ports.ok()) << statusText(ports.status);
    std::set<std::pair<std::string, std::string>> speeds;  // Speed, MaxSpeed
    for (const CimInstance* port : ports.instances())
        speeds.emplace(valueText(*port->properties().find("Speed")),
                       valueText(*port->properties().find("MaxSpeed")));
    EXPECT_EQ(speeds, (std::set<std::pair<std::string, std::string>>{{"32000000000", "32000000000"},
                                                                     {"64000000000", "128000000000"}}));
}

}  // namespace
