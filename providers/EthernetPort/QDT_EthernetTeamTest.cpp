// The Ethernet team class: the served instance over teams built in the test,
// and the change check over a bonding team on a fixture host, whose members
// and links the test changes between checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EthernetBondingHost.h"
#include "EthernetClassTesting.h"
#include "QDT_EthEventSettings.h"
#include "QDT_EthernetTeam.h"

using namespace EthernetClassTesting;
using QDT::EthernetAlert;
using QDT::QDT_EthernetTeam;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace Eth = QDT::Ethernet;

namespace {

// Short names for the statuses the tables use; the expected values show Unknown as 0, OK as 2,
// Degraded as 3 and Error as 6.
const QDT::operationalStatus Unknown = QDT::OpStatusUnknown, OK = QDT::OpStatusOK, Degraded = QDT::OpStatusDegraded,
                             Error = QDT::OpStatusError, Dormant = QDT::OpStatusDormant;

// The fixture has one settings object that all checks in a test share. The tests flip its switches
// directly through _settingEnabled, not through any request path.
class EthernetTeamClass : public EthernetClassTest {
protected:
    // The settings' defaults (on: MonitorPorts and MonitorRedundancySets), not kept.
    QDT::QDT_EthEventSettings settings{log.logger, "root/qkz", nullptr};

