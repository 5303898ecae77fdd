// The SCSI HBA provider's worker over the simulated Fusion-MPT driver, with
// the small CIMOM in the process: its subscriber keeps the alerts delivered,
// and the framework's test plug-in keeps the statuses posted to
// "PostStatus" of the server's computer system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CapturedLog.h"
#include "CimResult.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "ObjectArena.h"
#include "QDTSCSIHBAProvider.h"
#include "ScsiHbaTestSupport.h"
#include "SimulatedBmc.h"
#include "SimulatedMptCtl.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using QDT::QDTSCSIHBAProvider;
using QDT::testing::text;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// The default status 2 is the driver's OK word, the same value the worker compares against.
ScsiTesting::SimScsiController controller(uint32_t ioc, uint32_t status = 2)
{
    ScsiTesting::SimScsiController c;
    c.ioc = ioc;
    c.serial = "SIMSERIAL" + std::to_string(ioc);
    c.pciLocation = 0x0300 + (ioc << 8);
    c.iocStatus = status;
    return c;
}

class ScsiHbaWorker : public ::testing::Test {
protected:
    // Destroys the provider before uninstalling the driver and releasing the records, in reverse
    // of start.
    ~ScsiHbaWorker() override
    {
        provider.reset();
        mptctl_set_system(nullptr);
        ScsiHbaTesting::releaseControllerRecords();
    }

    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }

    // The provider over the driver's controllers as they are now, logging to the captured log.
    QDTSCSIHBAProvider& start() { return start(log.logger); }
    // Takes the driver's table after the test has set its controllers, and keeps it in a member so
    // the table stays alive while it is installed.
    QDTSCSIHBAProvider& start(Logger& logger)
    {
        _table = driver.table();
        mptctl_set_system(&_table);
        provider = std::make_unique<QDTSCSIHBAProvider>(CmpiCpp::CmpiBroker(Host::broker()), logger);
        return *provider;
    }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }
    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", className);
    }

    // Returns the PerformWork result, which the worker gives as 0 on every path shown.
    uint32_t performWork() { return QDT::testing::performWork(*provider, "QDT_AutoStartSCSIHBA"); }

    // Runs the enumeration through the in-process CIMOM's result sink and copies out each
    // delivered instance in order.
    std::vector<CimInstance> enumerate(const std::string& className)
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider->enumInstances(context(), classPath(className), nullptr, result);
        std::vector<CimInstance> out;
        for (const CimValue& item : sink.items())
            out.push_back(*item.as<CimInstance>());
        return out;
    }

    // These drain what the host captured so far, so each call sees only what was sent since the
    // previous one. The events are the alerts' event ids as text.
    std::vector<CimInstance> takeAlerts() { return host.takeAlerts("QDT_SCSIIndication"); }
    Strings takeEvents() { return host.takeEvents("QDT_SCSIIndication"); }
    Strings takePosted() { return posted.take(); }

    // Under this machine type the event rows exist; the ia64 test below shows that under ia64 no
    // row for event 3 is found.
    MachineType machine{std::string("x86_64")};
    BmcSimulation bmc;
    QDT::testing::ScopedMarkerDirectory markers{"scsihba-worker"};
    Host cimom;
    // Loads the post-status plug-ins, whose statuses PostedStatuses keeps for takePosted.
    QDT::testing::WorkerTestHost host{cimom, QDT_SCSIHBA_POST_STATUS_PLUGINS};
    QDT::testing::PostedStatuses posted{cimom};
    RequestScope scope;
    CapturedLog log;
    ScsiTesting::SimulatedMptCtl driver;
    std::unique_ptr<QDTSCSIHBAProvider> provider;

private:
    mptctl_system_t _table{};
};

// ---- status alerts over runs ----

// One run: what the controller reports, whether alerts are on, what is sent.
struct WorkRun {
    uint32_t status;
    bool alerting;
    Strings events;
};

// statusAtStart is what the controller reports when the provider starts. The sequences show it is
// taken as already acted on and is never alerted.
struct RunSequence {
    const char* name;
    uint32_t statusAtStart;
    bool hostInformationFailsAtStart;
    std::vector<WorkRun> runs;
};

