// The Ethernet provider driven directly over fixture hosts
// (EthernetProviderTesting.h): the instance build with its order,
// numbers and stored Included flags; requests; the modify handling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EthernetProviderTesting.h"

using namespace Cimom;
using namespace EthernetProviderTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// A store that opens but refuses every write.
class RefusingStore : public QDT::DataStore {
public:
    // Takes ownership of a real store. Reads and exists pass through to it, while every store call
    // reports -1 and remove reports false, so a key already present can be read but never written.
    explicit RefusingStore(QDT::DataStore* inner) : _inner(inner) {}
    int storeString(const std::string&, const std::string&) override { return -1; }
    std::string fetchString(const std::string& key) override { return _inner->fetchString(key); }
    bool remove(const std::string&) override { return false; }
    bool exists(const std::string& key) override { return _inner->exists(key); }
    int storeUint64(const std::string&, uint64_t) override { return -1; }
    uint64_t fetchUint64(const std::string& key) override { return _inner->fetchUint64(key); }
    int storeTimeT(const std::string&, time_t) override { return -1; }
    time_t fetchTimeT(const std::string& key) override { return _inner->fetchTimeT(key); }
    int storeBool(const std::string&, bool) override { return -1; }
    bool fetchBool(const std::string& key) override { return _inner->fetchBool(key); }

private:
    std::unique_ptr<QDT::DataStore> _inner;
};

// ---- the build ----

