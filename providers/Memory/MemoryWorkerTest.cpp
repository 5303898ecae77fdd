// The memory provider's worker with the small CIMOM in the process: its
// subscriber keeps the alerts delivered, and the framework's test plug-in
// keeps the statuses posted to "PostStatus". A scripted memory service
// raises the memory events; the records of each build are the test's own,
// or the memory adapters' reading of the scripted service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "QDTMemoryProvider.h"
#include "QDT_MemoryRedundancySet.h"
#include "ScriptedResMemory.h"
#include "SimulatedBmc.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using QDT::QDTMemoryProvider;
using QDT::testing::text;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

physloc_t code(const std::string& text)
{
    physloc_t out;
    BMC_str_to_physloc(text.c_str(), &out);
    return out;
}

// Board `number` (1 to 9) with one module per status, in sockets 0 upwards.
MemoryMRAMemBoardSlotObject boardOf(int number, unsigned short status, const std::vector<unsigned short>& modules)
{
    MemoryMRAMemBoardSlotObject board;
    const std::string b = std::to_string(number);
    board.setSlotPhysLoc(code("7A-FF-FF-0" + b + "-FF-FF-FF-FF"));
    board.setOperationalStatus({status});
    for (size_t socket = 0; socket < modules.size(); ++socket) {
        MemoryMRAMemModuleSlotObject module;
        module.setSlotPhysLoc(code("79-FF-0" + std::to_string(socket) + "-0" + b + "-FF-FF-FF-FF"));
        module.setCapacity(4096);
        module.setOperationalStatus({modules[socket]});
        board.sockets.push_back(module);
    }
    return board;
}

MemoryMRARedundancySetObject redundancy(unsigned short status, const char* target = "Mirrored",
                                        const char* current = "Advanced ECC")
{
    MemoryMRARedundancySetObject set;
    set.setRedundancyStatus(status);
    if (target)
        set.setTargetConfiguration(target);
    if (current)
        set.setCurrentConfiguration(current);
    return set;
}

class MemoryWorker : public ::testing::Test {
protected:
    MemoryWorker()
    {
        // No firmware tables: only the scripted service answers.
        memoryMRA_setSmBiosRootForTests(markers.path().string());
        memoryMRA_setMachineNameForTests("x86_64");
        useScript(ResMemTesting::MemoryScript());
        QDT::QDT_MemoryRedundancySet::lastAlertedStatus = 2;
    }
    ~MemoryWorker() override
    {
        provider.reset();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        memoryMRA_setMachineNameForTests(std::string());
        memoryMRA_setSmBiosRootForTests(std::string());
    }

    void useScript(const ResMemTesting::MemoryScript& script)
    {
        memoryMRA_setResMemoryMakerForTests(
            [script](Logger& logger) { return ResMemTesting::makeScriptedResMemory(logger, script); });
    }
    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }
    void removeHeartbeatMarker() const { markers.removeHeartbeatMarker(); }

    // The provider over the memory adapters.
    QDTMemoryProvider& start(bool alerts = true)
    {
        provider = std::make_unique<QDTMemoryProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger);
        return enable(alerts);
    }
    // The provider over `records`: each build reads them as they are then.
    QDTMemoryProvider& start(const QDT::MemoryRecords& given, bool alerts = true)
    {
        records = given;
        provider = std::make_unique<QDTMemoryProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger,
                                                       [this](Logger&) { return records; });
        return enable(alerts);
    }

    // The memory service reports one memory event to the next run.
    static void memoryEvent() { static_cast<ResMemTesting::ScriptedResMemory*>(gResMemMRI)->reportEvents(1); }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }

    uint32_t performWork() { return QDT::testing::performWork(*provider, "QDT_AutoStartMemory"); }
    // A memory event, then a run.
    void rebuildRun()
    {
        memoryEvent();
        EXPECT_EQ(performWork(), 0u);
    }

    std::vector<CimInstance> takeAlerts() { return host.takeAlerts("QDT_MemoryIndication"); }
    Strings takeEvents() { return host.takeEvents("QDT_MemoryIndication"); }
    Strings takePosted() { return posted.take(); }

    BmcSimulation bmc;
    QDT::testing::ScopedMarkerDirectory markers{"memory-worker"};
    QDT::testing::FixedHostName hostName{"memory-host"};
    Host cimom;
    QDT::testing::WorkerTestHost host{cimom, QDT_MEMORY_POST_STATUS_PLUGINS};
    QDT::testing::PostedStatuses posted{cimom};
    RequestScope scope;
    CapturedLog log;
    QDT::MemoryRecords records;
    std::unique_ptr<QDTMemoryProvider> provider;

