// The provider chain driven directly: the casts, the logged results and the
// three layers, over the small CIMOM's broker, with a fake area provider.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "AutostartDecorator.h"
#include "Broker.h"
#include "CimArgs.h"
#include "CimResult.h"
#include "LoggedProvider.h"
#include "LoggedResults.h"
#include "ObjectArena.h"
#include "PerfmonDecorator.h"
#include "ProviderCasts.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "WorkerRegistration.h"

using namespace CmpiCpp;
using QDT::AutostartDecorator;
using QDT::LoggedProvider;
using QDT::PerfmonDecorator;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Namespace for every test path and for the registration, so the registration path is built in it.
const char* const Ns = "root/qkz";
// The name testHostName reports, so it is the host that _isAutostartPath writes into each request
// path.
const char* const Host = "testhost";

// Installed in SetUp as QDTUtil's host name source; snprintf keeps the result within length.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", Host);
    return 0;
}

// ---- what the fake area provider and its factory do, set per test ----

enum class FactoryMode { Build, ReturnNull, ThrowStatus, ThrowStd };

// Per-test knobs and counters that the free areaFactory and FakeArea reach through control. The
// counters are atomic, and calls is guarded by callsMutex, because the autostart tests drive the
// provider from several threads.
struct AreaControl {
    FactoryMode mode = FactoryMode::Build;
    std::chrono::milliseconds factoryDelay{0};
    int deliverCount = 0;            // objects each enumeration delivers
    int unloadAnswer = CmpiProvider::OkToUnload;
    std::function<void()> duringWork;  // runs inside "PerformWork"
    std::function<void()> duringFactory;  // runs inside the area factory
    std::atomic<int> factoryCalls{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> works{0};
    std::atomic<int> cleanups{0};
    std::vector<std::string> calls;  // operations reached, with the path they got
    std::mutex callsMutex;
};
// Points at the fixture's _control only between SetUp and TearDown; FakeArea and areaFactory
// dereference it, so they must not run outside a test.
AreaControl* control = nullptr;

// Implements all four provider kinds, so each cast in the cast test succeeds on it, and it records
// each operation it receives so tests can see what passed through the chain.
class FakeArea : public CmpiInstanceProvider,
                 public CmpiMethodProvider,
                 public CmpiAssociationProvider,
                 public CmpiIndicationProvider {
public:
    explicit FakeArea(const CmpiBroker& broker) : CmpiProvider(broker) {}
    // Lets tests check whether the layer above it deleted it, and how many times.
    ~FakeArea() override { ++control->destroyed; }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override
    {
        _note("enumInstanceNames", path);
        // Delivers deliverCount paths keyed Id 0 to deliverCount-1, so a test chooses how many
        // objects an enumeration returns.
        for (int i = 0; i < control->deliverCount; ++i)
            result.deliver(_thing(path, i));
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override
    {
        _note("enumInstances", path);
        for (int i = 0; i < control->deliverCount; ++i)
            result.deliver(makeCmpiInstance(CmpiBroker(getBroker()), _thing(path, i)));
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult&) override
    {
        _note("getInstance", path);
        // Always fails with NOT_FOUND, giving the tests a known status to follow through each
        // layer.
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such thing");
    }
    // Reads control at call time, so a test may change unloadAnswer after the provider has been
    // built.
    int unloadOK(const CmpiContext&) override { return control->unloadAnswer; }
    void cleanup(const CmpiContext&, bool) override { ++control->cleanups; }
    void invokeMethod(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& method, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        _note(method.str(), path);
        // Only PerformWork is counted and runs the duringWork hook, so another method such as
        // "Identify" never counts as work.
        if (method == CmpiName("PerformWork")) {
            ++control->works;
            if (control->duringWork)
                control->duringWork();
        }
        // Every method delivers a uint32 0 return, which is what the method sinks count.
        result.deliver(static_cast<uint32_t>(0));
    }
    void associators(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const CmpiName&,
                     const CmpiName&, const char**, CmpiInstanceResult&) override
    {
    }
    void associatorNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                         const CmpiName&, const CmpiName&, CmpiObjectPathResult&) override
    {
    }
    void references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const char**,
                    CmpiInstanceResult&) override
    {
    }
    void referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                        CmpiObjectPathResult&) override
    {
    }
    // Answers true, so the perfmon test can tell that mustPoll reached the area and came back
    // unchanged.
    bool mustPoll(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&) override
    {
        return true;
    }

private:
    void _note(const std::string& operation, const CmpiObjectPath& path)
    {
        // The lock is needed because concurrent requests in the autostart tests note their calls
        // at the same time.
        std::lock_guard<std::mutex> lock(control->callsMutex);
        control->calls.push_back(operation + " " + path.str());
    }
    // Builds a path in Ns with the request's class and one Id key; for example, class QDT_Thing
    // and id 1 give "root/qkz:QDT_Thing.Id=1".
    CmpiObjectPath _thing(const CmpiObjectPath& request, int id)
    {
        CmpiObjectPath path = makeCmpiObjectPath(CmpiBroker(getBroker()), Ns, request.getClassName());
        path.addKey("Id", static_cast<uint32_t>(id));
        return path;
    }
};

