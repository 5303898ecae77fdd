// The 21 association classes of the Fibre Channel HBA plug-in. Each end is an
// instance of the provider's collection, or the server's QDT_ComputerSystem
// that the base server serves; ends are read when asked, so keys that follow
// the adapters' data (WWNs, serial numbers, firmware versions) are followed.
#ifndef QDT_FCHBA_FCHBAASSOCIATIONS_H
#define QDT_FCHBA_FCHBAASSOCIATIONS_H

#include "TwoEndedAssociation.h"

namespace QDT {
namespace FCHBA {

extern const AssociationShape ComputerSystemPortController;
extern const AssociationShape PhysicalPackagePortController;
extern const AssociationShape ProductPhysicalComponent;
extern const AssociationShape PhysicalElementLocation;
extern const AssociationShape SystemPackaging;
extern const AssociationShape PortControllerFirmwareIdentityBIOS;
extern const AssociationShape PortControllerFirmwareIdentityFW;
extern const AssociationShape SoftwareIdentityDrvPortController;
extern const AssociationShape ComputerSystemSoftwareIdentityDrv;
extern const AssociationShape PortControllerFCPort;
extern const AssociationShape ComputerSystemFCPort;
extern const AssociationShape FCPortFCPortStatistics;
extern const AssociationShape ComputerSystemLogicalPortGroup;
extern const AssociationShape FCPortLogicalPortGroup;
extern const AssociationShape GroupHostedCollection;
extern const AssociationShape FCPortGroupSystemSpecific;
extern const AssociationShape ComputerSystemSCSIProtocolController;
extern const AssociationShape FCPortSCSIProtocolEndpoint;
extern const AssociationShape SCSIProtocolControllerFCPort;
extern const AssociationShape SystemServiceAccessPoint;
extern const AssociationShape ConcreteIdentity;

}  // namespace FCHBA

// Each constructed with (first end, second end) as commented: "HBA system" is
// the QDT_FCHBAComputerSystem, "server" the QDT_ComputerSystem.
// HBA system, port controller
using QDT_FCHBAComputerSystemPortController = Association<FCHBA::ComputerSystemPortController>;
// port controller, package
using QDT_FCHBAPhysicalPackagePortController = Association<FCHBA::PhysicalPackagePortController>;
// package, product
using QDT_FCHBAProductPhysicalComponent = Association<FCHBA::ProductPhysicalComponent>;
// package, location
using QDT_FCHBAPhysicalElementLocation = Association<FCHBA::PhysicalElementLocation>;
// HBA system, package
using QDT_FCHBASystemPackaging = Association<FCHBA::SystemPackaging>;
// port controller, option-ROM identity
using QDT_FCHBAPortControllerFirmwareIdentityBIOS = Association<FCHBA::PortControllerFirmwareIdentityBIOS>;
// port controller, firmware identity
using QDT_FCHBAPortControllerFirmwareIdentityFW = Association<FCHBA::PortControllerFirmwareIdentityFW>;
// port controller, driver identity
using QDT_FCHBASoftwareIdentityDrvPortController = Association<FCHBA::SoftwareIdentityDrvPortController>;
// driver identity, HBA system
using QDT_FCHBAComputerSystemSoftwareIdentityDrv = Association<FCHBA::ComputerSystemSoftwareIdentityDrv>;
// port controller, FC port
using QDT_FCHBAPortControllerFCPort = Association<FCHBA::PortControllerFCPort>;
// HBA system, FC port
using QDT_FCHBAComputerSystemFCPort = Association<FCHBA::ComputerSystemFCPort>;
// FC port, statistics
using QDT_FCHBAFCPortFCPortStatistics = Association<FCHBA::FCPortFCPortStatistics>;
// HBA system, logical port group
using QDT_FCHBAComputerSystemLogicalPortGroup = Association<FCHBA::ComputerSystemLogicalPortGroup>;
// logical port group, FC port
using QDT_FCHBAFCPortLogicalPortGroup = Association<FCHBA::FCPortLogicalPortGroup>;
// server, status collection
using QDT_FCHBAGroupHostedCollection = Association<FCHBA::GroupHostedCollection>;
// status collection, FC port
using QDT_FCHBAFCPortGroupSystemSpecific = Association<FCHBA::FCPortGroupSystemSpecific>;
// HBA system, SCSI protocol controller
using QDT_FCHBAComputerSystemSCSIProtocolController = Association<FCHBA::ComputerSystemSCSIProtocolController>;
// SCSI protocol endpoint, FC port
using QDT_FCHBAFCPortSCSIProtocolEndpoint = Association<FCHBA::FCPortSCSIProtocolEndpoint>;
// SCSI protocol controller, FC port
using QDT_FCHBASCSIProtocolControllerFCPort = Association<FCHBA::SCSIProtocolControllerFCPort>;
// HBA system, SCSI protocol endpoint
using QDT_FCHBASystemServiceAccessPoint = Association<FCHBA::SystemServiceAccessPoint>;
// server, HBA system
using QDT_FCHBAConcreteIdentity = Association<FCHBA::ConcreteIdentity>;

}  // namespace QDT

#endif
