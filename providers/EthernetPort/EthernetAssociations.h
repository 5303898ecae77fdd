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
