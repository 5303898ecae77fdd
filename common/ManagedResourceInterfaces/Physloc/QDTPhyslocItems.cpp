// The CIM location vectors of a code (texts as LocationInformation, their
// location-type codes as LocationInfoDesc) and the unique identifier built
// from them.
#include "PhyslocCode.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

// LocationInfoDesc values the items use.
enum LocationType : unsigned short {
    // Some values name two things because different kinds use the same type code. For example, 0
    // is a power-supply slot from byte 2 of kind 4, and a processor board from byte 3 of kinds 1
    // and 2.
    PowerSupplyOrProcessorBoard = 0,
    MezzanineOrSubSlot = 1,
    BayItem = 2,
    SlotItem = 3,
    SocketOrFan = 4,
    BoardItem = 5,
    ChassisItem = 6,
    CabinetItem = 7,
    BackplaneItem = 9,
    CellItem = 10,
    UnknownItem = 12,
    BladeItem = 14,
    ProcessorBoardItem = 15,
    EmbeddedItem = 17,
};

}  // namespace

int QDTPhysloc::createLocationInfoVectors(const physloc_t& code, std::vector<std::string>* texts,
                                          std::vector<unsigned short>* codes)
{
    // Either vector missing: nothing is appended and the call reports 1.
    if (texts == nullptr || codes == nullptr)
        return 1;
    _appendLocationItems(code, *texts, codes);
    // Compares whole vectors, so a mismatch already in the caller's vectors is also reported as 1.
    return texts->size() != codes->size() ? 1 : 0;
}

void QDTPhysloc::_appendLocationItems(const physloc_t& code, std::vector<std::string>& texts,
                                      std::vector<unsigned short>* codes)
{
    // Without a BMC the items are left out, so locations still enumerate.
    const _SessionReference bmc(false, true);
    if (!bmc.held())
        return;

    const PhyslocCode c(code);
    const int kind = c.kind();
    const int sub = c.subKind();
    const bool cell = _isCellPlatform;
    const bool blom = _isBladeLomPlatform;
    // The enclosure flag only changes kind 8. There it retypes a slot byte as a mezzanine.
    const bool enclosureIo = _isInEnclosure && kind == 8;
    // On root-complex platforms, every kind 8 code except a slot (sub-kind 5) drops byte 2, and
    // its byte 3 becomes an embedded item. So 88-FF-06-02 yields only "2" typed 17.
    const bool rootComplexEmbedded = _isRootComplexPlatform && kind == 8 && sub != 5;
    // The processor numbering reads the SMBIOS tables: asked only for types wanted.
    const auto wave6 = [codes] { return codes != nullptr && use_wave6ProcessorNumbers(); };
    auto add = [&](const std::string& text, unsigned short type) {
        texts.push_back(text);
        if (codes != nullptr)
            codes->push_back(type);
    };

    // Kind 7 skips byte 1 here; that kind's socket text at 866 is built from the whole code.
    if (c.isSet(1) && kind != 7)
        add(c.decimal(1), EmbeddedItem);

    // Byte 2 is dropped when byte 1 already gave an embedded item, except on kind 7. For example,
    // 88-01-FF-... yields only {"1", 17}.
    if (c.isSet(2) && !rootComplexEmbedded && (!c.isSet(1) || kind == 7)) {
        switch (kind) {
        case 1:
        case 2:
            add(c.decimal(2), SocketOrFan);
            break;
        case 4:
            add(c.decimal(2), PowerSupplyOrProcessorBoard);
            break;
        case 6:
            // Other platform locations have no type of their own: "unknown",
            // as for unknown kinds, so every text has its type.
            if (sub == 3 || sub == 4)
                add(c.hex2(2), SocketOrFan);
            else
                add(c.decimal(2), UnknownItem);
            break;
        case 7:
            add(_socketText(code), SocketOrFan);
            break;
        case 8:
            add(c.decimal(2), sub == 5 ? (enclosureIo ? MezzanineOrSubSlot : SlotItem) : EmbeddedItem);
            break;
        default:
            add(c.decimal(2), UnknownItem);
            break;
        }
    }

    // On blade-LOM platforms, byte 3 is a sub-slot even on slot codes; otherwise sub-kind 5 leaves
    // byte 3 out.
    if (c.isSet(3) && blom) {
        add(c.decimal(3), MezzanineOrSubSlot);
    } else if (c.isSet(3) && sub != 5) {
        const unsigned short type = rootComplexEmbedded        ? EmbeddedItem
                                    : (kind == 1 || kind == 2) ? PowerSupplyOrProcessorBoard
                                    : wave6()                  ? ProcessorBoardItem
                                                                  : BoardItem;
        add(c.decimal(3), type);
    } else if (kind == 7) {
        add("0", wave6() ? EmbeddedItem : BoardItem);
    }

    // On other platforms, byte 4 of a kind 8 code is dropped unless the cell flag is set. For
    // example, 85-FF-03-FF-04 yields only the slot.
    if (c.isSet(4) && blom)
        add(c.decimal(4), BladeItem);
    else if (c.isSet(4) && (cell || kind != 8))
        add(c.decimal(4), cell ? CellItem : BladeItem);

    // Byte 5 is a chassis for kind 8 and a backplane otherwise on cell platforms, and a blade
    // elsewhere.
    if (c.isSet(5))
        add(c.decimal(5), cell ? (kind == 8 ? ChassisItem : BackplaneItem) : BladeItem);
    if (c.isSet(6))
        add(c.decimal(6), BayItem);
    if (c.isSet(7))
        add(c.decimal(7), CabinetItem);
}

int QDTPhysloc::createLocationInfoVectors(const std::string& text, std::vector<std::string>* texts,
                                          std::vector<unsigned short>* codes)
{
    physloc_t code;
    BMC_str_to_physloc(text.c_str(), &code);
    return createLocationInfoVectors(code, texts, codes);
}

std::string QDTPhysloc::physlocToUniqueItems(const physloc_t& code)
{
    const PhyslocCode c(code);
    std::vector<std::string> texts;
    // The null code is not itemised, so its identifier always takes the fallback.
    if (!c.isNull())
        _appendLocationItems(code, texts, nullptr);
    std::string items;
    if (texts.empty())
        return items;
    // Items are appended innermost first, so walking them backwards starts from the outermost. For
    // example, slot 3, bay 2 and cabinet 1 give "1-2-3".
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        items += (it == texts.rbegin() ? "" : "-") + *it;
    if (c.kind() == 9)
        items += "-CELL";
    else if (c.kind() == 6 && c.subKind() == 4)
        items += "-IOC";
    return items;
}

std::string QDTPhysloc::physlocToUniqueID(const std::string& prefix, const physloc_t& code, const int& fallback)
{
    const std::string items = physlocToUniqueItems(code);
    return "QKZ:" + prefix + ":" + (items.empty() ? std::to_string(fallback) : items);
}

}  // namespace QDT
