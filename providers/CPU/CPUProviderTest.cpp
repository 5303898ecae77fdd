// The processor provider driven directly, over SMBIOS fixtures read by the
// CPU adapter, the simulated controller's management log, a marker directory
// of the test's own and the small CIMOM, which keeps the statuses posted to
// the base server and the alerts delivered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CPUServer.h"
#include "CapturedLog.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "ObjectArena.h"
#include "QDTCPUProvider.h"
#include "QDTUtil.h"
#include "QDT_Processor.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using CPUTesting::Socket;
using QDT::QDTCPUProvider;
using QDT::testing::text;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// The small CIMOM, standing in for the base server's "PostStatus".
class TestCimom : public Host {
public:
    // Only "PostStatus" on QDT_ComputerSystem is caught; every other call falls through to Host.
    // Each post is stored as "ClassName=Status", with "?" for a missing argument or a class name
    // without text, so expectations read like "QDT_ProcessorCollection=6".
    CimStatus invokeMethod(const CimContext& ctx, const CimObjectPath& op, const char* method, const CimArgs& in,
                           CimArgs& out, CimResult& result) override
    {
        if (op.className() != "QDT_ComputerSystem" || std::string(method) != "PostStatus")
            return Host::invokeMethod(ctx, op, method, in, out, result);
        const CimValue* className = in.args().find("ClassName");
        const CimValue* status = in.args().find("Status");
        // The lock covers the shared list, so takePosted can drain it from another thread while
        // posts arrive.
        std::lock_guard<std::mutex> hold(_mutex);
        _posted.push_back((className && className->text() ? *className->text() : "?") + "=" +
                          (status ? valueText(*status) : "?"));
        return CimStatus();
    }
    // What was posted since the last call.
    Strings takePosted()
    {
        std::lock_guard<std::mutex> hold(_mutex);
        Strings posted;
        // Swapping leaves the store empty, so the next call returns only later posts.
        posted.swap(_posted);
        return posted;
    }

    // The base server's computer system, for associators that reach it.
    CimStatus getInstance(const CimContext& ctx, const CimObjectPath& op, const char** properties,
                          CimResult& result) override
    {
        // Only the computer system is answered here; the instance is built from the requested path
        // through the global broker, so it carries just that path's keys.
        if (op.className() != "QDT_ComputerSystem")
            return Host::getInstance(ctx, op, properties, result);
        // Counted so a test can check that an associator really went out to the base server.
        ++systemsFetched;
        const CmpiCpp::CmpiObjectPath path = CmpiCpp::CmpiObjectPath::borrow(op.cmpi());
        CmpiCpp::CmpiInstanceResult(result.cmpi())
            .deliver(CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDT::QDTUtil::getBroker()), path));
        return CimStatus();
    }
    std::atomic<int> systemsFetched{0};

private:
    std::mutex _mutex;
    Strings _posted;
};

// The CPU adapter, counting walks that begin while another is under way.
class WalkWatch : public CPUMRA {
public:
    // The wrapper owns the real adapter. The overlap counter belongs to the test, which reads it
    // after the threads join.
    WalkWatch(CPUMRA* adapter, std::atomic<int>& overlaps) : _adapter(adapter), _overlaps(overlaps) {}

    int getFirstData(bool force, CPUMRADataObject& data) override
    {
        // exchange returns the earlier flag: if a walk was still open when this one starts, two
        // walks overlap and the count goes up.
        if (_walking.exchange(true))
            ++_overlaps;
        return _ended(_adapter->getFirstData(force, data));
    }
    int getNextData(bool force, CPUMRADataObject& data) override
    {
        std::this_thread::yield();  // a wider window for another walk
        // A nonzero return code closes the walk, so a walk spans getFirstData up to the first
        // nonzero result.
        return _ended(_adapter->getNextData(force, data));
    }
    // Commits pass straight through and leave the walk flag alone.
    int commitSet(CPUMRADataObject& data) override { return _adapter->commitSet(data); }

private:
    int _ended(int rc)
    {
        if (rc != 0)
            _walking = false;
        return rc;
    }

    std::unique_ptr<CPUMRA> _adapter;
    std::atomic<int>& _overlaps;
    std::atomic<bool> _walking{false};
};

