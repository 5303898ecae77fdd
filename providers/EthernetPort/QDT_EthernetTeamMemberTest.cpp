// The team-member association between a discovered bonding team and a port:
// keys, the member's status and role, and the other end of either end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "EthernetBondingHost.h"
#include "EthernetClassTesting.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetTeam.h"
#include "QDT_EthernetTeamMember.h"

using namespace EthernetClassTesting;
using QDT::QDT_EthernetPort;
using QDT::QDT_EthernetTeamMember;
using ::testing::ElementsAre;

namespace {

// Every port instance in these tests gets the null physical location.
const physloc_t NoLocation = BMC_physloc_NULL;

class EthernetTeamMemberClass : public EthernetClassTest {
protected:
    EthernetTeamMemberClass()
    {
        // eth0 carries the team, eth1 stands by.
        bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0");
        // teamData is the discovered copy each association reads status and role from. team is the
        // served instance whose path becomes the Collection end.
        teamData = bonding.discovered(log.logger);
        team = bonding.teamInstance(log.logger);
    }

    // A port of that interface name (none: unnamed) and status (none: unread).
    EthernetPort portData(const char* name, QDT::operationalStatus status)
    {
        EthernetPort port;
        if (name)
            port.setOsDeviceName(name);
        // The status is set even for an unnamed port, so status and name can be varied apart.
        port.setPortStatus(status);
        return port;
    }
    std::unique_ptr<QDT_EthernetPort> portInstance(int number, const EthernetPort& data)
    {
        // The refresh does nothing, so the port instance keeps the data passed in instead of
        // reading the host.
        return std::make_unique<QDT_EthernetPort>(log.logger, "root/qkz", number, 1, NoLocation, "", data,
                                                  [](EthernetPort&) {});
    }

    BondingHost bonding;
    EthernetTeamDataObject teamData;
    std::unique_ptr<QDT::QDT_EthernetTeam> team;
};

TEST_F(EthernetTeamMemberClass, PathAndPropertiesInTheirOrder)
{
    const EthernetPort data = portData("eth1", QDT::OpStatusOK);
    const auto port = portInstance(2, data);
    // The ends are the served team and port instances; the last two arguments are the copies the
    // properties come from.
    QDT_EthernetTeamMember member(log.logger, team.get(), port.get(), teamData, data);
    const CmpiCpp::CmpiObjectPath path = member.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetTeamMember");
    EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(path.getHost().str(), HostName);
    EXPECT_THAT(keyNames(path), ElementsAre("Collection", "Member"));
    EXPECT_EQ(static_cast<CmpiCpp::CmpiObjectPath>(path.getKey("Collection")).str(), team->getPath().str());
    EXPECT_EQ(static_cast<CmpiCpp::CmpiObjectPath>(path.getKey("Member")).str(), port->getPath().str());

    const CmpiCpp::CmpiInstance instance = member.getInstance();
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Collection", "Member", "MemberOperationalStatus", "MemberStatusDescriptions", "Role"));
    // 2 is OK: the discovered team and the port are both OK.
    EXPECT_EQ(typedValue(instance, "MemberOperationalStatus"), "uint16[] {2}");
    EXPECT_EQ(typedValue(instance, "MemberStatusDescriptions"), "string[] {OK}");
    EXPECT_EQ(typedValue(instance, "Role"), "uint16 1002");  // eth1 is the spare
}

TEST_F(EthernetTeamMemberClass, StatusFromTeamAndPortOnEveryGet)
{
    // Each case builds a fresh association, so the first get reports the combined status
    // unchanged. Degraded (3) is not turned into Error because there is no earlier get to differ
    // from. Dormant counts as not OK, like Degraded.
    const struct {
        QDT::operationalStatus team, port;
        const char* reported;
    } cases[] = {
        {QDT::OpStatusOK, QDT::OpStatusOK, "uint16[] {2}"},
        {QDT::OpStatusUnknown, QDT::OpStatusOK, "uint16[] {0}"},  // the team's status not read
        {QDT::OpStatusOK, QDT::OpStatusDegraded, "uint16[] {3}"},
        {QDT::OpStatusDegraded, QDT::OpStatusOK, "uint16[] {3}"},
        {QDT::OpStatusDormant, QDT::OpStatusOK, "uint16[] {3}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.team) + " and " + std::to_string(c.port));
        // A copy of the discovered team with only its status replaced, so the role lookup still
        // finds eth0 among its members.
        EthernetTeamDataObject teamCopy = teamData;
        teamCopy.setTeamStatus(c.team);
        const EthernetPort data = portData("eth0", c.port);
        const auto port = portInstance(1, data);
        QDT_EthernetTeamMember member(log.logger, team.get(), port.get(), teamCopy, data);
        // The copies do not change, and neither does what is reported.
        for (int get = 0; get < 3; ++get)
            EXPECT_EQ(typedValue(member.getInstance(), "MemberOperationalStatus"), c.reported) << "get " << get;
    }
}

TEST_F(EthernetTeamMemberClass, RoleOfThePortInTheTeam)
{
    // Only the interface name varies; number and status stay the same, so the role depends on the
    // name alone.
    const struct {
        const char* name;
        const char* role;
    } cases[] = {
        {"eth0", "uint16 1000"},  // the active member
        {"eth1", "uint16 1002"},
        {"eth7", "uint16 0"},     // not a member of the team
        {nullptr, "uint16 0"},    // a port without a name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "unnamed");
        // A null name leaves the port unnamed, and the role is 0 with no name to look up.
        const EthernetPort data = portData(c.name, QDT::OpStatusOK);
        const auto port = portInstance(1, data);
        QDT_EthernetTeamMember member(log.logger, team.get(), port.get(), teamData, data);
        EXPECT_EQ(typedValue(member.getInstance(), "Role"), c.role);
    }
}

TEST_F(EthernetTeamMemberClass, EitherEndGivesTheOtherAndAForeignPathNone)
{
    const EthernetPort data = portData("eth0", QDT::OpStatusOK);
    const auto port = portInstance(1, data);
    // Same data but instance number 2, so its path matches neither end of the association.
    const auto otherPort = portInstance(2, data);
    QDT_EthernetTeamMember member(log.logger, team.get(), port.get(), teamData, data);
    EXPECT_EQ(member.getAssociatedPath(team->getPath()).str(), port->getPath().str());
    EXPECT_EQ(member.getAssociatedPath(port->getPath()).str(), team->getPath().str());
    // A path that is neither end gives an empty path, not the team or the first port.
    EXPECT_TRUE(member.getAssociatedPath(otherPort->getPath()).empty());
}

}  // namespace
