// The executive end to end: fake workers in two test plug-ins loaded into the
// small CIMOM, found and called by an executive whose ticks the test steps by
// hand; and the production plug-in itself, loaded by the CIMOM and ticking
// once a second.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CmpiCpp.h"
#include "ExecutiveTicker.h"
#include "Host.h"
#include "ObjectArena.h"
#include "QDTExecutiveProvider.h"
#include "ScratchDirectory.h"
#include "SteppedTicker.h"
#include "WorkerBoard.h"

using namespace CmpiCpp;
using ExecutiveTest::SteppedTicker;
using ExecutiveTest::WorkerBoard;
using ExecutiveTest::WorkerPlan;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The workers are split between these two fake libraries, so discovery and calls are shown to
// cross plug-in boundaries. Each PluginDir links both.
const char* const WorkersA = "libQDTExecutiveTestWorkersA.so";
const char* const WorkersB = "libQDTExecutiveTestWorkersB.so";
// Start of the startup status after discovery's request failed. Tests match it with StartsWith
// because more text follows.
const char* const FindWorkersStatusFailure = "_findWorkers::CmpiStatus exception has occured :";

// ---- a plug-in directory made for one test ----

// Links to the plug-in libraries a test needs and one registration file
// written from the workers it plans.
class PluginDir {
public:
    // Links both fake-worker libraries, so a worker registered against either one can be served.
    // Production tests add more libraries through link.
    PluginDir()
    {
        link(QDT_FAKE_WORKERS_DIR "/" + std::string(WorkersA));
        link(QDT_FAKE_WORKERS_DIR "/" + std::string(WorkersB));
    }
    const std::string& path() const { return _directory.path(); }
    void link(const std::string& target)
    {
        // The link name is the target's basename: "/dir/libQDTExecutiveTestWorkersA.so" gives
        // "libQDTExecutiveTestWorkersA.so". With no '/', rfind returns npos and npos+1 wraps to 0,
        // giving the whole string.
        const std::string name = target.substr(target.rfind('/') + 1);
        // An ASSERT in this void helper only returns from link; the constructor still goes on to
        // the next link.
        ASSERT_EQ(symlink(target.c_str(), _directory.path(name).c_str()), 0) << target;
    }
    // A registration line for the worker's own class, served by library.
    void addWorker(const std::string& provider, const char* library)
    {
        // Lines accumulate in call order, and that becomes the registration order in which
        // discovery reports workers (see the tick-1 checks of the schedule test).
        _lines += ExecutiveTest::registrationClassOf(provider) + " " + provider + " " + library +
                  " instance,method root/qkz QDT_AutoStart\n";
    }
    void writeRegistrations()
    {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before host.start reads the directory. It must be called before start.
        std::ofstream(_directory.path("workers.reg")) << _lines;
    }

private:
    ScratchDirectory _directory{"qdt-executive-plugins"};
    std::string _lines;
};

// ---- what QDT_ExecutiveStatus shows ----

struct Status {
    // Each vector is indexed alike: element i belongs to the i-th worker in discovery order. Empty
    // vectors mean nothing has been discovered yet.
    bool isRunning = false;
    std::string startupStatus;
    uint64_t startupTime = 0;
    uint64_t elapsed = 0;
    std::vector<std::string> providers, classes, nameSpaces;
    std::vector<uint32_t> intervals, lastCall, passes, fails, exceptions;
    std::vector<uint64_t> lastTime, maxTime;
};

template <class T>
std::vector<T> arrayOf(const CmpiInstance& instance, const char* property)
{
    // A non-array property only adds a non-fatal failure. The elements are still read through the
    // CmpiArray conversion and cast one by one to T.
    const CmpiData data = instance.getProperty(property);
    EXPECT_TRUE(data.isArray()) << property;
    const CmpiArray array = data;
    std::vector<T> values;
    for (unsigned i = 0; i < array.getSize(); ++i)
        values.push_back(static_cast<T>(array.getElementAt(i)));
    return values;
}

Status statusOf(const CmpiInstance& instance)
{
    Status s;
    s.isRunning = static_cast<bool>(instance.getProperty("IsRunning"));
    s.startupStatus = static_cast<std::string>(instance.getProperty("StartupStatus"));
    s.startupTime = static_cast<uint64_t>(instance.getProperty("StartupTime"));
    s.elapsed = static_cast<uint64_t>(instance.getProperty("ElapsedTimeRunning"));
    s.providers = arrayOf<std::string>(instance, "WorkerProviderName");
    s.classes = arrayOf<std::string>(instance, "WorkerClassName");
    s.nameSpaces = arrayOf<std::string>(instance, "WorkerNameSpace");
    s.intervals = arrayOf<uint32_t>(instance, "WorkerPollInterval");
    s.lastCall = arrayOf<uint32_t>(instance, "WorkerLastCall");
    s.passes = arrayOf<uint32_t>(instance, "WorkerPassStatusCount");
    s.fails = arrayOf<uint32_t>(instance, "WorkerFailStatusCount");
    s.exceptions = arrayOf<uint32_t>(instance, "WorkerExceptionCount");
    s.lastTime = arrayOf<uint64_t>(instance, "WorkerLastTime");
    s.maxTime = arrayOf<uint64_t>(instance, "WorkerMaxTime");
    return s;
}

