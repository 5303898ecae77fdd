// The Ethernet provider's worker ("PerformWork") over fixture hosts, with
// the small CIMOM in the process: its subscriber keeps the alerts delivered,
// and the framework's test plug-in keeps the statuses posted to
// "PostStatus". The poll interval runs on a clock the test steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EthernetProviderTesting.h"
#include "IndicationCapture.h"
#include "QDT_EthEventSettings.h"
#include "QDT_EthernetTeam.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using namespace EthernetProviderTesting;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

using Clock = std::chrono::steady_clock;

// The provider runs over a clock and adapter factory the fixture owns, so a test decides when the
// poll interval has passed and when a reload's adapter build fails.
class EthernetWorker : public EthernetProvider {
protected:
    // The capture subscribes through the in-process CIMOM the base fixture sets up, so it can be
    // made only after the base constructor has run.
    EthernetWorker() : EthernetProvider(QDT_ETHERNET_POST_STATUS_PLUGINS)
    {
        capture = std::make_unique<IndicationCapture>(cimom);
    }
    ~EthernetWorker() override
    {
        // The provider is destroyed before the capture, so the capture still exists while the
        // provider is torn down.
        provider.reset();
        capture.reset();
    }

    // The provider over the stepped clock; alerts on or off.
    QDTEthernetPortProvider& start(bool alerts = true)
    {
        QDT::EthernetProviderSeams seams;
        // The lambda reads the member on every call, so each step() moves the provider's own clock
        // too.
        seams.now = [this] { return now; };
        // Only the port adapter goes through the fixture; a throw here reaches _reload's
        // std::exception handler, which logs and returns before the mutex is taken or any instance
        // changes.
        seams.makePortAdapter = [this](Logger& logger) -> EthernetMRA* {
            if (failAdapterBuild)
                throw std::runtime_error("no memory for the discovery");
            return ethernetMRAFactory(logger);
        };
        provider = build(QDT::makeDataStore, std::move(seams));
        // start(false) leaves alerts off; the heartbeat test builds that way.
        if (alerts)
            provider->enableIndications(context());
        return *provider;
    }
    // From the start, step(200) gives an elapsed time of 200 s, which is not below the default 200
    // s interval, so the next call runs fully.
    void step(int seconds) { now += std::chrono::seconds(seconds); }

    uint32_t performWork()
    {
        // The log's length is recorded first, so runLog returns only what this call adds.
        _logSeen = log.text().size();
        return invoke(*provider, "PerformWork");
    }
    // What the last performWork logged.
    std::string runLog() const { return log.text().substr(_logSeen); }

    // An event setting changed as a client changes it.
    void setting(const char* name, const CmpiCpp::CmpiData& value)
    {
        CmpiCpp::CmpiObjectPath path = classPath("QDT_EthEventSettings");
        path.addKey("InstanceId", "QKZ:0");
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), path);
        instance.addProperty(name, value);
        const char* properties[] = {name, nullptr};
        // As an ASSERT inside a void helper, a failure ends only this helper; the test goes on
        // after it.
        ASSERT_EQ(modify(*provider, instance, properties), 0) << name;
    }

    // "event: alerting element | detail" of each alert since the last call.
    Strings takeAlerts()
    {
        Strings alerts;
        // takeNew gives only the alerts captured since the last call, so every take consumes what
        // it returns.
        for (const IndicationCapture::Indication& alert : capture->takeNew()) {
            EXPECT_EQ(alert.instance.path().className(), "QDT_EthernetIndication");
            alerts.push_back(text(alert.instance, "EventID") + ": " + text(alert.instance, "AlertingManagedElement") +
                             " | " + text(alert.instance, "Description"));
        }
        return alerts;
    }
    Strings takeEvents()
    {
        Strings events;
        // Keeps the text before the first colon: "11: //host/... | ..." becomes "11".
        for (const std::string& alert : takeAlerts())
            events.push_back(alert.substr(0, alert.find(':')));
        return events;
    }
    Strings takePosted() { return posted.take(); }

    static std::string teamPath(int number)
    {
        // Built from the host name, so it matches the path a team alert carries on any machine.
        return "//" + QDT::QDTUtil::getHostName() + "/root/qkz:QDT_EthernetTeam.InstanceID=\"QKZ:QDT_EthernetTeam:" +
               std::to_string(number) + "\"";
    }

    // Tests only step forward from here, so a run never sees an elapsed time below zero.
    Clock::time_point now{std::chrono::hours(1000)};
    // It is read on every adapter build, so switching it between calls affects the next reload.
    bool failAdapterBuild = false;
    QDT::testing::PostedStatuses posted{cimom};
    std::unique_ptr<IndicationCapture> capture;
    std::unique_ptr<QDTEthernetPortProvider> provider;

private:
    size_t _logSeen = 0;
};

// ---- the poll interval ----

