#include "EthernetAssociations.h"

#include "EthernetPortConstants.h"

namespace QDT {
namespace Ethernet {

const AssociationShape TeamMemberShape(TeamMemberClassName, "Collection", "Member");

}  // namespace Ethernet
}  // namespace QDT