CmpiInstance instanceOf(const Cimom::CimValue& item)
{
    // Returns an empty CmpiInstance when the item is not an instance, so statusOf works on an
    // empty instance instead of on null.
    const auto* instance = item.as<Cimom::CimInstance>();
    return instance ? CmpiInstance(instance->cmpi()) : CmpiInstance();
}

// Runs call and returns the CMPI status it threw (OK when it threw none).
template <class Call>
CmpiStatus thrownBy(Call&& call)
{
    // Only a thrown CmpiStatus is caught and returned; any other exception passes through to the
    // test. A default CmpiStatus stands for "nothing thrown".
    try {
        call();
    } catch (const CmpiStatus& status) {
        return status;
    }
    return CmpiStatus();
}

// A stepped ticker that also notes, on the scheduler thread at each wait for
// a tick, how many broker objects that thread holds.
class CountingTicker : public SteppedTicker {
public:
    // Records before delegating, so there is one entry per wait, including the wait before the
    // first tick: N ticks give N+1 entries.
    void waitForTick() override
    {
        {
            // The scheduler thread appends here while the test thread reads counts(), so both take
            // _countsMutex.
            std::lock_guard<std::mutex> lock(_countsMutex);
            _counts.push_back(Cimom::ObjectArena::liveObjectsOfThisThread());
        }
        SteppedTicker::waitForTick();
    }
    std::vector<size_t> counts() const
    {
        std::lock_guard<std::mutex> lock(_countsMutex);
        return _counts;
    }

private:
    mutable std::mutex _countsMutex;
    std::vector<size_t> _counts;
};

// ---- the fixture: a CIMOM with the fake-worker plug-ins, and a stepped executive ----

class ExecutiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Log lines go to executive.log in the scratch directory, which is the file messages()
        // reads back. The executive takes ownership of _ticker here.
        _logger.setOutputToFile(_logDir.path("executive"), "w", 0);
        _executive = std::make_unique<QDT::QDTExecutiveProvider>(CmpiBroker(Cimom::Host::broker()), _logger,
                                                                 std::unique_ptr<QDT::ExecutiveTicker>(_ticker));
    }
    void TearDown() override
    {
        // Stops the executive's thread first, while the host that serves the workers is still up.
        // The host stops last.
        _executive->cleanup(context(), true);
        _executive.reset();
        _host.stop();
    }

    // A worker no other test has met, registered in library.
    std::string worker(const WorkerPlan& plan, const char* library = WorkersA)
    {
        // claim returns an empty name once the pool of fake worker names is used up. The name is
        // still registered so the test can go on failing visibly.
        const std::string name = WorkerBoard::instance().claim(plan);
        EXPECT_FALSE(name.empty()) << "the fake workers' name pool is used up";
        _plugins.addWorker(name, library);
        return name;
    }
    static WorkerPlan every(uint16_t interval, uint16_t stagger)
    {
        WorkerPlan plan;
        plan.interval = interval;
        plan.stagger = stagger;
        return plan;
    }
    void startCimom()
    {
        // Registrations are written at start, so every worker call must come before startCimom.
        _plugins.writeRegistrations();
        ASSERT_TRUE(_host.start(_plugins.path()));
    }

    CmpiContext context() { return CmpiContext(_context.cmpi()); }
    CmpiObjectPath path(const char* nameSpace, const char* className)
    {
        return makeCmpiObjectPath(CmpiBroker(Cimom::Host::broker()), nameSpace, className);
    }
    // The request a management agent sends when it starts.
    void trigger()
    {
        Cimom::CimResult sink;
        CmpiObjectPathResult result(sink.cmpi());
        // The executive answers the trigger class with no names. The request's only effect is
        // starting the scheduler.
        _executive->enumInstanceNames(context(), path("interop", "QDT_AutoStartOrvantaInterop"), result);
        EXPECT_EQ(sink.size(), 0u);
    }
    // ASSERT, so a ticker that cannot advance ends the test instead of letting later counts be
    // read too early.
    void step(int ticks) { ASSERT_TRUE(_ticker->advance(ticks)); }

    Status status()
    {
        Cimom::CimResult sink;
        CmpiInstanceResult result(sink.cmpi());
        // The status class has a single instance. An empty answer yields a default Status after
        // the size check has already failed.
        _executive->enumInstances(context(), path("root/qkz", "QDT_ExecutiveStatus"), nullptr, result);
        const std::vector<Cimom::CimValue> items = sink.items();
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? Status() : statusOf(instanceOf(items.front()));
    }

    std::vector<std::string> messages() const
    {
        std::ifstream in(_logDir.path("executive.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // "[time][source][level] message"
            const size_t text = line.find("] ", line.rfind("]["));
            lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
        }
        return lines;
    }
    size_t countOf(const std::string& message) const
    {
        const std::vector<std::string> lines = messages();
        // Exact whole-line matches only, so a message with extra text is not counted.
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), message));
    }

    // Declared first, so by language rules it is constructed before every other member and
    // destroyed after them.
    Cimom::RequestScope _scope;  // what the test thread makes through the broker
    Cimom::CimContext _context;
    Cimom::Host _host;
    PluginDir _plugins;
    ScratchDirectory _logDir{"qdt-executive-log"};
    Logger _logger{"QDTExecutive"};
    // Kept as a raw pointer for stepping after SetUp hands ownership to _executive. It is valid
    // only while _executive lives.
    SteppedTicker* _ticker = new SteppedTicker;  // owned by the executive
    std::unique_ptr<QDT::QDTExecutiveProvider> _executive;
};

