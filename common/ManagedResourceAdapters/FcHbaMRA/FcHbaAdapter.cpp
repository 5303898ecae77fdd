/*
 * Reads one Fibre Channel HBA through the HBA API and keeps its attributes and ports for readers
 * on other threads. updateAll and updateForRequest take the mutex and run _update: it gets the
 * adapter's name, opens it, reads and cleans the attributes, reads each port's attributes and
 * statistics, then closes the handle. Both stamp the end of the refresh, which updateForRequest
 * compares against to skip a refresh. getData copies every field under one lock, while each single
 * getter locks on its own. When the name, the handle or the attributes cannot be had, the port
 * list is emptied and 1 returned.
 */
#include "FcHbaAdapter.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "FcHbaTexts.h"

namespace {

constexpr size_t AdapterNameSize = 256;

// A fixed-size text of the HBA API, which need not be terminated.
template <size_t N> std::string text(const char (&field)[N])
{
    // strnlen stops at N, so a field filled to its end with no terminator gives N characters and
    // the read stays inside the field.
    return std::string(field, strnlen(field, N));
}

template <size_t N> void clean(char (&field)[N])
{
    // cleanStr needs a terminated string, so the last byte is overwritten: a field that fills all
    // N bytes loses its last character.
    field[N - 1] = '\0';
    cleanStr(field);
}

// Atomic so a test can swap the clock while updates run; null means Clock::now.
std::atomic<FcHbaAdapter::ClockSource> clockSource{nullptr};

FcHbaAdapter::Clock::time_point now()
{
    const FcHbaAdapter::ClockSource source = clockSource.load();
    return source ? source() : FcHbaAdapter::Clock::now();
}

}  // namespace

FcHbaAdapter::FcHbaAdapter(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":FcHbaAdapter");
    _logger.info("cxtor()");
    // Balances the free of the destructor.
    _libraryLoaded = HBA_LoadLibrary() == HBA_STATUS_OK;
}

FcHbaAdapter::~FcHbaAdapter()
{
    _logger.info("dxtor()");
    _logger.info("Calling HBA_FreeLibrary()...");
    if (_libraryLoaded)
        HBA_FreeLibrary();
}

int FcHbaAdapter::updateAll()
{
    std::lock_guard<std::mutex> lock(_mutex);
    const int result = _update();
    // The stamp is taken after _update, so the reuse window counts from the refresh's end;
    // updateAll stamps too, so a request just after a full update reuses it.
    _lastRefreshEnd = now();
    return result;
}

int FcHbaAdapter::updateForRequest()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A refresh that another request finished while this one waited counts too.
    if (_lastRefreshEnd && now() - *_lastRefreshEnd < RequestRefreshReuse)
        return 0;
    const int result = _update();
    _lastRefreshEnd = now();
    return result;
}

FcHbaAdapter::ClockSource FcHbaAdapter::setClockForTests(ClockSource clock)
{
    // Returns the clock it replaces, so a test can put it back.
    return clockSource.exchange(clock);
}

// Searches by the port number the port was loaded with, not by position, since ports whose
// attributes failed are left out of the list.
const FcHbaPort* FcHbaAdapterData::port(int portNumber) const
{
    for (const FcHbaPort& entry : ports)
        if (entry.getPortNumber() == portNumber)
            return &entry;
    return nullptr;
}

FcHbaAdapterData FcHbaAdapter::getData() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    FcHbaAdapterData data;
    data.adapterNumber = adapterNumber;
    data.name = _name;
    data.manufacturer = _manufacturer;
    data.serialNumber = _serialNumber;
    data.model = _model;
    data.modelDescription = _modelDescription;
    data.hardwareVersion = _hardwareVersion;
    data.driverVersion = _driverVersion;
    data.optionROMVersion = _optionROMVersion;
    data.firmwareVersion = _firmwareVersion;
    // _nodeWWNText rather than nodeWWNtoString: the mutex is already held here and std::mutex is
    // not recursive, so locking it again would deadlock.
    data.nodeWWN = _nodeWWNText();
    data.physloc = _physloc;
    data.ports = ports;
    // _lastPortWWNs is only ever added to, so it still holds the WWNs of ports that a later
    // refresh no longer lists.
    data.lastPortWWNs = _lastPortWWNs;
    return data;
}

int FcHbaAdapter::_update()
{
    _logger.info("updateAll()");
    char name[AdapterNameSize] = {};
    if (HBA_GetAdapterName(static_cast<HBA_UINT32>(adapterNumber), name) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterName() Failed()");
        return _notAnswering();
    }
    // Terminates the name even when the API filled the whole buffer.
    name[AdapterNameSize - 1] = '\0';
    _name = name;

    // From here every return path has to close the handle.
    const HBA_HANDLE handle = HBA_OpenAdapter(name);
    if (handle == HBA_HANDLE_INVALID) {
        _logger.error("HBA_OpenAdapter() %s Failed()", name);
        return _notAnswering();
    }
    _logger.info("updateAll adapterName is %s, hba_handle is 0x%x...", name, handle);
    HBA_ADAPTERATTRIBUTES attributes{};
    if (HBA_GetAdapterAttributes(handle, &attributes) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterAttributes() %s Failed()", name);
        HBA_CloseAdapter(handle);
        return _notAnswering();
    }
    // Only these six fields are cleaned; Model, NodeSymbolicName and DriverName are stored as the
    // API gave them.
    _cleanHbaAttribs(&attributes);
    _storeAttributes(attributes);

    int result = 0;
    // The list is replaced as a whole; result becomes 1 when any port's attributes or statistics
    // failed.
    ports = _readPorts(handle, name, result);
    for (const FcHbaPort& port : ports)
        _lastPortWWNs[port.getPortNumber()] = port.portWWNtoString();
    HBA_CloseAdapter(handle);
    return result;
}

