/*
 * Builds the list of PCI slots once, when a PCISlotMRAKapci is made. The constructor first asks
 * the BMC for the blade bay and takes a reference on the PCI library. It then walks the library's
 * entries, turning each one not built into the board into a slot data object, with a connector
 * from PCIConnector::of and a location code from slotLocation. Entries whose codes share bytes 1
 * to 7 collapse into the first one seen. getFirstData and getNextData then walk that fixed list,
 * and updateAll changes nothing.
 */
#include "PCISlotMRA.h"

#include <algorithm>

namespace {

// Every adapter made in the process shares this notice, so whether a missing BMC is reported again
// is decided across adapters, not per adapter.
QDT::AbsenceNotice noBmc;

// The layout of a PCI Express slot by its link width in lanes.
struct WidthLayout {
    uint8_t lanes;
    PCIConnectorLayoutEnum layout;
};
// Searched by exact lane count; a width not listed, such as 3, falls back to PCILayoutPCIExpress.
const WidthLayout PCIExpressLayouts[] = {
    {1, PCILayoutPCIExpressX1},   {2, PCILayoutPCIExpressX2},   {4, PCILayoutPCIExpressX4},
    {8, PCILayoutPCIExpressX8},   {12, PCILayoutPCIExpressX12}, {16, PCILayoutPCIExpressX16},
    {32, PCILayoutPCIExpressX32}, {64, PCILayoutPCIExpressX64},
};

// The library's slot clock is compared in MHz; any other value, 0 included, reads as PCI-66.
const uint16_t PciSlotClock33MHz = 33;

// Keeps bits 0 to 7, so a cabinet of 0x101 gives 0x01.
unsigned char lowByte(uint32_t value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

}  // namespace

// ---- PCIConnector ----

PCIConnector PCIConnector::of(const PciSlotData& record, uint16_t bay)
{
    // Any bay other than BladeBay::BayNotSet counts as a blade; the bay number itself is not used
    // here.
    const bool blade = bay != QDT::BladeBay::BayNotSet;
    switch (record.bus_type) {
    case PCI_BUS_TYPE_PCIX:
        return {PCILayoutPCIX, PCIConnectorPCIX, "PCI-X"};
    case PCI_BUS_TYPE_PCIE: {
        const auto known = std::find_if(std::begin(PCIExpressLayouts), std::end(PCIExpressLayouts),
                                        [&](const WidthLayout& row) { return row.lanes == record.link_width; });
        const PCIConnectorLayoutEnum layout =
            known != std::end(PCIExpressLayouts) ? known->layout : PCILayoutPCIExpress;
        // On PCI Express, only the pinout text tells a blade's mezzanine from a rack slot; layout
        // and type are the same.
        return {layout, PCIConnectorOther, blade ? "PCI Express Mezzanine" : "PCI Express"};
    }
    case PCI_BUS_TYPE_PCI:
        // Only exactly 33 gives "PCI"; for example, 66 or 0 gives "PCI-66".
        if (record.slot_clock_mhz == PciSlotClock33MHz)
            return {PCILayoutPCI, PCIConnectorPCI, "PCI"};
        return {PCILayoutPCI, PCIConnectorPCI66MHz, "PCI-66"};
    default:
        // A bus the library could not tell: a blade's slots are mezzanines.
        if (blade)
            return {PCILayoutPCIExpress, PCIConnectorOther, "PCI Express Mezzanine"};
        return {PCILayoutPCIX, PCIConnectorPCIX, "PCI-X"};
    }
}

// ---- PCISlotMRA ----

PCISlotMRA::PCISlotMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCISlotMRA");
    _logger.info("cxtor()");
}

PCISlotMRA::~PCISlotMRA()
{
    _logger.info("dxtor()");
}

int PCISlotMRA::updateAll()
{
    return 0;
}

// ---- PCISlotMRAKapci ----

