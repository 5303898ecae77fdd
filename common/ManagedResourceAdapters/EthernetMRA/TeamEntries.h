// The bonding masters among the entries of the kernel's network directory
// ("sys/class/net"), and where each one's files are:
//  - a link into the virtual devices ("../../devices/virtual/net/bond0")
//    whose target holds a "bonding" directory: read at the target;
//  - a plain directory (older sysfs) holding "bonding": read there.
// Names with "." are VLAN interfaces, never teams. The team adapter's
// discovery and its change test select with this one rule.
#ifndef ETHERNET_TEAM_ENTRIES_H
#define ETHERNET_TEAM_ENTRIES_H

#include <string>
#include <vector>

#include "SysFs.h"

struct TeamEntry {
    std::string name;       // as listed
    std::string sysfsPath;  // the team's directory, no trailing "/"
};

struct TeamListing {
    std::vector<std::string> names;  // every entry, in listing (alphabetical) order
    std::vector<TeamEntry> teams;    // in listing order
};

// Lists the directory networkPath through listing, which it synchronises on it.
TeamListing listTeamEntries(SysFs& listing, const std::string& networkPath);

// The directory of the entry name of networkPath: a link's target, else the
// entry itself. listing is synchronised on networkPath.
std::string interfaceDirectory(SysFs& listing, const std::string& networkPath, const std::string& name);

#endif
