/*
 * Builds the list of PCI devices the adapter reports. Constructing PCIDeviceMRAKapci probes the
 * BMC, takes the PCI library, counts its interfaces and walks each entry, keeping those present
 * with a config header as data objects, each tagged with a bus capability where one applies. The
 * list is fixed at construction: getFirstData and getNextData read from it, and updateAll reads
 * nothing and returns 0.
 */
#include "PCIDeviceMRA.h"

#include "QDTPhysloc.h"

namespace {

QDT::AbsenceNotice noBmc;

// Above this a conventional PCI bus runs at 66 MHz.
const uint16_t PciBusClock33MHzMax = 65;

}  // namespace

// ---- PCIDeviceMRA ----

PCIDeviceMRA::PCIDeviceMRA(Logger& logger) : _logger(logger)
{
    // Each constructor appends its own name, so a Kapci object logs under both names, joined by
    // colons.
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCIDeviceMRA");
    _logger.info("cxtor()");
}

PCIDeviceMRA::~PCIDeviceMRA()
{
    _logger.info("dxtor()");
}

int PCIDeviceMRA::updateAll()
{
    return 0;
}

// ---- PCIDeviceMRAKapci ----

PCIDeviceMRAKapci::PCIDeviceMRAKapci(Logger& logger) : PCIDeviceMRA(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCIDeviceMRAKapci");
    _logger.info("cxtor()");
    // The session itself is not needed; opening it tells whether the BMC is there.
    QDT::readBladeBay(_logger, noBmc);
    _readFunctions(logger);
}

PCIDeviceMRAKapci::~PCIDeviceMRAKapci()
{
    _logger.info("dxtor()");
}

void PCIDeviceMRAKapci::_readFunctions(Logger& callerLogger)
{
    // On a library or count failure the method returns with the list empty, so getFirstData finds
    // nothing.
    const int initialized = _pciLibrary.take();
    if (initialized != 0) {
        _logger.warn("%s", PCI_strerror(initialized));
        return;
    }
    unsigned int count = 0;
    const int counted = PCI_getNumInterfaces(&count);
    if (counted != 0) {
        _logger.warn("%s", PCI_strerror(counted));
        return;
    }
    _physlocSessions.emplace();

    // The count is only an upper bound: entries failing listsEntry are skipped.
    _devices.items().reserve(count);
    QDT::forEachPciEntry(_logger, count, [&](PciSlotData& record) {
        if (!listsEntry(record))
            return;
        PCIDeviceMRADataObjectKapci device(callerLogger);
        device.initialize(&record);
        PCICtrlCapabilityEnum capability;
        if (busCapability(record, capability))
            device.addCapabilities(capability);
        _devices.add(device);
    });
}

bool PCIDeviceMRAKapci::listsEntry(const PciSlotData& record)
{
    return record.device_absent == 0 && record.config_header != nullptr;
}

bool PCIDeviceMRAKapci::busCapability(const PciSlotData& record, PCICtrlCapabilityEnum& capability)
{
    if (record.embedded != 0)
        return false;
    switch (record.bus_type) {
    case PCI_BUS_TYPE_PCI:
        capability = PCICapability66MHz;
        // Conventional PCI counts as 66 MHz only above 65: a 66 MHz bus qualifies, a 33 MHz bus
        // does not; embedded devices get no capability at all.
        return record.bus_clock_mhz > PciBusClock33MHzMax;
    case PCI_BUS_TYPE_PCIX:
        capability = PCICapabilityPCIX;
        return true;
    case PCI_BUS_TYPE_PCIE:
        capability = PCICapabilityPCIExpress;
        return true;
    default:
        return false;
    }
}

int PCIDeviceMRAKapci::getFirstData(bool, PCIDeviceMRADataObject** data)
{
    _logger.info("getFirstData()");
    return _devices.first(data);
}

int PCIDeviceMRAKapci::getNextData(bool, PCIDeviceMRADataObject** data)
{
    _logger.info("getNextData()");
    return _devices.next(data);
}

int PCIDeviceMRAKapci::updateAll()
{
    return 0;
}

PCIDeviceMRA* pciDeviceMRAFactory(Logger& logger)
{
    logger.info("pciDeviceMRAFactory()");
    return new PCIDeviceMRAKapci(logger);
}