class CPUProvider : public ::testing::Test {
protected:
    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }

    // Sockets must be placed before construction because the provider builds its instance set in
    // its constructor; a provider built without placing holds only the collection and its place in
    // the system.
    std::unique_ptr<QDTCPUProvider> build(const std::vector<Socket>& sockets)
    {
        server.place(sockets);
        return std::make_unique<QDTCPUProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger);
    }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }
    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", className);
    }
    static CmpiCpp::CmpiObjectPath collectionPath()
    {
        CmpiCpp::CmpiObjectPath path = classPath("QDT_ProcessorCollection");
        path.addKey("InstanceID", "QKZ:QDT_ProcessorCollection-1");
        return path;
    }
    CimInstance get(QDTCPUProvider& provider, const CmpiCpp::CmpiObjectPath& path)
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider.getInstance(context(), path, nullptr, result);
        EXPECT_EQ(sink.items().size(), 1u);
        return *sink.items().at(0).as<CimInstance>();
    }
    size_t names(QDTCPUProvider& provider, const std::string& className)
    {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        provider.enumInstanceNames(context(), classPath(className), result);
        return sink.items().size();
    }
    // The call goes through QDT_AutoStartCPU, the same route the executive's "PerformWork" takes;
    // the tests expect it to return 0.
    uint32_t performWork(QDTCPUProvider& provider) { return QDT::testing::performWork(provider, "QDT_AutoStartCPU"); }

    std::vector<CimInstance> takeAlerts() { return host.takeAlerts(); }
    Strings takeEvents() { return host.takeEvents(); }

    // Members are built in declaration order: the machine type comes first, and host needs cimom
    // and markers already built, so they must stay above it.
    MachineType machine{std::string("x86_64")};
    CPUTesting::Server server;
    QDT::testing::ScopedMarkerDirectory markers{"cpu-provider"};
    TestCimom cimom;
    // Started on the marker directory, still empty: no plug-ins, the test's CIMOM answers "PostStatus".
    QDT::testing::WorkerTestHost host{cimom, markers.path().string()};
    // Each thread that sends requests holds its own scope; the request thread in the concurrency
    // test opens a second one.
    RequestScope _scope;
    CapturedLog log;
};

Socket status(uint8_t cpuStatus, bool predictedFailure = false)
{
    Socket socket;
    socket.cpuStatus = cpuStatus;
    socket.predictedFailure = predictedFailure;
    return socket;
}

const Socket Error = status(3);
const Socket Predicted = status(1, true);
const Socket Fine = status(1);

// ---- the instance set ----

TEST_F(CPUProvider, TheCollectionFirstThenEachProcessorWithItsMembership)
{
    const auto provider = build({Fine, Fine});
    Strings order;
    QDT::CmpiManagedInstanceCollection& instances = provider->instances();
    for (unsigned i = 0; i < instances.size(); ++i)
        order.push_back(instances.getManagedInstance(i)->getClassName().str());
    // Each processor's tree: the processor and its places, its capabilities,
    // chip and location, then its cores, each followed by its threads.
    const Strings head{"QDT_ProcessorCollection", "QDT_HostedProcessorCollection", "QDT_Processor",
                       "QDT_SystemProcessor", "QDT_MemberOfProcessorCollection", "QDT_ProcessorCapabilities",
                       "QDT_ProcessorElementCapabilities", "QDT_ProcessorChip", "QDT_RealizesProcessor",
                       "QDT_ProcessorLocation", "QDT_ProcessorElementLocation", "QDT_SystemPhysicalProcessor",
                       "QDT_ProcessorCore", "QDT_ProcessorCoreComponent", "QDT_HardwareThread",
                       "QDT_HWThreadComponent", "QDT_HardwareThread", "QDT_HWThreadComponent", "QDT_ProcessorCore"};
    // This guard keeps the slice below inside the vector.
    ASSERT_GT(order.size(), head.size());
    EXPECT_EQ(Strings(order.begin(), order.begin() + static_cast<long>(head.size())), head);
    // 2 + per processor 10 + 4 cores x (2 + 2 threads x 2).
    EXPECT_EQ(order.size(), 2u + 2u * (10u + 4u * 6u));
    EXPECT_EQ(std::count(order.begin(), order.end(), "QDT_Processor"), 2);
    EXPECT_EQ(names(*provider, "QDT_Processor"), 2u);
    // The first value is the rolled-up status, then one per processor in order: two Fine sockets
    // give "{2, 2, 2}".
    EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), "{2, 2, 2}");

    // Associators of the collection: the computer system and both processors.
    CimResult sink;
    CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
    // With every name empty, the three paths come back unfiltered: the computer system and both
    // processors.
    provider->associatorNames(context(), collectionPath(), CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""),
                              CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), result);
    EXPECT_EQ(sink.items().size(), 3u);
}

