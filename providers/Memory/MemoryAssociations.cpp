/*
 * Defines each memory association's shape: its class name and its two reference names, where the
 * first name goes to the first end given to the constructor. Three shapes call keysSecondEndFirst:
 * the module-realizes shape and the two slot-location shapes. Their object paths then list the
 * second end's key first, as the expected paths in the association test show. Every other shape
 * lists its keys in constructor order.
 */
#include "MemoryAssociations.h"

namespace QDT {

const AssociationShape SystemMemoryShape("QDT_SystemMemory", "GroupComponent", "PartComponent");
// Antecedent is the module and Dependent the system memory, so the path reads Dependent first.
const AssociationShape RealizesMemoryModuleShape =
    AssociationShape("QDT_RealizesMemoryModule", "Antecedent", "Dependent").keysSecondEndFirst();
const AssociationShape HostedMemoryCollectionShape("QDT_HostedMemoryCollection", "Antecedent", "Dependent");
const AssociationShape HostedMemoryRedundancySetShape("QDT_HostedMemoryRedundancySet", "OwningElement",
                                                      "OwnedElement");
const AssociationShape MemberOfMemoryCollectionShape("QDT_MemberOfMemoryCollection", "Collection", "Member");
const AssociationShape MemberOfMemoryRedundancySetShape("QDT_MemberOfMemoryRedundancySet", "Collection", "Member");
const AssociationShape SystemMemoryBoardShape("QDT_SystemMemoryBoard", "GroupComponent", "PartComponent");
const AssociationShape SystemMemoryBoardSlotShape("QDT_SystemMemoryBoardSlot", "GroupComponent", "PartComponent");
const AssociationShape SystemMemoryModuleShape("QDT_SystemMemoryModule", "GroupComponent", "PartComponent");
const AssociationShape SystemMemoryModuleSlotShape("QDT_SystemMemoryModuleSlot", "GroupComponent",
                                                   "PartComponent");

// The slot comes first as Antecedent, and the board in it is Dependent; the module-in-slot shape
// below pairs them the same way.
const AssociationShape MemoryBoardInSlotShape("QDT_MemoryBoardInSlot", "Antecedent", "Dependent");
const AssociationShape MemoryModuleInSlotShape("QDT_MemoryModuleInSlot", "Antecedent", "Dependent");
const AssociationShape MemoryModuleSlotOnBoardShape("QDT_MemoryModuleSlotOnBoard", "GroupComponent",
                                                    "PartComponent");
// Element is the slot and PhysicalLocation its location; the path names PhysicalLocation first.
const AssociationShape MemoryModuleSlotElementLocationShape =
    AssociationShape("QDT_MemoryModuleSlotElementLocation", "Element", "PhysicalLocation").keysSecondEndFirst();
const AssociationShape MemoryBoardSlotElementLocationShape =
    AssociationShape("QDT_MemoryBoardSlotElementLocation", "Element", "PhysicalLocation").keysSecondEndFirst();

}  // namespace QDT
