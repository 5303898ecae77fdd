/*
 * Implements the port's plain getters and setters, plus the reads that fill and refresh it. Most
 * getters copy a private field and answer 0; a few answer 1 with the argument untouched while a
 * field still holds its "not known" value: the "Unavailable" name or address, a zero speed or
 * frame size, an unset duplex, or statistics not yet read. setOsDeviceName seeds routes and
 * addresses. refresh then re-reads addresses, statistics, state and status through an
 * EthernetHostReads, live() by default. updateVirtualPortNumber derives a partition number from a
 * vendor-specific partition check.
 */
#include "EthernetPort.h"

#include <algorithm>

#include "EthtoolData.h"
#include "NicPartitions.h"
#include "kapci.h"

namespace {

// The same text as the header's defaults for the name and permanent address, so an unset value is
// told apart by equality.
const std::string Unavailable = "Unavailable";

// Answers 1 and leaves out unchanged when value equals the sentinel, so a caller keeps its own
// default.
template <typename T> int copyUnless(const T& value, const T& notSet, T& out)
{
    if (value == notSet)
        return 1;
    out = value;
    return 0;
}

// Always 0: the getters that use it have no "not known" state.
template <typename T> int copy(const T& value, T& out)
{
    out = value;
    return 0;
}

// Always 0, so every setter keeps the int result of the interface.
template <typename T> int store(T& member, const T& value)
{
    member = value;
    return 0;
}

}  // namespace

EthernetPort::EthernetPort() = default;

EthernetPort::EthernetPort(Logger& logger) : _logger(logger)
{
    // The logger is a copy, so appending the source here changes only this port's log prefix, not
    // the caller's.
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetPort");
    _logger.info("cxtor()");
}

EthernetPort::~EthernetPort()
{
    _logger.info("dxtor()");
}

int EthernetPort::addNetworkAddress(const std::string& address)
{
    // A linear search keeps entries unique; adding the same address twice leaves one copy.
    if (std::find(networkAddresses.begin(), networkAddresses.end(), address) == networkAddresses.end())
        networkAddresses.push_back(address);
    return 0;
}

int EthernetPort::dropNetworkAddress(const std::string& address)
{
    // std::remove shifts the kept entries forward and returns the new logical end; that end equals
    // end() exactly when nothing matched, which answers 1.
    const auto kept = std::remove(networkAddresses.begin(), networkAddresses.end(), address);
    if (kept == networkAddresses.end())
        return 1;
    networkAddresses.erase(kept, networkAddresses.end());
    return 0;
}

int EthernetPort::getEthStats(ethStats_st& stats) const
{
    if (!ethStats.valid)
        return 1;
    stats = ethStats;
    return 0;
}

int EthernetPort::getPermanentAddress(std::string& address) const { return copyUnless(_permanentAddress, Unavailable, address); }
int EthernetPort::getPortLinkType(EthPortLinkEnum& type) const { return copy(_linkType, type); }
int EthernetPort::getPortType(EthPortTypeEnum& type) const { return copy(portType, type); }
int EthernetPort::getPortState(EthPortStateEnum& state) const { return copy(_portState, state); }
int EthernetPort::getAddressOrigin(EthPortAddressOriginEnum& origin) const { return copy(_addressOrigin, origin); }
int EthernetPort::getPortStatus(QDT::operationalStatus& status) const { return copy(_portStatus, status); }
int EthernetPort::getPortNumber(uint16_t& number) const { return copy(_portNumber, number); }
// Zero speed and zero frame size mean "not read", so they answer 1 rather than a real 0.
int EthernetPort::getPortSupportedSpeed(uint64_t& speed) const { return copyUnless(_supportedSpeed, uint64_t{0}, speed); }
int EthernetPort::getPortSpeed(uint64_t& speed) const { return copyUnless(_speed, uint64_t{0}, speed); }
int EthernetPort::getOsDeviceName(std::string& name) const { return copyUnless(osDeviceName, Unavailable, name); }
int EthernetPort::getPortMaxFrameSize(uint64_t& size) const { return copyUnless(_maxFrameSize, uint64_t{0}, size); }
int EthernetPort::getPortPciInfo(pcidev_t& tuple) const { return copy(_pciTuple, tuple); }
int EthernetPort::getPortPciProductStr(std::string& product) const { return copy(_pciProduct, product); }
int EthernetPort::getIRQNumber(uint32_t& irq) const { return copy(_irq, irq); }
// The answer comes from the route table that setOsDeviceName read into routes; before that call
// there is nothing to find.
int EthernetPort::getDefaultGateway(route_t& gateway) const { return routes.getDefaultGateway(gateway); }
int EthernetPort::getFullDuplex(bool& full) const
{
    // The flag, not fullDuplex, tells whether a value is known, because false is also a valid
    // half-duplex answer.
    if (!_duplexKnown)
        return 1;
    full = fullDuplex;
    return 0;
}