// ---- status before any start ----

TEST_F(ExecutiveTest, NeverStartedExecutiveReportsNotRunningAndStopsQuietly)
{
    Status s = status();
    EXPECT_FALSE(s.isRunning);
    EXPECT_EQ(s.startupStatus, "Not Running");
    EXPECT_EQ(s.startupTime, 0u);
    EXPECT_EQ(s.elapsed, 0u);
    EXPECT_THAT(s.providers, IsEmpty());
    EXPECT_THAT(s.maxTime, IsEmpty());

    // Requests for the status class start nothing; a get of another key finds nothing.
    Cimom::CimResult sink;
    CmpiInstanceResult result(sink.cmpi());
    CmpiObjectPath own = path("root/qkz", "QDT_ExecutiveStatus");
    // A get with the own key still finds the one instance when the path names a different host.
    own.setHost("elsewhere");  // the host named does not matter
    own.addKey("InstanceID", "QDT_ExecutiveStatus");
    _executive->getInstance(context(), own, nullptr, result);
    EXPECT_EQ(sink.size(), 1u);
    CmpiObjectPath other = path("root/qkz", "QDT_ExecutiveStatus");
    other.addKey("InstanceID", "QDT_Other");
    EXPECT_EQ(thrownBy([&] { _executive->getInstance(context(), other, nullptr, result); }).getRC(),
              CMPI_RC_ERR_NOT_FOUND);
    // Neither the enumeration nor the gets above started the scheduler.
    EXPECT_EQ(_ticker->starts(), 0);

    // With no thread running, a stop logs exactly these two lines at the end of the log.
    _executive->cleanup(context(), false);
    const std::vector<std::string> lines = messages();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()),
                ElementsAre("stopping executive ...", "executive not running, does not need to be stopped"));
}

// ---- what starts the scheduler ----

