// The LAN and IP endpoints, gateways and their associations: the classes
// over data objects built in the test, and the provider's build of them over
// fixture hosts (a sysfs tree with bonding files, scripted commands).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EthernetAssociations.h"
#include "EthernetBondingHost.h"
#include "EthernetClassTesting.h"
#include "QDTEthernetPortProvider.h"
#include "QDT_EthernetLANEndpoint.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetRemoteServiceAccessPoint.h"
#include "QDT_EthernetTeam.h"
#include "QDT_IPProtocolEndpoint.h"

using namespace EthernetClassTesting;
using QDT::QDT_EthernetLANEndpoint;
using QDT::QDT_IPProtocolEndpoint;
using ::testing::ElementsAre;

namespace {

// Returns the CIM type name, a space and the value, as the expectations show: "string eth0", or
// "uint16[] {2}" for an array.
std::string stringValue(const CmpiCpp::CmpiInstance& instance, const char* name)
{
    return typedValue(instance, name);
}

class EthernetEndpointClass : public EthernetClassTest {
protected:
    // A null name leaves the OS device name unset, which drives the fallback texts checked below.
    EthernetPort port(const char* name, QDT::operationalStatus status)
    {
        EthernetPort data;
        if (name)
            data.setOsDeviceName(name);
        data.setPortStatus(status);
        return data;
    }
};

// Traces every property of a LAN endpoint built from a fully described port with instance number
// 3.
TEST_F(EthernetEndpointClass, LANEndpointOfAPort)
{
    EthernetPort data = port("eth0", QDT::OpStatusOK);
    data.setPermanentAddress("00:1a:4b:00:00:01");
    data.setPortPciProductStr("P");
    data.setPortNumber(1);
    // Link type 2 is the value for which ProtocolIFType 6 is expected; a port with no link type
    // set yields 0 (see LANEndpointFallbacks).
    data.setPortLinkType(static_cast<EthPortLinkEnum>(2));
    QDT_EthernetLANEndpoint endpoint(log.logger, "root/qkz", 3, data);
    // Key order differs from property order: the keys list SystemCreationClassName before
    // SystemName, while the instance lists SystemName first.
    EXPECT_THAT(keyNames(endpoint.getPath()), ElementsAre("CreationClassName", "SystemCreationClassName",
                                                          "SystemName", "Name"));
    const CmpiCpp::CmpiInstance instance = endpoint.getInstance();
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "Name", "Caption",
                            "ElementName", "Description", "MACAddress", "ProtocolIFType", "HealthState",
                            "OperationalStatus", "StatusDescriptions"));
    // The name ends with the instance number given to the constructor (3), not with the device
    // name.
    EXPECT_EQ(stringValue(instance, "Name"), "string QKZ:QDT_EthernetLANEndpoint:3");
    // The caption joins the instance number, the PCI product string "P" and the port number 1.
    EXPECT_EQ(stringValue(instance, "Caption"), "string LAN Endpoint(3) for: P port 1");
    EXPECT_EQ(stringValue(instance, "Description"), "string eth0");
    // The colons are dropped and the case is kept: "00:1a:4b:00:00:01" becomes "001a4b000001".
    EXPECT_EQ(stringValue(instance, "MACAddress"), "string 001a4b000001");
    EXPECT_EQ(stringValue(instance, "ProtocolIFType"), "uint16 6");
    EXPECT_EQ(stringValue(instance, "OperationalStatus"), "uint16[] {2}");
    EXPECT_EQ(stringValue(instance, "HealthState"), "uint16 5");
}

TEST_F(EthernetEndpointClass, LANEndpointFallbacks)
{
    // With no device name, Description falls back to "LAN Endpoint <number>", an unset MAC gives
    // an empty string, and an unset link type gives 0.
    QDT_EthernetLANEndpoint unknownPort(log.logger, "root/qkz", 4, port(nullptr, QDT::OpStatusOK));
    CmpiCpp::CmpiInstance instance = unknownPort.getInstance();
    EXPECT_EQ(stringValue(instance, "Description"), "string LAN Endpoint 4");
    EXPECT_EQ(stringValue(instance, "MACAddress"), "string ");
    EXPECT_EQ(stringValue(instance, "ProtocolIFType"), "uint16 0");

    // A VLAN endpoint has no product or port text after "for:", always reports ProtocolIFType 6,
    // and adds VLANId and VLANName; these read 0 and "unknown" until they are set.
    EthernetVLanDataObject vlan;
    QDT_EthernetLANEndpoint vlanEndpoint(log.logger, "root/qkz", 5, vlan);
    instance = vlanEndpoint.getInstance();
    EXPECT_EQ(stringValue(instance, "Caption"), "string LAN Endpoint(5) for:");
    EXPECT_EQ(stringValue(instance, "ProtocolIFType"), "uint16 6");
    EXPECT_EQ(stringValue(instance, "VLANId"), "uint16 0");
    EXPECT_EQ(stringValue(instance, "VLANName"), "string unknown");

    vlan.setVLanId(7);
    vlan.setVLanName("eth0.7");
    QDT_EthernetLANEndpoint named(log.logger, "root/qkz", 6, vlan);
    instance = named.getInstance();
    EXPECT_EQ(stringValue(instance, "VLANId"), "uint16 7");
    EXPECT_EQ(stringValue(instance, "VLANName"), "string eth0.7");
}

