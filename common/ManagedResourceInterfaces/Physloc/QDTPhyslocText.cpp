// The readable location text of a code ("Slot=3 in Cabinet=1 Bay=2").
#include "PhyslocCode.h"
#include "PhyslocSettings.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

const char* const UnknownLocation = "Unknown Physical Location";

}  // namespace

std::string QDTPhysloc::_socketText(const physloc_t& code)
{
    // With byte 1 set, the text is byte 2 in hex followed by byte 1 in hex; otherwise it is byte 2
    // alone as hex2.
    const PhyslocCode c(code);
    return c.isSet(1) ? c.hex(2) + c.hex(1) : c.hex2(2);
}

std::string QDTPhysloc::physlocToHWLocation(const physloc_t& code)
{
    // Only the BMC session is needed here. Without it, the unknown-location text is returned.
    const _SessionReference bmc(false, true);
    if (!bmc.held())
        return UnknownLocation;
    const BMC_t& session = *_pBMC.load();
    const PhyslocCode c(code);
    const int kind = c.kind();
    const int sub = c.subKind();
    const bool cell = _isCellPlatform;
    const bool enclosure = _isInEnclosure;

    // The board a memory location sits on, by how the platform numbers memory.
    auto memoryBoard = [&](const char* onMainboard, const char* prefix) {
        if (!c.isSet(3))
            return std::string(onMainboard);
        const char* board = use_wave6ProcessorNumbers() ? "ProcessorBoard=" : _isTalvoren() ? "Memory Controller="
                                                                                             : "MemoryBoard=";
        return prefix + std::string(board) + c.decimal(3);
    };

    std::string text;
    switch (kind) {
    case 1:
    case 2:
        // Kinds 1 and 2: byte 2 = 1 with byte 3 unset gives "CPUSocket=1 on System Mainboard";
        // sub-kind 2 puts "Fan for " in front.
        if (sub == 2)
            text = "Fan for ";
        if (c.isSet(2))
            text += "CPUSocket=" + c.decimal(2) + " on ";
        text += c.isSet(3) ? "ProcessorBoard=" + c.decimal(3) : "System Mainboard";
        break;
    case 4:
        text = "PowerSupplySlot=" + c.decimal(2);
        break;
    case 6:
        text = sub == 3   ? "CabinetFan=" + c.hex2(2)
               : sub == 4 ? "CardCageFan=" + c.decimal(2)
               : sub == 9 ? "Platform backplane"
                          : "Unknown Platform location";
        break;
    case 7:
        if (sub == 4 || sub == 9)
            text = "Socket=" + _socketText(code) + memoryBoard(" on System Mainboard", " on ");
        else
            text = memoryBoard("System Mainboard", "");
        break;
    case 8:
        // Sub-kind 5 is a slot. On blade-LOM platforms, byte 3 picks the label: 3 is BLOM, 5 or 7
        // is Mezzanine, anything else is Slot. Elsewhere, being in an enclosure means Mezzanine.
        if (sub == 5) {
            if (_isBladeLomPlatform)
                text = c[3] == 3 ? "BLOM Slot=" : (c[3] == 5 || c[3] == 7) ? "Mezzanine Slot=" : "Slot=";
            else
                text = enclosure ? "Mezzanine=" : "Slot=";
            text += c.isSet(2) ? c.decimal(2) : "Unknown";
        } else if (_isRootComplexPlatform) {
            if (c.isSet(4))
                text += "Embedded Controller at RootComplex=" + c.decimal(4);
            if (c.isSet(3))
                text += " RootPort=" + c.decimal(3);
            if (c.isSet(1))
                text += "Embedded Controller=" + c.decimal(1);
        } else if (cell) {
            text = "Embedded Controller in Slot=" + c.decimal(2);
        } else {
            text = "Embedded Controller=" + c.decimal(1);
        }
        break;
    case 9:
        text = sub == 5 ? "CellFan=" + c.decimal(2)
               : sub == 4 ? (enclosure ? "System Mainboard" : "Cell Mainboard")
                          : "Unknown Cell location";
        break;
    default:
        text = UnknownLocation;
        break;
    }

    // Adds " in" when any of bytes 5 to 7 is set, or byte 4 is set for a kind other than 8. For
    // kind 8, byte 4 alone is appended without it.
    if (c.isSet(7) || c.isSet(6) || c.isSet(5) || (c.isSet(4) && kind != 8))
        text += " in";
    if (c.isSet(7))
        text += (_isTalvoren() ? " Enclosure=" : " Cabinet=") + c.decimal(7);
    if (c.isSet(6))
        text += (kind == 7 && _isTalvoren() ? " Controller=" : " Bay=") + c.decimal(6);
    // Byte 5's meaning depends on the platform. Cell platforms use it as chassis for kind 8, rear
    // (value 1) or front for cabinet fans on platform 3 or 4, and backplane otherwise. Talvoren
    // slots use it as partition, and kind 8 in an enclosure as blade.
    if (c.isSet(5)) {
        if (cell) {
            if (kind == 8)
                text += " Chassis=" + c.decimal(5);
            else if (kind == 6 && sub == 3 && (session.platform == 3 || session.platform == 4))
                text += c[5] == 1 ? " (rear)" : " (front)";
            else
                text += " Backplane=" + c.decimal(5);
        } else if (sub == 5 && _isTalvoren()) {
            text += " Partition=" + c.decimal(5);
        } else if (kind == 8 && enclosure) {
            text += " Blade=" + c.decimal(5);
        } else {
            text += " Invalid Chassis=" + c.decimal(5);
        }
    }
    if (c.isSet(4)) {
        // Byte 4 reads as Blade unless the platform is a cell platform and none of the other
        // conditions hold, in which case it reads as Cell.
        const bool blade = (sub == 5 && _isTalvoren()) || (kind == 8 && enclosure) ||
                           session.product_id == PhyslocSettings::RootComplexProductIdB || !cell;
        text += (blade ? " Blade=" : " Cell=") + c.decimal(4);
    }
    return text;
}

std::string QDTPhysloc::physlocToHWLocation(const std::string& text)
{
    physloc_t code;
    BMC_str_to_physloc(text.c_str(), &code);
    // A first byte of 0xFF after parsing is treated as an unparsable string, and the expected
    // format is reported.
    if (code.byte[0] == 0xFF)
        return "ERROR: physlocToHwLocation invalid Location String given (" + text +
               "). Should be of format '##-##-##-##-##-##-##-##', where '#' is a hex digit.";
    return physlocToHWLocation(code);
}

}  // namespace QDT