TEST_F(EthernetWorker, APollIntervalOfZeroRunsFullyOnEveryCall)
{
    teamOfTwoAndOneIndependentPort();
    start();
    // The log check proves that a zero interval takes the polling-disabled branch, not the
    // elapsed-seconds comparison.
    setting("PollInterval", uint32_t(0));
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(performWork(), 0u);
        EXPECT_THAT(runLog(), HasSubstr("QDT_EthEventSettings Polling Disabled.  Continue to do _backgroundWorker..."));
        // updateAll in the log shows that the adapters were refreshed, not reloaded, because
        // nothing came or went.
        EXPECT_THAT(runLog(), HasSubstr("updateAll()"));
        EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));
    }
}

TEST_F(EthernetWorker, ACallBeforeThePollIntervalHasPassedOnlyChecksThePolicy)
{
    teamOfTwoAndOneIndependentPort();
    start();
    // 200 s after the build: a full run.
    step(200);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr(":: PollInterval has elapsed. Continuing to do _backgroundWorker..."));
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));

    step(100);
    EXPECT_EQ(performWork(), 0u);
    // 100 s after the last full run is below the 200 s interval, so the call returns before
    // forceReload.
    EXPECT_THAT(runLog(), HasSubstr(":: PollInterval of 200s has not elapsed: (100). Skipping _backgroundWorker..."));
    EXPECT_THAT(runLog(), Not(HasSubstr("forceReload()")));
    // Statuses are posted only after a full run, so a skipped call posts nothing.
    EXPECT_THAT(takePosted(), IsEmpty());

    // The interval counts from the last full run, not from the skipped call.
    step(100);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr("forceReload()"));
}

// No port and no team: no settings object, the defaults hold, not stored.
TEST_F(EthernetWorker, WithoutAnyPortTheDefaultIntervalCountsFromTheBuild)
{
    start();
    step(100);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr(":: PollInterval of 200s has not elapsed: (100). Skipping _backgroundWorker..."));
    step(100);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr("forceReload()"));
    // Without a collection instance, no status is gathered to post.
    EXPECT_THAT(takePosted(), IsEmpty());
    // Default settings live only in memory, so no settings file is written to the store.
    EXPECT_FALSE(std::filesystem::exists(host().storeDirectory() + "QDT_EthEventSettings.tdb"));
}

// ---- reloads ----

// With InterfaceAvailable on or off.
class NewBondingMaster : public EthernetWorker, public ::testing::WithParamInterface<bool> {};

TEST_P(NewBondingMaster, ReloadsEverythingAndIsAnnouncedOnlyWhenAsked)
{
    const bool announce = GetParam();
    addPort("eth0", 5, 0);
    addPort("eth1", 5, 1);
    start();
    setting("PollInterval", uint32_t(0));
    setting("InterfaceAvailable", announce);
    // A mark only the old build's ports carry: a port built anew starts included. (An
    // address says nothing: the new port may be placed where the old one was.)
    for (QDT::QDT_EthernetPort* oldPort : all<QDT::QDT_EthernetPort>(*provider))
        oldPort->setIncluded(false);
    EXPECT_THAT(enumerate(*provider, "QDT_EthernetTeam"), IsEmpty());

    bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0");
    // The new team makes forceReload report a change, so this run rebuilds instead of refreshing;
    // event 11 needs InterfaceAvailable.
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetTeam").size(), 1u);
    const std::vector<QDT::QDT_EthernetPort*> ports = all<QDT::QDT_EthernetPort>(*provider);
    EXPECT_EQ(ports.size(), 2u);
    for (QDT::QDT_EthernetPort* port : ports)
        EXPECT_TRUE(port->included()) << "a port of the old build is served";
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetTeamMember").size(), 2u);
    if (announce)
        EXPECT_THAT(takeAlerts(), ElementsAre(AllOf(StartsWith("11: " + teamPath(1) + " | "),
                                                    EndsWith("(New Ethernet Team bond0 is detected)"))));
    else
        EXPECT_THAT(takeAlerts(), IsEmpty());
    // The new build's adapters start without an event: no check follows.
    EXPECT_THAT(runLog(), Not(HasSubstr("_processIndications")));
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));
}

INSTANTIATE_TEST_SUITE_P(InterfaceAvailable, NewBondingMaster, ::testing::Bool());

TEST_F(EthernetWorker, AVanishedTeamIsAnnouncedWithTheOldTeamsPath)
{
    teamOfTwoAndOneIndependentPort();
    start();
    setting("PollInterval", uint32_t(0));
    setting("InterfaceUnAvailable", true);
    // Removing bond0 puts it among the gone teams that the next forceReload reports.
    host().tree.removeNetInterface("bond0");
    EXPECT_EQ(performWork(), 0u);
    // Event 12 carries the old team's path because _reload builds it before clearing the
    // instances.
    EXPECT_THAT(takeAlerts(), ElementsAre(AllOf(StartsWith("12: " + teamPath(1) + " | "),
                                                EndsWith("(The Ethernet Team bond0 is no longer available)"))));
    EXPECT_THAT(enumerate(*provider, "QDT_EthernetTeam"), IsEmpty());
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetMemberOfCollection").size(), 3u);
}

