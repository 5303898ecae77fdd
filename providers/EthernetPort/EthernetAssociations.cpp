#include "EthernetAssociations.h"

#include "EthernetPortConstants.h"

namespace QDT {
namespace Ethernet {

const AssociationShape TeamMemberShape(TeamMemberClassName, "Collection", "Member");
const AssociationShape MemberOfCollectionShape(MemberOfCollectionClassName, "Member", "Collection");
const AssociationShape GroupHostedCollectionShape(GroupHostedCollectionClassName, "Antecedent", "Dependent");

const AssociationShape PackageLocationShape(PackageLocationClassName, "Element", "PhysicalLocation");
const AssociationShape PackageControllerShape(PackageControllerClassName, "Antecedent", "Dependent");
const AssociationShape ControllerPortShape(ControllerPortClassName, "Antecedent", "Dependent");
const AssociationShape DeviceShape(DeviceClassName, "GroupComponent", "PartComponent");

}  // namespace Ethernet
}  // namespace QDT
