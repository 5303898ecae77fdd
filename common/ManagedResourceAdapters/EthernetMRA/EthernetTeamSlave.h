// One member port of a bonding team as the last refresh saw it: its
// interface name, whether the team names it active, its role and its link
// status (2 link, 3 no link, 0 not read). A value compared member by member.
#ifndef ETHERNET_TEAM_SLAVE_H
#define ETHERNET_TEAM_SLAVE_H

#include <string>

#include "OperationalStatus.h"
#include "TeamEnums.h"

class EthernetTeamSlave {
public:
    EthernetTeamSlave() = default;
    EthernetTeamSlave(const std::string& osDeviceName, bool isActive, EthTeamMemberRoleEnum role,
                      QDT::operationalStatus status)
        : osDeviceName(osDeviceName), isActive(isActive), role(role), status(status)
    {
    }
    virtual ~EthernetTeamSlave() = default;
    EthernetTeamSlave(const EthernetTeamSlave&) = default;
    EthernetTeamSlave& operator=(const EthernetTeamSlave&) = default;

    bool operator==(const EthernetTeamSlave& other) const
    {
        return osDeviceName == other.osDeviceName && isActive == other.isActive && role == other.role &&
               status == other.status;
    }
    bool operator!=(const EthernetTeamSlave& other) const { return !(*this == other); }

    std::string osDeviceName;
    bool isActive = false;
    EthTeamMemberRoleEnum role = ethTeamMemberRoleUnknown;
    QDT::operationalStatus status = QDT::OpStatusUnknown;
};

#endif
