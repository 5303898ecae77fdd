// The Ethernet team adapter: the server's Linux bonding masters (bond0 and
// the like), found in the kernel's network directory in sysfs when it is
// made, each with its members, bonding mode and VLAN interfaces.
//
// The provider copies the teams out with getFirstData/getNextData, asks
// forceReload which teams came or went (and then builds a new adapter), and
// otherwise calls updateAll and ethTeamEventDetected. Calls are serialised
// by the caller.
#ifndef ETHERNET_TEAM_MRA_H
#define ETHERNET_TEAM_MRA_H

#include <string>
#include <vector>

#include "EthernetTeamDataObject.h"
#include "HostReads.h"
#include "Logger.h"
#include "OwnedListWalk.h"
#include "SysFs.h"

class EthernetTeamMRA {
public:
    // Finds every team and reads it.
    explicit EthernetTeamMRA(Logger& logger);
    virtual ~EthernetTeamMRA();
    EthernetTeamMRA(const EthernetTeamMRA&) = delete;
    EthernetTeamMRA& operator=(const EthernetTeamMRA&) = delete;

    // Copy a team, with its members and VLANs, into out: 0, or 2 with out
    // untouched when none is left. The flag selects nothing.
    int getFirstData(bool force, EthernetTeamDataObject& out);
    int getNextData(bool force, EthernetTeamDataObject& out);

    // Refreshes every team; 0.
    int updateAll();
    // Whether the last updateAll saw a team change.
    bool ethTeamEventDetected() const { return eventDetected; }

    // Lists, sorted, the teams present now that were not found at
    // construction (newTeams) and those found then that are gone
    // (goneTeams); true when either list is not empty. The teams held stay
    // as they are.
    bool forceReload(std::vector<std::string>& newTeams, std::vector<std::string>& goneTeams);

private:
    void _addVLans(EthernetTeamDataObject& team, SysFs& listing, const std::string& networkPath,
                   const std::vector<std::string>& sortedNames, EthernetHostReads& reads);

    QDT::OwnedListWalk<EthernetTeamDataObject> teams;
    Logger _logger;
    bool eventDetected = false;
};

// Makes an adapter on the caller's logger (the whole discovery runs inside);
// the caller deletes it.
EthernetTeamMRA* ethernetTeamMRAFactory(Logger& logger);

#endif
