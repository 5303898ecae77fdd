// The sixteen association classes of the SCSI HBA plug-in. Each end is an
// instance of the provider's collection, or the server's computer system
// that the base server serves; ends are read when asked, so keys that follow
// the controller records (serial numbers, the firmware word) are followed.
#ifndef QDT_SCSIHBA_SCSIHBAASSOCIATIONS_H
#define QDT_SCSIHBA_SCSIHBAASSOCIATIONS_H

#include "TwoEndedAssociation.h"

namespace QDT {
namespace SCSIHBA {

extern const AssociationShape ElementSoftwareIdentityDriver;
extern const AssociationShape InstalledSoftwareIdentityDriver;
extern const AssociationShape ComputerSystemSCSIProtocolController;
extern const AssociationShape ComputerSystemPortController;
extern const AssociationShape ComputerSystemDAPort;
extern const AssociationShape ComponentCS;
extern const AssociationShape ProductPhysicalComponent;
extern const AssociationShape ComputerSystemHBAFirmwareIdentity;
extern const AssociationShape DAPortSCSIProtocolEndpoint;
extern const AssociationShape GroupCollectionComputerSystem;
extern const AssociationShape GroupCollectionHBAComputerSystem;
extern const AssociationShape SystemPackaging;
extern const AssociationShape PhysicalPackagePortController;
extern const AssociationShape PhysicalPackageLocation;
extern const AssociationShape SCSIProtocolEndpointSCSIProtocolController;
extern const AssociationShape ComputerSystemSCSIProtocolEndpoint;

}  // namespace SCSIHBA

// Each constructed with (first end, second end) as commented: "HBA system" is
// the QDT_SCSIHBAComputerSystem, "server" the QDT_ComputerSystem, "port's
// endpoint" the QDT_SCSIDASCSIProtocolEndpoint.
// HBA system, driver
using QDT_SCSIElementSoftwareIdentityDriver = Association<SCSIHBA::ElementSoftwareIdentityDriver>;
// HBA system, driver
using QDT_SCSIInstalledSoftwareIdentityDriver = Association<SCSIHBA::InstalledSoftwareIdentityDriver>;
// HBA system, protocol controller
using QDT_SCSIHBAComputerSystemSCSIProtocolController = Association<SCSIHBA::ComputerSystemSCSIProtocolController>;
// HBA system, port controller
using QDT_SCSIHBAComputerSystemPortController = Association<SCSIHBA::ComputerSystemPortController>;
// HBA system, port
using QDT_SCSIHBAComputerSystemDAPort = Association<SCSIHBA::ComputerSystemDAPort>;
// server, HBA system
using QDT_SCSIHBAComponentCS = Association<SCSIHBA::ComponentCS>;
// package, product
using QDT_SCSIHBAProductPhysicalComponent = Association<SCSIHBA::ProductPhysicalComponent>;
// HBA system, firmware
using QDT_SCSIHBAComputerSystemHBAFirmwareIdentity = Association<SCSIHBA::ComputerSystemHBAFirmwareIdentity>;
// port's endpoint, port
using QDT_SCSIDAPortSCSIProtocolEndpoint = Association<SCSIHBA::DAPortSCSIProtocolEndpoint>;
// server, group collection
using QDT_SCSIHBAGroupCollectionComputerSystem = Association<SCSIHBA::GroupCollectionComputerSystem>;
// HBA system, group collection
using QDT_SCSIHBAGroupCollectionHBAComputerSystem = Association<SCSIHBA::GroupCollectionHBAComputerSystem>;
// HBA system, package
using QDT_SCSIHBASystemPackaging = Association<SCSIHBA::SystemPackaging>;
// port controller, package
using QDT_SCSIHBAPhysicalPackagePortController = Association<SCSIHBA::PhysicalPackagePortController>;
// package, location
using QDT_SCSIHBAPhysicalPackageLocation = Association<SCSIHBA::PhysicalPackageLocation>;
// port's endpoint, protocol controller
using QDT_SCSISCSIProtocolEndpointSCSIProtocolController =
    Association<SCSIHBA::SCSIProtocolEndpointSCSIProtocolController>;
// HBA system, port's endpoint
using QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint = Association<SCSIHBA::ComputerSystemSCSIProtocolEndpoint>;

}  // namespace QDT

#endif
