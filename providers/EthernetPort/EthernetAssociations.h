// The shapes of the Ethernet plug-in's two-ended associations, one
// declaration each: class name, the roles of the two ends (the first end is
// the first one given to the constructor), fixed further properties. A class
// with properties computed on each call derives from Association<Shape> in
// a file of its own.
#ifndef QDT_ETHERNETPORT_ETHERNETASSOCIATIONS_H
#define QDT_ETHERNETPORT_ETHERNETASSOCIATIONS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {
namespace Ethernet {

// (team, member port); its member status and role: QDT_EthernetTeamMember
extern const AssociationShape TeamMemberShape;

// (member port or team, collection); its Included: QDT_EthernetMemberOfCollection
extern const AssociationShape MemberOfCollectionShape;

// (computer system, collection)
extern const AssociationShape GroupHostedCollectionShape;

// LAN and IP endpoints, gateways and teams.
// (computer system, team); keys OwnedElement first, properties OwningElement first
extern const AssociationShape HostedTeamShape;
// (team, the LAN endpoint of the team or of one of its VLAN interfaces)
extern const AssociationShape TeamToLANEndpointShape;
// (computer system, LAN endpoint)
extern const AssociationShape LANHostedAccessPointShape;
// (port, the LAN endpoint of the port or of one of its VLAN interfaces)
extern const AssociationShape PortToLANEndpointShape;
// (LAN endpoint, IP endpoint); FrameType 1
extern const AssociationShape IPBindsToLANEndpointShape;
// (computer system, IP endpoint)
extern const AssociationShape IPHostedAccessPointShape;
// (gateway, IP endpoint); IsDefault true, OrderOfAccess 0
extern const AssociationShape RemoteAccessAvailableToIPEndpointShape;
// (computer system, gateway)
extern const AssociationShape RemoteServiceHostedAccessPointShape;

// A controller's package, location, controller and ports.
// (package, location)
extern const AssociationShape PackageLocationShape;
// (package, controller)
extern const AssociationShape PackageControllerShape;
// (controller, port)
extern const AssociationShape ControllerPortShape;
// (computer system, port)
extern const AssociationShape DeviceShape;
// (controller, firmware identity); ElementSoftwareStatus {2, 6}
extern const AssociationShape ElementFirmwareIdentityShape;
// (controller, driver identity); ElementSoftwareStatus {2, 6}
extern const AssociationShape ElementSoftwareIdentityShape;

// (port, its statistics)
extern const AssociationShape PortStatisticalDataShape;
// (LAN endpoint, statistics); the class is registered but has no instances.
extern const AssociationShape LANEndpointStatisticalDataShape;

}  // namespace Ethernet

// The classes that are their shape and nothing more.
using QDT_EthernetGroupHostedCollection = Association<Ethernet::GroupHostedCollectionShape>;
using QDT_HostedEthernetTeam = Association<Ethernet::HostedTeamShape>;
using QDT_EthernetTeamToLANEndpoint = Association<Ethernet::TeamToLANEndpointShape>;
using QDT_EthernetLANHostedAccessPoint = Association<Ethernet::LANHostedAccessPointShape>;
using QDT_EthernetPortToLANEndpoint = Association<Ethernet::PortToLANEndpointShape>;
using QDT_IPBindsToEthernetLANEndpoint = Association<Ethernet::IPBindsToLANEndpointShape>;
using QDT_EthIPHostedAccessPoint = Association<Ethernet::IPHostedAccessPointShape>;
using QDT_EthernetRemoteAccessAvailableToIPEndpoint = Association<Ethernet::RemoteAccessAvailableToIPEndpointShape>;
using QDT_EthernetRemoteServiceHostedAccessPoint = Association<Ethernet::RemoteServiceHostedAccessPointShape>;

using QDT_EthernetControllerPhysicalPackageEthernetControllerLocation = Association<Ethernet::PackageLocationShape>;
using QDT_EthernetControllerPhysicalPackageEthernetController = Association<Ethernet::PackageControllerShape>;
using QDT_EthernetPortControllerEthernetPort = Association<Ethernet::ControllerPortShape>;
using QDT_EthernetDevice = Association<Ethernet::DeviceShape>;
using QDT_EthernetElementFirmwareIdentity = Association<Ethernet::ElementFirmwareIdentityShape>;
using QDT_EthernetElementSoftwareIdentity = Association<Ethernet::ElementSoftwareIdentityShape>;
using QDT_EthernetPortStatisticalData = Association<Ethernet::PortStatisticalDataShape>;
using QDT_EthernetLANEndpointStatisticalData = Association<Ethernet::LANEndpointStatisticalDataShape>;

}  // namespace QDT

#endif
