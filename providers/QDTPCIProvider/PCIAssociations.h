// The five association classes of the PCI plug-in. Each end is an instance
// of the provider's collection, or the computer system or a chassis that the
// base server serves, read when asked.
#ifndef QDT_PCI_PCIASSOCIATIONS_H
#define QDT_PCI_PCIASSOCIATIONS_H

#include "TwoEndedAssociation.h"

namespace QDT {
namespace PCI {

extern const AssociationShape RealizesDevice;         // a card realizes a function
extern const AssociationShape SystemDevice;           // the computer system holds a function
extern const AssociationShape SlotElementLocation;    // a slot sits at its location
extern const AssociationShape CardInSlot;             // a card sits in a slot
extern const AssociationShape SystemSlot;             // a chassis holds a slot

}  // namespace PCI

// Constructed with (first end, second end) as commented.
using QDT_RealizesPCIDevice = Association<PCI::RealizesDevice>;             // card, function
using QDT_SystemPCIDevice = Association<PCI::SystemDevice>;                 // computer system, function
using QDT_PCISlotElementLocation = Association<PCI::SlotElementLocation>;   // slot, slot location
using QDT_PCICardInSlot = Association<PCI::CardInSlot>;                     // slot, card
using QDT_SystemPCISlot = Association<PCI::SystemSlot>;                     // chassis, slot

}  // namespace QDT

#endif
