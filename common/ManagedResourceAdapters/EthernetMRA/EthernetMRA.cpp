/*
 * Builds the Ethernet adapter inventory once, inside the constructor: it opens the part-number
 * store and the PCI library, names its partition reader in gEthMRI for the duration, then lists
 * the network directory and reads each Xen entry, then each device entry, into a port. Ports are
 * grouped into adapters by PCI string, domain:bus:device with the function dropped, so functions
 * of one device share an adapter. After construction, getFirstData and getNextData walk the list,
 * forceReload compares current names with those seen, and updateAll refreshes every port from a
 * new host snapshot.
 */
#include "EthernetMRA.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "CommandOutput.h"
#include "EthernetHost.h"
#include "EthtoolData.h"
#include "NicPartitions.h"
#include "PhyslocSessions.h"
#include "QDTPhysloc.h"
#include "kapci.h"

// Non-null only while a constructor's discovery runs, set and restored by PartitionsInUse.
EthernetMRI* gEthMRI = nullptr;

namespace {

const char* const PartNumberStoreName = "QDT_PCIPartNumber";

// A store that cannot be opened stays so: said once per process.
std::atomic<bool> storeFailureLogged{false};

// "1400" -> 1400; anything else (or nothing) gives 0.
template <typename T> T numberOr0(const std::string& text)
{
    // Anything with a non-digit, such as "jumbo", "-1" or " 1500", gives 0 before parsing is
    // tried.
    T value = 0;
    if (text.find_first_not_of("0123456789") != std::string::npos || !parseUnsigned(text, value))
        return 0;
    return value;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Names gEthMRI for one discovery and clears it after, whatever happens.
class PartitionsInUse {
public:
    // Restores the previous value rather than null, so the global ends as it was found, even if
    // discovery throws.
    explicit PartitionsInUse(EthernetMRI* partitions) : _previous(gEthMRI) { gEthMRI = partitions; }
    ~PartitionsInUse() { gEthMRI = _previous; }
    PartitionsInUse(const PartitionsInUse&) = delete;
    PartitionsInUse& operator=(const PartitionsInUse&) = delete;

private:
    EthernetMRI* _previous;
};

}  // namespace

struct EthernetMRA::Discovery {
    // Two readers: `listing` stays on the network directory while `device` is re-synchronised for
    // each entry. The shared snapshot `reads` lets host-wide commands run once per pass.
    Discovery(Logger& logger) : listing(logger), device(logger) {}

    EthernetHostSnapshot reads;
    SysFs listing;  // the network directory
    SysFs device;   // one interface's device at a time
    std::string networkPath = EthernetHost::networkPath();
    NetworkListing entries;
    // Kept sorted so _addVLans can find a port's VLANs with one lower_bound.
    std::vector<std::string> sortedNames;  // for the VLANs of a port
    int networkDevices = 0;
};

// Carries what belongs to the adapter rather than the port (the driver strings), plus the address
// and MTU handed on to VLANs.
struct EthernetMRA::PortRead {
    explicit PortRead(Logger& logger) : port(logger) {}

    EthernetPort port;
    std::string mac;  // normalised
    uint64_t mtu = 0;
    bool ethtoolRead = false;
    std::string driverName, driverVersion, firmwareVersion;
};

EthernetMRA::EthernetMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetMRA");
    _logger.info("cxtor()");

    try {
        // If this throws, the store stays null and every part number becomes NA.
        partNumberStore.reset(QDT::makeDataStore(PartNumberStoreName));
    } catch (const QDT::DataStoreError& failure) {
        if (!storeFailureLogged.exchange(true))
            _logger.error("cannot open the part-number store %s (%s): part numbers are NA", PartNumberStoreName,
                          failure.text().c_str());
    }

    // Discovery runs even if the library fails to open; each PCI lookup then logs its own failure.
    // The library is closed only if it was opened.
    const int pciOpened = PCI_initLib(nullptr, nullptr);
    if (pciOpened != 0)
        _logger.warn("kapci could not be opened: %s", PCI_strerror(pciOpened));
    // Lives until the constructor returns, spanning the whole discovery.
    const QDT::PhyslocSessions physlocSessions;

    // The partition reader outlives discovery as a member. The inner block restores gEthMRI before
    // the PCI library is closed.
    _partitions = std::make_unique<EthernetMRI>(_logger, EthernetHost::nicIoctl());
    {
        const PartitionsInUse inUse(_partitions.get());
        Discovery discovery(_logger);
        _discover(discovery);
    }

    if (pciOpened == 0)
        PCI_closeLib();
}

