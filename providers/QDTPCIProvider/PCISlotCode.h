// A slot's location code and the texts the slot classes make of it.
#ifndef QDT_PCI_PCISLOTCODE_H
#define QDT_PCI_PCISLOTCODE_H

#include <string>

#include "PCISlotMRADataObject.h"
#include "kabmc.h"

namespace QDT {
namespace PCI {

// Byte 2 of a slot's location code: the platform's slot number.
constexpr int SlotNumberByte = 2;
constexpr unsigned char NotSet = 255;

// The slot's code as the adapter gives it. When it cannot be read the
// result is false and the code the null one (every byte 255), which yields
// no location item: identifiers then fall back to the slot's instance number.
bool readSlotCode(PCISlotMRADataObject& slot, physloc_t& code);

// "PCI " and the location text, or "PCI Slot Unknown [instance id:<n>]"
// when the slot's code cannot be read.
std::string slotName(PCISlotMRADataObject& slot, int slotNumber);

// The code's text form, "85-FF-03-FF-FF-FF-FF-FF".
std::string positionText(const physloc_t& code);

}  // namespace PCI
}  // namespace QDT

#endif
