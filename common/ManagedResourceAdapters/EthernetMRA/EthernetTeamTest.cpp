// The team adapter over fixture hosts: bonding masters in a sysfs tree,
// ethtool reports of their members and ifconfig of the teams scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "CapturedLog.h"
#include "EthernetFixtureHost.h"
#include "EthernetTeamMRA.h"

using namespace EthernetTesting;
using PciTesting::NetInterface;

namespace {

// ethtool scripts give Mb/s while expected team speeds are in bit/s, so expectations multiply by
// this.
const uint64_t Mb = 1000000;

// What ethtool says of one member; an empty link means ethtool cannot read it.
struct Member {
    std::string name;
    std::string link = "yes";
    unsigned speedMb = 1000;
    bool wakeSupported = false;
    bool wakeEnabled = false;
};

// Scripts both the plain and the -i query for the member. Wake-on uses ethtool's letters: g for
// magic packet and d for disabled.
void scriptMember(QDT::testing::ScriptedCommandRunner& runner, const Member& member)
{
    if (member.link.empty())
        return;
    runner.script(Ethtool + " " + member.name,
                  exited("Settings for " + member.name + ":\n\tSpeed: " + std::to_string(member.speedMb) +
                         "Mb/s\n\tSupports Wake-on: " + (member.wakeSupported ? "g" : "d") +
                         "\n\tWake-on: " + (member.wakeEnabled ? "g" : "d") + "\n\tLink detected: " + member.link +
                         "\n"));
    runner.script(Ethtool + " -i " + member.name, exited("driver: e1000e\nversion: 3.2.6-k\n"));
}

// Keeps the given order, which is written to the bonding slaves file and so becomes the order of
// getSlaves.
std::vector<std::string> namesOf(const std::vector<Member>& members)
{
    std::vector<std::string> names;
    for (const Member& member : members)
        names.push_back(member.name);
    return names;
}

// Ignores the getter's answer, so a team without a name gives an empty string.
std::string nameOf(const EthernetTeamDataObject& team)
{
    std::string name;
    team.getOsDeviceName(name);
    return name;
}

// Each test gets a fresh host and log. The adapter is expected to see whatever the test writes
// into host before the adapter is made.
class EthernetTeam : public ::testing::Test {
protected:
    // bond0 with its members, scripted, the team interface up.
    void addTeam(const std::string& name, const std::string& mode, const std::vector<Member>& members,
                 const std::string& active, const std::string& mtu = "1500")
    {
        // mtu is written as given, so a test can pass an unparsable value.
        host.tree.addBondingMaster({name, "00:1a:4b:00:00:b0", mtu}, mode, namesOf(members), active);
        for (const Member& member : members)
            scriptMember(host.runner, member);
        host.runner.script(Ifconfig + " " + name, exited(ifconfigText({name, {"192.0.2.50"}})));
    }

    // Discovery runs inside the factory, so anything scripted after this call is seen only by
    // later refreshes.
    std::unique_ptr<EthernetTeamMRA> discover()
    {
        return std::unique_ptr<EthernetTeamMRA>(ethernetTeamMRAFactory(log.logger));
    }

    // Stops at the first non-zero answer, the 2 that ends the walk.
    static std::vector<EthernetTeamDataObject> all(EthernetTeamMRA& adapter)
    {
        std::vector<EthernetTeamDataObject> teams;
        EthernetTeamDataObject out;
        for (int r = adapter.getFirstData(false, out); r == 0; r = adapter.getNextData(false, out))
            teams.push_back(out);
        return teams;
    }

    // The single team found.
    EthernetTeamDataObject discoverOne()
    {
        // The adapter is destroyed at the end of this statement; the collected teams are values
        // and stay usable.
        const std::vector<EthernetTeamDataObject> teams = all(*discover());
        EXPECT_EQ(teams.size(), 1u) << log.text();
        // A default object on a wrong count lets the later expectations fail instead of indexing
        // past the end.
        return teams.empty() ? EthernetTeamDataObject() : teams[0];
    }