TEST_F(CPUProvider, WithoutSmBiosOnlyTheCollectionAndItsPlaceInTheSystem)
{
    const auto provider = std::make_unique<QDTCPUProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger);
    // Only the collection and QDT_HostedProcessorCollection, so "{2}" below holds the roll-up
    // alone.
    EXPECT_EQ(provider->instances().size(), 2u);
    EXPECT_EQ(names(*provider, "QDT_Processor"), 0u);
    EXPECT_EQ(names(*provider, "QDT_MemberOfProcessorCollection"), 0u);
    EXPECT_EQ(names(*provider, "QDT_HostedProcessorCollection"), 1u);
    const CimInstance group = get(*provider, collectionPath());
    EXPECT_EQ(text(group, "GroupOperationalStatus"), "{2}");

    CmpiCpp::CmpiObjectPath absent = collectionPath();
    // A second collection number is not held, so getInstance throws NOT_FOUND instead of
    // delivering nothing.
    absent.addKey("InstanceID", "QKZ:QDT_ProcessorCollection-2");
    CimResult sink;
    CmpiCpp::CmpiInstanceResult result(sink.cmpi());
    try {
        provider->getInstance(context(), absent, nullptr, result);
        ADD_FAILURE() << "a path not held was found";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    }
    EXPECT_EQ(provider->unloadOK(context()), 2);
}

// ---- the tree below each processor ----