TEST_F(EthernetProvider, ATeamOfTwoAndAnIndependentPortGiveTeamElementsFirstThenPortsThenTheCollection)
{
    // The fixture gives a bonding team of eth0 and eth1 on the first adapter, and eth2, in no
    // team, on the second, as the order checked below shows.
    teamOfTwoAndOneIndependentPort();
    const auto provider = build();
    // Their own order, without the endpoint layer that lies between them.
    const std::set<std::string> teamPortControllerAndCollectionClasses = {
        "QDT_EthernetTeam", "QDT_EthernetPort", "QDT_EthEventSettings", "QDT_EthernetCollection",
        "QDT_EthernetGroupHostedCollection", "QDT_EthernetMemberOfCollection", "QDT_EthernetTeamMember",
        "QDT_EthernetPortController", "QDT_EthernetPortControllerFirmwareIdentity",
        "QDT_EthernetElementFirmwareIdentity", "QDT_EthernetPortControllerSoftwareIdentity",
        "QDT_EthernetElementSoftwareIdentity", "QDT_EthernetControllerLocation",
        "QDT_EthernetPortControllerPhysicalPackage",
        "QDT_EthernetControllerPhysicalPackageEthernetControllerLocation",
        "QDT_EthernetControllerPhysicalPackageEthernetController", "QDT_EthernetPortControllerEthernetPort",
        "QDT_EthernetDevice"};
    // classOrder lists the held instances' classes in build order, keeping only those in the set,
    // so the endpoint instances built between them drop out.
    EXPECT_THAT(classOrder(*provider, teamPortControllerAndCollectionClasses),
                ElementsAre("QDT_EthernetTeam",
                            // the first adapter, with eth0 and eth1
                            "QDT_EthernetPortController", "QDT_EthernetPortControllerFirmwareIdentity",
                            "QDT_EthernetElementFirmwareIdentity", "QDT_EthernetPortControllerSoftwareIdentity",
                            "QDT_EthernetElementSoftwareIdentity", "QDT_EthernetControllerLocation",
                            "QDT_EthernetPortControllerPhysicalPackage",
                            "QDT_EthernetControllerPhysicalPackageEthernetControllerLocation",
                            "QDT_EthernetControllerPhysicalPackageEthernetController",
                            "QDT_EthernetPort", "QDT_EthernetPortControllerEthernetPort", "QDT_EthernetDevice",
                            "QDT_EthernetPort", "QDT_EthernetPortControllerEthernetPort", "QDT_EthernetDevice",
                            // the second adapter, with eth2
                            "QDT_EthernetPortController", "QDT_EthernetPortControllerFirmwareIdentity",
                            "QDT_EthernetElementFirmwareIdentity", "QDT_EthernetPortControllerSoftwareIdentity",
                            "QDT_EthernetElementSoftwareIdentity", "QDT_EthernetControllerLocation",
                            "QDT_EthernetPortControllerPhysicalPackage",
                            "QDT_EthernetControllerPhysicalPackageEthernetControllerLocation",
                            "QDT_EthernetControllerPhysicalPackageEthernetController",
                            "QDT_EthernetPort", "QDT_EthernetPortControllerEthernetPort", "QDT_EthernetDevice",
                            "QDT_EthEventSettings", "QDT_EthernetCollection", "QDT_EthernetGroupHostedCollection",
                            "QDT_EthernetMemberOfCollection", "QDT_EthernetTeamMember", "QDT_EthernetTeamMember",
                            "QDT_EthernetMemberOfCollection"));

    const std::vector<CimInstance> ports = enumerate(*provider, "QDT_EthernetPort");
    ASSERT_EQ(ports.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Ports are numbered 1 to 3 in build order. The address is a per-adapter prefix plus i %
        // 2: i = 0 gives 001A4B000500, i = 1 gives 001A4B000501, and i = 2, on the second adapter,
        // gives 001A4B000600.
        EXPECT_EQ(text(ports[i], "DeviceID"), "QKZ:QDT_EthernetPort:" + std::to_string(i + 1));
        EXPECT_EQ(text(ports[i], "PermanentAddress"), std::string(i < 2 ? "001A4B00050" : "001A4B00060") +
                                                          std::to_string(i % 2));
    }
    // Controller numbers in the descriptions: eth0 and eth1 share the first.
    EXPECT_THAT(text(ports[1], "Description"), HasSubstr("controller 1"));
    EXPECT_THAT(text(ports[2], "Description"), HasSubstr("controller 2"));
    const std::vector<CimInstance> teams = enumerate(*provider, "QDT_EthernetTeam");
    ASSERT_EQ(teams.size(), 1u);
    // There is only one team, so the team counter gives it 1.
    EXPECT_EQ(text(teams[0], "InstanceID"), "QKZ:QDT_EthernetTeam:1");

    // The team and the independent port are members; the team's ports are its members.
    const std::vector<CimInstance> memberships = enumerate(*provider, "QDT_EthernetMemberOfCollection");
    // There are two memberships: the team first, then eth2 as port 3. eth0 and eth1 belong to the
    // collection only through the team.
    ASSERT_EQ(memberships.size(), 2u);
    EXPECT_THAT(text(memberships[0], "Member"), HasSubstr("QDT_EthernetTeam:1"));
    EXPECT_THAT(text(memberships[1], "Member"), HasSubstr("QDT_EthernetPort:3"));
    const std::vector<CimInstance> members = enumerate(*provider, "QDT_EthernetTeamMember");
    ASSERT_EQ(members.size(), 2u);
    // The team members carry the port numbers of eth0 and eth1, 1 and 2, and each points at team
    // 1.
    EXPECT_THAT(text(members[0], "Member"), HasSubstr("QDT_EthernetPort:1"));
    EXPECT_THAT(text(members[1], "Member"), HasSubstr("QDT_EthernetPort:2"));
    EXPECT_THAT(text(members[0], "Collection"), HasSubstr("QDT_EthernetTeam:1"));
    // groupStatus prints the collection's status codes and texts; here they are 2 and OK.
    EXPECT_EQ(groupStatus(*provider), "{2} {\"OK\"}");

    // Only the independent port gets a store key, written true.
    EXPECT_EQ(count(log.text(), "store key for "), 1u);
    EXPECT_THAT(log.text(), HasSubstr("store key for " + portPath(3) + "..."));
    // The store is opened again by name, which shows the key reached it and did not stay in
    // memory.
    const auto store = openStore();
    EXPECT_TRUE(store->exists(portPath(3)));
    EXPECT_TRUE(store->fetchBool(portPath(3)));
    EXPECT_FALSE(store->exists(portPath(1)));
}