EthernetMRA::~EthernetMRA()
{
    _logger.info("dxtor()");
    // Only a discovery names an object in gEthMRI, and only while it runs.
    if (gEthMRI == _partitions.get())
        gEthMRI = nullptr;
}

// Xen entries are read first, so their adapters take the lowest indexes. The event flag is cleared
// once the pass completes.
void EthernetMRA::_discover(Discovery& discovery)
{
    _logger.info("looking in sys fs for ethernet devices...");
    discovery.entries = listNetworkEntries(discovery.listing, discovery.networkPath);
    if (discovery.entries.names.empty()) {
        _logger.error("EthernetMRA did not find any ethernet directories at %s", discovery.networkPath.c_str());
        return;
    }
    discovery.sortedNames = discovery.entries.names;
    std::sort(discovery.sortedNames.begin(), discovery.sortedNames.end());

    for (const NetworkEntry& entry : discovery.entries.xen)
        _readXenInterface(discovery, entry);
    for (const NetworkEntry& entry : discovery.entries.devices)
        _readDeviceInterface(discovery, entry);

    _logger.info("Found %d network devices in SysFs", discovery.networkDevices);
    eventDetected = false;
}

// No PCI lookup is made and the port is numbered 0. Each Xen entry gets an adapter of its own; the
// "Unavailable" key is simply overwritten by the next one. Xen entries do not count toward
// networkDevices.
void EthernetMRA::_readXenInterface(Discovery& discovery, const NetworkEntry& entry)
{
    discovery.device.synchronize(entry.interfaceDir);
    PortRead read = _buildPort(discovery, discovery.device, entry.interfaceDir);
    read.port.setPortNumber(0);
    EthernetAdapterDataObject adapter;
    adapter.ports.push_back(read.port);
    _adapterByPciKey["Unavailable"] = adapters.size();
    adapters.add(adapter);
    _knownEntries.insert(entry.name);
}

void EthernetMRA::_readDeviceInterface(Discovery& discovery, const NetworkEntry& entry)
{
    // An entry that is a link is read in its device's tree; a plain directory
    // in the network directory's.
    discovery.device.synchronize(entry.deviceDir);
    // A link is read in its device's tree; a plain directory is read in the network directory's
    // tree.
    SysFs& reader = entry.kind == NetworkEntry::Kind::DeviceLink ? discovery.device : discovery.listing;
    ++discovery.networkDevices;
    _knownEntries.insert(entry.name);
    EthernetAdapterDataObject adapter;

    // The PCI function is the nearest one above the interface: a virtio or
    // similar device may stand between them.
    const std::string devicePath = withoutTrailingSlash(reader.getValue(entry.interfaceDir + "/device"));
    std::string pciText;
    pcidev_t tuple = {0, 0, 0, 0};
    const bool onPci = nearestPciFunction(devicePath, pciText, tuple.domain, tuple.bus, tuple.device, tuple.function);
    // Off PCI, the last path component stands in as the PCI string, so such devices group by that
    // name up to its first dot.
    if (!onPci) {
        pciText = devicePath.substr(devicePath.rfind('/') + 1);
        _logger.warn("could not parse PCI string: %s\n", pciText.c_str());
    }
    // "0000:05:00.1" becomes "0000:05:00", so all functions of one device key the same adapter.
    adapter.setPciStr(pciText.substr(0, pciText.find('.')));

    if (onPci) {
        const std::string location = QDT::QDTPhysloc::getPhyslocStrFromPCITuple(tuple);
        _logger.info("getPhyslocStrFromPCITuple() returns physLocStr %s", location.c_str());
        physloc_t code;
        BMC_str_to_physloc(location.c_str(), &code);
        adapter.setPhysLoc(code);
    }

    PortRead read = _buildPort(discovery, reader, entry.interfaceDir);
    EthernetPort& port = read.port;
    if (onPci)
        port.setPortPciInfo(tuple);
    // Only the first port's adapter object is kept by _group; for later ports these adapter-level
    // values are dropped.
    if (read.ethtoolRead) {
        adapter.setDriverName(read.driverName);
        adapter.setDriverVersion(read.driverVersion);
        adapter.setFirmwareVersion(read.firmwareVersion);
        _logger.info("driverVersion is %s, fwVersion is %s", read.driverVersion.c_str(),
                     read.firmwareVersion.c_str());
    }
    // The interrupt belongs to the device, not to the interface.
    port.setIRQNumber(numberOr0<uint32_t>(discovery.device.getValue(entry.deviceDir + "/irq")));

    // PCI data and VLANs are filled in before _group, because _group stores a copy of the port.
    if (onPci)
        _fillFromPciLibrary(adapter, port, tuple);
    _addVLans(discovery, port, read.mac, read.mtu);
    port.refresh(discovery.reads);
    _group(adapter, port);
}