// An area provider of one kind only.
class InstancesOnly : public CmpiInstanceProvider {
public:
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) override {}
    void enumInstances(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override
    {
        throw std::runtime_error("out of memory");
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override {}
};

CmpiProvider* areaFactory(const CmpiBroker& broker, Logger&)
{
    // The call is counted before the mode is applied, so failed attempts count too; the retry test
    // expects three failures plus one success.
    ++control->factoryCalls;
    // A nonzero delay keeps the first thread inside the factory while other threads reach the
    // decorator's lock.
    std::this_thread::sleep_for(control->factoryDelay);
    // Runs inside the start, while the decorator's mutex is held, so a request sent from here is a
    // re-entry.
    if (control->duringFactory)
        control->duringFactory();
    switch (control->mode) {
    case FactoryMode::ReturnNull: return nullptr;
    case FactoryMode::ThrowStatus: throw CmpiStatus(CMPI_RC_ERR_FAILED, "no controller answers");
    case FactoryMode::ThrowStd: throw std::runtime_error("adapter table is corrupt");
    case FactoryMode::Build: break;
    }
    return new FakeArea(broker);
}

CmpiProvider* instancesOnlyFactory(const CmpiBroker&, Logger&)
{
    return new InstancesOnly;
}

// Used as the autostart decorator's factory in the whole-chain test, giving LoggedProvider, then
// AutostartDecorator, then PerfmonDecorator, then FakeArea.
CmpiProvider* perfmonFactory(const CmpiBroker& broker, Logger& logger)
{
    return new PerfmonDecorator(broker, logger, areaFactory);
}

// Registration with ProviderName "QDTTest"; the registration test shows 30 published as
// WorkerPollInterval and 7 as WorkerPollIntervalStagger.
class QDT_AutoStartTest : public QDT::WorkerRegistration {
public:
    QDT_AutoStartTest(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, {"QDT_AutoStartTest", "QDTTest", 30, 7})
    {
    }
};

// A log line cut into its parts: "[time][source][level] message".
struct LogLine {
    std::string source;
    std::string level;
    std::string message;
};

class ChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set first, so any factory call made while a test runs finds the fixture's control.
        control = &_control;
        // The log is written under the scratch directory, and logLines and messages read it back
        // from "<dir>/chain.log".
        _logger.setOutputToFile(_dir.path() + "/chain", "w", 0);
        QDT::QDTUtil::setHostNameSourceForTests(testHostName);
        // QDTUtil's broker is set before any provider asks for it; AutostartDecorator's
        // constructor sets it again.
        QDT::QDTUtil::setBroker(CmpiBroker(_broker.toCMPI()));
    }
    void TearDown() override
    {
        // Restores the real host name source so later tests do not see "testhost".
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        control = nullptr;
    }

    CmpiBroker broker() const { return CmpiBroker(_broker.toCMPI()); }
    // A path with no keys, in Ns unless another namespace is given.
    CmpiObjectPath path(const char* className, const char* ns = Ns) const
    {
        return makeCmpiObjectPath(broker(), ns, className);
    }
    // With a null host, the path has none; for example, registrationPath(nullptr) gives
    // "root/qkz:QDT_AutoStartTest.ProviderName=\"QDTTest\"", which still matches the registration.
    CmpiObjectPath registrationPath(const char* host, const char* key = "QDTTest") const
    {
        CmpiObjectPath p = path("QDT_AutoStartTest");
        if (host)
            p.setHost(host);
        p.addKey("ProviderName", key);
        return p;
    }

    // Expects every line to have three bracket groups. For example, "[t][ChainTest][Warn]
    // getInstance() exception: ..." gives source "ChainTest", level "Warn" and the rest as
    // message. A source such as "ChainTest:perfmon" may contain colons but not "][".
    std::vector<LogLine> logLines() const
    {
        std::ifstream in(_dir.path() + "/chain.log");
        std::vector<LogLine> lines;
        std::string text;
        while (std::getline(in, text)) {
            // Skip the time stamp, then read "[source][level] message".
            const size_t sourceStart = text.find("][") + 2;
            const size_t levelStart = text.find("][", sourceStart) + 2;
            const size_t messageStart = text.find("] ", levelStart);
            lines.push_back({text.substr(sourceStart, levelStart - 2 - sourceStart),
                             text.substr(levelStart, messageStart - levelStart), text.substr(messageStart + 2)});
        }
        return lines;
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const LogLine& line : logLines())
            out.push_back(line.message);
        return out;
    }
    // Returns a copy made under the mutex, so the caller can read it while threads may still be
    // noting calls.
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> lock(_control.callsMutex);
        return _control.calls;
    }

    // Declared first, so it is destroyed after the logger and the broker.
    AreaControl _control;
    Cimom::Broker _broker;
    Cimom::RequestScope _request;
    ScratchDirectory _dir{"qdt-chain-test"};
    Logger _logger{"ChainTest"};
    CmpiContext _ctx;
};