    // Sets every listed switch to value, so the same helper also turns switches off when given
    // false.
    void switchOn(std::initializer_list<Eth::EthSetting> on, bool value = true)
    {
        for (Eth::EthSetting setting : on)
            settings._settingEnabled[setting] = value;
    }
    // Runs one change check as the worker would and returns its alerts. It asserts that
    // manageDynamic set visible, which starts false here.
    std::vector<EthernetAlert> check(QDT_EthernetTeam& team, bool indicationsEnabled = true)
    {
        bool visible = false;
        std::vector<EthernetAlert> alerts = team.manageDynamic(visible, indicationsEnabled, settings);
        EXPECT_TRUE(visible);
        return alerts;
    }
};

// ---- the served instance ----

TEST_F(EthernetTeamClass, PathAndIdentity)
{
    // A default data object has neither a name nor a status. The constructor logs both failed
    // reads, keeps an empty device name and leaves the status Unknown.
    EthernetTeamDataObject data;
    QDT_EthernetTeam team(log.logger, "root/qkz", 3, data);
    const CmpiCpp::CmpiObjectPath path = team.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetTeam");
    EXPECT_EQ(path.getHost().str(), HostName);
    EXPECT_THAT(keyNames(path), ElementsAre("InstanceID"));
    // The InstanceID carries the instance number passed in, 3 here.
    EXPECT_EQ(static_cast<std::string>(path.getKey("InstanceID")), "QKZ:QDT_EthernetTeam:3");
    // A team the adapter could not name or read.
    EXPECT_EQ(team.osDeviceName(), "");
    EXPECT_EQ(team.status(), Unknown);
    EXPECT_THAT(log.text(), HasSubstr("QDT_EthernetTeam:3 failed to call EthernetTeamDataObject::getOsDeviceName"));
    EXPECT_THAT(log.text(), HasSubstr("QDT_EthernetTeam:3 failed to call EthernetTeamDataObject::getTeamStatus"));
}

// Each row sets the configured and the current mode to the same value, so both operating-mode
// properties must agree. An unset mode gives algorithm 0, TypeOfSet 0 and no operating mode at
// all. OtherLoadBalanceAlgorithm appears exactly in the rows whose algorithm is 1. Mode 7 gets
// algorithm 1 with an empty string and operating mode 0.
TEST_F(EthernetTeamClass, OperatingModeTable)
{
    const struct {
        std::optional<int> mode;  // none: unavailable
        const char* algorithm;
        const char* other;
        const char* typeOfSet;
        const char* operatingMode;
    } cases[] = {
        {std::nullopt, "uint16 0", "absent", "uint16[] {0}", "absent"},
        {0, "uint16 3", "absent", "uint16[] {3}", "uint16[] {2}"},
        {1, "uint16 0", "absent", "uint16[] {2}", "uint16[] {2}"},
        {2, "uint16 1", "string balance-xor", "uint16[] {3}", "uint16[] {2}"},
        {3, "uint16 0", "absent", "uint16[] {2}", "uint16[] {2}"},
        {4, "uint16 1", "string 8023ad", "uint16[] {3}", "uint16[] {2}"},
        {5, "uint16 1", "string balance-tlb", "uint16[] {3}", "uint16[] {2, 3}"},
        {6, "uint16 1", "string balance-alb", "uint16[] {3}", "uint16[] {2, 3}"},
        {7, "uint16 1", "string ", "uint16[] {3}", "uint16[] {0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? "mode " + std::to_string(*c.mode) : std::string("unavailable"));
        EthernetTeamDataObject data;
        if (c.mode) {
            // The int from the table is cast straight to the mode enum, so 7 reaches modeValues
            // and operatingModeValues as a value outside the named modes.
            data.setOperatingMode(static_cast<EthTeamModeEnum>(*c.mode));
            data.setCurrentOperatingMode(static_cast<EthTeamModeEnum>(*c.mode));
        }
        // A temporary instance is enough here because getInstance reads the copy handed in at
        // construction.
        const CmpiCpp::CmpiInstance instance = QDT_EthernetTeam(log.logger, "root/qkz", 1, data).getInstance();
        EXPECT_EQ(typedValue(instance, "LoadBalanceAlgorithm"), c.algorithm);
        EXPECT_EQ(typedValue(instance, "OtherLoadBalanceAlgorithm"), c.other);
        EXPECT_EQ(typedValue(instance, "TypeOfSet"), c.typeOfSet);
        EXPECT_EQ(typedValue(instance, "TeamOperatingMode"), c.operatingMode);
        EXPECT_EQ(typedValue(instance, "TeamCurrentOperatingMode"), c.operatingMode);
    }
}

TEST_F(EthernetTeamClass, InstanceOfAFullTeamAndOfABareTeam)
{
    // The configured mode (balance-alb) and the current one (active-backup) differ on purpose.
    // TeamOperatingMode then gives {2, 3} like mode 6 in the table above, and
    // TeamCurrentOperatingMode gives {2} like mode 1.
    EthernetTeamDataObject full;
    full.setRedundancyStatus(ethTeamRedundancyDegraded);
    full.setTeamStatus(OK);
    full.setMaxFrameSize(9000);
    full.setSpeed(2000000000);
    full.addCapabilities(ethTeamCapabilityLoadBalancing);
    full.addCapabilities(ethTeamCapabilityWakeOnLan);
    full.addEnabledCapabilities(ethTeamCapabilityLoadBalancing);
    full.setOperatingMode(ethTeamModeBalanceAlb);
    full.setCurrentOperatingMode(ethTeamModeActiveBackup);
    const CmpiCpp::CmpiInstance instance = QDT_EthernetTeam(log.logger, "root/qkz", 2, full).getInstance();
    // The property order is part of what is served, so the test compares it exactly.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Caption", "ElementName", "Description", "InstanceID", "LoadBalanceAlgorithm",
                            "OtherLoadBalanceAlgorithm", "TypeOfSet", "MaxNumberSupported", "MinNumberNeeded",
                            "RedundancyStatus", "GroupOperationalStatus", "ActiveMaximumTransmissionUnit", "Speed",
                            "TeamCapabilities", "TeamEnabledCapabilities", "TeamOperatingMode",
                            "TeamCurrentOperatingMode"));
    // Capabilities keep the order they were added in, so load balancing then wake-on-LAN gives {5,
    // 3}. Only load balancing is enabled, giving {5}.
    const std::pair<const char*, const char*> expected[] = {
        {"Caption", "string QK Network Team 2"},
        {"ElementName", "string QK Network Team 2"},
        {"Description", "string Local Area Connection 2"},
        {"InstanceID", "string QKZ:QDT_EthernetTeam:2"},
        {"MaxNumberSupported", "uint32 0"},
        {"MinNumberNeeded", "uint32 1"},
        {"RedundancyStatus", "uint16 3"},
        {"GroupOperationalStatus", "uint16[] {2}"},
        {"ActiveMaximumTransmissionUnit", "uint64 9000"},
        {"Speed", "uint64 2000000000"},
        {"TeamCapabilities", "uint16[] {5, 3}"},
        {"TeamEnabledCapabilities", "uint16[] {5}"},
        {"TeamOperatingMode", "uint16[] {2, 3}"},
        {"TeamCurrentOperatingMode", "uint16[] {2}"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(instance, name), value) << name;

    // A bare object leaves the status, capability and mode properties absent, but the MTU and
    // speed still appear as 0.
    EthernetTeamDataObject bare;
    const CmpiCpp::CmpiInstance empty = QDT_EthernetTeam(log.logger, "root/qkz", 1, bare).getInstance();
    for (const char* name : {"RedundancyStatus", "GroupOperationalStatus", "TeamCapabilities",
                             "TeamEnabledCapabilities", "TeamOperatingMode", "TeamCurrentOperatingMode"})
        EXPECT_EQ(typedValue(empty, name), "absent") << name;
    EXPECT_EQ(typedValue(empty, "ActiveMaximumTransmissionUnit"), "uint64 0");
    EXPECT_EQ(typedValue(empty, "Speed"), "uint64 0");
}

TEST_F(EthernetTeamClass, MembersCountedFromTheDiscoveredTeam)
{
    BondingHost bonding;
    // eth2 is enslaved with its link down. It still counts toward MaxNumberSupported (3), and the
    // team stays OK (2) because eth0 carries it.
    bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}, {"eth2", "no"}}, "eth0");
    const auto team = bonding.teamInstance(log.logger);
    EXPECT_EQ(team->osDeviceName(), "bond0");
    const CmpiCpp::CmpiInstance instance = team->getInstance();
    EXPECT_EQ(typedValue(instance, "MaxNumberSupported"), "uint32 3");
    EXPECT_EQ(typedValue(instance, "GroupOperationalStatus"), "uint16[] {2}");
}

