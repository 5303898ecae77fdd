// The Fibre Channel HBA provider's worker over fixture fc_host trees, with
// the small CIMOM in the process: its subscriber keeps the alerts delivered,
// and the framework's test plug-in keeps the statuses posted to
// "PostStatus". dmesg is scripted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "FcHbaFixtureHost.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTFCHBAProvider.h"
#include "ScriptedPortsAdapter.h"
#include "testing/MachineType.h"
#include "testing/ScriptedCommandRunner.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using FcHbaTesting::FcHost;
using QDT::QDTFCHBAProvider;
using QDT::testing::text;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

struct PathSink : CmpiCpp::CmpiObjectPathResult {
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { paths.push_back(path); }
};

struct InstanceSink : CmpiCpp::CmpiInstanceResult {
    std::vector<CmpiCpp::CmpiInstance> instances;
    void deliver(const CmpiCpp::CmpiInstance& instance) override { instances.push_back(instance); }
};

// Host number's own node and port WWNs, on its own PCI function.
FcHost fcHost(unsigned number, const std::string& state = "Online", const std::string& maker = "QLogic Corporation")
{
    FcHost host;
    host.number = number;
    char text[32];
    std::snprintf(text, sizeof text, "0x2000001b32%06x", number);
    host.nodeName = text;
    std::snprintf(text, sizeof text, "0x2100001b32%06x", number);
    host.portName = text;
    std::snprintf(text, sizeof text, "0000:%02x:00.0", 6 + number);
    host.pciFunction = text;
    host.portState = state;
    host.manufacturer = maker;
    return host;
}

// A port as the HBA API reports it: its own WWN, its number and state.
FcHbaPort hbaPort(Logger& logger, int number, uint32_t state)
{
    HBA_PORTATTRIBUTES attributes{};
    for (int i = 0; i < 8; ++i)
        attributes.PortWWN.wwn[i] = static_cast<HBA_UINT8>(0x50 + number);
    attributes.PortState = state;
    attributes.PortType = HBA_PORTTYPE_NPORT;
    FcHbaPort port(logger);
    port.loadAttributes(attributes, number);
    return port;
}

// What the reader seam hands the next provider (which takes the adapters).
std::vector<FcHbaAdapter*> handedAdapters;

void readHanded(Logger&, std::vector<std::vector<FcHbaAdapter*>>&, std::vector<FcHbaAdapter*>& adapters, bool& grouped)
{
    adapters = handedAdapters;
    grouped = false;
}

class FcHbaWorker : public ::testing::Test {
protected:
    FcHbaWorker() { QDTFCHBAProvider::setCommandRunnerForTests(&runner); }
    ~FcHbaWorker() override
    {
        provider.reset();
        QDTFCHBAProvider::setAdapterReaderForTests(nullptr);
        handedAdapters.clear();
        QDTFCHBAProvider::setCommandRunnerForTests(nullptr);
    }

    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }
    void dmesgSays(const std::string& output)
    {
        runner.script("/bin/dmesg", {QDT::CommandResult::Outcome::Exited, 0, output});
    }

    QDTFCHBAProvider& start(bool alerts = true)
    {
        provider = std::make_unique<QDTFCHBAProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger);
        if (alerts)
            provider->enableIndications(context());
        return *provider;
    }
    // One adapter of two ports in the given HBA API states, handed to the
    // next provider. It reads host 0 of the tree, with the ports a test sets
    // with setPorts in place of the one port the sysfs HBA API gives.
    FcHbaTesting::ScriptedPortsAdapter* twoPortAdapter(uint32_t first, uint32_t second)
    {
        fixture.fc.addHost(fcHost(0));
        HBA_GetNumberOfAdapters();  // counts the host just added
        auto adapter = std::make_unique<FcHbaTesting::ScriptedPortsAdapter>(log.logger);
        setPorts(*adapter, first, second);
        EXPECT_EQ(adapter->updateAll(), 0);
        handedAdapters = {adapter.get()};
        QDTFCHBAProvider::setAdapterReaderForTests(&readHanded);
        return adapter.release();
    }
    void setPorts(FcHbaTesting::ScriptedPortsAdapter& adapter, uint32_t first, uint32_t second)
    {
        adapter.setPorts({hbaPort(log.logger, 0, first), hbaPort(log.logger, 1, second)});
    }

    // Rewrites a host's state in the tree; the next refresh reads it.
    void setState(unsigned number, const std::string& state)
    {
        const std::string host = "host" + std::to_string(number);
        fixture.fc.writeFile("sys/devices/pci0000:00/" + fcHost(number).pciFunction + "/" + host + "/fc_host/" +
                                 host + "/port_state",
                             state + "\n");
    }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }

    uint32_t performWork() { return QDT::testing::performWork(*provider, "QDT_AutoStartFCHBA"); }

    std::vector<CimInstance> takeAlerts() { return host.takeAlerts("QDT_FCHBAIndication"); }
    Strings takeEvents() { return host.takeEvents("QDT_FCHBAIndication"); }
    Strings takePosted() { return posted.take(); }

    MachineType machine{std::string("x86_64")};
    FcHbaTesting::FcHbaFixtureHost fixture;
    QDT::testing::ScopedMarkerDirectory markers{"fchba-worker"};
    QDT::testing::FixedHostName hostName{"fc-host"};
    Host cimom;
    QDT::testing::WorkerTestHost host{cimom, QDT_FCHBA_POST_STATUS_PLUGINS};
    QDT::testing::PostedStatuses posted{cimom};
    RequestScope scope;
    CapturedLog log;
    QDT::testing::ScriptedCommandRunner runner;
    std::unique_ptr<QDTFCHBAProvider> provider;
};

