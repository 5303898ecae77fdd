/*
 * Defines the shape of each of the plug-in's association classes: its class name and the roles of
 * its first and second end. A shape can also list the second end's key first, or add an extra
 * property. The shapes are declared extern in the header and used there as template arguments of
 * the Association aliases, so each is defined once here.
 */
#include "SCSIHBAAssociations.h"

#include <cstdint>
#include <vector>

namespace QDT {
namespace SCSIHBA {

namespace {

// Current and Installed.
const std::vector<uint16_t> CurrentAndInstalled{2, 6};

}  // namespace

// One row per class: its name, the roles of the first and second end, and
// keysSecondEndFirst where the second end's key comes first.
const AssociationShape ElementSoftwareIdentityDriver =
    AssociationShape("QDT_SCSIElementSoftwareIdentityDriver", "Dependent", "Antecedent")
        .with("ElementSoftwareStatus", CurrentAndInstalled);
// With keysSecondEndFirst, the path lists InstalledSoftware before System, even though the
// association is built with the system first.
const AssociationShape InstalledSoftwareIdentityDriver =
    AssociationShape("QDT_SCSIInstalledSoftwareIdentityDriver", "System", "InstalledSoftware").keysSecondEndFirst();
const AssociationShape ComputerSystemSCSIProtocolController =
    AssociationShape("QDT_SCSIHBAComputerSystemSCSIProtocolController", "GroupComponent", "PartComponent");
const AssociationShape ComputerSystemPortController =
    AssociationShape("QDT_SCSIHBAComputerSystemPortController", "SameElement", "SystemElement");
const AssociationShape ComputerSystemDAPort =
    AssociationShape("QDT_SCSIHBAComputerSystemDAPort", "GroupComponent", "PartComponent");
const AssociationShape ComponentCS = AssociationShape("QDT_SCSIHBAComponentCS", "GroupComponent", "PartComponent");
// The package, as the first end, takes PartComponent and the product takes GroupComponent. The key
// order then puts GroupComponent first.
const AssociationShape ProductPhysicalComponent =
    AssociationShape("QDT_SCSIHBAProductPhysicalComponent", "PartComponent", "GroupComponent").keysSecondEndFirst();
// Both changes chain on one shape: the keys come as Antecedent then Dependent, and
// ElementSoftwareStatus follows the keys with the values 2 and 6.
const AssociationShape ComputerSystemHBAFirmwareIdentity =
    AssociationShape("QDT_SCSIHBAComputerSystemHBAFirmwareIdentity", "Dependent", "Antecedent")
        .keysSecondEndFirst()
        .with("ElementSoftwareStatus", CurrentAndInstalled);
const AssociationShape DAPortSCSIProtocolEndpoint =
    AssociationShape("QDT_SCSIDAPortSCSIProtocolEndpoint", "Dependent", "Antecedent").keysSecondEndFirst();
const AssociationShape GroupCollectionComputerSystem =
    AssociationShape("QDT_SCSIHBAGroupCollectionComputerSystem", "Antecedent", "Dependent").keysSecondEndFirst();
const AssociationShape GroupCollectionHBAComputerSystem =
    AssociationShape("QDT_SCSIHBAGroupCollectionHBAComputerSystem", "Member", "Collection").keysSecondEndFirst();
const AssociationShape SystemPackaging = AssociationShape("QDT_SCSIHBASystemPackaging", "Dependent", "Antecedent");
const AssociationShape PhysicalPackagePortController =
    AssociationShape("QDT_SCSIHBAPhysicalPackagePortController", "Dependent", "Antecedent");
const AssociationShape PhysicalPackageLocation =
    AssociationShape("QDT_SCSIHBAPhysicalPackageLocation", "Element", "PhysicalLocation").keysSecondEndFirst();
const AssociationShape SCSIProtocolEndpointSCSIProtocolController =
    AssociationShape("QDT_SCSISCSIProtocolEndpointSCSIProtocolController", "AvailableSAP", "ManagedElement");
const AssociationShape ComputerSystemSCSIProtocolEndpoint =
    AssociationShape("QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint", "Antecedent", "Dependent");

}  // namespace SCSIHBA
}  // namespace QDT