int EthernetPort::getAutoSense(bool& on) const { return copy(_autoSense, on); }
int EthernetPort::getVirtualPortNumber(uint16_t& number) const { return copy(_virtualPortNumber, number); }
int EthernetPort::getPortLinkMessage(std::string& message) const { return copy(_linkMessage, message); }

int EthernetPort::setPortNumber(uint16_t number) { return store(_portNumber, number); }
int EthernetPort::setPortLinkType(EthPortLinkEnum type) { return store(_linkType, type); }
int EthernetPort::setPortType(EthPortTypeEnum type) { return store(portType, type); }
int EthernetPort::setAddressOrigin(EthPortAddressOriginEnum origin) { return store(_addressOrigin, origin); }
int EthernetPort::setVirtualPortNumber(uint16_t number) { return store(_virtualPortNumber, number); }
int EthernetPort::setPortState(EthPortStateEnum state) { return store(_portState, state); }
int EthernetPort::setPortStatus(QDT::operationalStatus status) { return store(_portStatus, status); }
int EthernetPort::setPermanentAddress(const std::string& address) { return store(_permanentAddress, address); }
int EthernetPort::setPortSupportedSpeed(uint64_t speed) { return store(_supportedSpeed, speed); }
int EthernetPort::setPortSpeed(uint64_t speed) { return store(_speed, speed); }
int EthernetPort::setPortMaxFrameSize(uint64_t size) { return store(_maxFrameSize, size); }
int EthernetPort::setPortPciInfo(const pcidev_t& tuple) { return store(_pciTuple, tuple); }
int EthernetPort::setPortPciProductStr(const std::string& product) { return store(_pciProduct, product); }
int EthernetPort::setPortLinkMessage(const std::string& message) { return store(_linkMessage, message); }
int EthernetPort::setIRQNumber(uint32_t irq) { return store(_irq, irq); }
int EthernetPort::setFullDuplex(bool full)
{
    // Marking it known first lets getFullDuplex answer 0 even when full is false.
    _duplexKnown = true;
    return store(fullDuplex, full);
}

int EthernetPort::setAutoSense(bool on) { return store(_autoSense, on); }

int EthernetPort::setOsDeviceName(const std::string& name)
{
    return setOsDeviceName(name, EthernetHostReads::live());
}

int EthernetPort::setOsDeviceName(const std::string& name, EthernetHostReads& reads)
{
    osDeviceName = name;
    // Routes are read for the name before the addresses, and the result of that read does not
    // affect what this method answers.
    readRoutesInto(routes, name, reads);
    // Only the address lists of the read are kept: the port reads nothing else of it.
    ifconfigData read(name, reads.runnerFor(name));
    const int result = read.refresh();
    interfaceData.setIfLogicalName(name);
    interfaceData.ipv4Addresses = read.ipv4Addresses;
    interfaceData.ipv6Addresses = read.ipv6Addresses;
    // Only the ifconfig read decides the answer: 1 still leaves the name, routes and (possibly
    // empty) address lists stored.
    return result;
}

bool EthernetPort::refresh()
{
    return refresh(EthernetHostReads::live());
}

bool EthernetPort::refresh(EthernetHostReads& reads)
{
    // The name is still the default sentinel, so setOsDeviceName was never called and there is no
    // interface to read.
    if (osDeviceName == Unavailable) {
        _logger.error("Cannot refresh Ethernet port data because OSDevice name is (%s)\n", osDeviceName.c_str());
        return false;
    }
    // Addresses and statistics are refreshed before state, and only the last step decides the
    // return value.
    refreshIPAddress(reads);
    refreshEthStats(reads);
    return refreshPortState(reads);
}