TEST_F(FcHbaWorker, AlertsOnFirstSightingOfABadPortAndOnEveryChange)
{
    fixture.fc.addHost(fcHost(0));
    fixture.fc.addHost(fcHost(1, "Offline"));
    start();
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> first = takeAlerts();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(text(first[0], "UserComment"), "(absent)");  // dmesg could not run
    EXPECT_THAT(log.text(), HasSubstr("No record for port"));
    EXPECT_THAT(log.text(), HasSubstr("Cannot use dmesg to get further FC information"));

    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());  // nothing changed

    // No vendor library locates the function here: its address reads 0000:00:00.0.
    dmesgSays("[ 8.0] qla2xxx [0000:00:00.0]-8038:0: Loop down - earlier\n"
              "[ 9.0] QLA2XXX [0000:00:00.0]-8038:0: Loop down - seconds remaining 231\n"
              "[ 9.5] qla2xxx [0000:00:00.0]-505f:0: Link up\n");
    setState(0, "Linkdown");
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> down = takeAlerts();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(text(down[0], "UserComment"), "Loop down - seconds remaining 231");
    EXPECT_THAT(text(down[0], "AlertingManagedElement"), HasSubstr("QDT_FCHBAFCPort"));
    EXPECT_THAT(text(down[0], "HWManufacturer"), HasSubstr("QLogic"));
}

// The status is posted before the refresh: a port that went down shows in the next run's post.
TEST_F(FcHbaWorker, PostsTheConsolidatedStatusOncePerRunBeforeTheRefresh)
{
    fixture.fc.addHost(fcHost(0));
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takePosted(), ElementsAre("QDT_FCHBAGroupSystemSpecificCollection=2"));
    setState(0, "Offline");
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takePosted(), ElementsAre("QDT_FCHBAGroupSystemSpecificCollection=2"));
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takePosted(), ElementsAre("QDT_FCHBAGroupSystemSpecificCollection=10"));
}

// Port states the table names, and those it does not (event 1, code "0000").
TEST_F(FcHbaWorker, EachPortStateHasItsEvent)
{
    const struct {
        const char* state;
        const char* event;
    } cases[] = {{"Offline", "3"}, {"Bypassed", "4"}, {"Diagnostics", "5"}, {"Linkdown", "6"},
                 {"Error", "7"},   {"Loopback", "8"}, {"Unknown", "1"},     {"Marginal", "1"}};
    for (unsigned n = 0; n < std::size(cases); ++n)
        fixture.fc.addHost(fcHost(n, cases[n].state, "Emulex Corporation"));
    start();
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), std::size(cases));
    for (unsigned n = 0; n < alerts.size(); ++n)
        EXPECT_THAT(log.text(), HasSubstr("eventID = " + std::string(cases[n].event) + ")")) << cases[n].state;
}

// The alerting element is the path of the port's own instance.
TEST_F(FcHbaWorker, TheAlertingElementResolvesToItsPort)
{
    fixture.fc.addHost(fcHost(0));
    fixture.fc.addHost(fcHost(1, "Offline"));
    start();
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "AlertingElementFormat"), "2");
    const std::string element = text(alerts[0], "AlertingManagedElement");

    PathSink names;
    const CmpiCpp::CmpiObjectPath portClass =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", "QDT_FCHBAFCPort");
    provider->enumInstanceNames(context(), portClass, names);
    std::optional<CmpiCpp::CmpiObjectPath> port;
    for (const CmpiCpp::CmpiObjectPath& path : names.paths)
        if (path.str() == element)
            port = path;
    ASSERT_TRUE(port) << element;
    InstanceSink found;
    provider->getInstance(context(), *port, nullptr, found);
    ASSERT_EQ(found.instances.size(), 1u);
    EXPECT_THAT(found.instances[0].getProperty("DeviceID").str(), HasSubstr("21:00:00:1B:32:00:00:01"));  // host 1's port
}

TEST_F(FcHbaWorker, AllOnlineOnFirstRunSendsNothingAndPostsOncePerRun)
{
    fixture.fc.addHost(fcHost(0));
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_EQ(takePosted().size(), 1u);
    EXPECT_TRUE(runner.calls().empty());
}