// Runs call and returns the CMPI status it threw (OK when it threw none).
template <class Call>
CmpiStatus statusOf(Call&& call)
{
    // Only a CmpiStatus is caught; any other exception leaves statusOf and reaches the test.
    try {
        call();
    } catch (const CmpiStatus& status) {
        return status;
    }
    return CmpiStatus();
}

// Sinks that keep what a provider delivered.
struct PathSink {
    // cim is declared before result, so it exists when result is initialized from cim.cmpi().
    Cimom::CimResult cim;
    CmpiObjectPathResult result{cim.cmpi()};
};
struct InstanceSink {
    Cimom::CimResult cim;
    CmpiInstanceResult result{cim.cmpi()};
};
struct MethodSink {
    Cimom::CimResult cim;
    Cimom::CimArgs out;
    // Returns land in cim and output arguments in out, so a test can count the two separately.
    CmpiMethodResult result{cim.cmpi(), out.cmpi()};
};

// ---- provider-kind casts ----

TEST_F(ChainTest, CastsGiveTheKindOrFailWithStatus100)
{
    FakeArea all(broker());
    InstancesOnly instancesOnly;
    const struct {
        std::function<void*(CmpiProvider*)> cast;
        const char* failure;
        void* fromAll;
    } cases[] = {
        {[](CmpiProvider* p) -> void* { return QDT::asInstanceProvider(p); }, "Not an instance provider",
         static_cast<CmpiInstanceProvider*>(&all)},
        {[](CmpiProvider* p) -> void* { return QDT::asAssociationProvider(p); }, "Not an association provider",
         static_cast<CmpiAssociationProvider*>(&all)},
        {[](CmpiProvider* p) -> void* { return QDT::asMethodProvider(p); }, "Not a method provider",
         static_cast<CmpiMethodProvider*>(&all)},
        {[](CmpiProvider* p) -> void* { return QDT::asIndicationProvider(p); }, "Not an indication provider",
         static_cast<CmpiIndicationProvider*>(&all)},
    };
    // For each cast, the pointer from &all must equal the static_cast to that kind, which checks
    // that the base pointer is adjusted correctly; a null provider must fail with status 100 and
    // the kind's own message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        EXPECT_EQ(c.cast(&all), c.fromAll);
        const CmpiStatus null = statusOf([&] { c.cast(nullptr); });
        EXPECT_EQ(null.getRC(), 100);
        EXPECT_EQ(null.getMsg(), c.failure);
    }
    // A provider with one kind still casts to that kind and fails for another with that kind's
    // message.
    EXPECT_NE(QDT::asInstanceProvider(&instancesOnly), nullptr);
    EXPECT_EQ(statusOf([&] { QDT::asMethodProvider(&instancesOnly); }).getMsg(), "Not a method provider");
}

// ---- logged results ----

TEST_F(ChainTest, LoggedMethodResultRendersEachValueTypeAndForwardsIt)
{
    MethodSink sink;
    LoggedMethodResult logged(_logger, sink.result);
    CmpiArray array = makeCmpiArray(broker(), 2, CMPI_uint16);
    array.setElementAt(0, static_cast<uint16_t>(4));
    array.setElementAt(1, static_cast<uint16_t>(5));

    // Nine values go in: six unnamed values are returns and three named ones are output arguments,
    // while size() counts all nine.
    logged.deliver(static_cast<uint8_t>(255));
    logged.deliver(static_cast<int8_t>(-1));
    logged.deliver(static_cast<int64_t>(-7));
    logged.deliver(1.5f);
    // "100%s done" must appear literally in the log, which shows the value is not used as a format
    // string.
    logged.deliver(std::string("100%s done"));
    logged.deliver(CmpiData(array));
    logged.deliver(CmpiName("Seconds"), 2.25);
    logged.deliver(CmpiName("Done"), true);
    logged.deliver(CmpiName("Count"), static_cast<uint16_t>(3));

    EXPECT_THAT(messages(), ElementsAre("deliver([uint8]255)", "deliver([sint8]-1)", "deliver([sint64]-7)",
                                        "deliver([real32]1.500000)", "deliver([string]100%s done)",
                                        "deliver([uint16 array]{4, 5})", "deliver(Seconds=[real64]2.250000",
                                        "deliver(Done=[bool]1", "deliver(Count=[uint16]3)"));
    EXPECT_EQ(logged.size(), 9);
    EXPECT_EQ(sink.cim.size(), 6u);  // unnamed values are returns, named ones output arguments
    EXPECT_EQ(sink.out.args().size(), 3u);
}

TEST_F(ChainTest, LoggedResultDoesNotCountAFailedDelivery)
{
    CmpiInstanceResult refusing;  // no object manager result: every delivery fails
    LoggedInstanceResult logged(_logger, refusing);
    CmpiObjectPath thing = path("QDT_Thing");
    thing.addKey("Id", static_cast<uint32_t>(1));
    // A delivery that fails below throws and is not counted, so size() stays 0.
    EXPECT_NE(statusOf([&] { logged.deliver(makeCmpiInstance(broker(), thing)); }).getRC(), CMPI_RC_OK);
    EXPECT_EQ(logged.size(), 0);
}

