/*
 * Defines the shape of each Fibre Channel HBA association class: its class name and the role names
 * of its first and second ends. The roles are given in the order the aliases in the header
 * construct their ends. Each constant is defined once here with external linkage, because the
 * header uses it as the template argument of Association<shape>. keysSecondEndFirst() is chained
 * on five shapes: ProductPhysicalComponent, PhysicalElementLocation, PortControllerFCPort,
 * GroupHostedCollection and FCPortSCSIProtocolEndpoint.
 */
#include "FCHBAAssociations.h"

namespace QDT {
namespace FCHBA {

// One row per class: its name, the roles of the first and second end, and
// keysSecondEndFirst where the second end's key comes first.
const AssociationShape ComputerSystemPortController =
    AssociationShape("QDT_FCHBAComputerSystemPortController", "GroupComponent", "PartComponent");
// The port controller, the first end, plays Dependent; the package, the second end, plays
// Antecedent.
const AssociationShape PhysicalPackagePortController =
    AssociationShape("QDT_FCHBAPhysicalPackagePortController", "Dependent", "Antecedent");
// The package is the first end and plays PartComponent, though the product, as GroupComponent, is
// the second end.
const AssociationShape ProductPhysicalComponent =
    AssociationShape("QDT_FCHBAProductPhysicalComponent", "PartComponent", "GroupComponent").keysSecondEndFirst();
const AssociationShape PhysicalElementLocation =
    AssociationShape("QDT_FCHBAPhysicalElementLocation", "Element", "PhysicalLocation").keysSecondEndFirst();
const AssociationShape SystemPackaging = AssociationShape("QDT_FCHBASystemPackaging", "Dependent", "Antecedent");
const AssociationShape PortControllerFirmwareIdentityBIOS =
    AssociationShape("QDT_FCHBAPortControllerFirmwareIdentityBIOS", "Dependent", "Antecedent");
const AssociationShape PortControllerFirmwareIdentityFW =
    AssociationShape("QDT_FCHBAPortControllerFirmwareIdentityFW", "Dependent", "Antecedent");
const AssociationShape SoftwareIdentityDrvPortController =
    AssociationShape("QDT_FCHBASoftwareIdentityDrvPortController", "Dependent", "Antecedent");
// Here the driver identity comes first as InstalledSoftware and the HBA system second as System.
const AssociationShape ComputerSystemSoftwareIdentityDrv =
    AssociationShape("QDT_FCHBAComputerSystemSoftwareIdentityDrv", "InstalledSoftware", "System");
const AssociationShape PortControllerFCPort =
    AssociationShape("QDT_FCHBAPortControllerFCPort", "Antecedent", "Dependent").keysSecondEndFirst();
const AssociationShape ComputerSystemFCPort =
    AssociationShape("QDT_FCHBAComputerSystemFCPort", "GroupComponent", "PartComponent");
const AssociationShape FCPortFCPortStatistics =
    AssociationShape("QDT_FCHBAFCPortFCPortStatistics", "ManagedElement", "Stats");
const AssociationShape ComputerSystemLogicalPortGroup =
    AssociationShape("QDT_FCHBAComputerSystemLogicalPortGroup", "Antecedent", "Dependent");
const AssociationShape FCPortLogicalPortGroup =
    AssociationShape("QDT_FCHBAFCPortLogicalPortGroup", "Collection", "Member");
// The server's QDT_ComputerSystem is the first end, as Antecedent, and the status collection is
// the second.
const AssociationShape GroupHostedCollection =
    AssociationShape("QDT_FCHBAGroupHostedCollection", "Antecedent", "Dependent").keysSecondEndFirst();
const AssociationShape FCPortGroupSystemSpecific =
    AssociationShape("QDT_FCHBAFCPortGroupSystemSpecific", "Collection", "Member");
const AssociationShape ComputerSystemSCSIProtocolController =
    AssociationShape("QDT_FCHBAComputerSystemSCSIProtocolController", "GroupComponent", "PartComponent");
const AssociationShape FCPortSCSIProtocolEndpoint =
    AssociationShape("QDT_FCHBAFCPortSCSIProtocolEndpoint", "Dependent", "Antecedent").keysSecondEndFirst();
const AssociationShape SCSIProtocolControllerFCPort =
    AssociationShape("QDT_FCHBASCSIProtocolControllerFCPort", "Antecedent", "Dependent");
const AssociationShape SystemServiceAccessPoint =
    AssociationShape("QDT_FCHBASystemServiceAccessPoint", "Antecedent", "Dependent");
// The server comes first as SystemElement and the HBA system second as SameElement.
const AssociationShape ConcreteIdentity =
    AssociationShape("QDT_FCHBAConcreteIdentity", "SystemElement", "SameElement");

}  // namespace FCHBA
}  // namespace QDT