namespace {

// The instances of one class, in the order built.
std::vector<QDT::CmpiManagedInstance*> ofClass(QDTCPUProvider& provider, const std::string& className)
{
    // This is a linear scan in build order, so index i here is the i-th instance of that class,
    // and tests can pair caches with their associations by position.
    std::vector<QDT::CmpiManagedInstance*> found;
    QDT::CmpiManagedInstanceCollection& instances = provider.instances();
    for (unsigned i = 0; i < instances.size(); ++i)
        if (instances.getManagedInstance(i)->getClassName().str() == className)
            found.push_back(instances.getManagedInstance(i));
    return found;
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search restarts one character past each match, so overlapping matches count; an empty
    // part would match at every position, so only non-empty parts are passed.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST_F(CPUProvider, ThreadsOnlyWhenTheyDivideAmongTheCores)
{
    const struct {
        uint8_t threads;
        size_t expectedThreads;
        std::string warning;
    } cases[] = {
        {8, 8, ""},
        {6, 0, "threads % cores != 0, threads: 6 cores: 4 proc: 1"},
        {2, 0, "threads per processor is less than max cores! threads: 2 maxcores: 4 proc: 1"},
        {0, 0, ""},  // not known: no thread and no word
    };
    // The default socket has four cores. With 8 threads, each core gets 2 threads; 6 threads don't
    // divide by 4, and 2 threads are fewer than the cores. Either case builds no threads at all
    // and logs a warning, while 0 threads builds none and logs nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.threads));
        Socket socket = Fine;
        socket.threads = c.threads;
        const std::string before = log.text();
        const auto provider = build({socket});
        // The captured log grows across iterations, so only the part added by this build is
        // checked.
        const std::string logged = log.text().substr(before.size());
        EXPECT_EQ(ofClass(*provider, "QDT_ProcessorCore").size(), 4u);
        EXPECT_EQ(ofClass(*provider, "QDT_ProcessorCoreComponent").size(), 4u);
        EXPECT_EQ(ofClass(*provider, "QDT_HardwareThread").size(), c.expectedThreads);
        EXPECT_EQ(ofClass(*provider, "QDT_HWThreadComponent").size(), c.expectedThreads);
        if (!c.warning.empty()) {
            // The single four-core processor logs its warning four times.
            EXPECT_EQ(occurrences(logged, c.warning), 4u) << logged;
        }
        EXPECT_EQ(occurrences(logged, "proc: 1"), c.warning.empty() ? 0u : 4u);
    }
    const auto provider = build({Fine});
    // Eight threads over four cores give two per core, numbered from 1, so the last one built is
    // core 4, thread 2.
    EXPECT_EQ(ofClass(*provider, "QDT_HardwareThread").back()->getPath().getKey("InstanceID").str(),
              "QKZ:QDT_HardwareThread Proc:1 Core:4 Thread:2");
}

TEST_F(CPUProvider, EqualCachesAndEqualChipsGetPathsOfTheirOwn)
{
    Socket socket = Fine;
    socket.caches = {{1, 32, 5}, {2, 512, 5}, {3, 512, 5}};
    // The third cache now reads like the second. It is told apart by its place in the list ("#3"),
    // not by a running count of duplicates, while the first of a kind keeps the plain name.
    socket.caches[2].level = 2;  // a second "Level 2 Unified Cache"
    socket.socketNumber = 1;      // both name socket 1: equal locations
    // Both sockets also report socket 1, so their locations match and only the chip tag can keep
    // them apart.
    const auto provider = build({socket, socket});

    const auto caches = ofClass(*provider, "QDT_CacheMemory");
    ASSERT_EQ(caches.size(), 6u);
    EXPECT_EQ(caches[1]->getPath().getKey("DeviceID").str(), "Proc 1 Level 2 Unified Cache");
    EXPECT_EQ(caches[2]->getPath().getKey("DeviceID").str(), "Proc 1 Level 2 Unified Cache #3");
    EXPECT_EQ(caches[5]->getPath().getKey("DeviceID").str(), "Proc 2 Level 2 Unified Cache #3");
    for (QDT::CmpiManagedInstance* cache : caches)
        EXPECT_EQ(text(get(*provider, cache->getPath()), "DeviceID"), cache->getPath().getKey("DeviceID").str());
    // Each association follows its own cache.
    const auto held = ofClass(*provider, "QDT_AssociatedProcessorCacheMemory");
    ASSERT_EQ(held.size(), 6u);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_TRUE(CmpiCpp::CmpiObjectPath(held[i]->getPath().getKey("Antecedent")) == caches[i]->getPath());

    // Both chips read alike: the second is numbered.
    const auto chips = ofClass(*provider, "QDT_ProcessorChip");
    ASSERT_EQ(chips.size(), 2u);
    const std::string first = chips[0]->getPath().getKey("Tag").str();
    // The first chip keeps its tag, and the second tag gets its processor number appended.
    EXPECT_EQ(chips[1]->getPath().getKey("Tag").str(), first + " Proc 2");
    EXPECT_EQ(names(*provider, "QDT_ProcessorChip"), 2u);
    EXPECT_EQ(names(*provider, "QDT_RealizesProcessor"), 2u);
}

TEST_F(CPUProvider, TheProcessorsSystemComesFromTheBaseServer)
{
    const auto provider = build({Fine});
    const CmpiCpp::CmpiObjectPath processor = ofClass(*provider, "QDT_Processor").at(0)->getPath();
    CimResult sink;
    CmpiCpp::CmpiInstanceResult result(sink.cmpi());
    provider->associators(context(), processor, CmpiCpp::CmpiName("QDT_SystemProcessor"), CmpiCpp::CmpiName(""),
                          CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), nullptr, result);
    ASSERT_EQ(sink.items().size(), 1u);
    EXPECT_EQ(sink.items()[0].as<CimInstance>()->path().className(), "QDT_ComputerSystem");
    // One associator request leads to exactly one fetch from the base server.
    EXPECT_EQ(cimom.systemsFetched.load(), 1);
}

// ---- the worker ----

TEST_F(CPUProvider, IndicationsDisabledPostsTheStatusOnly)
{
    placeHeartbeatMarker();
    const auto provider = build({Error, Predicted});
    // The heartbeat marker is placed, but indications are never enabled, so only statuses go out.
    // Error together with Predicted posts 6 on each poll.
    EXPECT_EQ(performWork(*provider), 0u);
    EXPECT_EQ(performWork(*provider), 0u);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_ProcessorCollection=6", "QDT_ProcessorCollection=6"));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(CPUProvider, StatusEventsGoOutOnTheFirstEnabledPollAndNeverAgain)
{
    const auto provider = build({Error, Fine, Predicted});
    // Because nothing is marked while disabled, the first enabled poll still reports both faulty
    // processors.
    performWork(*provider);  // disabled: nothing sent, nothing marked
    provider->enableIndications(context());
    performWork(*provider);
    const std::vector<CimInstance> alerts = takeAlerts();
    // The Fine processor sends nothing. The Error processor is event 1 and the Predicted one is
    // event 3, and the description ends with the event ID.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(text(alerts[0], "EventID"), "1");
    EXPECT_EQ(text(alerts[1], "EventID"), "3");
    // Index 2 is the first processor, since the collection and its hosted association come first
    // in the instance set.
    const std::string processor1 = provider->instances().getManagedInstance(2)->getPath().str();
    EXPECT_EQ(text(alerts[0], "AlertingManagedElement"), processor1);
    EXPECT_EQ(text(alerts[0], "AlertingElementFormat"), "2");
    EXPECT_EQ(text(alerts[0], "Description"), "CPU Failed Power on Self Test (POST)1");
    EXPECT_EQ(text(alerts[1], "Description"), "CPU Predictive Failure Notification3");
    EXPECT_EQ(text(alerts[0], "HWPhysicalLocation"), "11-FF-01-00-FF-FF-FF-FF");
    EXPECT_EQ(text(alerts[0], "SystemCreationClassName"), "QDT_ComputerSystem");
    // The second processor, which is Fine, is still checked and logged.
    EXPECT_THAT(log.text(), HasSubstr("checking CPU status id: 2 status : 2"));

    performWork(*provider);
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
    // Events stop once sent, but a status is posted on every poll, including the disabled one:
    // four in all.
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_ProcessorCollection=6", "QDT_ProcessorCollection=6",
                                                "QDT_ProcessorCollection=6", "QDT_ProcessorCollection=6"));
}