// ---- logged provider ----

TEST_F(ChainTest, LoggedProviderLogsEntryDeliveriesAndCount)
{
    // Covers zero, one and many, because the count line says "object" only for exactly one.
    const struct {
        int delivered;
        const char* returnLine;
    } cases[] = {
        {0, "returned 0 objects from enumInstances()"},
        {1, "returned 1 object from enumInstances()"},
        {2, "returned 2 objects from enumInstances()"},
    };
    LoggedProvider provider(broker(), _logger, areaFactory);
    for (const auto& c : cases) {
        _control.deliverCount = c.delivered;
        InstanceSink sink;
        provider.enumInstances(_ctx, path("QDT_Thing"), nullptr, sink.result);
        EXPECT_EQ(sink.cim.size(), static_cast<size_t>(c.delivered));
        const std::vector<std::string> lines = messages();
        EXPECT_EQ(lines.back(), c.returnLine);
        // The entry line comes before the delivered lines and the count line. For example, with 2
        // delivered the log ends with entry, deliver, deliver, returned, so the entry is at
        // size-4, which equals size-2-2.
        EXPECT_EQ(lines[lines.size() - 2 - c.delivered], "enumInstances(root/qkz:QDT_Thing)");
    }
    EXPECT_THAT(messages(), ::testing::Contains("deliver(root/qkz:QDT_Thing.Id=1)"));
}

