// One port of a network controller, that is one interface of the operating
// system: identity, link settings, state and status, addresses, statistics
// and VLAN interfaces. Discovery fills it; refresh follows what changes
// (state, status, addresses, address origin, statistics). A value: copies
// copy every member.
#ifndef ETHERNET_PORT_H
#define ETHERNET_PORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "EthStats.h"
#include "EthernetEnums.h"
#include "EthernetVLanDataObject.h"
#include "HostReads.h"
#include "IfconfigData.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "PortEnums.h"
#include "QDTPhysloc.h"
#include "RouteData.h"

class EthernetPort {
public:
    static constexpr unsigned BroadcomVendorId = 0x14E4;
    static constexpr unsigned NetXenVendorId = 0x4040;
    // The Broadcom device that can be split into partitions.
    static constexpr unsigned BroadcomPartitionedDeviceId = 0x1650;

    // Logs nowhere.
    EthernetPort();
    // Logs under the caller's source and ":EthernetPort".
    explicit EthernetPort(Logger& logger);
    virtual ~EthernetPort();
    EthernetPort(const EthernetPort&) = default;
    EthernetPort& operator=(const EthernetPort&) = default;

    // Appends unless an equal entry is there; 0.
    int addNetworkAddress(const std::string& address);
    // Removes every equal entry: 0, or 1 when there was none.
    int dropNetworkAddress(const std::string& address);

    // Getters copy the value and answer 0, or answer 1 with the argument
    // untouched while the value is not known.
    int getEthStats(ethStats_st& stats) const;  // 1 before a complete read
    std::vector<EthPortCapabilityEnum> getCapabilities() const { return _capabilities; }
    std::vector<EthPortCapabilityEnum> getEnabledCapabilities() const { return _enabledCapabilities; }
    int getPermanentAddress(std::string& address) const;  // upper case, no separators
    int getPortLinkType(EthPortLinkEnum& type) const;
    int getPortType(EthPortTypeEnum& type) const;
    int getPortState(EthPortStateEnum& state) const;
    int getAddressOrigin(EthPortAddressOriginEnum& origin) const;
    int getPortStatus(QDT::operationalStatus& status) const;
    int getPortNumber(uint16_t& number) const;
    int getPortSupportedSpeed(uint64_t& speed) const;  // bit/s
    int getPortSpeed(uint64_t& speed) const;           // bit/s
    int getOsDeviceName(std::string& name) const;
    int getPortMaxFrameSize(uint64_t& size) const;  // the MTU
    int getPortPciInfo(pcidev_t& tuple) const;
    int getPortPciProductStr(std::string& product) const;
    int getIRQNumber(uint32_t& irq) const;
    std::vector<ipv4alias_t> getIPv4Addresses() const { return interfaceData.ipv4Addresses; }
    std::vector<ipv6alias_t> getIPv6Addresses() const { return interfaceData.ipv6Addresses; }
    int getDefaultGateway(route_t& gateway) const;
    int getFullDuplex(bool& full) const;
    int getAutoSense(bool& on) const;
    int getVirtualPortNumber(uint16_t& number) const;  // the partition, 0 when not partitioned
    int getPortLinkMessage(std::string& message) const;

    void addCapabilities(EthPortCapabilityEnum capability) { _capabilities.push_back(capability); }
    void addEnabledCapabilities(EthPortCapabilityEnum capability) { _enabledCapabilities.push_back(capability); }
    int setPortNumber(uint16_t number);
    int setPortLinkType(EthPortLinkEnum type);
    int setPortType(EthPortTypeEnum type);
    int setAddressOrigin(EthPortAddressOriginEnum origin);
    int setVirtualPortNumber(uint16_t number);
    int setPortState(EthPortStateEnum state);
    int setPortStatus(QDT::operationalStatus status);
    int setPermanentAddress(const std::string& address);
    int setPortSupportedSpeed(uint64_t speed);
    int setPortSpeed(uint64_t speed);
    int setPortMaxFrameSize(uint64_t size);
    int setPortPciInfo(const pcidev_t& tuple);
    int setPortPciProductStr(const std::string& product);
    int setPortLinkMessage(const std::string& message);
    int setIRQNumber(uint32_t irq);
    int setFullDuplex(bool full);
    int setAutoSense(bool on);
    // Stores the name, reads its routes and its addresses; the address read's
    // result (0, or 1 when ifconfig could not read the interface).
    int setOsDeviceName(const std::string& name);
    int setOsDeviceName(const std::string& name, EthernetHostReads& reads);

    // Addresses, statistics, then state and status; true when state or status
    // changed. False, with an error logged, for a port without a name.
    bool refresh();
    bool refresh(EthernetHostReads& reads);
    // The addresses of a complete read, none included; a read that fails
    // keeps the old ones.
    void refreshIPAddress(EthernetHostReads& reads);
    void refreshEthStats(EthernetHostReads& reads);
    // State from ifconfig (kept when it cannot be read), status from
    // ethtool's link (2 with a link, else 3); true when either changed.
    bool refreshPortState(EthernetHostReads& reads);

    // Sets the partition number of a function of a partitioned NIC:
    // (function + 2) / 2, so functions 0 and 1 are partition 1.
    void updateVirtualPortNumber(const pcidev_t& tuple, unsigned vendorId, unsigned deviceId);
    // Whether the Broadcom device of the tuple is partitioned: it is when the
    // PCI library lists more than two functions of it. 0 with partitioned
    // set, or 1 when that cannot be told.
    int _getBrcmPartitionInfo(unsigned deviceId, const pcidev_t& tuple, unsigned& partitioned);

    std::vector<std::string> networkAddresses;
    ethStats_st ethStats;
    std::vector<EthernetVLanDataObject> vlans;

private:
    Logger _logger;
    std::vector<EthPortCapabilityEnum> _capabilities;
    std::vector<EthPortCapabilityEnum> _enabledCapabilities;
    std::string _permanentAddress = "Unavailable";
    EthPortLinkEnum _linkType = ethPortLinkUnknown;
    EthPortTypeEnum portType = ethPortTypeUnknown;
    EthPortStateEnum _portState = ethPortStateUnknown;
    EthPortAddressOriginEnum _addressOrigin = ethAddressOriginUnknown;
    QDT::operationalStatus _portStatus = QDT::OpStatusUnknown;
    uint16_t _portNumber = 0;
    uint64_t _supportedSpeed = 0;
    uint64_t _speed = 0;
    std::string osDeviceName = "Unavailable";
    uint64_t _maxFrameSize = 0;
    pcidev_t _pciTuple = {0, 0, 0, 0};
    std::string _pciProduct;
    uint32_t _irq = 0;
    ifconfigData interfaceData;
    routeData routes;
    bool fullDuplex = false;
    bool _duplexKnown = false;  // until set: the driver may not know it
    bool _autoSense = false;
    uint16_t _virtualPortNumber = 0;
    std::string _linkMessage;
};

#endif