TEST_F(ExecutiveTest, EachTriggerStartsTheSchedulerOnce)
{
    const struct {
        const char* what;
        std::function<void(QDT::QDTExecutiveProvider&, const CmpiContext&, const CmpiObjectPath&)> request;
        const char* nameSpace;
        const char* className;
        // A get of a trigger throws NOT_FOUND, yet it still starts the scheduler like the other
        // triggers.
        CMPIrc answer;
    } cases[] = {
        {"names of the interop trigger",
         [](QDT::QDTExecutiveProvider& e, const CmpiContext& c, const CmpiObjectPath& p) {
             CmpiObjectPathResult r;
             e.enumInstanceNames(c, p, r);
         },
         "interop", "QDT_AutoStartOrvantaInterop", CMPI_RC_OK},
        {"instances of the root/interop trigger",
         [](QDT::QDTExecutiveProvider& e, const CmpiContext& c, const CmpiObjectPath& p) {
             CmpiInstanceResult r;
             e.enumInstances(c, p, nullptr, r);
         },
         "root/interop", "QDT_AutoStartOrvantaRootInterop", CMPI_RC_OK},
        {"a get of a trigger",
         [](QDT::QDTExecutiveProvider& e, const CmpiContext& c, const CmpiObjectPath& p) {
             CmpiInstanceResult r;
             e.getInstance(c, p, nullptr, r);
         },
         "interop", "QDT_AutoStartOrvantaInterop", CMPI_RC_ERR_NOT_FOUND},
        {"indications enabled",
         [](QDT::QDTExecutiveProvider& e, const CmpiContext& c, const CmpiObjectPath&) { e.enableIndications(c); },
         "", "", CMPI_RC_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh executive and ticker per case, so starts() counts that case alone. The ticker is
        // owned by the executive through the unique_ptr.
        auto* ticker = new SteppedTicker;
        QDT::QDTExecutiveProvider executive(CmpiBroker(Cimom::Host::broker()), _logger,
                                            std::unique_ptr<QDT::ExecutiveTicker>(ticker));
        const CmpiObjectPath target = path(c.nameSpace, c.className);
        EXPECT_EQ(thrownBy([&] { c.request(executive, context(), target); }).getRC(), c.answer);
        // The second identical request must not start the ticker again, so starts() stays 1.
        EXPECT_EQ(thrownBy([&] { c.request(executive, context(), target); }).getRC(), c.answer);
        EXPECT_TRUE(executive.isRunning());
        EXPECT_EQ(ticker->starts(), 1);
        // The executive is a loop local, so its thread is stopped before it is destroyed at the
        // end of the iteration.
        executive.cleanup(context(), true);
    }
}

TEST_F(ExecutiveTest, ConcurrentTriggersStartOneThread)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> requests;
    // Eight threads block on go and are released together, so their triggers overlap as closely as
    // possible.
    for (int i = 0; i < 8; ++i)
        requests.emplace_back([&, i] {
            // Each request thread has its own RequestScope and context, as a separate CIMOM
            // request would.
            Cimom::RequestScope scope;
            Cimom::CimContext ctx;
            const CmpiObjectPath trigger = path("interop", "QDT_AutoStartOrvantaInterop");
            CmpiObjectPathResult names;
            while (!go.load()) {
            }
            // Odd threads use enableIndications and even ones use enumInstanceNames, so both kinds
            // of trigger race each other.
            if (i % 2)
                _executive->enableIndications(CmpiContext(ctx.cmpi()));
            else
                _executive->enumInstanceNames(CmpiContext(ctx.cmpi()), trigger, names);
        });
    go.store(true);
    for (std::thread& request : requests)
        request.join();
    EXPECT_EQ(_ticker->starts(), 1);
    // One start shows up both in the ticker and as a single "executive started" log line.
    EXPECT_EQ(countOf("executive started"), 1u);
}

// ---- the schedule ----

TEST_F(ExecutiveTest, ScheduleFollowsEachIntervalAndStagger)
{
    // Names give interval x stagger. w1x0 and w0x0 (interval 0) are both called on every tick.
    const std::string w30x18 = worker(every(30, 18));
    const std::string w40x0 = worker(every(40, 0));
    const std::string w1x0 = worker(every(1, 0), WorkersB);
    const std::string w30x29 = worker(every(30, 29), WorkersB);
    const std::string w0x0 = worker(every(0, 0), WorkersB);
    const std::vector<std::string> all{w30x18, w40x0, w1x0, w30x29, w0x0};
    startCimom();
    trigger();

    std::map<std::string, std::vector<int>> calledOn;
    std::vector<int> everyTick;
    // Calls are counted before and after each single step, so every call is attributed to the tick
    // on which it happened.
    for (int tick = 1; tick <= 80; ++tick) {
        std::map<std::string, int> before;
        for (const std::string& w : all)
            before[w] = WorkerBoard::instance().calls(w);
        step(1);
        for (const std::string& w : all)
            if (WorkerBoard::instance().calls(w) > before[w])
                calledOn[w].push_back(tick);
        everyTick.push_back(tick);

        if (tick == 1) {
            // Discovery found all five, in registration order, on the first tick.
            const Status s = status();
            EXPECT_THAT(s.providers, ElementsAreArray(all));
            EXPECT_THAT(s.classes, ElementsAre("QDT_AutoStart" + w30x18, "QDT_AutoStart" + w40x0,
                                               "QDT_AutoStart" + w1x0, "QDT_AutoStart" + w30x29,
                                               "QDT_AutoStart" + w0x0));
            EXPECT_THAT(s.nameSpaces, ElementsAre("root/qkz", "root/qkz", "root/qkz", "root/qkz", "root/qkz"));
            EXPECT_THAT(s.intervals, ElementsAre(30u, 40u, 1u, 30u, 0u));
            // The expectations fit a counter that starts at the stagger, gains one per tick, and
            // calls the worker and returns to 0 on reaching the interval. For 30/18: 18, then 19
            // after tick 1, reaching 30 on tick 12, so it is called on 12, 42 and 72 and reads 8
            // at tick 80. The 30/29 worker reaches 30 on tick 1 and reads 0.
            EXPECT_THAT(s.lastCall, ElementsAre(19u, 1u, 0u, 0u, 0u));
        }
    }
    EXPECT_THAT(calledOn[w30x18], ElementsAre(12, 42, 72));
    EXPECT_THAT(calledOn[w40x0], ElementsAre(40, 80));
    EXPECT_THAT(calledOn[w1x0], ElementsAreArray(everyTick));
    EXPECT_THAT(calledOn[w30x29], ElementsAre(1, 31, 61));
    EXPECT_THAT(calledOn[w0x0], ElementsAreArray(everyTick));

    const Status s = status();
    EXPECT_TRUE(s.isRunning);
    EXPECT_EQ(s.startupStatus, "OK");
    EXPECT_EQ(s.elapsed, 80u);
    // Passes equal the calls counted above: 3 calls on 12/42/72, 2 on 40/80, and 80 for each
    // worker called every tick.
    EXPECT_THAT(s.passes, ElementsAre(3u, 2u, 80u, 3u, 80u));
    EXPECT_THAT(s.fails, ElementsAre(0u, 0u, 0u, 0u, 0u));
    EXPECT_THAT(s.exceptions, ElementsAre(0u, 0u, 0u, 0u, 0u));
    EXPECT_THAT(s.lastCall, ElementsAre(8u, 0u, 0u, 19u, 0u));
}