TEST_F(ChainTest, LoggedProviderLogsAStatusFromBelowAndPassesItOnUnchanged)
{
    LoggedProvider provider(broker(), _logger, areaFactory);
    InstanceSink sink;
    // getInstance has no keys and FakeArea throws NOT_FOUND; the status must come out with the
    // same code and message, logged at Warn.
    const CmpiStatus status = statusOf([&] { provider.getInstance(_ctx, path("QDT_Thing"), nullptr, sink.result); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(status.getMsg(), "no such thing");
    EXPECT_EQ(messages().back(), "getInstance() exception: " + status.str());
    EXPECT_EQ(logLines().back().level, "Warn");
}

TEST_F(ChainTest, LoggedProviderFailsAMissingKindWithStatus100)
{
    LoggedProvider provider(broker(), _logger, instancesOnlyFactory);
    InstanceSink sink;
    const CmpiStatus status = statusOf([&] {
        // Empty names are logged as blank fields, and the failed association cast is logged as an
        // exception before the status is thrown.
        provider.associators(_ctx, path("QDT_Thing"), CmpiName(), CmpiName("QDT_Other"), CmpiName(), CmpiName(),
                             nullptr, sink.result);
    });
    EXPECT_EQ(status.getRC(), 100);
    EXPECT_THAT(messages(),
                ::testing::IsSupersetOf(std::vector<std::string>{
                    "associators(path=root/qkz:QDT_Thing, assocClass=, resultClass=QDT_Other, role=, resultRole=)",
                     "associators() exception: " + CmpiStatus(100, "Not an association provider").str()}));
    // Anything but a CMPI status passes unlogged.
    EXPECT_THROW(provider.enumInstances(_ctx, path("QDT_Thing"), nullptr, sink.result), std::runtime_error);
    EXPECT_EQ(messages().back(), "enumInstances(root/qkz:QDT_Thing)");
}

TEST_F(ChainTest, LoggedProviderComposesTheMethodLineLiterally)
{
    LoggedProvider provider(broker(), _logger, areaFactory);
    MethodSink sink;
    // The first invocation passes no arguments, so only the path and method name are logged; the
    // second logs each argument, and a "%" is kept literally.
    provider.invokeMethod(_ctx, registrationPath(nullptr), "PerformWork", CmpiArgs(), sink.result);
    CmpiArgs in = makeCmpiArgs(broker());
    in.addArg("Note", "50%s %d done");
    in.addArg("Duration", static_cast<uint32_t>(5));
    provider.invokeMethod(_ctx, path("QDT_Thing"), "Identify", in, sink.result);
    EXPECT_THAT(messages(),
                ElementsAre("provider cxtor()", "returned from provider cxtor()",
                            "invokeMethod(path=root/qkz:QDT_AutoStartTest.ProviderName=\"QDTTest\", "
                            "methodName=\"PerformWork\")",
                            "deliver([uint32]0)", "returned from invokeMethod()",
                            "invokeMethod(path=root/qkz:QDT_Thing, methodName=\"Identify\", Note=50%s %d done, "
                            "Duration=5)",
                            "deliver([uint32]0)", "returned from invokeMethod()"));
}

TEST_F(ChainTest, LoggedProviderNamesTheUnloadAnswer)
{
    {
        LoggedProvider provider(broker(), _logger, areaFactory);
        _control.unloadAnswer = CmpiProvider::NeverUnload;
        EXPECT_EQ(provider.unloadOK(_ctx), CmpiProvider::NeverUnload);
        provider.cleanup(_ctx, true);
    }
    EXPECT_THAT(messages(), ElementsAre("provider cxtor()", "returned from provider cxtor()", "unloadOK()",
                                        "returned from unloadOK, neverUnload", "cleanup(terminating=1)",
                                        "returned from cleanup()", "provider dxtor()",
                                        "returned from provider dxtor()"));
    EXPECT_EQ(_control.destroyed, 1);
}

TEST_F(ChainTest, LoggedProviderConstructionFailsWhenTheFactoryDoes)
{
    _control.mode = FactoryMode::ThrowStatus;
    // A status thrown by the factory leaves the LoggedProvider constructor unchanged and is logged
    // as a constructor exception.
    const CmpiStatus thrown = statusOf([&] { LoggedProvider provider(broker(), _logger, areaFactory); });
    EXPECT_EQ(thrown.getMsg(), "no controller answers");
    EXPECT_THAT(messages(), ElementsAre("provider cxtor()", "provider cxtor exception: " + thrown.str()));

    // A factory that builds nothing cannot serve a single operation.
    _control.mode = FactoryMode::ReturnNull;
    // A null factory result makes the construction fail with ERR_FAILED, as the existing comment
    // above requires.
    EXPECT_EQ(statusOf([&] { LoggedProvider provider(broker(), _logger, areaFactory); }).getRC(),
              CMPI_RC_ERR_FAILED);
}

// ---- performance decorator ----

TEST(PerfmonTimeTaken, TruncatesToHundredthsAndBorrowsASecond)
{
    const struct {
        timeval start, end;
        long seconds, hundredths;
    } cases[] = {
        {{100, 950000}, {101, 20000}, 0, 7},   // crosses a second boundary
        {{100, 900000}, {102, 400000}, 1, 50},
        {{100, 100000}, {102, 350000}, 2, 25},
        {{5, 0}, {5, 79000}, 0, 7},            // 0.079 s is truncated, not rounded
        {{7, 10000}, {10, 60000}, 3, 5},
    };
    for (const auto& c : cases) {
        const QDT::TimeTaken taken = QDT::timeTaken(c.start, c.end);
        EXPECT_EQ(taken.seconds, c.seconds);
        EXPECT_EQ(taken.hundredths, c.hundredths);
    }
}

TEST_F(ChainTest, PerfmonTimesEveryStepUnderItsOwnSourceEvenWhenItFails)
{
    {
        // The decorators are destroyed in reverse order at the end of the scope, giving two
        // "destructor" steps. The failed construction below logs "constructor" but no destructor.
        PerfmonDecorator perfmon(broker(), _logger, areaFactory);
        InstanceSink sink;
        EXPECT_EQ(statusOf([&] { perfmon.getInstance(_ctx, path("QDT_Thing"), nullptr, sink.result); }).getRC(),
                  CMPI_RC_ERR_NOT_FOUND);
        PerfmonDecorator narrow(broker(), _logger, instancesOnlyFactory);
        MethodSink method;
        EXPECT_EQ(statusOf([&] { narrow.invokeMethod(_ctx, path("QDT_Thing"), "X", CmpiArgs(), method.result); })
                      .getMsg(),
                  "Not a method provider");
    }
    _control.mode = FactoryMode::ThrowStatus;
    EXPECT_EQ(statusOf([&] { PerfmonDecorator failing(broker(), _logger, areaFactory); }).getMsg(),
              "no controller answers");

    std::vector<std::string> steps;
    for (const LogLine& line : logLines()) {
        // Every line, including those for failed steps, must carry the perfmon source.
        EXPECT_EQ(line.source, "ChainTest:perfmon");
        // The time always has exactly two decimal places.
        EXPECT_THAT(line.message, ::testing::MatchesRegex("[a-zA-Z]+ completed in [0-9]+\\.[0-9][0-9]s"));
        steps.push_back(line.message.substr(0, line.message.find(' ')));
    }
    EXPECT_THAT(steps, ElementsAre("constructor", "getInstance", "constructor", "invokeMethod", "destructor",
                                   "destructor", "constructor"));
    // Perfmon logs under its own source without changing the source of the logger it was given.
    EXPECT_EQ(_logger.getLogSource(), "ChainTest");
}

TEST_F(ChainTest, PerfmonPassesEveryOperationOnAsAStepOfItsName)
{
    // A value other than the default shows that perfmon returns the area's unloadOK answer rather
    // than one of its own.
    _control.unloadAnswer = CmpiProvider::DoNotUnloadNow;
    {
        PerfmonDecorator perfmon(broker(), _logger, areaFactory);
        const CmpiObjectPath thing = path("QDT_Thing");
        const CmpiInstance instance = makeCmpiInstance(broker(), thing);
        PathSink paths;
        InstanceSink instances;
        MethodSink method;
        perfmon.enumInstanceNames(_ctx, thing, paths.result);
        perfmon.enumInstances(_ctx, thing, nullptr, instances.result);
        EXPECT_EQ(statusOf([&] { perfmon.getInstance(_ctx, thing, nullptr, instances.result); }).getMsg(),
                  "no such thing");
        // The fake area keeps the base's answers for these four.
        EXPECT_EQ(statusOf([&] { perfmon.createInstance(_ctx, thing, instance, paths.result); }).getRC(),
                  CMPI_RC_ERR_NOT_SUPPORTED);
        EXPECT_EQ(statusOf([&] { perfmon.modifyInstance(_ctx, thing, instance, nullptr); }).getRC(),
                  CMPI_RC_ERR_NOT_SUPPORTED);
        EXPECT_EQ(statusOf([&] { perfmon.deleteInstance(_ctx, thing); }).getRC(), CMPI_RC_ERR_NOT_SUPPORTED);
        EXPECT_EQ(statusOf([&] { perfmon.execQuery(_ctx, thing, "SELECT *", "WQL", paths.result); }).getRC(),
                  CMPI_RC_ERR_NOT_SUPPORTED);
        EXPECT_EQ(perfmon.unloadOK(_ctx), CmpiProvider::DoNotUnloadNow);
        perfmon.cleanup(_ctx, true);
        perfmon.invokeMethod(_ctx, thing, "PerformWork", CmpiArgs(), method.result);
        perfmon.associators(_ctx, thing, {}, {}, {}, {}, nullptr, instances.result);
        perfmon.associatorNames(_ctx, thing, {}, {}, {}, {}, paths.result);
        perfmon.references(_ctx, thing, {}, {}, nullptr, instances.result);
        perfmon.referenceNames(_ctx, thing, {}, {}, paths.result);
        perfmon.authorizeFilter(_ctx, nullptr, "QDT_Alert", thing, "root");
        EXPECT_TRUE(perfmon.mustPoll(_ctx, nullptr, "QDT_Alert", thing));
        perfmon.activateFilter(_ctx, nullptr, "QDT_Alert", thing, true);
        perfmon.deactivateFilter(_ctx, nullptr, "QDT_Alert", thing, true);
        perfmon.enableIndications(_ctx);
        perfmon.disableIndications(_ctx);
    }
    // Shows that cleanup and PerformWork each reached the area exactly once through perfmon.
    EXPECT_EQ(_control.cleanups, 1);
    EXPECT_EQ(_control.works, 1);

    std::vector<std::string> steps;
    for (const LogLine& line : logLines())
        steps.push_back(line.message.substr(0, line.message.find(' ')));
    // One step for each operation, in call order, between the constructor and the destructor; this
    // includes operations that failed with NOT_SUPPORTED.
    EXPECT_THAT(steps, ElementsAre("constructor", "enumInstanceNames", "enumInstances", "getInstance",
                                   "createInstance", "modifyInstance", "deleteInstance", "execQuery", "unloadOK",
                                   "cleanup", "invokeMethod", "associators", "associatorNames", "references",
                                   "referenceNames", "authorizeFilter", "mustPoll", "activateFilter",
                                   "deactivateFilter", "enableIndications", "disableIndications", "destructor"));
}

// ---- worker registration and autostart decorator ----

TEST_F(ChainTest, WorkerRegistrationPublishesItsScheduleAsUint16)
{
    QDT_AutoStartTest registration(_logger, Ns);
    const CmpiObjectPath p = registration.getPath();
    // The path carries the host from testHostName and the single ProviderName key.
    EXPECT_EQ(p.str(), "//testhost/root/qkz:QDT_AutoStartTest.ProviderName=\"QDTTest\"");
    EXPECT_EQ(p.getKeyCount(), 1u);
    const CmpiInstance instance = registration.getInstance();
    ASSERT_EQ(instance.getPropertyCount(), 4u);
    EXPECT_EQ(std::string(instance.getProperty("ProviderName")), "QDTTest");
    EXPECT_EQ(std::string(instance.getProperty("WorkerMethodNameSpace")), "root/qkz");
    // Both schedule values must be published as uint16, not as a wider integer.
    EXPECT_EQ(instance.getProperty("WorkerPollInterval").getType(), CMPI_uint16);
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("WorkerPollInterval")), 30);
    EXPECT_EQ(instance.getProperty("WorkerPollIntervalStagger").getType(), CMPI_uint16);
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("WorkerPollIntervalStagger")), 7);
    // The registration logs under a source that combines the logger's source with its class name.
    EXPECT_EQ(logLines().front().source, "ChainTest:QDT_AutoStartTest");
    EXPECT_EQ(logLines().front().message, "cxtor()");
}