TEST_F(EthernetWorker, AReloadWhoseAdaptersCannotBeBuiltKeepsTheOldInstancesAndTriesAgain)
{
    teamOfTwoAndOneIndependentPort();
    start();
    setting("PollInterval", uint32_t(0));
    setting("InterfaceUnAvailable", true);
    const std::vector<CimInstance> before = enumerate(*provider, "QDT_EthernetPort");
    host().tree.removeNetInterface("bond0");
    failAdapterBuild = true;
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr("reload failed, the instances stay as they are: no memory for the discovery"));
    // The failed build returns before any team event is gathered, so no 12 goes out yet.
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetPort").size(), before.size());
    EXPECT_EQ(enumerate(*provider, "QDT_EthernetTeam").size(), 1u);
    // The status is still posted from the kept instances.
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));

    failAdapterBuild = false;
    EXPECT_EQ(performWork(), 0u);
    // The next full run reloads again, now sends 12 and drops the team.
    EXPECT_THAT(takeEvents(), ElementsAre("12"));
    EXPECT_THAT(enumerate(*provider, "QDT_EthernetTeam"), IsEmpty());
}

// ---- alerts ----

TEST_F(EthernetWorker, AnIncludedChangeIsAnnouncedOnceWhileAlertsAreOnAndWaitsWhileTheyAreOff)
{
    teamOfTwoAndOneIndependentPort("no");
    start();
    const std::string collection = all<QDT::QDT_EthernetCollection>(*provider).at(0)->getPath().str();
    // Changing the membership marks the collection's policy as changed.
    ASSERT_EQ(modify(*provider, membershipInstance(*provider, false)), 0);
    // Before the poll interval has passed: only the policy check runs.
    EXPECT_EQ(performWork(), 0u);
    // Event 201 goes out as the consolidated status's event 1.
    EXPECT_THAT(takeAlerts(), ElementsAre(AllOf(StartsWith("1: " + collection + " | "),
                                                HasSubstr("operational status policy has been modified"))));
    EXPECT_EQ(performWork(), 0u);
    // Sending clears the flag, so a repeat call finds nothing.
    EXPECT_THAT(takeAlerts(), IsEmpty());

    provider->disableIndications(context());
    ASSERT_EQ(modify(*provider, membershipInstance(*provider, true)), 0);
    EXPECT_EQ(performWork(), 0u);
    // With alerts off, _gatherPolicyChange returns before clearing the flag, so the change waits.
    EXPECT_THAT(takeAlerts(), IsEmpty());
    provider->enableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    // Once alerts are on again, the waiting change goes out on the next call.
    EXPECT_THAT(takeEvents(), ElementsAre("1"));
}

TEST_F(EthernetWorker, AHeartbeatNeedsAlertsOnAndTheMarkerWhenTheProviderWasBuilt)
{
    teamOfTwoAndOneIndependentPort();
    // The marker exists before the build, as the heartbeat requires.
    std::ofstream(markerDirectory() / "QDT.heartbeats");
    start(false);
    step(200);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));  // posted with alerts off

    provider->enableIndications(context());
    step(200);
    EXPECT_EQ(performWork(), 0u);
    // The heartbeat has no alerting element, so the text between the colon and the bar is empty.
    EXPECT_THAT(takeAlerts(), ElementsAre("100:  | Ethernet Heart Beat test indication"));
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));

    // A marker that appears after the build does not count.
    provider.reset();
    std::filesystem::remove(markerDirectory() / "QDT.heartbeats");
    start();
    // Created only after this build, so it does not enable the heartbeat.
    std::ofstream(markerDirectory() / "QDT.heartbeats");
    step(200);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(EthernetWorker, ALinkDropFoundByTheRefreshGivesPortEvent2AndOnlyAnAdapterEventStartsTheChecks)
{
    teamOfTwoAndOneIndependentPort();
    start();
    setting("PollInterval", uint32_t(0));
    EXPECT_EQ(performWork(), 0u);
    // No adapter event after a plain refresh, so no checks run.
    EXPECT_THAT(runLog(), HasSubstr("readyToSendIndications 1,  ethernetEvent 0"));
    EXPECT_THAT(runLog(), Not(HasSubstr("_processIndications")));
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=2"));

    ScriptedInterface down{"eth2", {"192.0.2.60"}};
    down.link = "no";
    down.mac = "00:1a:4b:00:06:00";
    // The scripted link drop on eth2 is found by the next refresh and raises an adapter event.
    host().script(down);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(runLog(), HasSubstr("readyToSendIndications 1,  ethernetEvent 1"));
    const Strings alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].substr(0, alerts[0].find(" | ")), "2: " + portPath(3));
    // The collection's roll-up after the checks changes the posted status from 2 to 3.
    EXPECT_THAT(takePosted(), ElementsAre("QDT_EthernetCollection=3"));
}

}  // namespace