// ---- the status check ----

TEST_F(EthernetTeamClass, LostConnectivityIsAnErrorOnceAndThenQuiet)
{
    BondingHost bonding;
    bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0");
    const auto team = bonding.teamInstance(log.logger);
    // The team starts OK. A drop from OK to Error is a lost-connectivity event, whereas a drop
    // from Unknown or Dormant is a failure, as the table below shows.
    ASSERT_EQ(team->status(), OK);

    bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0", false);  // the team interface goes down
    const std::vector<EthernetAlert> alerts = check(*team);
    ASSERT_THAT(eventsOf(alerts), ElementsAre(QDT::EthStatusLostEvent));
    const EthernetAlert& alert = alerts[0];
    EXPECT_EQ(alert.detail, "Ethernet Team bond0 has lost connectivity");
    EXPECT_EQ(alert.alertingElement, team->getPath().str());
    EXPECT_EQ(alert.subCategory, QDT::EthTeamSubCategory);
    // A team alert carries the null location and empty part number and comment; only the device
    // name and path identify the team.
    EXPECT_EQ(std::memcmp(&alert.location, &BMC_physloc_NULL, sizeof alert.location), 0);
    EXPECT_EQ(alert.partNumber, "");
    EXPECT_EQ(alert.userComment, "");
    // The check stores the new status, and the served instance reflects the refreshed copy: 6 is
    // Error.
    EXPECT_EQ(team->status(), Error);
    EXPECT_EQ(typedValue(team->getInstance(), "GroupOperationalStatus"), "uint16[] {6}");

    // Still down: 6 against 6.
    EXPECT_THAT(check(*team), IsEmpty());
    EXPECT_EQ(team->status(), Error);
}