TEST_F(ExecutiveTest, DiscoveryStartsNoAreaProviderAndTheFirstCallDoes)
{
    const std::string inA = worker(every(30, 18), WorkersA);
    const std::string inB = worker(every(40, 0), WorkersB);
    startCimom();
    trigger();

    step(1);
    EXPECT_THAT(status().providers, ElementsAre(inA, inB));
    // Discovery on tick 1 reads registrations only; neither worker's area provider is started yet.
    EXPECT_FALSE(WorkerBoard::instance().areaIsStarted(inA));
    EXPECT_FALSE(WorkerBoard::instance().areaIsStarted(inB));

    step(11);  // the 12th tick calls the 30/18 worker
    EXPECT_TRUE(WorkerBoard::instance().areaIsStarted(inA));
    EXPECT_FALSE(WorkerBoard::instance().areaIsStarted(inB));

    step(28);  // the 40th tick calls the 40/0 worker
    EXPECT_TRUE(WorkerBoard::instance().areaIsStarted(inB));
    EXPECT_THAT(status().passes, ElementsAre(1u, 1u));
}

TEST_F(ExecutiveTest, CountsSuccessesFailuresAndExceptions)
{
    WorkerPlan fails = every(1, 0);
    // A PerformWork answer of 3 counts as a fail; a throwing worker counts as an exception, not a
    // fail.
    fails.answer = 3;
    WorkerPlan throws = every(1, 0);
    throws.throws = true;
    const std::string ok = worker(every(1, 0));
    const std::string bad = worker(fails);
    const std::string broken = worker(throws, WorkersB);
    startCimom();
    trigger();
    step(3);

    const Status s = status();
    EXPECT_THAT(s.passes, ElementsAre(3u, 0u, 0u));
    EXPECT_THAT(s.fails, ElementsAre(0u, 3u, 0u));
    EXPECT_THAT(s.exceptions, ElementsAre(0u, 0u, 3u));
    // A call that threw leaves the durations as they were.
    EXPECT_EQ(s.lastTime[2], 0u);
    EXPECT_EQ(s.maxTime[2], 0u);
    // For the workers that did return, the maximum duration is never below the last one.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_GE(s.maxTime[i], s.lastTime[i]);
    // Each result is logged as outcome, provider, namespace, class, method and returned status,
    // once per call.
    EXPECT_EQ(countOf("fail " + bad + ":root/qkz:QDT_AutoStart" + bad + ":PerformWork status:3"), 3u);
    EXPECT_EQ(countOf("success " + ok + ":root/qkz:QDT_AutoStart" + ok + ":PerformWork status:0"), 3u);
    // A worker that throws stays scheduled and is called on each of the three ticks.
    EXPECT_EQ(WorkerBoard::instance().calls(broken), 3);
}

// ---- discovery ----

TEST_F(ExecutiveTest, DiscoveryRetriesUntilItFindsWorkersAndThenNeverAgain)
{
    WorkerPlan late = every(1, 0);
    // A late worker hides its registration until show(). Discovery retries every tick, so three
    // ticks give three enumerations and no providers, while elapsed still counts 3.
    late.late = true;
    const std::string first = worker(late);
    const std::string later = worker(late, WorkersB);
    startCimom();
    trigger();

    step(3);
    Status s = status();
    EXPECT_EQ(s.startupStatus, "OK");
    EXPECT_THAT(s.providers, IsEmpty());
    EXPECT_EQ(s.elapsed, 3u);
    EXPECT_EQ(WorkerBoard::instance().enumerations(first), 3);

    WorkerBoard::instance().show(first);
    step(1);  // found and, with interval 1, called on the same tick
    EXPECT_THAT(status().providers, ElementsAre(first));
    EXPECT_EQ(WorkerBoard::instance().calls(first), 1);

    WorkerBoard::instance().show(later);
    step(3);
    EXPECT_THAT(status().providers, ElementsAre(first));
    // Four enumerations (three empty, one found) and no more: once workers were found, discovery
    // stops, so the later worker is never seen or called.
    EXPECT_EQ(WorkerBoard::instance().enumerations(first), 4);
    EXPECT_EQ(WorkerBoard::instance().calls(first), 4);
    EXPECT_EQ(WorkerBoard::instance().calls(later), 0);
}

