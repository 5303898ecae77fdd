// The array plug-in as the CIMOM sees it: its four entry points, the worker
// registration served without the array provider, the array provider started
// once by the first request that needs it, and an executive (stepped by hand)
// that finds the registration and calls "PerformWork" on its schedule.
//
// Providers live as long as the process, so only one provider object exists
// for all tests: each test reads the log lines written since it began, and
// counts constructions over the whole run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CimText.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "Logger.h"
#include "ObjectArena.h"
#include "PluginLibrary.h"
#include "PluginTestEnvironment.h"
#include "ProviderLog.h"
#include "QDTExecutiveProvider.h"
#include "QDTUtil.h"
#include "SteppedTicker.h"

using namespace Cimom;
using QDT::testing::PluginScratch;
using QDT::testing::PluginTestEnvironment;
using QDT::testing::ProviderLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const ArrayProvider = "QDTOrbal";
const char* const Registration = "root/qkz:QDT_AutoStartOrbal.ProviderName=\"QDTOrbal\"";
// The array provider's own construction line; the registration logs its own
// "cxtor()" under "QDTOrbal:QDT_AutoStartOrbal".
const char* const ArrayProviderCxtor = "cxtor()";
// This machine has no array controller: the array provider says so once, when it starts.
const char* const NoControllerError = "QDTOrbal: failed to _internalOLControllerMRA::getFirstData()";

// Where loggers and markers are looked for and the providers' logs land, and
// the plug-in directory: the build's array plug-in with its registration, and
// a registration of a provider name the plug-in does not serve.
const PluginScratch& scratchPaths = PluginTestEnvironment::install(
    "qdt-orbal-test", PluginTestEnvironment::LogFiles,
    {QDT_ORBAL_PLUGIN, QDT_ORBAL_REGISTRATION, QDT_ORBAL_TEST_REGISTRATION});

const PluginScratch& scratch()
{
    return scratchPaths;
}

std::string describe(const Answer& answer)
{
    return statusText(answer.status);
}

class OrbalPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(scratch().plugins.string()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }

    Host host;
};