private:
    QDTMemoryProvider& enable(bool alerts)
    {
        if (alerts)
            provider->enableIndications(context());
        return *provider;
    }
};

// The machine's case: no memory service event, nothing degraded.
TEST_F(MemoryWorker, WithoutAMemoryEventOnlyTheHeartbeatAndThePosting)
{
    placeHeartbeatMarker();
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), ElementsAre("100"));
    EXPECT_THAT(takePosted(), ElementsAre("QDT_MemoryCollection=2"));

    // Without the marker, no heartbeat; a module degraded since start waits for an event.
    removeHeartbeatMarker();
    QDT::MemoryRecords degraded;
    degraded.boards = {boardOf(1, 2, {3})};
    start(degraded);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_EQ(takePosted().size(), 2u);
}

TEST_F(MemoryWorker, TheHeartbeatNamesNoElementAndEndsWithItsIdentifier)
{
    placeHeartbeatMarker();
    start(QDT::MemoryRecords());
    EXPECT_EQ(performWork(), 0u);
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), ::testing::AnyOf("", "(absent)"));
    EXPECT_THAT(text(alerts[0], "HWPhysicalLocation"), ::testing::AnyOf("", "(absent)"));
    const std::string identifier = text(alerts[0], "IndicationIdentifier");
    const std::string sequence = identifier.substr(identifier.rfind(':') + 1);
    EXPECT_THAT(text(alerts[0], "Summary"), EndsWith(sequence));
    EXPECT_THAT(sequence, ::testing::MatchesRegex("[0-9]+"));
}

TEST_F(MemoryWorker, ADegradedModuleIsAlertedOnceWhileItStaysDegraded)
{
    QDT::MemoryRecords given;
    given.boards = {boardOf(1, 2, {2, 3})};
    start(given);
    rebuildRun();
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "EventID"), "1");
    EXPECT_EQ(text(alerts[0], "Description"),
              "A memory module has failed or is predicted to fail.(Physical Memory Module Socket=01 on "
              "MemoryBoard=1)");
    EXPECT_EQ(text(alerts[0], "HWPhysicalLocation"), "79-FF-01-01-FF-FF-FF-FF");
    EXPECT_EQ(text(alerts[0], "AlertingElementFormat"), "2");
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), HasSubstr("QKZ:QDT_MemoryModule:1-01"));
    EXPECT_THAT(takePosted(), ElementsAre(::testing::StartsWith("QDT_MemoryCollection=")));

    rebuildRun();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MemoryWorker, DegradedThenOkThenDegradedAlertsTwice)
{
    QDT::MemoryRecords given;
    given.boards = {boardOf(1, 2, {3})};
    start(given);
    rebuildRun();
    records.boards = {boardOf(1, 2, {2})};
    rebuildRun();
    records.boards = {boardOf(1, 2, {3})};
    rebuildRun();
    EXPECT_THAT(takeEvents(), ElementsAre("1", "1"));
}

TEST_F(MemoryWorker, ADegradedBoardNamesItsOwnLocation)
{
    QDT::MemoryRecords given;
    given.boards = {boardOf(2, 3, {})};
    start(given);
    rebuildRun();
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "EventID"), "2");
    EXPECT_THAT(text(alerts[0], "Description"), EndsWith("(Physical MemoryBoard=2)"));
    EXPECT_EQ(text(alerts[0], "HWPhysicalLocation"), "72-FF-FF-02-FF-FF-FF-FF");
}

// Only a change to 2 or 3 is alerted, each once until the other is seen.
TEST_F(MemoryWorker, RedundancyChangesAreAlertedOnce)
{
    QDT::MemoryRecords given;
    start(given);
    const struct {
        unsigned short status;
        Strings events;
    } steps[] = {{2, {}}, {3, {"3"}}, {3, {}}, {4, {}}, {2, {"4"}}, {4, {}}, {3, {"3"}}};
    for (const auto& step : steps) {
        records.redundancySets = {redundancy(step.status)};
        rebuildRun();
        EXPECT_EQ(takeEvents(), step.events) << step.status;
    }
}

