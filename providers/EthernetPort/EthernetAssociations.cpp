#include "EthernetAssociations.h"

#include "EthernetPortConstants.h"

namespace QDT {
namespace Ethernet {

const AssociationShape TeamMemberShape(TeamMemberClassName, "Collection", "Member");
const AssociationShape MemberOfCollectionShape(MemberOfCollectionClassName, "Member", "Collection");
const AssociationShape GroupHostedCollectionShape(GroupHostedCollectionClassName, "Antecedent", "Dependent");

}  // namespace Ethernet
}  // namespace QDT
