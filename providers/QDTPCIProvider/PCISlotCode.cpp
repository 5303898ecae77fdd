/*
 * Reads a slot's location code from its adapter data object and turns it into the slot's display
 * name or the code's text form.
 */
#include "PCISlotCode.h"

#include "QDTPhysloc.h"

namespace QDT {
namespace PCI {

bool readSlotCode(PCISlotMRADataObject& slot, physloc_t& code)
{
    if (slot.getPhysLoc(code) == 0)
        return true;
    // Callers get the null code on failure, never whatever getPhysLoc left behind.
    code = BMC_physloc_NULL;
    return false;
}

std::string slotName(PCISlotMRADataObject& slot, int slotNumber)
{
    physloc_t code;
    if (readSlotCode(slot, code))
        return "PCI " + QDTPhysloc::physlocToHWLocation(code);
    return "PCI Slot Unknown [instance id:" + std::to_string(slotNumber) + "]";
}

std::string positionText(const physloc_t& code)
{
    char text[BMC_PHYSLOC_STR_LEN + 1] = {};
    BMC_physloc_to_str(&code, text);
    return text;
}

}  // namespace PCI
}  // namespace QDT
