// A bonding team on a fixture host for the tests of the team classes: bond0
// in sysfs with its members, ethtool's link of each member and ifconfig of
// the team scripted, so that the team adapter discovers it and the team's
// own refresh reads it as production does. A test rewrites the team between
// checks with bond() again, and may force the team status a refresh ends
// with (the host gives only OK and Degraded).
#ifndef QDT_ETHERNETPORT_ETHERNETBONDINGHOST_H
#define QDT_ETHERNETPORT_ETHERNETBONDINGHOST_H

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EthernetFixtureHost.h"
#include "EthernetTeamMRA.h"
#include "QDT_EthernetTeam.h"

namespace EthernetClassTesting {

// One member as ethtool reports it: "yes" linked, "no" not.
struct BondMember {
    std::string name;
    std::string link = "yes";
};

class BondingHost {
public:
    // bond0 in the mode ("active-backup 1"), with the members and the active
    // ones (blank-separated) the bonding files list; the team interface up or not.
    void bond(const std::string& mode, const std::vector<BondMember>& members, const std::string& active = "",
              bool up = true)
    {
        std::string names;
        std::vector<std::string> list;
        for (const BondMember& member : members) {
            names += (names.empty() ? "" : " ") + member.name;
            list.push_back(member.name);
            host.runner.script(EthernetTesting::Ethtool + " " + member.name,
                               EthernetTesting::exited("Settings for " + member.name +
                                                       ":\n\tSpeed: 1000Mb/s\n\tLink detected: " + member.link + "\n"));
            host.runner.script(EthernetTesting::Ethtool + " -i " + member.name,
                               EthernetTesting::exited("driver: e1000e\nversion: 3.2.6-k\n"));
        }
        EthernetTesting::ScriptedInterface team{"bond0", {"192.0.2.50"}};
        team.up = up;
        host.runner.script(EthernetTesting::Ifconfig + " bond0",
                           EthernetTesting::exited(EthernetTesting::ifconfigText(team)));
        if (!_bonded) {
            host.tree.addBondingMaster({"bond0", "00:1a:4b:00:00:b0", "1500"}, mode, list, active);
            _bonded = true;
            return;
        }
        const std::string bonding = "sys/devices/virtual/net/bond0/bonding/";
        host.tree.writeFile(bonding + "mode", mode + "\n");
        host.tree.writeFile(bonding + "slaves", names + "\n");
        host.tree.writeFile(bonding + "active_slave", active + "\n");
    }

    // The team as the adapter discovers it.
    EthernetTeamDataObject discovered(Logger& logger)
    {
        std::unique_ptr<EthernetTeamMRA> adapter(ethernetTeamMRAFactory(logger));
        EthernetTeamDataObject team;
        EXPECT_EQ(adapter->getFirstData(false, team), 0);
        return team;
    }

    // The team class over the discovered team, refreshing from the host; its
    // status at construction may be given.
    std::unique_ptr<QDT::QDT_EthernetTeam> teamInstance(Logger& logger,
                                                        std::optional<QDT::operationalStatus> initial = std::nullopt)
    {
        EthernetTeamDataObject data = discovered(logger);
        if (initial)
            data.setTeamStatus(*initial);
        return std::make_unique<QDT::QDT_EthernetTeam>(logger, "root/qkz", 1, data,
                                                       [this](EthernetTeamDataObject& team) {
                                                           team.refresh();
                                                           if (teamStatus)
                                                               team.setTeamStatus(*teamStatus);
                                                       });
    }

    EthernetTesting::EthernetFixtureHost host;
    // The status every refresh of the team ends with; none: as the host says.
    std::optional<QDT::operationalStatus> teamStatus;

private:
    bool _bonded = false;
};

}  // namespace EthernetClassTesting

#endif
