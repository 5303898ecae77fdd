// One Linux bonding team (bond0 and the like): its interface, addresses and
// routes, bonding mode, member ports with their roles and link status, speed,
// capabilities, redundancy status and VLAN interfaces. The team adapter
// fills it; refresh follows the bonding files, the members' links and the
// interface's addresses and status. A value: copies copy every member.
#ifndef ETHERNET_TEAM_DATA_OBJECT_H
#define ETHERNET_TEAM_DATA_OBJECT_H

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AddressRecords.h"
#include "EthernetEnums.h"
#include "EthernetTeamSlave.h"
#include "EthernetVLanDataObject.h"
#include "HostReads.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "RouteData.h"
#include "TeamEnums.h"

class EthernetTeamDataObject {
public:
    static constexpr uint64_t NotSet = std::numeric_limits<uint64_t>::max();

    // Logs nowhere.
    EthernetTeamDataObject();
    // Logs under the caller's source and ":EthernetTeamDataObject".
    explicit EthernetTeamDataObject(Logger& logger);
    virtual ~EthernetTeamDataObject();
    EthernetTeamDataObject(const EthernetTeamDataObject&) = default;
    EthernetTeamDataObject& operator=(const EthernetTeamDataObject&) = default;

    // "Transmit/Receive" and the like; the number for a role without a name.
    static std::string roleToString(EthTeamMemberRoleEnum role);

    // Getters copy the value and answer 0, or answer 1 with the argument
    // untouched while the value is not known.
    int getOsDeviceName(std::string& name) const;
    int getPermanentAddress(std::string& address) const;  // as sysfs prints it, with colons
    int getRedundancyStatus(EthTeamRedundancyStatusEnum& status) const;
    int getTeamStatus(QDT::operationalStatus& status) const;
    int getMaxFrameSize(uint64_t& size) const;  // the MTU
    int getSpeed(uint64_t& speed) const;        // bit/s
    int getOperatingMode(EthTeamModeEnum& mode) const;
    int getCurrentOperatingMode(EthTeamModeEnum& mode) const;
    int getAddressOrigin(EthPortAddressOriginEnum& origin) const;  // always 0
    int getDefaultGateway(route_t& gateway) const;  // the first route through a gateway
    int getNumberOfSlaves(unsigned& count) const;
    // Copies the first member of that interface name: 0, or 1 when none is.
    int findSlaveByName(const std::string& name, EthernetTeamSlave& slave) const;
    std::vector<EthernetTeamSlave> getSlaves() const { return slaves; }
    std::vector<EthTeamCapabilityEnum> getCapabilities() const { return _capabilities; }
    std::vector<EthTeamCapabilityEnum> getEnabledCapabilities() const { return _enabledCapabilities; }
    std::vector<ipv4alias_t> getIPv4Addresses() const { return ipv4Addresses; }
    std::vector<ipv6alias_t> getIPv6Addresses() const { return ipv6Addresses; }

    int setPermanentAddress(const std::string& address);
    int setRedundancyStatus(EthTeamRedundancyStatusEnum status);
    int setTeamStatus(QDT::operationalStatus status);
    int setMaxFrameSize(uint64_t size);
    int setSpeed(uint64_t speed);
    int setOperatingMode(EthTeamModeEnum mode);
    int setCurrentOperatingMode(EthTeamModeEnum mode);
    int addCapabilities(EthTeamCapabilityEnum capability);
    int addEnabledCapabilities(EthTeamCapabilityEnum capability);
    // Stores the name and reads its routes; 0.
    int setOsDeviceName(const std::string& name);
    int setOsDeviceName(const std::string& name, EthernetHostReads& reads);

    // Reads the interface's addresses and status, the bonding mode and
    // members from sysfsPath, and each member's link through ethtool; derives
    // roles, redundancy, speed and capabilities. True when the team status
    // or any member (name, active flag, role, status) changed, or the number
    // of members did.
    bool refresh();
    bool refresh(EthernetHostReads& reads);

    std::vector<EthernetVLanDataObject> vlans;
    std::string sysfsPath;  // the bonding team's sysfs directory

private:
    struct MemberRead;

    void _refreshInterface(EthernetHostReads& reads);
    EthTeamModeEnum _readBonding(std::vector<std::string>& members, std::vector<std::string>& active);

    Logger _logger;
    std::string osDeviceName = "Unavailable";
    std::string _permanentAddress = "Unavailable";
    EthTeamRedundancyStatusEnum _redundancyStatus = ethTeamRedundancyUnknown;
    QDT::operationalStatus _teamStatus = QDT::OpStatusUnknown;
    uint64_t _maxFrameSize = NotSet;
    std::vector<EthernetTeamSlave> slaves;
    uint64_t speed = NotSet;
    std::vector<EthTeamCapabilityEnum> _capabilities;
    std::vector<EthTeamCapabilityEnum> _enabledCapabilities;
    EthTeamModeEnum _operatingMode = ethTeamModeNotSet;
    EthTeamModeEnum _currentOperatingMode = ethTeamModeNotSet;
    std::vector<ipv4alias_t> ipv4Addresses;
    std::vector<ipv6alias_t> ipv6Addresses;
    EthPortAddressOriginEnum _addressOrigin = ethAddressOriginUnknown;
    routeData routes;
};

#endif