TEST_F(FcHbaWorker, AlertsDisabledSendNothingWhileTheTableFollows)
{
    fixture.fc.addHost(fcHost(0));
    start(false);
    setState(0, "Offline");
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(log.text(), HasSubstr("_readyToSendIndications = false"));
    provider->enableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());  // the change settled while alerts were off
}

TEST_F(FcHbaWorker, HeartbeatCarriesTheSequenceNumberAndNoVariables)
{
    placeHeartbeatMarker();
    start();
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "VariableNames"), "(absent)");
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), ::testing::AnyOf("", "(absent)"));
    EXPECT_THAT(text(alerts[0], "Summary"), ::testing::MatchesRegex(".*[^0-9][0-9]+"));

    provider->disableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_THAT(takePosted(), IsEmpty());  // no card, no collection
}

// Each port of an adapter keeps its own last status: one port down alerts
// once, and a later change of either port alerts for that port alone.
TEST_F(FcHbaWorker, EachPortOfATwoPortAdapterAlertsOnce)
{
    FcHbaTesting::ScriptedPortsAdapter* const adapter = twoPortAdapter(HBA_PORTSTATE_ONLINE, HBA_PORTSTATE_OFFLINE);
    start();
    EXPECT_EQ(performWork(), 0u);
    std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "EventID"), "3");
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), HasSubstr("51:51:51:51:51:51:51:51"));  // port 1
    EXPECT_THAT(log.text(), HasSubstr("Check indication on port 2000001B32000000:1, current status is 10"));
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(performWork(), 0u);
        EXPECT_THAT(takeEvents(), IsEmpty()) << "run " << run + 2;
    }

    setPorts(*adapter, HBA_PORTSTATE_LINKDOWN, HBA_PORTSTATE_OFFLINE);
    EXPECT_EQ(performWork(), 0u);
    alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "EventID"), "6");
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), HasSubstr("50:50:50:50:50:50:50:50"));  // port 0
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// An adapter that stops answering (its fc_host goes away) shows its port as
// unknown with event 1, once, and OK again with its alert when it answers.
TEST_F(FcHbaWorker, AnAdapterThatStopsAnsweringIsUnknownOnceAndOKAgainWhenItAnswers)
{
    fixture.fc.addHost(fcHost(0));
    fixture.fc.addHost(fcHost(1));
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());

    fixture.fc.removeHost(0);
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> lost = takeAlerts();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(text(lost[0], "EventID"), "1");
    EXPECT_THAT(text(lost[0], "AlertingManagedElement"), HasSubstr("21:00:00:1B:32:00:00:00"));  // host 0's port
    EXPECT_THAT(log.text(), HasSubstr("Failed to update the FC adapter."));
    EXPECT_THAT(log.text(), HasSubstr("Check indication on port 2000001B32000000:0, current status is 0"));
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(performWork(), 0u);
        EXPECT_THAT(takeEvents(), IsEmpty()) << "run " << run + 3;
    }

    // A request sees the same: not the last good state.
    InstanceSink ports;
    provider->enumInstances(context(),
                            CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz",
                                                        "QDT_FCHBAFCPort"),
                            nullptr, ports);
    std::vector<std::string> statuses;
    for (const CmpiCpp::CmpiInstance& port : ports.instances)
        statuses.push_back(port.getProperty("PermanentAddress").str() + " " +
                           port.getProperty("OperationalStatus").str());
    EXPECT_THAT(statuses, ::testing::UnorderedElementsAre("21:00:00:1B:32:00:00:00 {0}",
                                                          "21:00:00:1B:32:00:00:01 {2}"));

    fixture.fc.addHost(fcHost(0));
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> back = takeAlerts();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(text(back[0], "EventID"), "2");
    EXPECT_THAT(text(back[0], "AlertingManagedElement"), HasSubstr("21:00:00:1B:32:00:00:00"));
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// Two fc_hosts of one card that share the card's node WWN, as FC lets a
// node's ports do: each port keeps its own last status all the same.
TEST_F(FcHbaWorker, PortsOfACardSharingItsNodeWWNAlertOnce)
{
    FcHost second = fcHost(1, "Offline");
    second.nodeName = fcHost(0).nodeName;
    fixture.fc.addHost(fcHost(0));
    fixture.fc.addHost(second);
    start();
    EXPECT_EQ(performWork(), 0u);
    ASSERT_EQ(takeEvents(), Strings{"3"});
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(performWork(), 0u);
        EXPECT_THAT(takeEvents(), IsEmpty()) << "run " << run + 2;
    }
    setState(0, "Offline");
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(takeEvents(), Strings{"3"});
}

TEST_F(FcHbaWorker, EightPortAlertsReadTheKernelLogOnce)
{
    for (unsigned n = 0; n < 8; ++n)
        fixture.fc.addHost(fcHost(n, "Offline"));
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(takeAlerts().size(), 8u);
    EXPECT_THAT(runner.calls(), ElementsAre("/bin/dmesg"));
}

}  // namespace