TEST_F(EthernetProvider, StatisticsOnlyForPortsWithAReadingKeepingThePortsNumbers)
{
    teamOfTwoAndOneIndependentPort();
    // eth1's counters cannot be listed.
    for (const char* name : {"eth0", "eth2"})
        host().runner.script(EthernetTesting::Ethtool + " -S " + name,
                             EthernetTesting::exited("NIC statistics:\n     tx_bytes: 1200\n     rx_bytes: 3400\n"));
    const auto provider = build();

    const std::vector<CimInstance> statistics = enumerate(*provider, "QDT_EthernetStatistics");
    ASSERT_EQ(statistics.size(), 2u);
    // Statistics take the port's number rather than a count of their own: eth0 is 1 and eth2 is 3,
    // so 2 is skipped.
    EXPECT_EQ(text(statistics[0], "InstanceID"), "QKZ:QDT_EthernetStatistics:1");
    EXPECT_EQ(text(statistics[1], "InstanceID"), "QKZ:QDT_EthernetStatistics:3");
    EXPECT_EQ(text(statistics[1], "BytesReceived"), "3400");
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetPortStatisticalData").size(), 2u);
    EXPECT_THAT(enumerate(*provider, "QDT_EthernetLANEndpointStatisticalData"), IsEmpty());

    // One controller side per adapter, one controller-to-port and device per port.
    const std::vector<CimInstance> controllers = enumerate(*provider, "QDT_EthernetPortController");
    ASSERT_EQ(controllers.size(), 2u);
    // Controllers are counted per adapter: the second adapter's controller is 2 even though it
    // carries port 3.
    EXPECT_EQ(text(controllers[1], "DeviceID"), "QKZ:QDT_EthernetPortController:2");
    const std::vector<CimInstance> locations = enumerate(*provider, "QDT_EthernetControllerLocation");
    ASSERT_EQ(locations.size(), 2u);
    // Each adapter's location has its own PhysicalPosition.
    EXPECT_NE(text(locations[0], "PhysicalPosition"), text(locations[1], "PhysicalPosition"));
    EXPECT_EQ(text(enumerate(*provider, "QDT_EthernetPortControllerSoftwareIdentity")[0], "Name"), "e1000e");
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetPortControllerEthernetPort").size(), 3u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetDevice").size(), 3u);
}

TEST_F(EthernetProvider, AStoredFalseIsKeptAndExcludesThePortFromTheFirstStatus)
{
    teamOfTwoAndOneIndependentPort("no");
    // The false is stored before the build, so the build finds the key, logs no new one and keeps
    // false.
    openStore()->storeBool(portPath(3), false);
    const auto provider = build();
    EXPECT_EQ(count(log.text(), "store key for "), 0u);
    EXPECT_FALSE(openStore()->fetchBool(portPath(3)));
    // Membership index 1 is port 3's, after the team's at index 0.
    EXPECT_EQ(text(enumerate(*provider, "QDT_EthernetMemberOfCollection")[1], "Included"), "FALSE");
    EXPECT_EQ(groupStatus(*provider), "{2} {\"OK\"}");  // the port's Degraded does not count
}

TEST_F(EthernetProvider, AHostWithNoControllerServesNothing)
{
    // With no controller scripted, the port adapter's first read fails and the build makes
    // nothing, not even the event settings or the collection.
    const auto provider = build();
    EXPECT_THAT(log.text(), HasSubstr("failed to _ethMRA::getFirstData()"));
    EXPECT_EQ(provider->instances().size(), 0u);
    for (const char* className : {"QDT_EthernetPort", "QDT_EthEventSettings", "QDT_EthernetCollection"})
        EXPECT_THAT(enumerate(*provider, className), IsEmpty()) << className;
}

TEST_F(EthernetProvider, AStoreThatCannotBeOpenedIsLoggedAndIncludedHoldsInMemory)
{
    teamOfTwoAndOneIndependentPort("no");
    // The opener throws DataStoreError; the provider logs it and still builds.
    const auto provider =
        build([](const std::string&) -> QDT::DataStore* { throw QDT::DataStoreError("No such file or directory"); });
    EXPECT_THAT(log.text(), HasSubstr("unable to open datastore QDTEthernetPort: No such file or directory"));
    EXPECT_THAT(log.text(), HasSubstr("DataStore not open, update not persistent"));
    // The included Degraded port gives 3 and Degraded. Excluding it gives 2 and OK, even with no
    // store behind the flag.
    EXPECT_EQ(groupStatus(*provider), "{3} {\"Degraded\"}");
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false)), 0);
    EXPECT_EQ(groupStatus(*provider), "{2} {\"OK\"}");
    EXPECT_THAT(log.text(), HasSubstr("datastore not open, modify not persistent"));
}

// ---- requests ----