TEST_F(EthernetTeamClass, StatusAlertTable)
{
    // Each row starts a team at from (teamInstance's second argument), sets the host's team status
    // to to and runs one check. The rows show several rules. Unknown to OK and OK to Unknown send
    // nothing. A new Degraded is kept as Error even for an excluded team, which sends no alert.
    const struct {
        QDT::operationalStatus from, to;
        bool included;
        int event;  // 0: none
        const char* detail;
        QDT::operationalStatus after;
    } cases[] = {
        {Error, OK, true, QDT::EthStatusRestoredEvent, "The connectivity of Ethernet Team bond0 has restored", OK},
        {Degraded, OK, true, QDT::EthStatusRestoredEvent, "The connectivity of Ethernet Team bond0 has restored", OK},
        {Dormant, OK, true, QDT::EthDormantRestoredEvent, "Ethernet Team bond0 has been activated", OK},
        {Unknown, OK, true, 0, nullptr, OK},
        {OK, Dormant, true, QDT::EthDormantEvent, "Ethernet Team bond0 has been deactivated", Dormant},
        {Unknown, Degraded, true, QDT::EthStatusFailedEvent, "Ethernet Team bond0 has failed", Error},
        {Dormant, Error, true, QDT::EthStatusFailedEvent, "Ethernet Team bond0 has failed", Error},
        {OK, Error, true, QDT::EthStatusLostEvent, "Ethernet Team bond0 has lost connectivity", Error},
        {OK, Unknown, true, 0, nullptr, Unknown},
        {OK, Degraded, false, 0, nullptr, Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", included " +
                     std::to_string(c.included));
        BondingHost bonding;
        bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0");
        const auto team = bonding.teamInstance(log.logger, c.from);
        // An excluded team still follows the status; only its status alerts are held back.
        team->setIncluded(c.included);
        bonding.teamStatus = c.to;
        const std::vector<EthernetAlert> alerts = check(*team);
        // An event of 0 in the table means no alert at all.
        EXPECT_EQ(eventsOf(alerts), c.event ? std::vector<int>{c.event} : std::vector<int>{});
        if (c.detail) {
            EXPECT_THAT(detailsOf(alerts), ElementsAre(c.detail));
        }
        // The stored status follows the host whether or not an alert went out: in the last row it
        // is Error with no alert.
        EXPECT_EQ(team->status(), c.after);
    }
}

// ---- members and redundancy ----