TEST_F(OrbalPlugin, WorkerRegistrationIsServedWithoutStartingTheArrayProvider)
{
    ProviderLog log(ArrayProvider);

    // What the executive asks: every worker registration, through the base class.
    const Answer workers = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_TRUE(workers.ok()) << describe(workers);
    ASSERT_EQ(workers.paths().size(), 1u);
    EXPECT_EQ(pathText(*workers.paths()[0]), Registration);

    const Answer registrations = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStartOrbal"));
    ASSERT_TRUE(registrations.ok()) << describe(registrations);
    ASSERT_EQ(registrations.instances().size(), 1u);
    const CimInstance& registration = *registrations.instances()[0];
    EXPECT_EQ(pathText(registration.path()), Registration);
    const NamedValues& properties = registration.properties();
    ASSERT_EQ(properties.size(), 4u);
    EXPECT_EQ(*properties.find("ProviderName")->text(), "QDTOrbal");
    EXPECT_EQ(*properties.find("WorkerMethodNameSpace")->text(), "root/qkz");
    for (const auto& [name, value] : {std::pair<const char*, uint16_t>{"WorkerPollInterval", 30},
                                      std::pair<const char*, uint16_t>{"WorkerPollIntervalStagger", 18}}) {
        EXPECT_EQ(properties.find(name)->type(), static_cast<CMPIType>(CMPI_uint16)) << name;
        EXPECT_EQ(properties.find(name)->scalar().uint16, value) << name;
    }

    const Answer got = host.getInstance(parseObjectPath(Registration));
    ASSERT_TRUE(got.ok()) << describe(got);
    EXPECT_EQ(got.instances().size(), 1u);

    EXPECT_EQ(log.count(ArrayProvider, ArrayProviderCxtor), 0u);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(OrbalPlugin, FirstOtherRequestStartsTheArrayProviderOnce)
{
    const CimObjectPath registration = parseObjectPath(Registration);

    // The registration's class with another key is not the registration: the provider answers.
    const Answer other = host.getInstance(parseObjectPath("root/qkz:QDT_AutoStartOrbal.ProviderName=\"QDTOther\""));
    EXPECT_EQ(other.status.rc, CMPI_RC_ERR_NOT_FOUND) << describe(other);

    const Answer work = host.invokeMethod(registration, "PerformWork");
    ASSERT_TRUE(work.ok()) << describe(work);
    ASSERT_EQ(work.items.size(), 1u);
    EXPECT_EQ(work.items[0].type(), static_cast<CMPIType>(CMPI_uint32));
    EXPECT_EQ(work.items[0].scalar().uint32, 0u);
    // Any other method: no instance serves it, which is a return value, not a failure.
    const Answer identify = host.invokeMethod(registration, "Identify");
    ASSERT_TRUE(identify.ok()) << describe(identify);
    ASSERT_EQ(identify.items.size(), 1u);
    EXPECT_EQ(identify.items[0].scalar().uint32, 17u);
    {
        // Enabling and disabling indications reach the provider through the alert classes.
        IndicationCapture capture(host);
    }

    const ProviderLog whole(ArrayProvider, ProviderLog::Start);
    EXPECT_EQ(whole.count(ArrayProvider, ArrayProviderCxtor), 1u);
    EXPECT_EQ(whole.count(ArrayProvider, "provider cxtor()"), 1u);
    EXPECT_EQ(whole.count(ArrayProvider, "enableIndications()"), 1u);
    EXPECT_EQ(whole.count(ArrayProvider, "returned from disableIndications()"), 1u);
    // This machine has no array controller: said once, when the provider starts.
    EXPECT_THAT(whole.errors(), ElementsAre(NoControllerError));
}

TEST_F(OrbalPlugin, ForeignProviderNameGetsNoTable)
{
    ProviderLog log("QDTForeign");
    const CimObjectPath thing = parseObjectPath("root/qkz:QDT_OrbalForeignThing.Id=\"1\"");
    const struct {
        const char* entryPoint;
        Answer answer;
    } requests[] = {
        {"_Generic_Create_InstanceMI", host.enumerateInstances(parseObjectPath("root/qkz:QDT_OrbalForeignThing"))},
        {"_Generic_Create_MethodMI", host.invokeMethod(thing, "PerformWork")},
        {"_Generic_Create_AssociationMI", host.referenceNames(thing, "QDT_OrbalForeignThing")},
    };
    for (const auto& request : requests) {
        EXPECT_FALSE(request.answer.ok()) << request.entryPoint;
        EXPECT_THAT(request.answer.status.message,
                    ::testing::HasSubstr(std::string(request.entryPoint) + " returned no provider"));
    }

    // And each of the four entry points, called as the CIMOM calls them.
    std::string error;
    const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(QDT_ORBAL_PLUGIN, error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->factory<ProviderKind::Instance>()(Host::broker(), nullptr, "QDTForeign"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Association>()(Host::broker(), nullptr, "QDTForeign"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Method>()(Host::broker(), nullptr, "QDTForeign"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Indication>()(Host::broker(), nullptr, "QDTForeign"), nullptr);
    EXPECT_EQ(library->factory<ProviderKind::Instance>()(Host::broker(), nullptr, nullptr), nullptr);
    EXPECT_THAT(log.lines(), IsEmpty());
}

// ---- the executive, stepped by hand, with the array plug-in in the CIMOM ----

struct WorkerStatus {
    std::vector<std::string> providers, classes, nameSpaces;
    std::vector<uint32_t> intervals, passes, fails, exceptions;
};

template <class T>
std::vector<T> arrayOf(const CmpiCpp::CmpiInstance& instance, const char* property)
{
    const CmpiCpp::CmpiArray array = instance.getProperty(property);
    std::vector<T> values;
    for (unsigned i = 0; i < array.getSize(); ++i)
        values.push_back(static_cast<T>(array.getElementAt(i)));
    return values;
}

class OrbalWorker : public OrbalPlugin {
protected:
    void SetUp() override
    {
        OrbalPlugin::SetUp();
        _executive = std::make_unique<QDT::QDTExecutiveProvider>(CmpiCpp::CmpiBroker(Host::broker()), _logger,
                                                                 std::unique_ptr<QDT::ExecutiveTicker>(_ticker));
    }
    void TearDown() override
    {
        _executive->cleanup(context(), true);
        _executive.reset();
        host.stop();
    }

    CmpiCpp::CmpiContext context() { return CmpiCpp::CmpiContext(_context.cmpi()); }
    CmpiCpp::CmpiObjectPath path(const char* nameSpace, const char* className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), nameSpace, className);
    }
    // The request a management agent sends when it starts: the scheduler starts.
    void trigger()
    {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        _executive->enumInstanceNames(context(), path("interop", "QDT_AutoStartOrvantaInterop"), result);
    }
    void step() { ASSERT_TRUE(_ticker->advance(1)); }
    WorkerStatus status()
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        _executive->enumInstances(context(), path("root/qkz", "QDT_ExecutiveStatus"), nullptr, result);
        const std::vector<CimValue> items = sink.items();
        EXPECT_EQ(items.size(), 1u);
        if (items.empty())
            return {};
        const CmpiCpp::CmpiInstance instance(items.front().as<CimInstance>()->cmpi());
        WorkerStatus s;
        s.providers = arrayOf<std::string>(instance, "WorkerProviderName");
        s.classes = arrayOf<std::string>(instance, "WorkerClassName");
        s.nameSpaces = arrayOf<std::string>(instance, "WorkerNameSpace");
        s.intervals = arrayOf<uint32_t>(instance, "WorkerPollInterval");
        s.passes = arrayOf<uint32_t>(instance, "WorkerPassStatusCount");
        s.fails = arrayOf<uint32_t>(instance, "WorkerFailStatusCount");
        s.exceptions = arrayOf<uint32_t>(instance, "WorkerExceptionCount");
        return s;
    }

    RequestScope _scope;  // what the test thread makes through the broker
    CimContext _context;
    Logger _logger{"QDTExecutive"};
    ExecutiveTest::SteppedTicker* _ticker = new ExecutiveTest::SteppedTicker;  // owned by the executive
    std::unique_ptr<QDT::QDTExecutiveProvider> _executive;
};

TEST_F(OrbalWorker, ExecutiveFindsTheRegistrationAndCallsTheWorkerOnItsSchedule)
{
    ProviderLog log(ArrayProvider);
    trigger();
    std::vector<int> calledOn;
    std::vector<int> startedOn;
    uint32_t passes = 0;
    for (int tick = 1; tick <= 60; ++tick) {
        step();
        const WorkerStatus s = status();
        ASSERT_THAT(s.providers, ElementsAre("QDTOrbal")) << tick;
        if (tick == 1) {
            EXPECT_THAT(s.classes, ElementsAre("QDT_AutoStartOrbal"));
            EXPECT_THAT(s.nameSpaces, ElementsAre("root/qkz"));
            EXPECT_THAT(s.intervals, ElementsAre(30u));
        }
        if (s.passes[0] > passes)
            calledOn.push_back(tick);
        passes = s.passes[0];
        if (log.count(ArrayProvider, ArrayProviderCxtor) > startedOn.size())
            startedOn.push_back(tick);
        EXPECT_THAT(s.fails, ElementsAre(0u)) << tick;
        EXPECT_THAT(s.exceptions, ElementsAre(0u)) << tick;
    }
    // Once in every 30 ticks, at the offset the stagger 18 gives.
    EXPECT_THAT(calledOn, ElementsAre(12, 42));
    // Discovery did not start the array provider; its first call did, unless another test had.
    // The worker's calls log no error; a start during this test logs its one.
    if (startedOn.empty()) {
        EXPECT_THAT(log.errors(), IsEmpty());
    } else {
        EXPECT_THAT(startedOn, ElementsAre(12));
        EXPECT_THAT(log.errors(), ElementsAre(NoControllerError));
    }
}

}  // namespace