// Trace of the third sequence: while alerts are off, no status is compared, so the acted-on status
// stays 2. The third run, with alerts on, sees 3 against 2 and sends "3". The fourth sees 3
// against 3 and sends nothing. In the second sequence, status 1 is neither OK nor error: it
// becomes the acted-on status without an alert, so the later 2 is a change and is sent.
const RunSequence RunSequences[] = {
    {"OK, error, error, OK: the error once, then the recovery", 2, false,
     {{2, true, {}}, {3, true, {"3"}}, {3, true, {}}, {2, true, {"2"}}}},
    {"OK to other is recorded without an alert; other to OK is alerted", 2, false,
     {{1, true, {}}, {1, true, {}}, {2, true, {"2"}}}},
    {"an error while alerts were off is sent once they are on", 2, false,
     {{3, false, {}}, {3, false, {}}, {3, true, {"3"}}, {3, true, {}}}},
    {"an error gone again before alerts are on is never sent", 2, false, {{3, false, {}}, {2, true, {}}}},
    {"the state found at start is never alerted", 3, false, {{3, true, {}}, {2, true, {"2"}}}},
    {"a controller unread at start is alerted on its first OK read", 2, true, {{2, true, {"2"}}, {2, true, {}}}},
};

TEST_F(ScsiHbaWorker, RunSequencesGiveTheirAlerts)
{
    for (const RunSequence& sequence : RunSequences) {
        SCOPED_TRACE(sequence.name);
        driver.controllers = {controller(0, sequence.statusAtStart)};
        driver.controllers[0].failHostInfo = sequence.hostInformationFailsAtStart;
        start();
        // Only the read at start fails; every later read succeeds.
        driver.controllers[0].failHostInfo = false;
        int number = 0;
        for (const WorkRun& run : sequence.runs) {
            SCOPED_TRACE("run " + std::to_string(++number));
            driver.controllers[0].iocStatus = run.status;
            // Alerting is set before each run, because the worker reads the flag once at the start
            // of a run.
            if (run.alerting)
                provider->enableIndications(context());
            else
                provider->disableIndications(context());
            EXPECT_EQ(performWork(), 0u);
            EXPECT_EQ(takeEvents(), run.events);
        }
        // Each sequence gets a new provider and fresh records, so it starts from its own
        // statusAtStart and not from the previous sequence's last status.
        provider.reset();
        ScsiHbaTesting::releaseControllerRecords();
    }
}

// Only the second controller changes, so exactly one alert is sent, naming SIMSERIAL1's HBA system
// with format 2.
TEST_F(ScsiHbaWorker, AStatusAlertNamesItsControllersHbaSystem)
{
    driver.controllers = {controller(0), controller(1)};
    start();
    provider->enableIndications(context());
    driver.controller(1)->iocStatus = 3;
    performWork();

    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const CimInstance& alert = alerts[0];
    EXPECT_EQ(text(alert, "AlertingElementFormat"), "2");
    const CimObjectPath element = parseObjectPath(text(alert, "AlertingManagedElement"));
    EXPECT_EQ(pathText(element),
              "root/qkz:QDT_SCSIHBAComputerSystem.Name=\"SIMSERIAL1\",CreationClassName=\"QDT_SCSIHBAComputerSystem\"");
    // What the event's row gives, and the server as the alerting system.
    EXPECT_EQ(text(alert, "Summary"), "SCSI HBA status ERROR");
    EXPECT_EQ(text(alert, "Description"), "A SCSI HBA status has changed to Error.");
    EXPECT_EQ(text(alert, "PerceivedSeverity"), "6");
    EXPECT_EQ(text(alert, "ProviderName"), "QK_SCSI");
    EXPECT_EQ(text(alert, "SystemCreationClassName"), "QDT_ComputerSystem");
    EXPECT_THAT(log.text(), HasSubstr("Send SCSI HBA status ERROR indication."));
}

// A refresh that swapped the board gives the alert the new serial number.
TEST_F(ScsiHbaWorker, TheAlertFollowsASerialNumberTheRefreshChanged)
{
    driver.controllers = {controller(0)};
    start();
    provider->enableIndications(context());
    driver.controller(0)->serial = "SWAPPED";
    driver.controller(0)->iocStatus = 3;
    performWork();
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), HasSubstr("Name=\"SWAPPED\""));
    EXPECT_EQ(text(enumerate("QDT_SCSIHBAComputerSystem").at(0), "Name"), "SWAPPED");
}