TEST_F(EthernetProvider, AGetOfAnAbsentPortFailsWithNotFoundAndPerformWorkDeliversZero)
{
    teamOfTwoAndOneIndependentPort();
    const auto provider = build();
    // The path has every key of a port, but DeviceID 9 matches no port, because the build numbered
    // only 1 to 3.
    CmpiCpp::CmpiObjectPath absent = classPath("QDT_EthernetPort");
    absent.addKey("CreationClassName", "QDT_EthernetPort");
    absent.addKey("SystemCreationClassName", "QDT_ComputerSystem");
    absent.addKey("SystemName", QDT::QDTUtil::getHostName());
    absent.addKey("DeviceID", "QKZ:QDT_EthernetPort:9");
    CimResult sink;
    CmpiCpp::CmpiInstanceResult result(sink.cmpi());
    try {
        provider->getInstance(context(), absent, nullptr, result);
        ADD_FAILURE() << "an absent port was found";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    }
    // PerformWork delivers the worker's 0, and ClearLog, a name other than PerformWork, gets 1.
    EXPECT_EQ(invoke(*provider, "PerformWork"), 0u);
    EXPECT_EQ(invoke(*provider, "ClearLog"), 1u);
}

TEST_F(EthernetProvider, AnEnumerationOfPortsRunsAtMostFourProcessesPerPortAndNoShell)
{
    for (unsigned bus = 1; bus <= 8; ++bus)
        addPort("eth" + std::to_string(bus), bus, 0);
    const auto provider = build();
    // Only commands run after the build count: the enumeration's share is the tail of the call
    // list past before.
    const size_t before = host().runner.calls().size();
    ASSERT_EQ(enumerate(*provider, "QDT_EthernetPort").size(), 8u);
    const Strings calls = host().runner.calls();
    const Strings run(calls.begin() + static_cast<long>(before), calls.end());
    // One snapshot per request means each command runs once per port, so 8 ports allow at most 32
    // process runs.
    EXPECT_LE(run.size(), 4u * 8u) << ::testing::PrintToString(run);
    for (const std::string& line : run)
        EXPECT_EQ(line.find("sh "), std::string::npos) << line;
}

// ---- endpoints and gateways ----

TEST_F(EthernetProvider, TeamEndpointsComeFirstAndTheRoutedPortGetsOneGateway)
{
    teamOfTwoAndOneIndependentPort();
    // bond0 carries two addresses. The route table has a default gateway only on eth2, so exactly
    // one gateway object is built.
    ScriptedInterface team{"bond0", {"192.0.2.50", "192.0.2.51"}};
    host().runner.script(EthernetTesting::Ifconfig + " bond0",
                         EthernetTesting::exited(EthernetTesting::ifconfigText(team)));
    host().runner.script(EthernetTesting::Route + " -n",
                         EthernetTesting::exited(
                             "Kernel IP routing table\n"
                             "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                             "0.0.0.0         192.0.2.1       0.0.0.0         UG    0      0        0 eth2\n"
                             "192.0.2.0       0.0.0.0         255.255.255.0   U     0      0        0 eth2\n"));
    const auto provider = build();

    const std::vector<CimInstance> lan = enumerate(*provider, "QDT_EthernetLANEndpoint");
    ASSERT_EQ(lan.size(), 4u);
    EXPECT_EQ(text(lan[0], "Description"), "bond0");
    // The team's LAN endpoint is built first and takes number 1. eth2's, the last of the four,
    // carries port 3's MAC.
    EXPECT_EQ(text(lan[0], "Name"), "QKZ:QDT_EthernetLANEndpoint:1");
    EXPECT_EQ(text(lan[3], "Description"), "eth2");
    EXPECT_EQ(text(lan[3], "MACAddress"), "001A4B000600");

    const std::vector<CimInstance> ip = enumerate(*provider, "QDT_IPProtocolEndpoint");
    Strings addresses;
    for (const CimInstance& each : ip)
        addresses.push_back(text(each, "Name") + " " + text(each, "IPv4Address") + " " + text(each, "SubnetMask"));
    EXPECT_THAT(addresses, ElementsAre("QKZ:QDT_IPProtocolEndpoint:1 192.0.2.50 255.255.255.0",
                                       "QKZ:QDT_IPProtocolEndpoint:2 192.0.2.51 255.255.255.0",
                                       "QKZ:QDT_IPProtocolEndpoint:3 192.0.2.50 255.255.255.0",
                                       "QKZ:QDT_IPProtocolEndpoint:4 192.0.2.51 255.255.255.0",
                                       "QKZ:QDT_IPProtocolEndpoint:5 192.0.2.60 255.255.255.0"));

    const std::vector<CimInstance> gateways = enumerate(*provider, "QDT_EthernetRemoteServiceAccessPoint");
    ASSERT_EQ(gateways.size(), 1u);
    EXPECT_EQ(text(gateways[0], "Name"), "RemoteServiceAccessPoint: Gateway for eth2");
    EXPECT_EQ(text(gateways[0], "AccessInfo"), "192.0.2.1 Netmask: 0.0.0.0");
    EXPECT_EQ(text(gateways[0], "InfoFormat"), "3");
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetRemoteAccessAvailableToIPEndpoint").size(), 1u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetRemoteServiceHostedAccessPoint").size(), 1u);
    // Counts: one team hosting and one team-to-LAN join, three port-to-LAN joins, one LAN hosting
    // per LAN endpoint (4), and one binding and one hosting per IP endpoint (5).
    EXPECT_EQ(enumerate(*provider, "QDT_HostedEthernetTeam").size(), 1u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetTeamToLANEndpoint").size(), 1u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetPortToLANEndpoint").size(), 3u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetLANHostedAccessPoint").size(), 4u);
    EXPECT_EQ(enumerate(*provider, "QDT_IPBindsToEthernetLANEndpoint").size(), 5u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthIPHostedAccessPoint").size(), 5u);
}