TEST_F(CPUProvider, APredictedFailureAfterTheStartReachesTheStatusButSendsNoEvent)
{
    const auto provider = build({Fine, Fine});
    provider->enableIndications(context());
    performWork(*provider);
    // The controller's management log gains a predicted failure after startup. The next post moves
    // from 2 to 5, yet no event is sent, since events come only from the first enabled poll.
    server.controller().addRxlEntry(CPUTesting::predictedFailureEntry(0, 2));
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_ProcessorCollection=2", "QDT_ProcessorCollection=5"));
}

TEST_F(CPUProvider, OneHeartbeatPerPollWhileEnabled)
{
    placeHeartbeatMarker();
    const auto provider = build({Fine, Fine});
    provider->enableIndications(context());
    performWork(*provider);
    performWork(*provider);
    const std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    // Two enabled polls give two heartbeats, event 100. They name no element, and their location
    // property is absent, not empty.
    for (const CimInstance& alert : alerts) {
        EXPECT_EQ(text(alert, "EventID"), "100");
        EXPECT_THAT(text(alert, "Summary"), ::testing::StartsWith("CPU Heart Beat indication Id:"));
        EXPECT_EQ(text(alert, "AlertingManagedElement"), "");
        EXPECT_EQ(text(alert, "HWPhysicalLocation"), "(absent)");
    }
    provider->disableIndications(context());
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(CPUProvider, AnEventWithoutARowIsLoggedAndNotSent)
{
    // This type is declared after the fixture's x86_64 and replaces it while in scope; its table
    // has no row for event 1.
    MachineType ia64(std::string("ia64"));  // its table holds the heartbeat only
    const auto provider = build({Error});
    provider->enableIndications(context());
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_THAT(log.text(), HasSubstr("No DB record for EventID: 1"));
    // The processor is still marked as reported, so the missing row is logged once and not tried
    // on later polls.
    EXPECT_TRUE(dynamic_cast<QDT::QDT_Processor*>(provider->instances().getManagedInstance(2))->reported());
}

TEST_F(CPUProvider, OtherMethodsAreNotFound)
{
    const auto provider = build({});
    CimResult sink;
    CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
    try {
        // Any method other than the worker's is refused with METHOD_NOT_FOUND, thrown as a status.
        provider->invokeMethod(context(), classPath("QDT_AutoStartCPU"), "Reset", CmpiCpp::CmpiArgs(), result);
        ADD_FAILURE() << "Reset was run";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

TEST_F(CPUProvider, ARequestAndTheWorkerNeverWalkTheAdapterAtOnce)
{
    server.place({Fine, Predicted, Fine, Fine});
    std::atomic<int> overlaps{0};
    const auto provider = std::make_unique<QDTCPUProvider>(
        CmpiCpp::CmpiBroker(Host::broker()), log.logger,
        [&overlaps](Logger& on) { return new WalkWatch(cpuMRAFactory(on), overlaps); });
    const int rounds = 20;
    std::thread requests([&] {
        RequestScope scope;
        for (int i = 0; i < rounds; ++i)
            EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), "{5, 2, 5, 2, 2}");
    });
    for (int i = 0; i < rounds; ++i)
        performWork(*provider);
    requests.join();
    EXPECT_EQ(overlaps.load(), 0);
    // Requests post nothing, so there is exactly one post per poll.
    EXPECT_EQ(cimom.takePosted().size(), static_cast<size_t>(rounds));
}

}  // namespace