// The endpoint remembers what it last reported: the first getInstance of a Degraded team gives 3,
// and every later call gives 6 with "Error" and HealthState 20. The loop checks that the second
// and third calls agree.
TEST_F(EthernetEndpointClass, LANEndpointStatusTurnsDegradedIntoErrorAfterTheFirstReport)
{
    EthernetTeamDataObject team;
    team.setTeamStatus(QDT::OpStatusDegraded);
    QDT_EthernetLANEndpoint endpoint(log.logger, "root/qkz", 1, team);
    EXPECT_EQ(stringValue(endpoint.getInstance(), "OperationalStatus"), "uint16[] {3}");  // first report
    for (int repeat = 0; repeat < 2; ++repeat) {
        const CmpiCpp::CmpiInstance instance = endpoint.getInstance();
        EXPECT_EQ(stringValue(instance, "OperationalStatus"), "uint16[] {6}");
        EXPECT_EQ(stringValue(instance, "StatusDescriptions"), "string[] {Error}");
        EXPECT_EQ(stringValue(instance, "HealthState"), "uint16 20");
    }
}

// Without an address, the IP endpoint's instance has no address property at all.
TEST_F(EthernetEndpointClass, IPEndpointWithoutItsAddressLeavesTheAddressOut)
{
    EthernetPort data = port(nullptr, QDT::OpStatusOK);
    data.setPortNumber(2);
    data.setPortPciProductStr("P");
    int refreshes = 0;
    // Counts the callback's calls: one getInstance calls it exactly once.
    QDT_IPProtocolEndpoint endpoint(log.logger, "root/qkz", true, 4, 0, data,
                                    [&](QDT::Ethernet::InterfaceData&) { ++refreshes; });
    const CmpiCpp::CmpiInstance instance = endpoint.getInstance();
    EXPECT_EQ(refreshes, 1);
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "Name", "AddressOrigin",
                            "NameFormat", "ElementName", "Caption", "Description", "HealthState",
                            "OperationalStatus", "StatusDescriptions"));
    EXPECT_EQ(stringValue(instance, "Name"), "string QKZ:QDT_IPProtocolEndpoint:4");
    // The IP caption puts the port before the product ("port 2 P"), the reverse of the LAN caption
    // ("P port 1").
    EXPECT_EQ(stringValue(instance, "Caption"), "string IP Protocol Endpoint(4) for: port 2 P");
    EXPECT_EQ(stringValue(instance, "Description"), "string Unknown device name");

    // A team data object leaves the caption ending at "for:" and gives an empty Description
    // instead of "Unknown device name".
    QDT_IPProtocolEndpoint team(log.logger, "root/qkz", false, 5, 0, EthernetTeamDataObject(),
                                [](QDT::Ethernet::InterfaceData&) {});
    const CmpiCpp::CmpiInstance teamInstance = team.getInstance();
    EXPECT_EQ(stringValue(teamInstance, "Caption"), "string IP Protocol Endpoint(5) for:");
    EXPECT_EQ(stringValue(teamInstance, "Description"), "string ");
}

// Without a route, the gateway leaves out InfoFormat and AccessInfo, names itself after an unknown
// port, and still reports AccessContext 2.
TEST_F(EthernetEndpointClass, GatewayWithoutARoute)
{
    QDT::QDT_EthernetRemoteServiceAccessPoint gateway(log.logger, "root/qkz", 0, EthernetVLanDataObject());
    const CmpiCpp::CmpiInstance instance = gateway.getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName",
                                                     "ElementName", "Name", "AccessContext"));
    EXPECT_EQ(stringValue(instance, "Name"), "string RemoteServiceAccessPoint: Gateway for unknown port");
    EXPECT_EQ(stringValue(instance, "AccessContext"), "uint16 2");
}

// A "UG" IPv6 route gives AccessInfo as the gateway and prefix length joined by "/": "fe80::1" and
// 64 give "fe80::1/64".
TEST_F(EthernetEndpointClass, GatewayOverIPv6GivesItsAddressWithThePrefixLength)
{
    route_t route;
    route.gateway = "fe80::1";
    route.prefixLength = 64;
    route.flags = "UG";
    route.type = "ipv6";
    EthernetVLanDataObject vlan;
    vlan.setRoutes({route});
    QDT::QDT_EthernetRemoteServiceAccessPoint gateway(log.logger, "root/qkz", 0, vlan);
    const CmpiCpp::CmpiInstance instance = gateway.getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName",
                                                     "ElementName", "Name", "InfoFormat", "AccessInfo",
                                                     "AccessContext"));
    EXPECT_EQ(stringValue(instance, "InfoFormat"), "uint16 4");
    EXPECT_EQ(stringValue(instance, "AccessInfo"), "string fe80::1/64");
    EXPECT_EQ(stringValue(instance, "AccessContext"), "uint16 2");
}