TEST_F(EthernetProvider, ADownInterfaceGetsNoIPv4Endpoint)
{
    addPort("eth1", 1, 0);
    ScriptedInterface down{"eth1", {"192.0.2.10"}};
    // Only up is cleared and the address is still scripted, so its missing endpoint below comes
    // from the down state.
    down.up = false;
    down.mac = "00:1a:4b:00:01:00";
    host().script(down);
    const auto provider = build();
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetLANEndpoint").size(), 1u);
    EXPECT_THAT(enumerate(*provider, "QDT_IPProtocolEndpoint"), IsEmpty());
}

// The names of an instance's properties, in order.
Strings propertyNames(const CimInstance& instance)
{
    Strings names;
    for (const auto& entry : instance.properties().entries())
        names.push_back(entry.name);
    return names;
}

TEST_F(EthernetProvider, IPv4AndIPv6EndpointsCarryTheirOwnPropertiesAndAPrefixLengthKeepsItsLowEightBits)
{
    addPort("eth1", 1, 0);
    ScriptedInterface dual{"eth1", {"192.0.2.10"}};
    // The second prefix, 300, is wider than any IPv6 prefix; it shows how the two prefix
    // properties differ.
    dual.ipv6 = {"fe80::fc:ff:fe00:1/64", "fd00::3/300"};
    dual.mac = "00:1a:4b:00:01:00";
    host().script(dual);
    const auto provider = build();
    const std::vector<CimInstance> ip = enumerate(*provider, "QDT_IPProtocolEndpoint");
    ASSERT_EQ(ip.size(), 3u);

    // IPv4 endpoints carry IPv4Address and SubnetMask. The IPv6 list below has the IPv6 properties
    // and PrefixLength in their place.
    EXPECT_THAT(propertyNames(ip[0]),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "Name", "AddressOrigin",
                            "NameFormat", "IPv4Address", "SubnetMask", "ProtocolIFType", "ElementName", "Caption",
                            "Description", "HealthState", "OperationalStatus", "StatusDescriptions"));
    EXPECT_EQ(text(ip[0], "IPv4Address"), "192.0.2.10");
    EXPECT_EQ(text(ip[0], "SubnetMask"), "255.255.255.0");
    EXPECT_EQ(text(ip[0], "ProtocolIFType"), "4096");

    EXPECT_THAT(propertyNames(ip[1]),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "Name", "AddressOrigin",
                            "NameFormat", "IPv6Address", "IPv6AddressType", "IPv6SubnetPrefixLength",
                            "PrefixLength", "ProtocolIFType", "ElementName", "Caption", "Description", "HealthState",
                            "OperationalStatus", "StatusDescriptions"));
    // name, address, type, prefix, its low eight bits, protocol type
    Strings ipv6;
    for (size_t i = 1; i < ip.size(); ++i)
        ipv6.push_back(text(ip[i], "Name") + " " + text(ip[i], "IPv6Address") + " " +
                       text(ip[i], "IPv6AddressType") + " " + text(ip[i], "IPv6SubnetPrefixLength") + " " +
                       text(ip[i], "PrefixLength") + " " + text(ip[i], "ProtocolIFType"));
    // IPv6SubnetPrefixLength keeps the parsed number, while PrefixLength keeps its low eight bits:
    // 64 stays 64, and 300 = 256 + 44 gives 44. ProtocolIFType is 4096 for IPv4 and 4097 for IPv6.
    EXPECT_THAT(ipv6, ElementsAre("QKZ:QDT_IPProtocolEndpoint:2 fe80::fc:ff:fe00:1 5 64 64 4097",
                                  "QKZ:QDT_IPProtocolEndpoint:3 fd00::3 5 300 44 4097"));
    // All three bound to the one LAN endpoint of the port.
    const std::vector<CimInstance> binds = enumerate(*provider, "QDT_IPBindsToEthernetLANEndpoint");
    ASSERT_EQ(binds.size(), 3u);
    // All three bindings point at LAN endpoint 1, the port's only one.
    for (const CimInstance& bind : binds)
        EXPECT_THAT(text(bind, "Antecedent"), HasSubstr("QKZ:QDT_EthernetLANEndpoint:1"));
}

