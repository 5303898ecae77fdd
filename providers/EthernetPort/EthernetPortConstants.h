// The Ethernet plug-in's own names, written once for every source file of
// the plug-in: the provider name it answers to, its namespace, the CIM class
// of every object it serves or sends, and the thirteen event settings. The
// names the whole system shares (computer-system classes, "PerformWork", the
// store directory) are the framework's, in QDTConstants.h.
#ifndef QDT_ETHERNETPORT_ETHERNETPORTCONSTANTS_H
#define QDT_ETHERNETPORT_ETHERNETPORTCONSTANTS_H

#include <cstddef>

#include "QDTConstants.h"

namespace QDT {
namespace Ethernet {

// Also the worker registration's key and the name of its Included-flag store.
constexpr const char* ProviderName = "QDTEthernetPort";
constexpr const char* NameSpace = "root/qkz";
constexpr const char* AutoStartClassName = "QDT_AutoStartEthernetPort";

// Alerts and settings.
constexpr const char* IndicationClassName = "QDT_EthernetIndication";
constexpr const char* EventSettingsClassName = "QDT_EthEventSettings";

// Ports, teams and their members.
constexpr const char* PortClassName = "QDT_EthernetPort";
constexpr const char* TeamClassName = "QDT_EthernetTeam";
constexpr const char* TeamMemberClassName = "QDT_EthernetTeamMember";
constexpr const char* HostedTeamClassName = "QDT_HostedEthernetTeam";
constexpr const char* TeamToLANEndpointClassName = "QDT_EthernetTeamToLANEndpoint";

// Controllers, their packages, locations and identities.
constexpr const char* PortControllerClassName = "QDT_EthernetPortController";
constexpr const char* PortControllerPackageClassName = "QDT_EthernetPortControllerPhysicalPackage";
constexpr const char* ControllerLocationClassName = "QDT_EthernetControllerLocation";
constexpr const char* PackageLocationClassName = "QDT_EthernetControllerPhysicalPackageEthernetControllerLocation";
constexpr const char* PackageControllerClassName = "QDT_EthernetControllerPhysicalPackageEthernetController";
constexpr const char* ControllerPortClassName = "QDT_EthernetPortControllerEthernetPort";
constexpr const char* DeviceClassName = "QDT_EthernetDevice";
constexpr const char* ControllerFirmwareIdentityClassName = "QDT_EthernetPortControllerFirmwareIdentity";
constexpr const char* ControllerSoftwareIdentityClassName = "QDT_EthernetPortControllerSoftwareIdentity";
constexpr const char* ElementFirmwareIdentityClassName = "QDT_EthernetElementFirmwareIdentity";
constexpr const char* ElementSoftwareIdentityClassName = "QDT_EthernetElementSoftwareIdentity";

// The collection and its membership.
constexpr const char* CollectionClassName = "QDT_EthernetCollection";
constexpr const char* MemberOfCollectionClassName = "QDT_EthernetMemberOfCollection";
constexpr const char* GroupHostedCollectionClassName = "QDT_EthernetGroupHostedCollection";

// LAN and IP endpoints, gateways and their associations.
constexpr const char* LANEndpointClassName = "QDT_EthernetLANEndpoint";
constexpr const char* PortToLANEndpointClassName = "QDT_EthernetPortToLANEndpoint";
constexpr const char* LANHostedAccessPointClassName = "QDT_EthernetLANHostedAccessPoint";
constexpr const char* IPEndpointClassName = "QDT_IPProtocolEndpoint";
constexpr const char* RemoteServiceAccessPointClassName = "QDT_EthernetRemoteServiceAccessPoint";
constexpr const char* IPBindsToLANEndpointClassName = "QDT_IPBindsToEthernetLANEndpoint";
constexpr const char* IPHostedAccessPointClassName = "QDT_EthIPHostedAccessPoint";
constexpr const char* RemoteAccessAvailableToIPEndpointClassName = "QDT_EthernetRemoteAccessAvailableToIPEndpoint";
constexpr const char* RemoteServiceHostedAccessPointClassName = "QDT_EthernetRemoteServiceHostedAccessPoint";

// Statistics.
constexpr const char* StatisticsClassName = "QDT_EthernetStatistics";
constexpr const char* PortStatisticalDataClassName = "QDT_EthernetPortStatisticalData";
constexpr const char* LANEndpointStatisticalDataClassName = "QDT_EthernetLANEndpointStatisticalData";

// The event settings by number: 0 to 2 are numbers (uint32), 3 to 12
// switches (boolean). The name of each is both its CIM property and its key
// in the store "QDT_EthEventSettings".
enum EthSetting : size_t {
    PollInterval = 0,
    FloodThreshold,
    MaxFloodLevel,
    ActiveAdapterCountChanged,
    MemberRoleChanged,
    MemberStatusChanged,
    MemberJoinedTeam,
    MemberLeftTeam,
    InterfaceAvailable,
    InterfaceUnAvailable,
    MonitorPorts,
    MonitorLANEndpoints,
    MonitorRedundancySets,
};
constexpr size_t SettingCount = 13;
constexpr size_t NumberSettingCount = 3;  // settings 0 to 2

constexpr const char* settingNames[SettingCount] = {
    "PollInterval",      "FloodThreshold",    "MaxFloodLevel",       "ActiveAdapterCountChanged",
    "MemberRoleChanged", "MemberStatusChanged", "MemberJoinedTeam",  "MemberLeftTeam",
    "InterfaceAvailable", "InterfaceUnAvailable", "MonitorPorts",    "MonitorLANEndpoints",
    "MonitorRedundancySets",
};

}  // namespace Ethernet
}  // namespace QDT

#endif