    EthernetFixtureHost host;
    CapturedLog log;
};

// One table row: the bonding mode line and members written to sysfs and the active_slave text. It
// also holds the expected redundancy, members, speed in bit/s and both capability lists.
struct TeamCase {
    const char* title;
    std::string mode;
    std::vector<Member> members;
    std::string active;
    EthTeamRedundancyStatusEnum redundancy;
    std::vector<EthernetTeamSlave> slaves;
    uint64_t speed;
    std::vector<EthTeamCapabilityEnum> capabilities;
    std::vector<EthTeamCapabilityEnum> enabled;
};

// Short names for the three member statuses: linked, not linked, and not read by ethtool.
const QDT::operationalStatus Up = QDT::OpStatusOK;
const QDT::operationalStatus Down = QDT::OpStatusDegraded;
const QDT::operationalStatus NotRead = QDT::OpStatusUnknown;
const EthTeamCapabilityEnum Wake = ethTeamCapabilityWakeOnLan;
const EthTeamCapabilityEnum FailOver = ethTeamCapabilityFailOver;
const EthTeamCapabilityEnum Balance = ethTeamCapabilityLoadBalancing;

// Active-backup takes only the active member's speed (1000 Mb, the spare's 100 ignored). Balance
// modes sum every read member, linked or not: 1000+100 gives 1100 Mb, and 1000+1000 gives 2000 Mb
// even with both unlinked. Two linked with none down is full, and one linked is lost even when the
// rest are unread. With no member read the speed stays NotSet.
const std::vector<TeamCase> TeamCases = {
    {"active-backup, both linked, eth0 active", "active-backup 1",
     {{"eth0", "yes", 1000, true, true}, {"eth1", "yes", 100}}, "eth0", ethTeamRedundancyFull,
     {{"eth0", true, ethTeamMemberRoleTransmitReceive, Up}, {"eth1", false, ethTeamMemberRoleSpare, Up}},
     1000 * Mb, {FailOver, Wake}, {FailOver, Wake}},
    {"active-backup takes the active member's wake-on alone", "active-backup 1",
     {{"eth0", "yes", 100}, {"eth1", "yes", 1000, true, true}}, "eth0", ethTeamRedundancyFull,
     {{"eth0", true, ethTeamMemberRoleTransmitReceive, Up}, {"eth1", false, ethTeamMemberRoleSpare, Up}},
     100 * Mb, {FailOver}, {FailOver}},
    {"balance-tlb with none active", "balance-tlb 5", {{"eth0", "yes", 1000}, {"eth1", "yes", 100}}, "",
     ethTeamRedundancyFull,
     {{"eth0", false, ethTeamMemberRoleTransmitOnly, Up}, {"eth1", false, ethTeamMemberRoleTransmitOnly, Up}},
     1100 * Mb, {Balance}, {Balance}},
    {"balance-tlb receives on its active member", "balance-tlb 5", {{"eth0"}, {"eth1"}}, "eth1",
     ethTeamRedundancyFull,
     {{"eth0", false, ethTeamMemberRoleTransmitOnly, Up}, {"eth1", true, ethTeamMemberRoleTransmitReceive, Up}},
     2000 * Mb, {Balance}, {Balance}},
    {"one of two linked", "balance-xor 2", {{"eth0"}, {"eth1", "no"}}, "", ethTeamRedundancyLost,
     {{"eth0", false, ethTeamMemberRoleTransmitReceive, Up}, {"eth1", false, ethTeamMemberRoleNone, Down}},
     2000 * Mb, {Balance}, {Balance}},
    {"none linked", "802.3ad 4", {{"eth0", "no"}, {"eth1", "no"}}, "", ethTeamRedundancyOverallFailure,
     {{"eth0", false, ethTeamMemberRoleNone, Down}, {"eth1", false, ethTeamMemberRoleNone, Down}}, 2000 * Mb,
     {Balance}, {Balance}},
    {"wake-on flags or-ed", "balance-rr 0", {{"eth0", "yes", 1000, true, false}, {"eth1", "yes", 1000, false, true}},
     "", ethTeamRedundancyFull,
     {{"eth0", false, ethTeamMemberRoleTransmitReceive, Up}, {"eth1", false, ethTeamMemberRoleTransmitReceive, Up}},
     2000 * Mb, {Balance, Wake}, {Balance, Wake}},
    // eth9 is not read; "-i" would be taken for an option and is never run.
    {"members ethtool cannot read", "active-backup 1", {{"eth0"}, {"eth9", ""}, {"-i", ""}}, "eth0 eth9",
     ethTeamRedundancyLost,
     {{"eth0", true, ethTeamMemberRoleTransmitReceive, Up},
      {"eth9", false, ethTeamMemberRoleNone, NotRead},
      {"-i", false, ethTeamMemberRoleNone, NotRead}},
     1000 * Mb, {FailOver}, {FailOver}},
    {"no member read: the speed is not known", "active-backup 1", {{"eth9", ""}}, "eth9",
     ethTeamRedundancyOverallFailure, {{"eth9", false, ethTeamMemberRoleNone, NotRead}},
     EthernetTeamDataObject::NotSet, {FailOver}, {FailOver}},
};

}  // namespace