// The marker turns the heartbeat on. Each run with alerts on sends the heartbeat, with event 100,
// no element and format 0, and then one alert per change in controller order. With alerts off, not
// even the heartbeat is sent.
TEST_F(ScsiHbaWorker, TheHeartbeatComesFirstInEveryRun)
{
    placeHeartbeatMarker();
    driver.controllers = {controller(0), controller(1)};
    start();
    provider->enableIndications(context());
    driver.controller(0)->iocStatus = 3;
    driver.controller(1)->iocStatus = 3;
    performWork();
    const std::vector<CimInstance> first = takeAlerts();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(text(first[0], "EventID"), "100");
    EXPECT_EQ(text(first[0], "AlertingManagedElement"), "");
    EXPECT_EQ(text(first[0], "AlertingElementFormat"), "0");
    EXPECT_THAT(text(first[1], "AlertingManagedElement"), HasSubstr("SIMSERIAL0"));
    EXPECT_THAT(text(first[2], "AlertingManagedElement"), HasSubstr("SIMSERIAL1"));

    driver.controller(1)->iocStatus = 2;
    performWork();
    EXPECT_THAT(takeEvents(), ElementsAre("100", "2"));
    performWork();
    EXPECT_THAT(takeEvents(), ElementsAre("100"));

    provider->disableIndications(context());
    performWork();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// Without its event rows nothing is sent, and the change counts as acted on.
TEST_F(ScsiHbaWorker, AChangeWhoseAlertCannotBeBuiltIsNotTriedAgain)
{
    driver.controllers = {controller(0)};
    start();
    provider->enableIndications(context());
    driver.controller(0)->iocStatus = 3;
    {
        // The ia64 machine type is limited to this block, which covers just this one run.
        MachineType itanium{std::string("ia64")};
        EXPECT_EQ(performWork(), 0u);
    }
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_THAT(log.text(), HasSubstr("No DB record for EventID: 3"));
    MachineType x86{std::string("x86_64")};
    performWork();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// ---- the group status ----

TEST_F(ScsiHbaWorker, TheGroupStatusIsPostedOncePerRunWhetherAlertsAreOnOrOff)
{
    driver.controllers = {controller(0), controller(1)};
    start();
    performWork();
    EXPECT_THAT(takePosted(), ElementsAre("QDT_SCSIHBAGroupCollection=2"));
    driver.controller(1)->iocStatus = 3;
    performWork();
    EXPECT_THAT(takePosted(), ElementsAre("QDT_SCSIHBAGroupCollection=6"));
    provider->enableIndications(context());
    performWork();
    EXPECT_THAT(takePosted(), ElementsAre("QDT_SCSIHBAGroupCollection=6"));
    EXPECT_THAT(takeEvents(), ElementsAre("3"));
}

TEST_F(ScsiHbaWorker, WithoutAControllerARunPostsNothing)
{
    // With no control device no controller list exists, so the worker returns before refreshing,
    // alerting or posting.
    driver.controlDevicePresent = false;
    driver.controllers = {controller(0)};
    start();
    provider->enableIndications(context());
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takePosted(), IsEmpty());
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// ---- threads ----

// The worker rewrites the records while requests read them: every instance
// read is one controller's whole texts, before or after a refresh.
TEST_F(ScsiHbaWorker, RefreshesBesideEnumerationsReadWholeRecords)
{
    driver.controllers = {controller(0)};
    // Without log output: the log's lock would order the two threads and hide a race.
    Logger silent("ScsiHbaWorkerTest");
    start(silent);
    provider->enableIndications(context());
    constexpr int Rounds = 30;
    std::thread worker([&] {
        RequestScope requestScope;
        for (int i = 0; i < Rounds; ++i) {
            // Only this thread touches the simulated driver, between runs.
            driver.controller(0)->serial = i % 2 ? "SHORT" : "A-LONGER-SERIAL";
            driver.controller(0)->iocStatus = i % 2 ? 3 : 2;
            performWork();
        }
    });
    std::thread reader([&] {
        RequestScope requestScope;
        for (int i = 0; i < Rounds; ++i) {
            for (const CimInstance& system : enumerate("QDT_SCSIHBAComputerSystem")) {
                const std::string name = text(system, "Name");
                EXPECT_TRUE(name == "SIMSERIAL0" || name == "SHORT" || name == "A-LONGER-SERIAL") << name;
            }
            const std::string group = text(enumerate("QDT_SCSIHBAGroupCollection").at(0), "GroupOperationalStatus");
            EXPECT_TRUE(group == "{2}" || group == "{6}") << group;
        }
    });
    worker.join();
    reader.join();
    // Run 0 sets status 2, which matches the status at start, so no alert is sent. Each of the
    // other 29 runs flips the status and sends one alert. No heartbeat marker was placed, so only
    // status alerts are counted.
    EXPECT_EQ(takeAlerts().size(), static_cast<size_t>(Rounds - 1));  // the first run finds OK
    // One group status is posted per run, whatever the reader was doing at the time.
    EXPECT_EQ(takePosted().size(), static_cast<size_t>(Rounds));
}

}  // namespace
