// One VLAN interface of the operating system (eth0.100, bond0.20): its name
// and id, the parent's MAC and frame size, and its own addresses, routes and
// status, which refresh follows. A value: copies copy every member.
#ifndef ETHERNET_VLAN_DATA_OBJECT_H
#define ETHERNET_VLAN_DATA_OBJECT_H

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AddressRecords.h"
#include "EthernetEnums.h"
#include "HostReads.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "RouteData.h"

class EthernetVLanDataObject {
public:
    static constexpr uint64_t MaxFrameSizeNotSet = std::numeric_limits<uint64_t>::max();
    static constexpr uint16_t VLanIdNotSet = 0xFFFF;

    // Logs nowhere.
    EthernetVLanDataObject();
    // Logs under the caller's source and ":EthernetVLanDataObject".
    explicit EthernetVLanDataObject(Logger& logger);
    virtual ~EthernetVLanDataObject();
    EthernetVLanDataObject(const EthernetVLanDataObject&) = default;
    EthernetVLanDataObject& operator=(const EthernetVLanDataObject&) = default;

    // Getters copy the value and answer 0, or answer 1 with the argument
    // untouched while the value is not known.
    int getOsDeviceName(std::string& name) const;
    int getInterfaceStatus(QDT::operationalStatus& status) const;  // 1 until refreshed
    int getPermanentAddress(std::string& address) const;
    int getMaxFrameSize(uint64_t& size) const;
    int getVLanId(uint16_t& id) const;
    int getVLanName(std::string& name) const;
    int getAddressOrigin(EthPortAddressOriginEnum& origin) const;  // always 0
    int getDefaultGateway(route_t& gateway) const;  // the first route through a gateway
    std::vector<ipv4alias_t> getIPv4Addresses() const { return ipv4Addresses; }
    std::vector<ipv6alias_t> getIPv6Addresses() const { return ipv6Addresses; }

    int setInterfaceStatus(QDT::operationalStatus status);
    int setPermanentAddress(const std::string& address);
    int setMaxFrameSize(uint64_t size);
    int setVLanId(uint16_t id);
    int setVLanName(const std::string& name);
    // Stores the name and reads its routes; 0.
    int setOsDeviceName(const std::string& name);
    int setOsDeviceName(const std::string& name, EthernetHostReads& reads);
    // Routes as given, in place of those read. The table the name's read
    // takes ("route -n") holds IPv4 routes only; an IPv6 one comes this way.
    void setRoutes(const std::vector<route_t>& list) { routes.routes = list; }

    // Reads the interface's addresses and status (up 2, down 3, else 0); the
    // lists are replaced even by empty ones. An interface that cannot be
    // read keeps both. True when the status changed.
    bool refresh();
    bool refresh(EthernetHostReads& reads);

private:
    Logger _logger;
    std::string osDeviceName = "Unavailable";
    QDT::operationalStatus _interfaceStatus = QDT::OpStatusUnknown;
    std::string _permanentAddress = "Unavailable";
    uint64_t _maxFrameSize = MaxFrameSizeNotSet;
    uint16_t _vlanId = VLanIdNotSet;
    std::string _vlanName = "Unavailable";
    std::vector<ipv4alias_t> ipv4Addresses;
    std::vector<ipv6alias_t> ipv6Addresses;
    EthPortAddressOriginEnum _addressOrigin = ethAddressOriginUnknown;
    routeData routes;
};

// Reads the routes of name through reads into routes, which keeps reading
// through the installed runner afterwards.
void readRoutesInto(routeData& routes, const std::string& name, EthernetHostReads& reads);

#endif
