// The team adapter on this machine: one team per bonding master the kernel
// names, and nothing logged as an error when there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "CapturedLog.h"
#include "CommandOutput.h"
#include "EthernetTeamMRA.h"

TEST(EthernetTeamSmoke, OneTeamPerBondingMaster)
{
    std::ifstream file("/sys/class/net/bonding_masters");
    std::string line;
    std::getline(file, line);
    std::vector<std::string> masters = tokenize(line, " ");
    std::sort(masters.begin(), masters.end());

    CapturedLog log;
    std::unique_ptr<EthernetTeamMRA> adapter(ethernetTeamMRAFactory(log.logger));
    std::vector<std::string> names;
    EthernetTeamDataObject team;
    for (int r = adapter->getFirstData(false, team); r == 0; r = adapter->getNextData(false, team)) {
        std::string name;
        EXPECT_EQ(team.getOsDeviceName(name), 0);
        names.push_back(name);
    }
    EXPECT_EQ(names, masters);
    std::vector<std::string> newTeams, goneTeams;
    EXPECT_FALSE(adapter->forceReload(newTeams, goneTeams));
    if (masters.empty()) {
        EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
    }
}