int FcHbaAdapter::_notAnswering()
{
    // The adapter attributes of the last good refresh are kept; only the ports go.
    ports.clear();
    return 1;
}

std::vector<FcHbaPort> FcHbaAdapter::_readPorts(HBA_HANDLE handle, const char* name, int& result)
{
    std::vector<FcHbaPort> fresh;
    // _numberOfPorts was just set by _storeAttributes from this refresh's attributes.
    for (uint32_t index = 0; index < _numberOfPorts; ++index) {
        HBA_PORTATTRIBUTES portAttributes{};
        if (HBA_GetAdapterPortAttributes(handle, index, &portAttributes) != HBA_STATUS_OK) {
            _logger.error("HBA_GetAdapterPortAttributes() %s Failed()", name);
            result = 1;
            continue;
        }
        FcHbaPort port(_logger);
        port.loadAttributes(portAttributes, static_cast<int>(index));
        HBA_PORTSTATISTICS statistics{};
        // A port whose statistics fail is still listed, without statistics.
        if (HBA_GetPortStatistics(handle, index, &statistics) != HBA_STATUS_OK) {
            _logger.error("HBA_GetPortStatistics() %s Failed()", name);
            result = 1;
        } else {
            port.loadStatistics(statistics);
        }
        fresh.push_back(port);
    }
    return fresh;
}

void FcHbaAdapter::_cleanHbaAttribs(HBA_ADAPTERATTRIBUTES* attributes)
{
    clean(attributes->SerialNumber);
    clean(attributes->ModelDescription);
    clean(attributes->Manufacturer);
    clean(attributes->HardwareVersion);
    clean(attributes->OptionROMVersion);
    clean(attributes->FirmwareVersion);
}

void FcHbaAdapter::_storeAttributes(const HBA_ADAPTERATTRIBUTES& attributes)
{
    _manufacturer = text(attributes.Manufacturer);
    _serialNumber = text(attributes.SerialNumber);
    _model = text(attributes.Model);
    _modelDescription = text(attributes.ModelDescription);
    std::memcpy(_nodeWWN, attributes.NodeWWN.wwn, WwnSize);
    _nodeSymbolicName = text(attributes.NodeSymbolicName);
    _hardwareVersion = text(attributes.HardwareVersion);
    _driverVersion = text(attributes.DriverVersion);
    _optionROMVersion = text(attributes.OptionROMVersion);
    _firmwareVersion = text(attributes.FirmwareVersion);
    _numberOfPorts = attributes.NumberOfPorts;
    _driverName = text(attributes.DriverName);
}

// Copying under the lock keeps a reader from seeing a string that _update is writing.
std::string FcHbaAdapter::_text(const std::string& member) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return member;
}

std::string FcHbaAdapter::getName() const { return _text(_name); }
std::string FcHbaAdapter::getManufacturer() const { return _text(_manufacturer); }
std::string FcHbaAdapter::getSerialNumber() const { return _text(_serialNumber); }
std::string FcHbaAdapter::getPartNumber() const { return _text(_partNumber); }
std::string FcHbaAdapter::getModel() const { return _text(_model); }
std::string FcHbaAdapter::getModelDescription() const { return _text(_modelDescription); }
std::string FcHbaAdapter::getNodeSymbolicName() const { return _text(_nodeSymbolicName); }
std::string FcHbaAdapter::getHardwareVersion() const { return _text(_hardwareVersion); }
std::string FcHbaAdapter::getDriverVersion() const { return _text(_driverVersion); }
std::string FcHbaAdapter::getOptionROMVersion() const { return _text(_optionROMVersion); }
std::string FcHbaAdapter::getFWVersion() const { return _text(_firmwareVersion); }

std::string FcHbaAdapter::nodeWWNtoString() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _nodeWWNText();
}

std::string FcHbaAdapter::_nodeWWNText() const
{
    // Eight bytes give sixteen hex digits and a terminator:
    // {0x20,0x00,0x00,0x10,0x9B,0x01,0x02,0x03} gives "200000109B010203".
    char buffer[2 * WwnSize + 1];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X%02X%02X%02X%02X", _nodeWWN[0], _nodeWWN[1], _nodeWWN[2],
                  _nodeWWN[3], _nodeWWN[4], _nodeWWN[5], _nodeWWN[6], _nodeWWN[7]);
    return buffer;
}

unsigned int FcHbaAdapter::getNumberOfPorts() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _numberOfPorts;
}

int FcHbaAdapter::getPCIInfo(pcidev_t& location) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    location.domain = _pci.segment;
    location.bus = _pci.bus;
    // devfn holds the device in its upper five bits and the function in its lower three: 0x1A
    // gives device 3, function 2.
    location.device = _pci.devfn >> 3;
    location.function = _pci.devfn & 0x7;
    return 0;
}

physloc_t FcHbaAdapter::getPhysloc() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _physloc;
}

std::string FcHbaAdapter::getPhyslocStr() const
{
    // getPhysloc locks and copies; the formatting runs without the lock.
    const physloc_t location = getPhysloc();
    char buffer[BMC_PHYSLOC_STR_LEN + 1] = "";
    BMC_physloc_to_str(&location, buffer);
    return buffer;
}

std::string FcHbaAdapter::getPCISlot() const
{
    const physloc_t location = getPhysloc();
    // When check_value returns non-zero the slot is "-1"; otherwise it is the location's third
    // byte in decimal, so 5 gives "5".
    return check_value(&location) ? "-1" : std::to_string(location.byte[2]);
}
