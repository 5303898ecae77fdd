/*
 * Defines each association shape declared in the header: one named constant per class, with the
 * two role names in first-end order and any fixed extra properties chained on with with().
 * Defining them here once, with the extern declaration in the header, gives each shape a single
 * object that Association<Shape> can name as its template argument.
 */
#include "EthernetAssociations.h"

#include <cstdint>
#include <vector>

#include "EthernetPortConstants.h"

namespace QDT {
namespace Ethernet {

// The team comes first here but second in MemberOfCollectionShape below, whose first end is the
// member.
const AssociationShape TeamMemberShape(TeamMemberClassName, "Collection", "Member");
const AssociationShape MemberOfCollectionShape(MemberOfCollectionClassName, "Member", "Collection");
const AssociationShape GroupHostedCollectionShape(GroupHostedCollectionClassName, "Antecedent", "Dependent");

// Key order and property order are set separately: keys start with the second end, properties with
// the first.
const AssociationShape HostedTeamShape =
    AssociationShape(HostedTeamClassName, "OwningElement", "OwnedElement")
        .keysSecondEndFirst()
        .propertiesFirstEndFirst();
const AssociationShape TeamToLANEndpointShape(TeamToLANEndpointClassName, "Antecedent", "Dependent");
const AssociationShape LANHostedAccessPointShape(LANHostedAccessPointClassName, "Antecedent", "Dependent");
const AssociationShape PortToLANEndpointShape(PortToLANEndpointClassName, "Antecedent", "Dependent");
// Each with() adds one fixed property that every instance of the class carries; calls chain, as in
// RemoteAccessAvailableToIPEndpointShape.
const AssociationShape IPBindsToLANEndpointShape =
    AssociationShape(IPBindsToLANEndpointClassName, "Antecedent", "Dependent").with("FrameType", uint16_t(1));
const AssociationShape IPHostedAccessPointShape(IPHostedAccessPointClassName, "Antecedent", "Dependent");
const AssociationShape RemoteAccessAvailableToIPEndpointShape =
    AssociationShape(RemoteAccessAvailableToIPEndpointClassName, "Antecedent", "Dependent")
        .with("IsDefault", true)
        .with("OrderOfAccess", uint16_t(0));
const AssociationShape RemoteServiceHostedAccessPointShape(RemoteServiceHostedAccessPointClassName, "Antecedent",
                                                           "Dependent");

const AssociationShape PackageLocationShape(PackageLocationClassName, "Element", "PhysicalLocation");
const AssociationShape PackageControllerShape(PackageControllerClassName, "Antecedent", "Dependent");
const AssociationShape ControllerPortShape(ControllerPortClassName, "Antecedent", "Dependent");
const AssociationShape DeviceShape(DeviceClassName, "GroupComponent", "PartComponent");
// Current and installed.
const AssociationShape ElementFirmwareIdentityShape =
    AssociationShape(ElementFirmwareIdentityClassName, "Dependent", "Antecedent")
        .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6});
// Carries the same status list as the firmware identity; only the class name differs.
const AssociationShape ElementSoftwareIdentityShape =
    AssociationShape(ElementSoftwareIdentityClassName, "Dependent", "Antecedent")
        .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6});

const AssociationShape PortStatisticalDataShape(PortStatisticalDataClassName, "ManagedElement", "Stats");
const AssociationShape LANEndpointStatisticalDataShape(LANEndpointStatisticalDataClassName, "ManagedElement",
                                                       "Stats");

}  // namespace Ethernet
}  // namespace QDT