// The state starts unknown. A failed ethtool read makes it disabled; a link of "yes" makes it
// enabled, "no" makes it enabled but offline, and any other answer leaves it unknown. Duplex is
// set only when ethtool knew it.
EthernetMRA::PortRead EthernetMRA::_buildPort(Discovery& discovery, SysFs& reader, const std::string& interfaceDir)
{
    PortRead read(_logger);
    EthernetPort& port = read.port;
    port.setPortLinkType(ethPortLinkEthernet);
    port.setPortState(ethPortStateUnknown);
    read.mac = normalizeMacAddress(reader.getValue(interfaceDir + "/address"));
    if (!read.mac.empty()) {
        port.setPermanentAddress(read.mac);
        port.addNetworkAddress(read.mac);
    }
    const std::string name = interfaceDir.substr(interfaceDir.rfind('/') + 1);
    port.setOsDeviceName(name, discovery.reads);

    ethtoolData ethtool(name, discovery.reads.runnerFor(name));
    if (ethtool.refresh() != 0) {
        port.setPortState(ethPortStateDisabled);
    } else {
        read.ethtoolRead = true;
        port.setPortSupportedSpeed(ethtool.maxAdvertisedSpeed);
        port.setPortSpeed(ethtool.speed);
        port.setPortType(ethtool.portType);
        if (ethtool.duplexKnown)
            port.setFullDuplex(ethtool.fullDuplex);
        port.setAutoSense(ethtool.autoNegotiation);
        port.setPortLinkMessage(ethtool.linkMessage);
        if (ethtool.supportsWakeOn)
            port.addCapabilities(ethPortCapabilityWakeOnLan);
        if (ethtool.wakeOnEnabled)
            port.addEnabledCapabilities(ethPortCapabilityWakeOnLan);
        if (ethtool.linkDetected == "yes")
            port.setPortState(ethPortStateEnabled);
        else if (ethtool.linkDetected == "no")
            port.setPortState(ethPortStateEnabledButOffline);
        read.driverName = ethtool.driverName;
        read.driverVersion = ethtool.driverVersion;
        read.firmwareVersion = ethtool.firmwareVersion;
    }
    port.setIRQNumber(numberOr0<uint32_t>(reader.getValue(interfaceDir + "/irq")));
    read.mtu = numberOr0<uint64_t>(reader.getValue(interfaceDir + "/mtu"));
    port.setPortMaxFrameSize(read.mtu);
    return read;
}

void EthernetMRA::_fillFromPciLibrary(EthernetAdapterDataObject& adapter, EthernetPort& port, const pcidev_t& tuple)
{
    PciSlotData* record = nullptr;
    if (PCI_getSlotDataByDevFn(tuple.domain, tuple.bus, tuple.device, tuple.function, &record) != 0 ||
        record == nullptr) {
        _logger.warn("kapci could not locate PCI device information for %04x:%02x:%02d.%d\n", tuple.domain,
                     tuple.bus, tuple.device, tuple.function);
        return;
    }
    // "vendor name: device name".
    const std::string description(record->description, strnlen(record->description, sizeof record->description));
    const size_t colon = description.find(':');
    // With no colon, the whole description becomes the manufacturer and the model stays unset.
    // With a colon at the very end, the model is empty.
    adapter.setManufacturer(description.substr(0, colon));
    if (colon != std::string::npos) {
        const std::string model = colon + 2 <= description.size() ? description.substr(colon + 2) : std::string();
        adapter.setModel(model);
        port.setPortPciProductStr(model);
    }
    char revision[8];
    // A revision of 1 prints as "01".
    std::snprintf(revision, sizeof revision, "%02d", record->revision);
    adapter.setHardwareVersion(revision);
    adapter.setVendorId(record->vendor_id);
    adapter.setDeviceId(record->device_id);
    adapter.setsubVendorId(record->subsystem_vendor_id);
    adapter.setsubDeviceId(record->subsystem_device_id);

    char key[17];
    // Sixteen lowercase hex digits plus the terminator: vendor 8086, device 10c9, subsystem 8086
    // and 0001 give "808610c980860001".
    std::snprintf(key, sizeof key, "%04x%04x%04x%04x", record->vendor_id, record->device_id,
                  record->subsystem_vendor_id, record->subsystem_device_id);
    _logger.warn(" for partnumberkey: %s", key);
    if (partNumberStore && partNumberStore->exists(key)) {
        adapter.setpartNumber(partNumberStore->fetchString(key));
    } else {
        _logger.warn(" Can not find partnumber for : %s,set as NA", key);
        adapter.setpartNumber("NA");
    }
    // The partition number is derived from the tuple and the vendor and device ids.
    port.updateVirtualPortNumber(tuple, record->vendor_id, record->device_id);
}

