/*
 * Defines the six association shapes, each giving its CIM class and the roles its first and second
 * constructor ends fill, in that order.
 */
#include "CarrelonAssociations.h"

#include <cstdint>
#include <vector>

namespace QDT {
namespace Carrelon {

const AssociationShape GroupHostedCollection("QDT_BladeEnclosureGroupHostedCollection", "Antecedent", "Dependent");
const AssociationShape MemberOfCollection("QDT_MemberOfBladeEnclosureCollection", "Collection", "Member");
// Unlike the other five, this shape carries fixed property values: upgrade condition 3 and
// software status 6 then 2.
const AssociationShape ElementFWIdentity =
    AssociationShape("QDT_BladeEnclosureElementFWIdentity", "Antecedent", "Dependent")
        .with("UpgradeCondition", uint16_t(3))  // Owner Upgradeable
        .with("ElementSoftwareStatus", std::vector<uint16_t>{6, 2});  // Installed, Current
const AssociationShape InstalledFWIdentity("QDT_BladeEnclosureInstalledFWIdentity", "System", "InstalledSoftware");
const AssociationShape BayElementLocation("QDT_BladeCSElementLocation", "Element", "PhysicalLocation");
const AssociationShape Component("QDT_CarrelonComponent", "GroupComponent", "PartComponent");

}  // namespace Carrelon
}  // namespace QDT