PCISlotMRAKapci::PCISlotMRAKapci(Logger& logger) : PCISlotMRA(logger)
{
    // The base constructor has already appended ":" and "PCISlotMRA", so these parts follow them.
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCISlotMRAKapci");
    _logger.info("cxtor()");
    // The whole list is read here and never again, so a failed library start leaves the adapter
    // empty for its life.
    _readSlots(logger, QDT::readBladeBay(_logger, noBmc));
}

PCISlotMRAKapci::~PCISlotMRAKapci()
{
    _logger.info("dxtor()");
}

physloc_t PCISlotMRAKapci::slotLocation(const PciSlotData& record, const QDT::BladeBay& where)
{
    // Starts from the null code, so each byte not written below keeps the null code's value; the
    // tests show those bytes print as FF.
    physloc_t code = BMC_physloc_NULL;
    unsigned char* b = code.byte;
    b[7] = lowByte(record.cabinet);
    b[6] = lowByte(record.bay);
    // The blade bay fills byte 5 only on a blade whose record has no chassis; for example, bay 3
    // with chassis PCI_NOT_SET gives 03, while chassis 1 gives 01 whatever the bay.
    b[5] = where.inEnclosure && record.chassis == PCI_NOT_SET ? lowByte(where.bay) : lowByte(record.chassis);
    // Root complex and root port are written only when set; otherwise bytes 4 and 3 keep the null
    // code's value.
    if (record.root_complex != PCI_NOT_SET)
        b[4] = record.root_complex;
    if (record.root_port != PCI_NOT_SET)
        b[3] = record.root_port;
    b[2] = lowByte(record.slot);
    return code;
}

void PCISlotMRAKapci::_readSlots(Logger& callerLogger, const QDT::BladeBay& where)
{
    // The member gives the reference back when the adapter goes; when this fails, nothing is held,
    // so the destructor closes nothing.
    const int initialized = _pciLibrary.take();
    if (initialized != 0) {
        _logger.warn("%s", PCI_strerror(initialized));
        return;
    }
    unsigned int count = 0;
    // A failed count ends the read without a warning, leaving no slots.
    if (PCI_getNumInterfaces(&count) != 0)
        return;
    QDT::forEachPciEntry(_logger, count, [&](PciSlotData& record) {
        // Entries built into the board never become slots.
        if (record.embedded != 0)
            return;
        // Slot objects log on the caller's logger, not on the adapter's.
        PCISlotMRADataObjectKapci slot(callerLogger);
        const PCIConnector connector = PCIConnector::of(record, where.bay);
        slot.setConnectorLayout(connector.layout);
        slot.setConnectorType(connector.type);
        slot.setConnectorPinout(connector.pinout);
        slot.setPhysLoc(slotLocation(record, where));
        // The first entry of a slot gives its connector data.
        if (!_exists(slot))
            _slots.add(slot);
    });
}

// Linear search using operator==, which compares location bytes 1 to 7 only, so two functions of
// one card in the same slot match.
bool PCISlotMRAKapci::_exists(const PCISlotMRADataObjectKapci& slot) const
{
    return std::any_of(_slots.items().begin(), _slots.items().end(),
                       [&](const PCISlotMRADataObjectKapci& listed) { return listed == slot; });
}

// The flag is ignored; the walk position lives in _slots, so getFirstData restarts the walk and
// getNextData answers 2 at the end with data untouched.
int PCISlotMRAKapci::getFirstData(bool, PCISlotMRADataObject** data)
{
    _logger.info("getFirstData()");
    return _slots.first(data);
}

int PCISlotMRAKapci::getNextData(bool, PCISlotMRADataObject** data)
{
    _logger.info("getNextData() Slots");
    return _slots.next(data);
}

// Nothing is re-read; the list stays as the constructor built it.
int PCISlotMRAKapci::updateAll()
{
    return 0;
}

PCISlotMRA* pciSlotMRAFactory(Logger& logger)
{
    // The constructor reads all slots before this returns.
    logger.info("pciSlotMRAFactory()");
    return new PCISlotMRAKapci(logger);
}