// gtest prints EthernetTeamSlave values through this in failure messages; role and status print as
// numbers.
void PrintTo(const EthernetTeamSlave& slave, std::ostream* out)
{
    *out << "{" << slave.osDeviceName << ", " << (slave.isActive ? "active" : "inactive") << ", role "
         << slave.role << ", status " << slave.status << "}";
}

TEST(EthernetTeamCases, MembersRolesRedundancySpeedAndCapabilities)
{
    for (const TeamCase& c : TeamCases) {
        SCOPED_TRACE(c.title);
        EthernetFixtureHost host;  // each case on a tree of its own
        CapturedLog log;
        host.tree.addBondingMaster({"bond0", "00:1a:4b:00:00:b0", "1500"}, c.mode, namesOf(c.members), c.active);
        for (const Member& member : c.members)
            scriptMember(host.runner, member);
        host.runner.script(Ifconfig + " bond0", exited(ifconfigText({"bond0", {"192.0.2.50"}})));

        std::unique_ptr<EthernetTeamMRA> adapter(ethernetTeamMRAFactory(log.logger));
        EthernetTeamDataObject team;
        // Exactly one team: the first call answers 0 and the next answers 2.
        ASSERT_EQ(adapter->getFirstData(false, team), 0) << log.text();
        EXPECT_EQ(adapter->getNextData(false, team), 2);

        EthTeamRedundancyStatusEnum redundancy = ethTeamRedundancyUnknown;
        EXPECT_EQ(team.getRedundancyStatus(redundancy), 0);
        EXPECT_EQ(redundancy, c.redundancy);
        EXPECT_EQ(team.getSlaves(), c.slaves);
        uint64_t speed = EthernetTeamDataObject::NotSet;
        // A NotSet speed should answer 1 and leave the preset NotSet in place, so the next check
        // holds in both cases.
        EXPECT_EQ(team.getSpeed(speed), c.speed == EthernetTeamDataObject::NotSet ? 1 : 0);
        EXPECT_EQ(speed, c.speed);
        EXPECT_EQ(team.getCapabilities(), c.capabilities);
        EXPECT_EQ(team.getEnabledCapabilities(), c.enabled);

        const std::vector<std::string> calls = host.runner.calls();
        // The member named "-i" must never reach ethtool, either as a bare option or as the
        // argument of -i.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), Ethtool + " -i"), 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), Ethtool + " -i -i"), 0);
    }
}