TEST_F(ExecutiveTest, DiscoveryFailureEndsTheThreadAndKeepsWhatWasRead)
{
    WorkerPlan unreadable = every(1, 0);
    unreadable.badRegistration = true;
    const struct {
        const char* what;
        std::vector<WorkerPlan> workers;  // in registration order; none: a provider the plug-in does not make
        size_t kept;
    } cases[] = {
        {"provider missing", {}, 0},
        {"property unreadable", {every(1, 0), every(1, 0), unreadable}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PluginDir plugins;
        std::vector<std::string> names;
        for (const WorkerPlan& plan : c.workers)
            names.push_back(WorkerBoard::instance().claim(plan));
        // A provider name that no linked library makes, so discovery's request fails.
        if (names.empty())
            names.push_back("QDTTestWorkerMissing");
        for (const std::string& name : names)
            plugins.addWorker(name, WorkersA);
        plugins.writeRegistrations();
        Cimom::Host host;
        ASSERT_TRUE(host.start(plugins.path()));
        auto* ticker = new SteppedTicker;
        QDT::QDTExecutiveProvider executive(CmpiBroker(Cimom::Host::broker()), _logger,
                                            std::unique_ptr<QDT::ExecutiveTicker>(ticker));
        // enableIndications serves as the trigger here. This executive has no test-fixture host
        // helpers.
        executive.enableIndications(context());

        ASSERT_TRUE(ticker->advance(1));
        // One tick is enough: the failed discovery ends the scheduler thread.
        EXPECT_TRUE(ticker->ended());
        // The executive still reports running after its thread ended, until cleanup.
        EXPECT_TRUE(executive.isRunning());
        EXPECT_THAT(executive.getStartupStatus(), StartsWith(FindWorkersStatusFailure));
        EXPECT_EQ(executive.getElapsedTimeRunning(), 1u);
        // Workers read before the failing one are kept in order but never called.
        ASSERT_EQ(executive.getWorkers().size(), c.kept);
        for (size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(WorkerBoard::instance().calls(names[i]), 0);

        // The ended thread is not started again by a trigger.
        executive.enableIndications(context());
        EXPECT_EQ(ticker->starts(), 1);
        executive.cleanup(context(), true);
        EXPECT_FALSE(executive.isRunning());
        host.stop();
    }
}

TEST_F(ExecutiveTest, DiscoveryThatFailsWithAnswersEndsCleanlyAndALaterTriggerStartsAfresh)
{
    // One plug-in serves its registration, the other cannot make its
    // provider. A CIMOM that fails the whole up-call still hands back the
    // first one's answer with the failure; the executive releases it, records
    // the failure and ends. Started again after a stop, against a CIMOM that
    // keeps partial answers, it finds the worker.
    PluginDir plugins;
    const std::string found = WorkerBoard::instance().claim(every(1, 0));
    plugins.addWorker(found, WorkersA);
    plugins.addWorker("QDTTestWorkerMissing", WorkersB);
    plugins.writeRegistrations();
    std::mutex diagnosticsMutex;
    std::vector<std::string> diagnostics;
    // A mutex guards the list, because the host's diagnostics may arrive from the executive's
    // thread while the test thread reads them afterwards.
    Cimom::Host host([&](const std::string& message) {
        std::lock_guard<std::mutex> lock(diagnosticsMutex);
        diagnostics.push_back(message);
    });
    // With this mode, the up-call fails as a whole while still handing back the answer already
    // gathered from the working plug-in.
    host.setUpcallFanOut(Cimom::Host::UpcallFanOut::FailWithAnswers);
    ASSERT_TRUE(host.start(plugins.path()));
    auto* ticker = new CountingTicker;
    QDT::QDTExecutiveProvider executive(CmpiBroker(Cimom::Host::broker()), _logger,
                                        std::unique_ptr<QDT::ExecutiveTicker>(ticker));

    executive.enableIndications(context());
    ASSERT_TRUE(ticker->advance(1));
    EXPECT_TRUE(ticker->ended());
    EXPECT_TRUE(executive.isRunning());
    EXPECT_THAT(executive.getStartupStatus(), StartsWith(FindWorkersStatusFailure));
    // Nothing handed back with the failure is kept as a worker.
    EXPECT_THAT(executive.getWorkers(), IsEmpty());
    executive.cleanup(context(), true);
    EXPECT_FALSE(executive.isRunning());
    {
        // Only the failing provider is reported: the thread released what it was handed.
        std::lock_guard<std::mutex> lock(diagnosticsMutex);
        ASSERT_EQ(diagnostics.size(), 1u) << ::testing::PrintToString(diagnostics);
        EXPECT_THAT(diagnostics[0], StartsWith("up-call: provider QDTTestWorkerMissing"));
    }

    host.setUpcallFanOut(Cimom::Host::UpcallFanOut::KeepAnswers);
    executive.enableIndications(context());
    // On the restarted thread, discovery on tick 1 finds the worker and calls it. With interval 1
    // it is called again on tick 2, giving 2 calls.
    ASSERT_TRUE(ticker->advance(2));
    EXPECT_FALSE(ticker->ended());
    EXPECT_EQ(ticker->starts(), 2);
    EXPECT_EQ(executive.getStartupStatus(), "OK");
    ASSERT_EQ(executive.getWorkers().size(), 1u);
    EXPECT_EQ(executive.getWorkers()[0].providerName, found);
    EXPECT_EQ(WorkerBoard::instance().calls(found), 2);
    executive.cleanup(context(), true);
    host.stop();
}

TEST_F(ExecutiveTest, TenThousandTicksKeepTheThreadsBrokerObjectsFlat)
{
    // Intervals 1, 1 and 2 (stagger 1), so there are calls on every tick across both libraries.
    worker(every(1, 0));
    worker(every(1, 0), WorkersB);
    worker(every(2, 1));
    startCimom();
    auto* ticker = new CountingTicker;
    QDT::QDTExecutiveProvider executive(CmpiBroker(Cimom::Host::broker()), _logger,
                                        std::unique_ptr<QDT::ExecutiveTicker>(ticker));
    executive.enableIndications(context());
    // Twenty advances of 500 make 10000 ticks.
    for (int done = 0; done < 10000; done += 500)
        ASSERT_TRUE(ticker->advance(500));

    const std::vector<size_t> counts = ticker->counts();
    // 10000 ticks plus the wait before the first one give 10001 recorded counts.
    ASSERT_EQ(counts.size(), 10001u);
    EXPECT_LT(counts.front(), 8u);
    // No later wait holds more broker objects than the first, so per-tick calls leave nothing
    // behind on the thread.
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), counts.front());
    EXPECT_THAT(executive.getWorkers(), ::testing::SizeIs(3));
    for (const QDT::ExecutiveWorker& w : executive.getWorkers())
        EXPECT_EQ(w.exceptionCount + w.failCount, 0);
    executive.cleanup(context(), true);
}

