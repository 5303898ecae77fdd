// The PCI device adapter: the server's PCI functions, read once from the PCI
// library when the adapter is made. A caller gets one from
// pciDeviceMRAFactory and walks it with getFirstData and getNextData; the
// data objects handed out stay the adapter's and live as long as it does.
#ifndef QDT_PCI_DEVICE_MRA_H
#define QDT_PCI_DEVICE_MRA_H

#include <optional>

#include "Logger.h"
#include "OwnedListWalk.h"
#include "PCIDeviceMRADataObject.h"
#include "PciAdapterSupport.h"
#include "PhyslocSessions.h"

class PCIDeviceMRA {
public:
    virtual ~PCIDeviceMRA();

    // 0 with a data object, 2 when none is left (`data` untouched). The flag
    // selects nothing.
    virtual int getFirstData(bool force, PCIDeviceMRADataObject** data) = 0;
    virtual int getNextData(bool force, PCIDeviceMRADataObject** data) = 0;
    // The list is never refreshed.
    virtual int updateAll() = 0;

protected:
    explicit PCIDeviceMRA(Logger& logger);

    Logger _logger;
};

class PCIDeviceMRAKapci : public PCIDeviceMRA {
public:
    // Never fails: a library that cannot be read leaves a shorter or empty
    // list and a warning.
    explicit PCIDeviceMRAKapci(Logger& logger);
    ~PCIDeviceMRAKapci() override;
    PCIDeviceMRAKapci(const PCIDeviceMRAKapci&) = delete;
    PCIDeviceMRAKapci& operator=(const PCIDeviceMRAKapci&) = delete;

    int getFirstData(bool force, PCIDeviceMRADataObject** data) override;
    int getNextData(bool force, PCIDeviceMRADataObject** data) override;
    int updateAll() override;

    // Whether the library's entry is a function the adapter lists: one that
    // is there and has a configuration header.
    static bool listsEntry(const PciSlotData& record);
    // The capability the function's bus gives it, if any; none for a
    // function built into the system board.
    static bool busCapability(const PciSlotData& record, PCICtrlCapabilityEnum& capability);

private:
    void _readFunctions(Logger& callerLogger);

    QDT::PciLibraryReference _pciLibrary;
    // The physical-location sessions, held while the functions are listed and after.
    std::optional<QDT::PhyslocSessions> _physlocSessions;
    QDT::OwnedListWalk<PCIDeviceMRADataObjectKapci> _devices;
};

// Logs on the caller's logger and gives a new adapter; the caller deletes it.
PCIDeviceMRA* pciDeviceMRAFactory(Logger& logger);

#endif