// Besides bond0 and its VLAN, the tree holds an interface named bond01.5, a loopback, and a bond9
// written as plain files. Only bond0 and bond9 are expected as teams, in that order.
TEST_F(EthernetTeam, TeamIdentityAndItsVLans)
{
    addTeam("bond0", "active-backup 1", {{"eth0"}, {"eth1"}}, "eth0", "9000");
    host.tree.addVirtualNetInterface({"bond0.20", "00:1a:4b:00:00:20", "1496"});
    host.runner.script(Ifconfig + " bond0.20", exited(ifconfigText({"bond0.20", {"198.51.100.1"}})));
    host.tree.addVirtualNetInterface({"bond01.5", "00:1a:4b:00:01:05", "1500"});  // not bond0's
    host.tree.addVirtualNetInterface({"lo", "00:00:00:00:00:00", "65536"});
    // An older sysfs: the team is a plain directory, and its MTU does not parse.
    host.tree.writeFile("sys/class/net/bond9/address", "00:1a:4b:00:00:b9\n");
    host.tree.writeFile("sys/class/net/bond9/mtu", "jumbo\n");
    host.tree.writeFile("sys/class/net/bond9/bonding/mode", "balance-alb 6\n");
    host.tree.writeFile("sys/class/net/bond9/bonding/slaves", "eth0\n");
    host.tree.writeFile("sys/class/net/bond9/bonding/active_slave", "\n");

    const std::vector<EthernetTeamDataObject> teams = all(*discover());
    ASSERT_EQ(teams.size(), 2u) << log.text();
    const EthernetTeamDataObject& bond0 = teams[0];
    EXPECT_EQ(nameOf(bond0), "bond0");
    std::string text;
    EXPECT_EQ(bond0.getPermanentAddress(text), 0);
    EXPECT_EQ(text, "00:1a:4b:00:00:b0");
    uint64_t size = 0;
    EXPECT_EQ(bond0.getMaxFrameSize(size), 0);
    EXPECT_EQ(size, 9000u);
    QDT::operationalStatus status;
    EXPECT_EQ(bond0.getTeamStatus(status), 0);
    EXPECT_EQ(status, QDT::OpStatusOK);
    ASSERT_EQ(bond0.getIPv4Addresses().size(), 1u);
    EXPECT_EQ(bond0.getIPv4Addresses()[0].addr.address, "192.0.2.50");
    EthTeamModeEnum mode = ethTeamModeNotSet, current = ethTeamModeNotSet;
    EXPECT_EQ(bond0.getOperatingMode(mode), 0);
    EXPECT_EQ(bond0.getCurrentOperatingMode(current), 0);
    EXPECT_EQ(mode, ethTeamModeActiveBackup);
    EXPECT_EQ(current, ethTeamModeActiveBackup);
    unsigned count = 0;
    bond0.getNumberOfSlaves(count);
    EXPECT_EQ(count, 2u);
    EthernetTeamSlave member;
    // A hit copies the member; the miss below leaves that copy untouched.
    EXPECT_EQ(bond0.findSlaveByName("eth1", member), 0);
    EXPECT_EQ(member, EthernetTeamSlave("eth1", false, ethTeamMemberRoleSpare, QDT::OpStatusOK));
    EXPECT_EQ(bond0.findSlaveByName("eth2", member), 1);
    EXPECT_EQ(member.osDeviceName, "eth1");

    ASSERT_EQ(bond0.vlans.size(), 1u);
    const EthernetVLanDataObject& vlan = bond0.vlans[0];
    uint16_t id = 0;
    EXPECT_EQ(vlan.getVLanId(id), 0);
    EXPECT_EQ(id, 20);
    vlan.getVLanName(text);
    EXPECT_EQ(text, "bond0.20");
    vlan.getPermanentAddress(text);
    EXPECT_EQ(text, "00:1a:4b:00:00:20");
    vlan.getMaxFrameSize(size);
    EXPECT_EQ(size, 1496u);
    EXPECT_EQ(vlan.getInterfaceStatus(status), 0);
    EXPECT_EQ(status, QDT::OpStatusOK);
    ASSERT_EQ(vlan.getIPv4Addresses().size(), 1u);
    EXPECT_EQ(vlan.getIPv4Addresses()[0].addr.address, "198.51.100.1");

    const EthernetTeamDataObject& bond9 = teams[1];
    EXPECT_EQ(nameOf(bond9), "bond9");
    // 7 acts as a sentinel: the unparsable mtu makes the getter answer 1 and leave it.
    size = 7;
    EXPECT_EQ(bond9.getMaxFrameSize(size), 1);
    EXPECT_EQ(size, 7u);
    bond9.getPermanentAddress(text);
    EXPECT_EQ(text, "00:1a:4b:00:00:b9");
    bond9.getOperatingMode(mode);
    // The number 6 after the mode name selects the enum value.
    EXPECT_EQ(mode, ethTeamModeBalanceAlb);
    // bond9's member eth0 is answered by bond0's eth0 script. With an empty active_slave it is
    // inactive, and because balance-alb is not balance-tlb its role is transmit/receive.
    EXPECT_EQ(bond9.getSlaves(), std::vector<EthernetTeamSlave>{
                                     EthernetTeamSlave("eth0", false, ethTeamMemberRoleTransmitReceive, QDT::OpStatusOK)});
    // No name begins with "bond9.", so bond9 has no VLAN.
    EXPECT_TRUE(bond9.vlans.empty());
}