// For each two-ended association, asking with either end's path must return the other end, and
// asking with an unrelated path must return an empty path.
TEST_F(EthernetEndpointClass, AssociationsAnswerTheOtherEnd)
{
    QDT_EthernetLANEndpoint lan(log.logger, "root/qkz", 1, EthernetTeamDataObject());
    QDT_IPProtocolEndpoint ip(log.logger, "root/qkz", true, 1, 0, EthernetTeamDataObject(),
                              [](QDT::Ethernet::InterfaceData&) {});
    QDT::QDT_EthernetRemoteServiceAccessPoint gateway(log.logger, "root/qkz", 0, EthernetTeamDataObject());
    const CmpiCpp::CmpiObjectPath unrelated = CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_Other");
    std::vector<std::unique_ptr<QDT::TwoEndedAssociation>> associations;
    // The order of the vector matters: index 1 (IP binds to LAN) and index 3 (remote access
    // available) are checked by position below.
    associations.push_back(
        std::make_unique<QDT::QDT_EthernetLANHostedAccessPoint>(QDT::QDTUtil::getComputerSystemPath, &lan));
    associations.push_back(std::make_unique<QDT::QDT_IPBindsToEthernetLANEndpoint>(&lan, &ip));
    associations.push_back(
        std::make_unique<QDT::QDT_EthIPHostedAccessPoint>(QDT::QDTUtil::getComputerSystemPath, &ip));
    associations.push_back(std::make_unique<QDT::QDT_EthernetRemoteAccessAvailableToIPEndpoint>(&gateway, &ip));
    associations.push_back(std::make_unique<QDT::QDT_EthernetRemoteServiceHostedAccessPoint>(
        QDT::QDTUtil::getComputerSystemPath, &gateway));
    for (auto& association : associations) {
        // Names the association in any failure message from this iteration.
        SCOPED_TRACE(association->getClassName().str());
        const CmpiCpp::CmpiObjectPath path = association->getPath();
        const auto antecedent = static_cast<CmpiCpp::CmpiObjectPath>(path.getKey("Antecedent"));
        const auto dependent = static_cast<CmpiCpp::CmpiObjectPath>(path.getKey("Dependent"));
        EXPECT_EQ(association->getAssociatedPath(antecedent).str(), dependent.str());
        EXPECT_EQ(association->getAssociatedPath(dependent).str(), antecedent.str());
        EXPECT_TRUE(association->getAssociatedPath(unrelated).empty());
    }
    // The binding association adds FrameType 1 to its two references.
    EXPECT_EQ(stringValue(associations[1]->getInstance(), "FrameType"), "uint16 1");
    // The available-to association adds IsDefault true and OrderOfAccess 0 after its two
    // references.
    const CmpiCpp::CmpiInstance available = associations[3]->getInstance();
    EXPECT_THAT(propertyNames(available), ElementsAre("Antecedent", "Dependent", "IsDefault", "OrderOfAccess"));
    EXPECT_EQ(stringValue(available, "IsDefault"), "boolean true");
    EXPECT_EQ(stringValue(available, "OrderOfAccess"), "uint16 0");
}

// The hosting association keys on OwnedElement first, while its instance lists OwningElement
// first. It answers between the computer system and the team in both directions and returns an
// empty path for an unrelated one.
TEST_F(EthernetEndpointClass, HostedTeamListsItsKeysAndPropertiesInDifferentOrders)
{
    QDT::QDT_EthernetTeam team(log.logger, "root/qkz", 1, EthernetTeamDataObject(), [](EthernetTeamDataObject&) {});
    QDT::QDT_HostedEthernetTeam hosted(QDT::QDTUtil::getComputerSystemPath, &team);
    const CmpiCpp::CmpiObjectPath path = hosted.getPath();
    EXPECT_THAT(keyNames(path), ElementsAre("OwnedElement", "OwningElement"));
    EXPECT_THAT(propertyNames(hosted.getInstance()), ElementsAre("OwningElement", "OwnedElement"));
    const CmpiCpp::CmpiObjectPath system = QDT::QDTUtil::getComputerSystemPath();
    EXPECT_EQ(hosted.getAssociatedPath(system).str(), team.getPath().str());
    EXPECT_EQ(hosted.getAssociatedPath(team.getPath()).str(), system.str());
    EXPECT_TRUE(hosted.getAssociatedPath(CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_Other")).empty());
}

}  // namespace