class AutostartTest : public ChainTest {
protected:
    // Each decorator gets a fresh registration and areaFactory; startNow is passed through to the
    // constructor.
    std::unique_ptr<AutostartDecorator> decorator(bool startNow = false)
    {
        return std::make_unique<AutostartDecorator>(
            broker(), _logger, std::make_unique<QDT_AutoStartTest>(_logger, Ns), areaFactory, startNow);
    }
};

TEST_F(AutostartTest, ServesItsRegistrationWithoutStarting)
{
    auto autostart = decorator();
    PathSink names;
    // The class name is lowercase and the namespace is another one, yet the registration is still
    // served.
    autostart->enumInstanceNames(_ctx, path("qdt_autostarttest", "root/elsewhere"), names.result);
    InstanceSink instances;
    autostart->enumInstances(_ctx, path("QDT_AutoStartTest"), nullptr, instances.result);
    // The three hosts, including none, all match the registration, so instances ends with four:
    // one from the enumeration and three from these gets.
    for (const char* host : {Host, "otherhost", static_cast<const char*>(nullptr)})
        autostart->getInstance(_ctx, registrationPath(host), nullptr, instances.result);
    EXPECT_EQ(names.cim.size(), 1u);
    EXPECT_EQ(instances.cim.size(), 4u);
    // Nothing so far needed the provider, so the factory never ran; unloadOK, cleanup and
    // destruction must not start it either.
    EXPECT_EQ(_control.factoryCalls, 0);
    EXPECT_EQ(autostart->unloadOK(_ctx), CmpiProvider::NeverUnload);
    autostart->cleanup(_ctx, false);
    EXPECT_EQ(_control.cleanups, 0);
    autostart.reset();
    EXPECT_EQ(_control.destroyed, 0);
}