void EthernetMRA::_addVLans(Discovery& discovery, EthernetPort& port, const std::string& mac, uint64_t mtu)
{
    std::string name;
    port.getOsDeviceName(name);
    // eth0.100 and eth0.100.5 are VLANs of eth0; peth0.100 is not.
    const std::string prefix = name + ".";
    // In sorted order every name with the prefix follows lower_bound contiguously, so the loop
    // stops at the first name without it.
    for (auto entry = std::lower_bound(discovery.sortedNames.begin(), discovery.sortedNames.end(), prefix);
         entry != discovery.sortedNames.end() && startsWith(*entry, prefix); ++entry) {
        EthernetVLanDataObject vlan(_logger);
        vlan.setOsDeviceName(*entry, discovery.reads);
        vlan.setVLanName(*entry);
        // Takes the text after the last dot: "eth0.100.5" gives 5. Non-numeric text, or the
        // not-set value itself, leaves the id unset.
        const std::string id = entry->substr(entry->rfind('.') + 1);
        uint16_t number = 0;
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && parseUnsigned(id, number) &&
            number != EthernetVLanDataObject::VLanIdNotSet)
            vlan.setVLanId(number);
        if (!mac.empty())
            vlan.setPermanentAddress(mac);
        vlan.setMaxFrameSize(mtu);
        vlan.refresh(discovery.reads);
        port.vlans.push_back(vlan);
    }
}

// The first port of a key creates the adapter as port 0 and records its index. Later ports are
// numbered by the count already present. An index, not a pointer, is stored, so later additions
// cannot invalidate it.
void EthernetMRA::_group(EthernetAdapterDataObject& adapter, EthernetPort& port)
{
    std::string key;
    adapter.getPciStr(key);
    const auto known = _adapterByPciKey.find(key);
    if (known == _adapterByPciKey.end()) {
        port.setPortNumber(0);
        adapter.ports.push_back(port);
        _adapterByPciKey[key] = adapters.size();
        adapters.add(adapter);
        _logger.info("Found new network controller at %s with port", key.c_str());
        return;
    }
    EthernetAdapterDataObject& owner = adapters.items()[known->second];
    port.setPortNumber(static_cast<uint16_t>(owner.ports.size()));
    owner.ports.push_back(port);
    _logger.info("Found new port for network controller at %s", key.c_str());
}

int EthernetMRA::getFirstData(bool, EthernetAdapterDataObject& out)
{
    _logger.info("getFirstData()");
    return adapters.first(out);
}

// Advances the shared position; past the last adapter it answers 2 and leaves `out` as it was.
int EthernetMRA::getNextData(bool, EthernetAdapterDataObject& out)
{
    _logger.info("getNextData()");
    return adapters.next(out);
}

// Reads a fresh listing. It returns true at the first new name, and only then looks for removed
// ones. _knownEntries is never updated, so a difference is reported on every call until the
// adapter is rebuilt.
bool EthernetMRA::forceReload()
{
    _logger.info("forceReload()");
    SysFs listing(_logger);
    const NetworkListing now = listNetworkEntries(listing, EthernetHost::networkPath());
    std::set<std::string> present;
    for (const NetworkEntry& entry : now.xen)
        present.insert(entry.name);
    for (const NetworkEntry& entry : now.devices)
        present.insert(entry.name);

    for (const std::string& name : present)
        if (!_knownEntries.count(name)) {
            _logger.info("%s", ("New os device name: '" + name +
                                "' was decteted, reload QDTEthernetPortProvider.").c_str());
            return true;
        }
    for (const std::string& name : _knownEntries)
        if (!present.count(name)) {
            _logger.info("%s", ("Os device name: '" + name +
                                "' seemd to be removed, reload QDTEthernetPortProvider.").c_str());
            return true;
        }
    return false;
}

// A new snapshot per call reruns the host-wide commands once per refresh. The flag is set if any
// adapter reports a change, and the result is always 0.
int EthernetMRA::updateAll()
{
    _logger.info("updateAll()");
    eventDetected = false;
    EthernetHostSnapshot reads;
    for (EthernetAdapterDataObject& adapter : adapters.items())
        if (adapter.updatePorts(reads))
            eventDetected = true;
    return 0;
}

// The caller owns the returned adapter; discovery has already run by the time it returns.
EthernetMRA* ethernetMRAFactory(Logger& logger)
{
    return new EthernetMRA(logger);
}
