#include "PCIAssociations.h"

namespace QDT {
namespace PCI {

// The function comes first, in the keys and when an end is matched.
const AssociationShape RealizesDevice =
    AssociationShape("QDT_RealizesPCIDevice", "Antecedent", "Dependent").keysSecondEndFirst().testsSecondEndFirst();
const AssociationShape SystemDevice("QDT_SystemPCIDevice", "GroupComponent", "PartComponent");
// The location comes first, in the keys and when an end is matched.
const AssociationShape SlotElementLocation =
    AssociationShape("QDT_PCISlotElementLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst()
        .testsSecondEndFirst();
const AssociationShape CardInSlot("QDT_PCICardInSlot", "Antecedent", "Dependent");
const AssociationShape SystemSlot("QDT_SystemPCISlot", "GroupComponent", "PartComponent");

}  // namespace PCI
}  // namespace QDT