void EthernetPort::refreshIPAddress(EthernetHostReads& reads)
{
    ifconfigData read(osDeviceName, reads.runnerFor(osDeviceName));
    // On a failed read the old address lists stay, and the origin below is recomputed from those
    // kept lists.
    if (read.refresh() != 0) {
        _logger.warn("Unable to parse ifconfig data for (%s)\n", osDeviceName.c_str());
    } else {
        // An empty read is the answer: the interface has no address left.
        interfaceData.ipv4Addresses = read.ipv4Addresses;
        interfaceData.ipv6Addresses = read.ipv6Addresses;
    }
    _addressOrigin = reads.addressOrigin(interfaceData.ipv4Addresses);
}

void EthernetPort::refreshEthStats(EthernetHostReads& reads)
{
    // readEthStats decides ethStats.valid, which getEthStats checks before copying.
    readEthStats(ethStats, osDeviceName, reads.runnerFor(osDeviceName));
}

bool EthernetPort::refreshPortState(EthernetHostReads& reads)
{
    // Snapshots taken before any read so the return can report a change in either value.
    const EthPortStateEnum stateBefore = _portState;
    const QDT::operationalStatus statusBefore = _portStatus;
    // One runner serves both the ifconfig and ethtool reads of this interface.
    QDT::CommandRunner& runner = reads.runnerFor(osDeviceName);

    ifconfigData interface(osDeviceName, runner);
    if (interface.refresh() != 0)
        _logger.warn("Unable to parse ifconfig data for (%s)\n", osDeviceName.c_str());
    else
        _portState = interface.state;

    // Only the link is wanted: the settings report alone tells it.
    ethtoolData link(osDeviceName, runner);
    // A failed link read counts as no link, so the status becomes Degraded rather than staying as
    // it was.
    const bool linked = link.refreshLink() == 0 && link.linkDetected == "yes";
    _portStatus = linked ? QDT::OpStatusOK : QDT::OpStatusDegraded;
    return _portState != stateBefore || _portStatus != statusBefore;
}

void EthernetPort::updateVirtualPortNumber(const pcidev_t& tuple, unsigned vendorId, unsigned deviceId)
{
    _logger.info("updateVirtualPortNumber for device %s", osDeviceName.c_str());
    bool partitioned = false;
    // Broadcom is judged by counting PCI functions. NetXen asks gEthMRI for a partition word, and
    // that check is skipped while gEthMRI is null.
    if (vendorId == BroadcomVendorId) {
        unsigned flag = 0;
        partitioned = _getBrcmPartitionInfo(deviceId, tuple, flag) == 0 && flag != 0;
    } else if (vendorId == NetXenVendorId && gEthMRI != nullptr) {
        unsigned word = 0;
        partitioned = gEthMRI->_getNtXnPartitionInfo(osDeviceName, word) == 0 && word != 0;
    }
    if (partitioned)
        _virtualPortNumber = static_cast<uint16_t>((uint64_t{tuple.function} + 2) / 2);
}

int EthernetPort::_getBrcmPartitionInfo(unsigned deviceId, const pcidev_t& tuple, unsigned& partitioned)
{
    _logger.info("_getBrcmPartitionInfo for device %s", osDeviceName.c_str());
    // Only this one device id is checked; for any other, partitioned is left untouched and 1 is
    // answered.
    if (deviceId != BroadcomPartitionedDeviceId) {
        _logger.info("Ethernet interface is not a Broadcom Weave-10 Capable device.");
        return 1;
    }
    if (IsPCILibInit() == 0) {
        _logger.warn("Must initialize kapci lib to obtain Weave-10 PCI information.");
        return 1;
    }
    // Reset only after the device and library checks pass, so those early returns leave the
    // caller's value as it was.
    partitioned = 0;
    unsigned count = 0;
    if (PCI_getNumInterfaces(&count) != 0)
        return 1;
    unsigned functions = 0;
    for (unsigned index = 0; index < count; ++index) {
        PciSlotData* record = nullptr;
        // A failed or empty read stops the scan, and only the functions counted so far are judged.
        if (PCI_getSlotDataByIndex(index, &record) != 0 || record == nullptr)
            break;
        // Counts present functions that share the tuple's domain, bus and device; the tuple's own
        // function is among them when present.
        if (record->device_absent == 0 && record->domain == tuple.domain && record->bus == tuple.bus &&
            record->device == tuple.device)
            ++functions;
    }
    // Four functions on one device mark it partitioned; two, a plain dual-port controller, do not.
    if (functions > 2)
        partitioned = 1;
    // No matching function means the device could not be seen, answered as 1 with partitioned
    // already reset to 0.
    return functions > 0 ? 0 : 1;
}