// Three members, so that one lost link leaves the team redundant but
// degraded; with two, one lost link loses the redundancy (a case above).
TEST_F(EthernetTeam, RefreshReportsALostLinkOnce)
{
    // The test's copy and the adapter's copy of the team refresh independently.
    addTeam("bond0", "active-backup 1", {{"eth0"}, {"eth1"}, {"eth2"}}, "eth0");
    std::unique_ptr<EthernetTeamMRA> adapter = discover();
    EXPECT_FALSE(adapter->ethTeamEventDetected());
    EthernetTeamDataObject team;
    ASSERT_EQ(adapter->getFirstData(false, team), 0);

    // Rescripting eth1 as unlinked leaves 2 up and 1 down, which gives degraded.
    scriptMember(host.runner, {"eth1", "no"});
    // True because eth1's status and role differ from this copy's last refresh.
    EXPECT_TRUE(team.refresh());
    EthTeamRedundancyStatusEnum redundancy;
    team.getRedundancyStatus(redundancy);
    EXPECT_EQ(redundancy, ethTeamRedundancyDegraded);
    EthernetTeamSlave eth1;
    team.findSlaveByName("eth1", eth1);
    EXPECT_EQ(eth1, EthernetTeamSlave("eth1", false, ethTeamMemberRoleNone, QDT::OpStatusDegraded));
    // Nothing changed since the previous refresh, so the answer is false.
    EXPECT_FALSE(team.refresh());

    // The adapter's own copy sees it at its next run, and only then.
    EXPECT_EQ(adapter->updateAll(), 0);
    EXPECT_TRUE(adapter->ethTeamEventDetected());
    // A second run sees no change and clears the flag.
    adapter->updateAll();
    EXPECT_FALSE(adapter->ethTeamEventDetected());

    // The team interface going down is a change too.
    host.runner.script(Ifconfig + " bond0", exited(ifconfigText({"bond0", {"192.0.2.50"}, false})));
    adapter->updateAll();
    EXPECT_TRUE(adapter->ethTeamEventDetected());
    ASSERT_EQ(adapter->getFirstData(false, team), 0);
    QDT::operationalStatus status;
    team.getTeamStatus(status);
    EXPECT_EQ(status, QDT::OpStatusDegraded);
}

// Removing the bonding directory empties the member list, and 0 up with 0 down gives overall
// failure. No member is read, so the speed is not summed and the 10000 Mb from discovery stays.
TEST_F(EthernetTeam, UnreadableBondingFilesLeaveNoMembersAndKeepTheSpeed)
{
    addTeam("bond0", "active-backup 1", {{"eth0", "yes", 10000}, {"eth1"}}, "eth0");
    EthernetTeamDataObject team = discoverOne();
    std::filesystem::remove_all(host.tree.root() + "/sys/devices/virtual/net/bond0/bonding");
    host.runner.script(Ifconfig + " bond0", exited("", 1));  // and the team cannot be read

    // True because the member list went from two members to none.
    EXPECT_TRUE(team.refresh());
    EthTeamModeEnum mode = ethTeamModeNotSet;
    EXPECT_EQ(team.getOperatingMode(mode), 0);
    // With no mode text _readBonding falls back to round robin.
    EXPECT_EQ(mode, ethTeamModeBalanceRoundRobin);
    EXPECT_TRUE(team.getSlaves().empty());
    EthTeamRedundancyStatusEnum redundancy;
    team.getRedundancyStatus(redundancy);
    EXPECT_EQ(redundancy, ethTeamRedundancyOverallFailure);
    uint64_t speed = 0;
    team.getSpeed(speed);
    EXPECT_EQ(speed, 10000 * Mb);
    // What ifconfig said before stays.
    QDT::operationalStatus status;
    team.getTeamStatus(status);
    EXPECT_EQ(status, QDT::OpStatusOK);
    EXPECT_EQ(team.getIPv4Addresses().size(), 1u);
}