TEST_F(AutostartTest, OtherRequestsStartTheProviderOnceAndReachItUnchanged)
{
    auto autostart = decorator();
    InstanceSink sink;
    // A path of the registration class with another key is not the registration, so it goes to the
    // area, which throws NOT_FOUND after starting.
    const CmpiObjectPath otherKey = registrationPath("otherhost", "QDTElse");
    EXPECT_EQ(statusOf([&] { autostart->getInstance(_ctx, otherKey, nullptr, sink.result); }).getRC(),
              CMPI_RC_ERR_NOT_FOUND);
    _control.deliverCount = 2;
    autostart->enumInstances(_ctx, path("QDT_Thing"), nullptr, sink.result);
    EXPECT_EQ(sink.cim.size(), 2u);
    EXPECT_EQ(_control.factoryCalls, 1);
    // Both paths reach the area as sent, including the foreign host.
    EXPECT_THAT(calls(), ElementsAre("getInstance " + otherKey.str(), "enumInstances root/qkz:QDT_Thing"));
    // After the start, unloadOK is the area's own answer, which defaults to OkToUnload.
    EXPECT_EQ(autostart->unloadOK(_ctx), CmpiProvider::OkToUnload);
    autostart->cleanup(_ctx, true);
    EXPECT_EQ(_control.cleanups, 1);
    autostart.reset();
    EXPECT_EQ(_control.destroyed, 1);
}

