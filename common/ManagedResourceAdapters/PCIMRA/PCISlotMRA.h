// The PCI slot adapter: the server's PCI slots, derived once from the PCI
// library's entries when the adapter is made. The library lists functions
// and empty slots, each with the slot it sits in; every entry not built into
// the system board gives a slot, and entries with the same location give one.
// The data objects handed out stay the adapter's and live as long as it does.
#ifndef QDT_PCI_SLOT_MRA_H
#define QDT_PCI_SLOT_MRA_H

#include <string>

#include "Logger.h"
#include "OwnedListWalk.h"
#include "PCISlotMRADataObject.h"
#include "PciAdapterSupport.h"

class PCISlotMRA {
public:
    virtual ~PCISlotMRA();

    // 0 with a slot, 2 when none is left (`data` untouched). The flag
    // selects nothing.
    virtual int getFirstData(bool force, PCISlotMRADataObject** data) = 0;
    virtual int getNextData(bool force, PCISlotMRADataObject** data) = 0;
    // The list is never refreshed.
    virtual int updateAll() = 0;

protected:
    explicit PCISlotMRA(Logger& logger);

    Logger _logger;
};

// What a slot's connector is, by its bus.
struct PCIConnector {
    PCIConnectorLayoutEnum layout;
    PCIConnectorTypeEnum type;
    const char* pinout;

    // From the record's bus type, link width and slot clock, and the blade
    // bay (BladeBay::BayNotSet on a rack server).
    static PCIConnector of(const PciSlotData& record, uint16_t bay);
};

class PCISlotMRAKapci : public PCISlotMRA {
public:
    explicit PCISlotMRAKapci(Logger& logger);
    ~PCISlotMRAKapci() override;
    PCISlotMRAKapci(const PCISlotMRAKapci&) = delete;
    PCISlotMRAKapci& operator=(const PCISlotMRAKapci&) = delete;

    int getFirstData(bool force, PCISlotMRADataObject** data) override;
    int getNextData(bool force, PCISlotMRADataObject** data) override;
    int updateAll() override;

    // The slot's location code: the record's cabinet, bay, chassis (or the
    // blade bay), root complex, root port and slot numbers over the null code.
    static physloc_t slotLocation(const PciSlotData& record, const QDT::BladeBay& where);

private:
    void _readSlots(Logger& callerLogger, const QDT::BladeBay& where);
    bool _exists(const PCISlotMRADataObjectKapci& slot) const;

    QDT::PciLibraryReference _pciLibrary;
    QDT::OwnedListWalk<PCISlotMRADataObjectKapci> _slots;
};

// Logs on the caller's logger and gives a new adapter; the caller deletes it.
PCISlotMRA* pciSlotMRAFactory(Logger& logger);

#endif