TEST_F(ExecutiveTest, AttachFailureEndsTheThreadForGood)
{
    startCimom();
    // Without a request context the object manager prepares no thread context to attach with.
    _executive->enableIndications(CmpiContext(nullptr));
    // settle lets the thread run to its end without a tick being stepped, so the elapsed time
    // stays 0.
    ASSERT_TRUE(_ticker->settle());
    EXPECT_TRUE(_ticker->ended());
    Status s = status();
    EXPECT_TRUE(s.isRunning);
    EXPECT_EQ(s.startupStatus, "CMPI attach thread failure at initialization, exiting pthread");
    EXPECT_EQ(s.elapsed, 0u);

    // A later trigger does not restart a thread that ended on an attach failure: starts() stays 1
    // and the status is unchanged.
    trigger();
    EXPECT_EQ(_ticker->starts(), 1);
    EXPECT_EQ(status().startupStatus, "CMPI attach thread failure at initialization, exiting pthread");
}

// ---- stopping ----

TEST_F(ExecutiveTest, CleanupDuringACallWaitsForItAndCallsNoOtherWorker)
{
    WorkerPlan gated = every(1, 0);
    // A gated worker blocks inside PerformWork until release(). waitForCall returns once that call
    // has begun.
    gated.gated = true;
    const std::string busy = worker(gated);
    const std::string next = worker(every(1, 0), WorkersB);
    startCimom();
    trigger();
    // Lets one tick through; the test then waits for the gated call rather than for the tick to
    // finish.
    _ticker->grant(1);
    ASSERT_TRUE(WorkerBoard::instance().waitForCall(busy));

    // cleanup blocks, so it runs on its own thread with its own RequestScope while the test thread
    // releases the worker.
    std::future<void> stopped = std::async(std::launch::async, [&] {
        Cimom::RequestScope scope;
        _executive->cleanup(context(), true);
    });
    // Still blocked after 100 ms: cleanup waits for the running call.
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    WorkerBoard::instance().release(busy);
    stopped.get();

    EXPECT_TRUE(_ticker->ended());
    // The shutdown seen after the gated call keeps the second worker of that tick from being
    // called.
    EXPECT_EQ(WorkerBoard::instance().calls(next), 0);
    const Status s = status();
    EXPECT_FALSE(s.isRunning);
    EXPECT_THAT(s.passes, ElementsAre(1u, 0u));
    const std::vector<std::string> lines = messages();
    const auto detected = std::find(lines.begin(), lines.end(), "executive shutdown detected, exiting thread");
    const auto joined = std::find(lines.begin(), lines.end(), "excutive thread has stopped");
    // The thread logs that it saw the shutdown before cleanup logs the join; joined must also be
    // present.
    EXPECT_LT(detected, joined);
    EXPECT_NE(joined, lines.end());
}

