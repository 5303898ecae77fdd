// One adapter of the HBA API (one port function of a Fibre Channel card):
// its name, identity texts, node WWN and ports, refreshed by updateAll, and
// its PCI location, physical location and spare part number, read once by
// loadPCISlotInfo when the adapter is made.
//
// Each adapter holds one load of the HBA API library for its whole life, so
// deleting one leaves the library loaded for the others. The getters and
// updateAll take the adapter's mutex; the public port list is replaced whole
// at the end of a refresh, and its readers keep refreshes away themselves
// (getData copies it under the mutex).
#ifndef FC_HBA_ADAPTER_H
#define FC_HBA_ADAPTER_H

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DataStore.h"
#include "FcHbaPort.h"
#include "Logger.h"
#include "PhyslocSessions.h"
#include "QDTFcHbaApi.h"
#include "QDTPhysloc.h"
#include "kabmc.h"

// One consistent copy of what an adapter read last, taken under its mutex,
// so that the keys and properties built from it agree with each other.
struct FcHbaAdapterData {
    int adapterNumber = 0;
    std::string name;
    std::string manufacturer;
    std::string serialNumber;
    std::string model;
    std::string modelDescription;
    std::string hardwareVersion;
    std::string driverVersion;
    std::string optionROMVersion;
    std::string firmwareVersion;
    std::string nodeWWN;  // as nodeWWNtoString gives it
    physloc_t physloc = BMC_physloc_NULL;
    std::vector<FcHbaPort> ports;
    // The port WWN text each port number showed at its last read; kept when
    // a later read leaves the port out.
    std::map<int, std::string> lastPortWWNs;

    // The entry of the port list with this port number, or null.
    const FcHbaPort* port(int portNumber) const;
};

class FcHbaAdapter {
public:
    using Clock = std::chrono::steady_clock;
    // How old a refresh may be for a request to reuse it.
    static constexpr Clock::duration RequestRefreshReuse = std::chrono::seconds(1);

    explicit FcHbaAdapter(Logger& logger);
    virtual ~FcHbaAdapter();
    FcHbaAdapter(const FcHbaAdapter&) = delete;
    FcHbaAdapter& operator=(const FcHbaAdapter&) = delete;

    // The HBA API index of the adapter; set by its creator.
    int adapterNumber = 0;
    // The ports of the last refresh, in HBA API port order.
    std::vector<FcHbaPort> ports;

    // Reads name, attributes and ports again: 0 when everything was read, 1
    // otherwise. A port that cannot be read is left out. When the name, the
    // open or the attributes fail, the adapter does not answer: the texts
    // stay as they were and every port is left out, so that each reads as
    // unknown (under the WWN it showed last) until the adapter answers again,
    // never in its last good state.
    int updateAll();
    // A refresh on behalf of a request: reuses a refresh that finished less
    // than RequestRefreshReuse ago (answering 0), else updateAll. One
    // enumeration thus reads an adapter once, not once per instance.
    int updateForRequest();
    // The adapter's texts, node WWN, location and ports, copied together.
    FcHbaAdapterData getData() const;
    // Test seam: the monotonic clock refreshes are timed by (null restores
    // the steady clock); answers the previous one.
    using ClockSource = Clock::time_point (*)();
    static ClockSource setClockForTests(ClockSource clock);
    // Finds the PCI location through the vendor's management library, and
    // from it the physical location and the part number in store.
    void loadPCISlotInfo(QDT::DataStore* store);
    // Cleans the identity texts of the record (cleanStr).
    void _cleanHbaAttribs(HBA_ADAPTERATTRIBUTES* attributes);

    // Texts read so far; "Undefined" before.
    std::string getName() const;
    std::string getManufacturer() const;
    std::string getSerialNumber() const;
    std::string getPartNumber() const;
    std::string getModel() const;
    std::string getModelDescription() const;
    std::string getNodeSymbolicName() const;
    std::string getHardwareVersion() const;
    std::string getDriverVersion() const;
    std::string getOptionROMVersion() const;
    std::string getFWVersion() const;

    const uint8_t* getNodeWWN() const { return _nodeWWN; }
    // "200000E08B123456": the adapter's key.
    std::string nodeWWNtoString() const;
    unsigned int getNumberOfPorts() const;
    int getPCIInfo(pcidev_t& location) const;
    physloc_t getPhysloc() const;
    std::string getPhyslocStr() const;
    // The slot number, or "-1" while the location is unknown.
    std::string getPCISlot() const;

protected:
    // Reads the ports of the open adapter, in HBA API port order; result
    // becomes 1 when a port or its statistics could not be read. Under the
    // mutex. Tests put the ports of adapters the HBA API cannot model here.
    virtual std::vector<FcHbaPort> _readPorts(HBA_HANDLE handle, const char* name, int& result);

private:
    static constexpr size_t WwnSize = 8;

    // The location found through the vendor library.
    struct PciLocation {
        uint32_t word = 0;
        uint8_t bus = 0;
        uint8_t devfn = 0;
        uint8_t segment = 0;
    };

    // Under the mutex: the refresh, storing its attributes, and leaving every
    // port out when the adapter does not answer (answers 1).
    int _update();
    void _storeAttributes(const HBA_ADAPTERATTRIBUTES& attributes);
    int _notAnswering();
    // Vendor-library lookups; true when location was filled.
    bool _lookUpThroughServingLibrary(char* name, const uint8_t* nodeWWN, void* libraryHandle, PciLocation& location);
    bool _lookUpThroughVendorLibrary(char* name, const uint8_t* nodeWWN, PciLocation& location);
    void _deriveLocation(const PciLocation& location, QDT::DataStore* store);
    std::string _text(const std::string& member) const;
    std::string _nodeWWNText() const;

    Logger _logger;
    std::string _name = "Undefined";
    std::string _manufacturer = "Undefined";
    std::string _serialNumber = "Undefined";
    std::string _partNumber = "Undefined";
    std::string _model = "Undefined";
    std::string _modelDescription = "Undefined";
    uint8_t _nodeWWN[WwnSize] = {};
    std::string _nodeSymbolicName = "Undefined";
    std::string _hardwareVersion = "Undefined";
    std::string _driverVersion = "Undefined";
    std::string _optionROMVersion = "Undefined";
    std::string _firmwareVersion = "Undefined";
    uint32_t _numberOfPorts = 0;
    std::string _driverName = "Undefined";
    physloc_t _physloc = BMC_physloc_NULL;
    PciLocation _pci;
    std::map<int, std::string> _lastPortWWNs;
    std::optional<Clock::time_point> _lastRefreshEnd;
    mutable std::mutex _mutex;
    bool _libraryLoaded = false;
    // The location library's PCI and BMC sessions, held while the adapter lives.
    QDT::PhyslocSessions _physlocSessions;
};

#endif