TEST_F(EthernetProvider, ADownPortKeepsItsIPv6EndpointOnly)
{
    addPort("eth1", 1, 0);
    ScriptedInterface down{"eth1", {"192.0.2.10"}};
    down.ipv6 = {"fd00::2/64"};
    down.up = false;
    down.mac = "00:1a:4b:00:01:00";
    host().script(down);
    const auto provider = build();
    const std::vector<CimInstance> ip = enumerate(*provider, "QDT_IPProtocolEndpoint");
    ASSERT_EQ(ip.size(), 1u);
    // With no IPv4 endpoint built, the IPv6 endpoint takes number 1.
    EXPECT_EQ(text(ip[0], "Name"), "QKZ:QDT_IPProtocolEndpoint:1");
    EXPECT_EQ(text(ip[0], "IPv6Address"), "fd00::2");
    // text gives "(absent)" for a property the instance lacks.
    EXPECT_EQ(text(ip[0], "IPv4Address"), "(absent)");
}

// The routing table gives IPv4 routes: the gateway is available to the IPv4 endpoints alone.
TEST_F(EthernetProvider, AnIPv4DefaultRouteIsAvailableToTheIPv4EndpointsOnly)
{
    addPort("eth1", 1, 0);
    ScriptedInterface dual{"eth1", {"192.0.2.10", "192.0.2.11"}};
    dual.ipv6 = {"fd00::2/64"};
    dual.mac = "00:1a:4b:00:01:00";
    host().script(dual);
    host().runner.script(EthernetTesting::Route + " -n",
                         EthernetTesting::exited(
                             "Kernel IP routing table\n"
                             "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                             "0.0.0.0         192.0.2.1       0.0.0.0         UG    0      0        0 eth1\n"));
    const auto provider = build();
    // Two IPv4 endpoints come first, as 1 and 2, then the IPv6 one as 3.
    ASSERT_EQ(enumerate(*provider, "QDT_IPProtocolEndpoint").size(), 3u);
    // One gateway object, one hosting, an availability for each IPv4 endpoint.
    ASSERT_EQ(enumerate(*provider, "QDT_EthernetRemoteServiceAccessPoint").size(), 1u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetRemoteServiceHostedAccessPoint").size(), 1u);
    Strings reached;
    for (const CimInstance& available : enumerate(*provider, "QDT_EthernetRemoteAccessAvailableToIPEndpoint")) {
        const std::string dependent = text(available, "Dependent");
        const size_t at = dependent.find("QDT_IPProtocolEndpoint:");
        // "QDT_IPProtocolEndpoint:" is 23 characters long, so the single character after it is the
        // endpoint number. One digit is enough for the numbers here.
        reached.push_back(at == std::string::npos ? dependent : dependent.substr(at + 23, 1));
    }
    // Endpoint 3, the IPv6 one, is not reached.
    EXPECT_THAT(reached, ElementsAre("1", "2"));
}

TEST_F(EthernetProvider, ATeamWithTwoVLansIsJoinedToThreeLANEndpoints)
{
    teamOfTwoAndOneIndependentPort();
    for (const std::string id : {"10", "20"}) {
        // Each VLAN id, 10 and 20, adds a virtual interface bond0.<id> with its own MAC, an IPv4
        // address and an IPv6 address.
        host().tree.addVirtualNetInterface({"bond0." + id, "00:1a:4b:00:00:" + id, "1500"});
        ScriptedInterface vlan{"bond0." + id, {"198.51.100." + id}};
        vlan.ipv6 = {"fd00::" + id + "/64"};
        host().runner.script(EthernetTesting::Ifconfig + " bond0." + id,
                             EthernetTesting::exited(EthernetTesting::ifconfigText(vlan)));
    }
    const auto provider = build();

    const std::vector<CimInstance> lan = enumerate(*provider, "QDT_EthernetLANEndpoint");
    Strings teamSide;
    // The first three LAN endpoints are the team's: bond0 itself with no VLAN properties, then
    // each VLAN, whose id is taken from its name.
    for (size_t i = 0; i < 3 && i < lan.size(); ++i)
        teamSide.push_back(text(lan[i], "Description") + " " + text(lan[i], "VLANId") + " " +
                           text(lan[i], "VLANName") + " " + text(lan[i], "MACAddress"));
    EXPECT_THAT(teamSide, ElementsAre("bond0 (absent) (absent) 001a4b0000b0", "bond0.10 10 bond0.10 001a4b000010",
                                      "bond0.20 20 bond0.20 001a4b000020"));
    const std::vector<CimInstance> joins = enumerate(*provider, "QDT_EthernetTeamToLANEndpoint");
    ASSERT_EQ(joins.size(), 3u);
    for (size_t i = 0; i < joins.size(); ++i) {
        // Every join starts at team 1, and the i-th one reaches LAN endpoint i + 1.
        EXPECT_THAT(text(joins[i], "Antecedent"), HasSubstr("QKZ:QDT_EthernetTeam:1"));
        EXPECT_THAT(text(joins[i], "Dependent"), HasSubstr("QKZ:QDT_EthernetLANEndpoint:" + std::to_string(i + 1)));
    }
    EXPECT_EQ(enumerate(*provider, "QDT_HostedEthernetTeam").size(), 1u);
    // Each VLAN's IP endpoints follow its LAN endpoint, after the team's own.
    Strings addresses;
    for (const CimInstance& each : enumerate(*provider, "QDT_IPProtocolEndpoint"))
        addresses.push_back(text(each, "IPv4Address") + " " + text(each, "IPv6Address"));
    ASSERT_GE(addresses.size(), 5u);
    // IP endpoints follow their LAN endpoints: bond0's IPv4 first, then each VLAN's IPv4 and IPv6
    // in turn. Only the first five are checked.
    EXPECT_THAT(Strings(addresses.begin(), addresses.begin() + 5),
                ElementsAre("192.0.2.50 (absent)", "198.51.100.10 (absent)", "(absent) fd00::10",
                            "198.51.100.20 (absent)", "(absent) fd00::20"));
}

TEST_F(EthernetProvider, AnEnumerationOfIPEndpointsRunsAtMostFourProcessesPerInterface)
{
    for (unsigned bus = 1; bus <= 8; ++bus)
        addPort("eth" + std::to_string(bus), bus, 0);
    const auto provider = build();
    const size_t before = host().runner.calls().size();
    ASSERT_EQ(enumerate(*provider, "QDT_IPProtocolEndpoint").size(), 8u);
    const Strings calls = host().runner.calls();
    const Strings run(calls.begin() + static_cast<long>(before), calls.end());
    // As for ports, 8 interfaces allow at most 32 process runs during the enumeration.
    EXPECT_LE(run.size(), 4u * 8u) << ::testing::PrintToString(run);
}

// ---- modifications ----

TEST_F(EthernetProvider, ExcludingTheOnlyDegradedPortGivesOKAtOnceAndMarksThePolicyChange)
{
    teamOfTwoAndOneIndependentPort("no");
    const auto provider = build();
    // Port 3 is Degraded and included, so the collection starts Degraded.
    EXPECT_EQ(groupStatus(*provider), "{3} {\"Degraded\"}");
    QDT::QDT_EthernetCollection* collection = all<QDT::QDT_EthernetCollection>(*provider).at(0);
    EXPECT_FALSE(collection->policyChanged());

    // Excluding port 3 rolls the status up to OK within the modify, marks the policy change for
    // the worker, and writes false to the store.
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false)), 0);
    EXPECT_EQ(groupStatus(*provider), "{2} {\"OK\"}");
    EXPECT_TRUE(collection->policyChanged());
    EXPECT_FALSE(openStore()->fetchBool(portPath(3)));

    // The same value again changes nothing and rolls nothing up.
    collection->clearPolicyChanged();
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false)), 0);
    EXPECT_FALSE(collection->policyChanged());
}