TEST_F(MemoryWorker, RedundancyAlertTexts)
{
    QDT::MemoryRecords given;
    given.redundancySets = {redundancy(3)};
    start(given);
    rebuildRun();
    records.redundancySets = {redundancy(2, nullptr)};
    rebuildRun();
    records.redundancySets = {redundancy(3, nullptr)};
    rebuildRun();
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_THAT(text(alerts[0], "Description"), EndsWith("(Mirrored/Advanced ECC)"));
    EXPECT_THAT(text(alerts[0], "AlertingManagedElement"), HasSubstr("QKZ:QDT_MemoryRedundancySet:001"));
    EXPECT_EQ(text(alerts[1], "EventID"), "4");
    EXPECT_THAT(text(alerts[1], "Description"), EndsWith("restored.()"));
    EXPECT_EQ(text(alerts[2], "EventID"), "3");
    EXPECT_THAT(text(alerts[2], "Description"), EndsWith("failed or predicted to fail.()"));
}

TEST_F(MemoryWorker, IndicationsDisabledSendNothingButStillPost)
{
    placeHeartbeatMarker();
    QDT::MemoryRecords given;
    given.boards = {boardOf(1, 3, {3})};
    given.redundancySets = {redundancy(3)};
    start(given, false);
    rebuildRun();
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_EQ(takePosted().size(), 1u);
}

// ---- the reported marks follow their elements across rebuilds ----

// Without the BMC the modules' tags are numbers that shift when the first
// board goes; the marks follow the modules all the same.
TEST_F(MemoryWorker, RemovingTheFirstBoardKeepsTheMarksOfTheModulesThatRemain)
{
    for (const bool withBmc : {true, false}) {
        SCOPED_TRACE(withBmc ? "with the BMC" : "without the BMC");
        if (!withBmc)
            bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
        QDT::MemoryRecords given;
        given.boards = {boardOf(1, 2, {3, 2}), boardOf(2, 2, {2, 3})};
        start(given);
        rebuildRun();
        EXPECT_THAT(takeEvents(), ElementsAre("1", "1"));
        records.boards.erase(records.boards.begin());
        rebuildRun();
        EXPECT_THAT(takeEvents(), IsEmpty());
        // Board 1 back: its degraded module is a new element.
        records.boards.insert(records.boards.begin(), boardOf(1, 2, {3, 2}));
        rebuildRun();
        EXPECT_THAT(takeEvents(), ElementsAre("1"));
        provider.reset();
    }
}

TEST_F(MemoryWorker, NewSocketsStartUnmarkedAndALargerTreeIsCovered)
{
    QDT::MemoryRecords given;
    given.boards = {boardOf(1, 2, {3})};
    start(given);
    rebuildRun();
    EXPECT_THAT(takeEvents(), ElementsAre("1"));
    // More sockets, then a tree more than twice the size: each new degraded element once.
    records.boards = {boardOf(1, 2, {3, 3, 2})};
    rebuildRun();
    EXPECT_THAT(takeEvents(), ElementsAre("1"));
    for (int number = 2; number <= 4; ++number)
        records.boards.push_back(boardOf(number, 3, {3, 2, 3}));
    rebuildRun();
    EXPECT_THAT(takeEvents(), ElementsAre("2", "1", "1", "2", "1", "1", "2", "1", "1"));
    rebuildRun();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// End to end over the memory adapter: a DIMM the scripted service calls
// degraded (status 9) at start is alerted on after the first memory event.
TEST_F(MemoryWorker, TheMemoryAdapterGivesTheDegradedModuleAfterTheFirstEvent)
{
    useScript(ResMemTesting::MemoryScript::oneDegradedDimm());
    start();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_THAT(takeEvents(), IsEmpty());
    rebuildRun();
    EXPECT_THAT(takeEvents(), ElementsAre("1"));
    rebuildRun();
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_EQ(takePosted().size(), 3u);
}

}  // namespace