TEST_F(EthernetTeam, ForceReloadListsEveryTeamThatCameOrWent)
{
    addTeam("bond0", "active-backup 1", {{"eth0"}}, "eth0");
    addTeam("bond2", "active-backup 1", {{"eth1"}}, "eth1");
    std::unique_ptr<EthernetTeamMRA> adapter = discover();
    // Preset with "stale" to show that forceReload clears both lists first.
    std::vector<std::string> newTeams{"stale"}, goneTeams{"stale"};
    EXPECT_FALSE(adapter->forceReload(newTeams, goneTeams));
    EXPECT_TRUE(newTeams.empty());
    EXPECT_TRUE(goneTeams.empty());

    addTeam("bond1", "balance-rr 0", {{"eth2"}}, "");
    addTeam("bond3", "balance-rr 0", {{"eth3"}}, "");
    host.tree.removeNetInterface("bond0");
    host.tree.removeNetInterface("bond2");
    // Names come back sorted, whatever order they were added in.
    EXPECT_TRUE(adapter->forceReload(newTeams, goneTeams));
    EXPECT_EQ(newTeams, (std::vector<std::string>{"bond1", "bond3"}));
    EXPECT_EQ(goneTeams, (std::vector<std::string>{"bond0", "bond2"}));
    EXPECT_NE(log.text().find("New os device name: 'bond1' was decteted, reload QDTEthernetPortProvider."),
              std::string::npos);
    EXPECT_NE(log.text().find("Os device name: 'bond0' seemd to be removed, reload QDTEthernetPortProvider."),
              std::string::npos);
    // The teams held are those found at construction.
    EXPECT_EQ(all(*adapter).size(), 2u);
}

TEST_F(EthernetTeam, NoBondingMasterNoTeam)
{
    // lo and br0 are plain interfaces and bonding_masters names none, so nothing counts as a team.
    host.tree.addVirtualNetInterface({"lo", "00:00:00:00:00:00", "65536"});
    host.tree.addVirtualNetInterface({"br0", "00:1a:4b:00:00:01", "1500"});
    host.tree.writeFile("sys/class/net/bonding_masters", "\n");
    std::unique_ptr<EthernetTeamMRA> adapter = discover();
    EthernetTeamDataObject out;
    // An empty walk answers 2 from the very first call.
    EXPECT_EQ(adapter->getFirstData(false, out), 2);
    EXPECT_EQ(adapter->getNextData(false, out), 2);
    // updateAll over no teams still answers 0 and leaves the flag false.
    EXPECT_EQ(adapter->updateAll(), 0);
    EXPECT_FALSE(adapter->ethTeamEventDetected());
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

TEST(EthernetTeamDataObject, RoleNamesAndUnsetValues)
{
    // Role values paired with their names; 7 has no name and falls through to the numbered text.
    const std::vector<std::pair<int, std::string>> roles = {
        {0, "Unknown"},        {1, "None"},    {1000, "Transmit/Receive"}, {1001, "Transmit only"},
        {1002, "Spare"},       {7, "Unknown Ethernet Team Member Role 7"},
    };
    for (const auto& role : roles)
        EXPECT_EQ(EthernetTeamDataObject::roleToString(static_cast<EthTeamMemberRoleEnum>(role.first)), role.second);

    // On a default object every getter answers 1 and writes nothing into its argument.
    const EthernetTeamDataObject team;
    std::string text = "kept";
    EXPECT_EQ(team.getOsDeviceName(text), 1);
    EXPECT_EQ(team.getPermanentAddress(text), 1);
    EXPECT_EQ(text, "kept");
    uint64_t number = 7;
    EXPECT_EQ(team.getSpeed(number), 1);
    EXPECT_EQ(team.getMaxFrameSize(number), 1);
    EthTeamModeEnum mode = ethTeamModeBalanceXor;
    EXPECT_EQ(team.getOperatingMode(mode), 1);
    EXPECT_EQ(team.getCurrentOperatingMode(mode), 1);
    EthTeamRedundancyStatusEnum redundancy;
    EXPECT_EQ(team.getRedundancyStatus(redundancy), 1);
    QDT::operationalStatus status;
    EXPECT_EQ(team.getTeamStatus(status), 1);
    route_t gateway;
    // No routes were read for this object, so there is no gateway.
    EXPECT_EQ(team.getDefaultGateway(gateway), 1);
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(mode, ethTeamModeBalanceXor);
}