TEST_F(EthernetProvider, ModifyRefusesABadPropertyListAFailedWriteAndOtherClasses)
{
    teamOfTwoAndOneIndependentPort();
    const auto provider = build([](const std::string& name) -> QDT::DataStore* {
        // Every write is refused, including the build's own key for port 3, while reads reach the
        // real store.
        return new RefusingStore(QDT::makeDataStore(name));
    });
    const char* otherFirst[] = {"Caption", nullptr};
    const char* empty[] = {nullptr};
    // A property list whose first name is not Included, or an empty list, is refused as an invalid
    // parameter and logged by modifyInstance.
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false), otherFirst), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false), empty), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_THAT(log.text(), HasSubstr("::modifyInstance() exception: CMPI_RC_ERR_INVALID_PARAMETER"));
    // The build's own write of the new key was refused as well.
    EXPECT_THAT(log.text(), HasSubstr("could not store " + portPath(3)));

    // A store that holds the key but refuses the write: status 100, Included unchanged.
    QDT::DataStore* store = QDT::makeDataStore("QDTEthernetPort");
    store->storeBool(portPath(3), true);
    delete store;
    // The write of false is refused, so the modify fails with the system error. Port 3, at index 2
    // in build order, keeps Included true.
    EXPECT_EQ(modify(*provider, membershipInstance(*provider, false)), CMPI_RC_ERROR_SYSTEM);
    EXPECT_TRUE(all<QDT::QDT_EthernetPort>(*provider).at(2)->included());

    // No other class has a property the provider changes: not supported, and nothing changes.
    const std::string speedBefore = text(enumerate(*provider, "QDT_EthernetPort").at(2), "Speed");
    CmpiCpp::CmpiInstance portInstance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), all<QDT::QDT_EthernetPort>(*provider)[2]->getPath());
    portInstance.addProperty("Speed", uint64_t{5});
    const char* speed[] = {"Speed", nullptr};
    // A port is refused as not supported with or without a property list, and its Speed stays the
    // same. The collection's ElementName is refused the same way.
    EXPECT_EQ(modify(*provider, portInstance, speed), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(modify(*provider, portInstance), CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(text(enumerate(*provider, "QDT_EthernetPort").at(2), "Speed"), speedBefore);
    CmpiCpp::CmpiInstance collection = CmpiCpp::makeCmpiInstance(
        CmpiCpp::CmpiBroker(Host::broker()), all<QDT::QDT_EthernetCollection>(*provider).at(0)->getPath());
    collection.addProperty("ElementName", "renamed");
    EXPECT_EQ(modify(*provider, collection), CMPI_RC_ERR_NOT_SUPPORTED);
    // A membership path not served is no change and no fault.
    CmpiCpp::CmpiObjectPath notServed = classPath("QDT_EthernetMemberOfCollection");
    // Member is a bare class path that names no held port, so the membership lookup finds nothing.
    notServed.addKey("Member", classPath("QDT_EthernetPort"));
    CmpiCpp::CmpiInstance stray = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), notServed);
    stray.addProperty("Included", false);
    // A miss returns normally: the client gets 0 and the log records it.
    EXPECT_EQ(modify(*provider, stray), 0);
    EXPECT_THAT(log.text(), HasSubstr("instance not found"));
}

TEST_F(EthernetProvider, ASettingsChangeIsServedAndKept)
{
    teamOfTwoAndOneIndependentPort();
    {
        const auto provider = build();
        const std::vector<CimInstance> settings = enumerate(*provider, "QDT_EthEventSettings");
        ASSERT_EQ(settings.size(), 1u);
        CmpiCpp::CmpiObjectPath path = classPath("QDT_EthEventSettings");
        // InstanceId QKZ:0 matches the served settings instance, as the successful modify shows.
        path.addKey("InstanceId", "QKZ:0");
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), path);
        instance.addProperty("PollInterval", uint32_t(0));
        const char* properties[] = {"PollInterval", nullptr};
        EXPECT_EQ(modify(*provider, instance, properties), 0);
        EXPECT_EQ(text(enumerate(*provider, "QDT_EthEventSettings")[0], "PollInterval"), "0");
    }
    // A second provider built on the same fixture serves the same 0, so the setting outlives the
    // first provider.
    const auto again = build();
    EXPECT_EQ(text(enumerate(*again, "QDT_EthEventSettings")[0], "PollInterval"), "0");
}

}  // namespace