TEST_F(EthernetTeamClass, MemberAndRedundancyAlerts)
{
    using Members = std::vector<BondMember>;
    // Each row builds the team on before, moves the host to after and runs one check. The expected
    // pairs are (event number, detail) in send order. Redundancy alerts depend on the number of OK
    // members, as the rows show. Two OK falling to one is lost (5), three falling to two is
    // decreased (4), all back OK is fully restored (15), and a rise that leaves one member down is
    // increased (6). A renamed member is dropped (8) before the new one is added (7), and a role
    // change (9) comes before a status change (10).
    const struct {
        const char* title;
        const char* mode;
        Members before;
        const char* activeBefore;
        Members after;
        const char* activeAfter;
        std::vector<Eth::EthSetting> on, off;
        std::vector<std::pair<int, std::string>> expected;
    } cases[] = {
        {"two OK, one fails: lost, and no member event with the defaults",
         "balance-xor 2", {{"eth0"}, {"eth1"}}, "", {{"eth0"}, {"eth1", "no"}}, "", {}, {},
         {{5, "The redundancy of Ethernet Team bond0 has lost"}}},
        {"three OK, one fails: decreased",
         "balance-xor 2", {{"eth0"}, {"eth1"}, {"eth2"}}, "", {{"eth0"}, {"eth1", "no"}, {"eth2"}}, "", {}, {},
         {{4, "The redundancy of Ethernet Team bond0 has decreased"}}},
        {"the failed one back, all three OK: fully restored",
         "balance-xor 2", {{"eth0"}, {"eth1", "no"}, {"eth2"}}, "", {{"eth0"}, {"eth1"}, {"eth2"}}, "", {}, {},
         {{15, "The redundancy of Ethernet Team bond0 has fully restored"}}},
        {"two of three failed back, one still down: increased",
         "balance-xor 2", {{"eth0"}, {"eth1", "no"}, {"eth2", "no"}, {"eth3", "no"}}, "",
         {{"eth0"}, {"eth1"}, {"eth2"}, {"eth3", "no"}}, "", {}, {},
         {{6, "The redundancy of Ethernet Team bond0 has increased"}}},
        {"redundancy switch off",
         "balance-xor 2", {{"eth0"}, {"eth1"}}, "", {{"eth0"}, {"eth1", "no"}}, "", {}, {Eth::MonitorRedundancySets},
         {}},
        {"a renamed member leaves and joins",
         "balance-xor 2", {{"eth0"}, {"eth1"}}, "", {{"eth0"}, {"eth2"}}, "",
         {Eth::MemberJoinedTeam, Eth::MemberLeftTeam}, {},
         {{8, "Member eth1 has been dropped from Ethernet Team bond0"},
          {7, "New Member eth2 has been added into Ethernet Team bond0"}}},
        {"a renamed member with the defaults", "balance-xor 2", {{"eth0"}, {"eth1"}}, "", {{"eth0"}, {"eth2"}}, "", {},
         {}, {}},
        {"no members in either check", "balance-xor 2", {}, "", {}, "",
         {Eth::MemberJoinedTeam, Eth::MemberLeftTeam, Eth::ActiveAdapterCountChanged}, {}, {}},
        {"role and status of a member that lost its link, in that order",
         "active-backup 1", {{"eth0"}, {"eth1"}}, "eth0", {{"eth0", "no"}, {"eth1"}}, "eth0",
         {Eth::MemberRoleChanged, Eth::MemberStatusChanged}, {Eth::MonitorRedundancySets},
         {{9, "The role of member eth0 of Ethernet Team bond0 has changed from Transmit/Receive to None"},
          {10, "The status of member eth0 of Ethernet Team bond0 has changed from OK to Degraded"}}},
        {"the active flag moves, the count stays",
         "active-backup 1", {{"eth0"}, {"eth1"}}, "eth0", {{"eth0"}, {"eth1"}}, "eth1",
         {Eth::ActiveAdapterCountChanged}, {}, {}},
        {"the active count changes",
         "balance-tlb 5", {{"eth0"}, {"eth1"}}, "eth0", {{"eth0"}, {"eth1"}}, "eth0 eth1",
         {Eth::ActiveAdapterCountChanged}, {},
         {{13, "Active Member Count of Ethernet Team bond0 Changed from 1 to 2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Every case first turns all member switches off and the redundancy switch on, then
        // applies its own on and off lists. The settings object outlives the cases, so without
        // this reset one row's switches would leak into the next.
        switchOn({Eth::MemberJoinedTeam, Eth::MemberLeftTeam, Eth::MemberRoleChanged, Eth::MemberStatusChanged,
                  Eth::ActiveAdapterCountChanged}, false);
        switchOn({Eth::MonitorRedundancySets});
        for (Eth::EthSetting setting : c.on)
            settings._settingEnabled[setting] = true;
        for (Eth::EthSetting setting : c.off)
            settings._settingEnabled[setting] = false;

        // A fresh host per case. The team instance is built on the before state, which its first
        // check compares against.
        BondingHost bonding;
        bonding.bond(c.mode, c.before, c.activeBefore);
        const auto team = bonding.teamInstance(log.logger);
        // The host moves to the after state before the single check.
        bonding.bond(c.mode, c.after, c.activeAfter);
        const std::vector<EthernetAlert> alerts = check(*team);
        std::vector<std::pair<int, std::string>> got;
        for (const EthernetAlert& alert : alerts) {
            // Only the event number and detail are compared as a list; the sub-category is checked
            // alert by alert below.
            got.emplace_back(alert.eventNumber, alert.detail);
            EXPECT_EQ(alert.subCategory, QDT::EthTeamSubCategory);
        }
        EXPECT_THAT(got, ElementsAreArray(c.expected));
        // The next check compares with what this one saw.
        EXPECT_THAT(check(*team), IsEmpty());
    }
}

TEST_F(EthernetTeamClass, IndicationsDisabledAbsorbChanges)
{
    // The member switches are on, so the empty result below comes from indications being disabled
    // and not from the settings.
    switchOn({Eth::MemberJoinedTeam, Eth::MemberLeftTeam, Eth::MemberStatusChanged});
    BondingHost bonding;
    bonding.bond("balance-xor 2", {{"eth0"}, {"eth1"}}, "");
    const auto team = bonding.teamInstance(log.logger);

    // eth0 loses its link, eth1 leaves, eth2 joins and the team interface goes down, all before a
    // check made with indications disabled.
    bonding.bond("balance-xor 2", {{"eth0", "no"}, {"eth2"}}, "", false);
    // The disabled check sends nothing but takes on the new state, Error included. The enabled
    // check after it therefore finds nothing to report.
    EXPECT_THAT(check(*team, false), IsEmpty());
    EXPECT_EQ(team->status(), Error);
    EXPECT_THAT(check(*team), IsEmpty());
    // The second check's counts compare one OK member with one, so its baseline is the state the
    // disabled check absorbed, not the two OK members from before it. The active counts are 0
    // because balance-xor here marks no member active.
    EXPECT_THAT(log.text(), HasSubstr("numOldStatusOK[1], numNewStatusOK[1]; numOldActive[0], numNewActive[0]"));
}

}  // namespace