TEST_F(AutostartTest, PerformWorkRunsOnlyOnTheRegistrationPath)
{
    auto autostart = decorator();
    MethodSink sink;
    // Outside the registration path the method does not exist, and the call is refused before
    // anything is started.
    const CmpiStatus elsewhere =
        statusOf([&] { autostart->invokeMethod(_ctx, path("QDT_Thing"), "PerformWork", CmpiArgs(), sink.result); });
    EXPECT_EQ(elsewhere.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_FALSE(autostart->started());

    // A lowercase method name on a path with no host still counts as PerformWork and starts the
    // provider.
    autostart->invokeMethod(_ctx, registrationPath(nullptr), "performwork", CmpiArgs(), sink.result);
    EXPECT_TRUE(autostart->started());
    EXPECT_EQ(_control.works, 1);
    // Other methods are the provider's business, wherever they are invoked.
    autostart->invokeMethod(_ctx, path("QDT_Thing"), "Identify", CmpiArgs(), sink.result);
    // Two calls: PerformWork and Identify.
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(AutostartTest, OverlappingPerformWorkReturnsWithoutWorking)
{
    auto autostart = decorator();
    std::mutex m;
    std::condition_variable cv;
    bool inside = false;
    bool release = false;
    // Holds the first run inside the area until the main thread sets release, so the second call
    // overlaps it.
    _control.duringWork = [&] {
        std::unique_lock<std::mutex> lock(m);
        inside = true;
        cv.notify_all();
        // Bounded, so a second run that wrongly got in fails the test instead of hanging it.
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
    };
    std::thread first([&] {
        Cimom::RequestScope request;
        MethodSink sink;
        autostart->invokeMethod(_ctx, registrationPath(Host), "PerformWork", CmpiArgs(), sink.result);
    });
    {
        std::unique_lock<std::mutex> lock(m);
        // Waits until the first run is inside, so the second call cannot arrive before the flag is
        // taken.
        cv.wait(lock, [&] { return inside; });
    }
    MethodSink second;
    autostart->invokeMethod(_ctx, registrationPath(Host), "PerformWork", CmpiArgs(), second.result);
    EXPECT_EQ(second.cim.size(), 1u);  // answered 0 at once
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    first.join();
    // Only the first run worked; the refused call left a warning as the last log line.
    EXPECT_EQ(_control.works, 1);
    EXPECT_EQ(messages().back(), "PerformWork already in progress, returning without working");

    _control.duringWork = nullptr;  // the flag is free again once the run ended
    autostart->invokeMethod(_ctx, registrationPath(Host), "PerformWork", CmpiArgs(), second.result);
    EXPECT_EQ(_control.works, 2);
}

TEST_F(AutostartTest, FailedStartAnswers100AndLogsWhyThenRetries)
{
    const struct {
        FactoryMode mode;
        const char* logged;
    } cases[] = {
        {FactoryMode::ReturnNull, "Unable to start provider"},
        {FactoryMode::ThrowStatus, "Unable to start provider: CMPI_RC_ERR_FAILED: no controller answers"},
        {FactoryMode::ThrowStd, "Unable to start provider: adapter table is corrupt"},
    };
    auto autostart = decorator();
    for (const auto& c : cases) {
        // Each mode fails the start differently, but the client always sees status 100 with the
        // same message, while the log line gives the reason at Error level.
        _control.mode = c.mode;
        PathSink sink;
        const CmpiStatus status =
            statusOf([&] { autostart->enumInstanceNames(_ctx, path("QDT_Thing"), sink.result); });
        EXPECT_EQ(status.getRC(), 100);
        EXPECT_EQ(status.getMsg(), "Unable to start provider");
        EXPECT_EQ(logLines().back().message, c.logged);
        EXPECT_EQ(logLines().back().level, "Error");
        // A failed start stores nothing, so the decorator is still unstarted and retries on the
        // next request.
        EXPECT_FALSE(autostart->started());
    }
    _control.mode = FactoryMode::Build;
    PathSink sink;
    autostart->enumInstanceNames(_ctx, path("QDT_Thing"), sink.result);
    // Three failed attempts plus the one that built the provider.
    EXPECT_EQ(_control.factoryCalls, 4);
    EXPECT_TRUE(autostart->started());
}

TEST_F(AutostartTest, ConcurrentFirstRequestsStartOneProvider)
{
    auto autostart = decorator();
    // The delay keeps the other three threads waiting on the lock while one thread is in the
    // factory.
    _control.factoryDelay = std::chrono::milliseconds(50);
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            Cimom::RequestScope request;
            PathSink sink;
            autostart->enumInstanceNames(_ctx, path("QDT_Thing"), sink.result);
            ++answered;
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(_control.factoryCalls, 1);
    // One factory call, yet all four requests reached the area.
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(AutostartTest, RequestRoutedBackDuringTheStartFailsInsteadOfDeadlocking)
{
    // An area constructor's up-call may come back to this same decorator.
    auto autostart = decorator();
    CmpiStatus reentered;
    size_t registrations = 0;
    _control.duringFactory = [&] {
        PathSink names;
        autostart->enumInstanceNames(_ctx, path("QDT_AutoStartTest"), names.result);  // served without the start
        registrations = names.cim.size();
        // The re-entering request comes from the thread inside the factory, so it gets status 100
        // at once instead of locking the mutex it already holds.
        reentered = statusOf([&] { autostart->enumInstanceNames(_ctx, path("QDT_Thing"), names.result); });
    };
    PathSink sink;
    autostart->enumInstanceNames(_ctx, path("QDT_Thing"), sink.result);
    EXPECT_EQ(registrations, 1u);
    EXPECT_EQ(reentered.getRC(), 100);
    EXPECT_EQ(reentered.getMsg(), "Unable to start provider");
    EXPECT_THAT(messages(),
                ::testing::Contains("Unable to start provider: a request reached it while it was being started"));
    EXPECT_EQ(_control.factoryCalls, 1);
    EXPECT_TRUE(autostart->started());
    // Only the outer request reached the area; the refused inner one never did.
    EXPECT_THAT(calls(), ElementsAre("enumInstanceNames root/qkz:QDT_Thing"));
}

TEST_F(AutostartTest, StartNowBuildsTheProviderInTheConstructor)
{
    // The temporary decorator is destroyed at the end of the statement, after started() has been
    // read.
    EXPECT_TRUE(decorator(true)->started());
    _control.mode = FactoryMode::ThrowStatus;
    // The factory's own status is replaced by the decorator's message when construction fails.
    EXPECT_EQ(statusOf([&] { decorator(true); }).getMsg(), "Unable to start provider");
}

TEST_F(AutostartTest, WholeChainWithPerfmonServesThroughEveryLayer)
{
    // LoggedProvider builds the autostart decorator, which builds perfmon, which builds the area.
    LoggedProvider provider(broker(), _logger, [](const CmpiBroker& b, Logger& l) -> CmpiProvider* {
        return new AutostartDecorator(b, l, std::make_unique<QDT_AutoStartTest>(l, Ns), perfmonFactory);
    });
    MethodSink sink;
    // PerformWork on the registration path passes the autostart check and reaches the area through
    // perfmon.
    provider.invokeMethod(_ctx, registrationPath(nullptr), "PerformWork", CmpiArgs(), sink.result);
    EXPECT_EQ(_control.works, 1);
    const std::vector<LogLine> lines = logLines();
    std::vector<std::string> perfmon;
    for (const LogLine& line : lines)
        if (line.source == "ChainTest:perfmon")
            perfmon.push_back(line.message.substr(0, line.message.find(' ')));
    // Perfmon is constructed only when this call arrives, and its destructor has not run yet,
    // because the chain is still alive when the log is read.
    EXPECT_THAT(perfmon, ElementsAre("constructor", "invokeMethod"));
    EXPECT_EQ(lines.back().message, "returned from invokeMethod()");
}

}  // namespace