TEST_F(ExecutiveTest, StartAfterAStopDiscoversAfresh)
{
    const std::string w = worker(every(1, 0));
    startCimom();
    trigger();
    step(2);
    _executive->cleanup(context(), true);
    _executive->cleanup(context(), true);  // nothing left to stop
    // The second cleanup logs no second stop message.
    EXPECT_EQ(countOf("excutive thread has stopped"), 1u);
    Status s = status();
    EXPECT_FALSE(s.isRunning);
    EXPECT_THAT(s.passes, ElementsAre(2u));

    trigger();
    step(1);
    s = status();
    EXPECT_TRUE(s.isRunning);
    EXPECT_EQ(_ticker->starts(), 2);
    EXPECT_EQ(s.elapsed, 1u);
    EXPECT_THAT(s.providers, ElementsAre(w));
    // After a restart, the counters begin again: one tick gives elapsed 1 and one pass, and the
    // ticker has been started twice.
    EXPECT_THAT(s.passes, ElementsAre(1u));
}

TEST(IntervalTicker, WakeEndsTheWaitAtOnceAndResetRearmsIt)
{
    // A one-hour interval means only wake() can end these waits within the test.
    QDT::IntervalTicker ticker(std::chrono::hours(1));
    std::thread waiting([&] { ticker.waitForTick(); });
    ticker.wake();
    waiting.join();  // a wake that did not work would hang here
    // A wake stays in effect until reset, so a second wait also returns at once.
    ticker.waitForTick();  // still awake until reset

    // A wake from before the reset no longer counts: the whole interval passes.
    const std::chrono::milliseconds interval(20);
    QDT::IntervalTicker rearmed(interval);
    rearmed.wake();
    rearmed.reset();
    const auto before = std::chrono::steady_clock::now();
    rearmed.waitForTick();
    // After reset the earlier wake no longer counts, so the wait lasts at least the full 20 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - before, interval);
}

// ---- the production plug-in, as the CIMOM loads it ----

TEST(ExecutivePlugin, RunsInTheCimomAndCallsTheWorkers)
{
    const std::string name = WorkerBoard::instance().claim(WorkerPlan());
    PluginDir plugins;
    // The production executive library and its registration are linked beside the fake worker
    // libraries, so the CIMOM loads it like any plug-in.
    plugins.link(QDT_EXECUTIVE_PLUGIN);
    plugins.link(QDT_EXECUTIVE_REGISTRATION);
    plugins.addWorker(name, WorkersA);
    plugins.writeRegistrations();
    std::mutex diagnosticsMutex;
    std::vector<std::string> diagnostics;
    Cimom::Host host([&](const std::string& message) {
        std::lock_guard<std::mutex> lock(diagnosticsMutex);
        diagnostics.push_back(message);
    });
    ASSERT_TRUE(host.start(plugins.path()));
    EXPECT_THAT(host.errors(), IsEmpty());

    const Cimom::Answer started =
        host.enumerateInstanceNames(Cimom::CimObjectPath("interop", "QDT_AutoStartOrvantaInterop"));
    ASSERT_TRUE(started.ok());
    // The trigger class answers no names; the request only starts the executive inside the CIMOM.
    EXPECT_THAT(started.items, IsEmpty());

    // Real ticks of a second: wait for the first call, a few seconds at most.
    Status s;
    // Polls at most 200 times with 100 ms between polls, stopping at the first pass of the one
    // worker.
    for (int tries = 0; tries < 200; ++tries) {
        const Cimom::Answer answer = host.enumerateInstances(Cimom::CimObjectPath("root/qkz", "QDT_ExecutiveStatus"));
        ASSERT_TRUE(answer.ok());
        ASSERT_EQ(answer.items.size(), 1u);
        s = statusOf(instanceOf(answer.items.front()));
        if (!s.passes.empty() && s.passes[0] > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(s.isRunning);
    EXPECT_EQ(s.startupStatus, "OK");
    EXPECT_THAT(s.providers, ElementsAre(name));
    ASSERT_THAT(s.passes, ElementsAre(::testing::Ge(1u)));
    host.stop();
    // Neither the executive nor the worker led the host to report any diagnostic.
    EXPECT_THAT(diagnostics, IsEmpty());
}

}  // namespace
