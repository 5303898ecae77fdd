// The plug-in kit through the small CIMOM: the sample plug-in's four entry
// points, its registry and creator, the chain they build and the log lines
// an administrator reads. A plug-in keeps its providers as long as its
// library stays loaded, which is the whole process, and a request from the
// top of the hierarchy makes every provider of the plug-in; so each test
// loads its own copy of the plug-in, uses a provider name of its own, and
// reads only the log lines written since it began (the log files are shared).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "CmpiStatus.h"
#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "PluginTestEnvironment.h"
#include "ProviderLog.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"

using namespace Cimom;
using QDT::testing::PluginScratch;
using QDT::testing::PluginTestEnvironment;
using QDT::testing::ProviderLog;
using ::testing::Contains;
using ::testing::Not;

namespace {

// Where the test's loggers and the perfmon marker are looked for, and where
// the providers' log files land; made once for the whole run.
const PluginScratch& scratchPaths =
    PluginTestEnvironment::install("qdt-plugin-kit-test", PluginTestEnvironment::LogFiles);

const PluginScratch& scratch()
{
    return scratchPaths;
}

// Formats an expected message with CmpiStatus::str(), so expected strings follow whatever format
// the plug-in's errors use.
std::string statusText(int rc, const std::string& message)
{
    return CmpiCpp::CmpiStatus(rc, message).str();
}

class PluginKit : public ::testing::Test {
protected:
    // A library file of the test's own is loaded afresh: no provider of it
    // was made by an earlier test.
    void SetUp() override
    {
        // Copies every file of the sample plug-in directory into this test's own directory; the
        // host then loads that copy, not a library an earlier test already loaded.
        for (const auto& file : std::filesystem::directory_iterator(QDT_SAMPLE_PLUGINS))
            std::filesystem::copy_file(file.path(), ownPlugins.path(file.path().filename().string()));
        // On failure, the message shows how many load errors the host recorded.
        ASSERT_TRUE(host.start(ownPlugins.path())) << host.errors().size();
    }

    ScratchDirectory ownPlugins{"qdt-plugin-kit-own-plugins"};  // outlives the host
    Host host;
};

TEST_F(PluginKit, FourEntryPointsShareOneProviderAndCountEveryHandOut)
{
    // Reads only lines logged under this provider name since this point.
    ProviderLog log("QDTSample");
    {
        // The block ends before the counts are read, so the capture's own calls are finished by
        // then.
        IndicationCapture capture(host);  // the indication entry point, and enableIndications
        EXPECT_TRUE(host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleThing")).ok());
        EXPECT_TRUE(host.associatorNames(parseObjectPath("root/qkz:QDT_SampleThing.Id=\"thing-1\"")).ok());
        EXPECT_TRUE(host.invokeMethod(parseObjectPath("root/qkz:QDT_SampleThing.Id=\"thing-1\""), "Identify").ok());
    }
    // One construction of each kind, although four different entry points handed out the provider.
    EXPECT_EQ(log.count("provider cxtor()"), 1u);
    EXPECT_EQ(log.count("sample provider cxtor()"), 1u);
    // Each of the four tables' cleanup counts down once; the provider's own
    // cleanup runs when the last goes, so it runs once only if all four were counted.
    host.stop();
    EXPECT_EQ(log.count("cleanup(terminating=1)"), 1u);
    EXPECT_EQ(log.count("returned from cleanup()"), 1u);
}

TEST_F(PluginKit, ForeignProviderNameGetsNoProviderAndLogsNothing)
{
    ProviderLog log("QDTForeign");
    // This class is registered under a provider name the sample plug-in does not serve, so its
    // instance entry point returns null.
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleForeignThing"));
    EXPECT_FALSE(answer.ok());
    EXPECT_NE(answer.status.message.find("_Generic_Create_InstanceMI returned no provider"), std::string::npos)
        << answer.status.message;
    // The refusal writes nothing to the foreign name's log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PluginKit, NamesEqualAsCimNamesShareOneProvider)
{
    ProviderLog log("QDTSampleAlias");
    // A second log under the lowercase spelling, to show that no lines land there.
    ProviderLog otherSpelling("qdtsamplealias");
    // Two classes registered under the two spellings must share one provider, each returning two
    // instances.
    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleAliasThing")).instances().size(), 2u);
    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleAliasOther")).instances().size(), 2u);
    // One construction for both classes, with the second request logged under the first log's
    // name.
    EXPECT_EQ(log.count("provider cxtor()"), 1u);
    EXPECT_EQ(log.count("enumInstances(root/qkz:QDT_SampleAliasOther)"), 1u);
    EXPECT_TRUE(otherSpelling.lines().empty());
}

TEST_F(PluginKit, ThrowingCreatorIsLoggedByTheEntryPointAndALaterCallSucceeds)
{
    ProviderLog log("QDTSampleFlaky");
    const CimObjectPath things = parseObjectPath("root/qkz:QDT_SampleFlakyThing");
    // The first three creations fail, each with a different exception, and the fourth succeeds
    // with two instances.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(host.enumerateInstances(things).ok()) << attempt;
    EXPECT_EQ(host.enumerateInstances(things).instances().size(), 2u);

    std::vector<std::string> errors;
    // Only Error-level lines are collected, in log order.
    for (const ProviderLog::Line& line : log.lines()) {
        if (line.level == "Error")
            errors.push_back(line.message);
    }
    // The entry point logs each exception kind differently: a CmpiStatus with its formatted
    // status, a std::exception with its what() text, and anything else as unknown.
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            "_Generic_Create_InstanceMI: QDTSampleFlaky constructor threw CmpiStatus exception: " +
                                statusText(CMPI_RC_ERR_FAILED, "controller not ready"),
                            "_Generic_Create_InstanceMI: QDTSampleFlaky constructor threw std::exception: adapter "
                            "table is corrupt",
                            "_Generic_Create_InstanceMI: QDTSampleFlaky constructor threw unknown exception"));
    // The provider's constructor also logs the CmpiStatus case itself, once.
    EXPECT_EQ(log.count("provider cxtor exception: " + statusText(CMPI_RC_ERR_FAILED, "controller not ready")), 1u);
    // Only the fourth attempt completes the constructor.
    EXPECT_EQ(log.count("returned from provider cxtor()"), 1u);
}

TEST_F(PluginKit, RegistrationIsServedWithoutStartingTheAreaProvider)
{
    ProviderLog log("QDTSampleLazy");
    // Enumerating the base class returns every registration in the plug-in, so the lazy one is
    // picked out by class name.
    const Answer all = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_TRUE(all.ok()) << statusText(all.status.rc, all.status.message);
    const CimInstance* lazy = nullptr;
    for (const CimInstance* instance : all.instances()) {
        if (instance->path().className() == "QDT_AutoStartSampleLazy")
            lazy = instance;
    }
    ASSERT_NE(lazy, nullptr);
    // Only four properties are served, all from the registration itself, without the area
    // provider.
    EXPECT_EQ(lazy->properties().size(), 4u);
    EXPECT_EQ(*lazy->properties().find("ProviderName")->text(), "QDTSampleLazy");
    EXPECT_EQ(*lazy->properties().find("WorkerMethodNameSpace")->text(), "root/qkz");
    EXPECT_EQ(lazy->properties().find("WorkerPollInterval")->type(), static_cast<CMPIType>(CMPI_uint16));
    EXPECT_EQ(lazy->properties().find("WorkerPollIntervalStagger")->scalar().uint16, 9);

    const CimObjectPath registration =
        parseObjectPath("root/qkz:QDT_AutoStartSampleLazy.ProviderName=\"QDTSampleLazy\"");
    EXPECT_EQ(host.getInstance(registration).instances().size(), 1u);
    // "PerformWork" elsewhere than on the registration does no work.
    const Answer elsewhere =
        host.invokeMethod(parseObjectPath("root/qkz:QDT_SampleLazyThing.Id=\"thing-1\""), "PerformWork");
    // Outside the registration PerformWork does not exist, and that failure also leaves the area
    // provider unstarted.
    EXPECT_EQ(elsewhere.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(log.count("sample provider cxtor()"), 0u);

    // PerformWork on the registration constructs the area provider on first use and runs its work
    // once, returning 0.
    const Answer work = host.invokeMethod(registration, "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    ASSERT_EQ(work.items.size(), 1u);
    EXPECT_EQ(work.items[0].scalar().uint32, 0u);
    EXPECT_EQ(log.count("sample provider cxtor()"), 1u);
    EXPECT_EQ(log.count("sample work run"), 1u);
}

TEST_F(PluginKit, ConcurrentFirstRequestsStartTheAreaProviderOnce)
{
    ProviderLog log("QDTSampleRace");
    std::vector<std::thread> clients;
    // Atomic because all four threads update it.
    std::atomic<int> served{0};
    for (int i = 0; i < 4; ++i) {
        // Each thread counts as served only when its own first request returned both instances.
        clients.emplace_back([&] {
            if (host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleRaceThing")).instances().size() == 2)
                ++served;
        });
    }
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(served, 4);
    // Despite four concurrent first requests, the area provider is constructed once.
    EXPECT_EQ(log.count("sample provider cxtor()"), 1u);
}

TEST_F(PluginKit, PerfmonLayerIsAddedWhenItsMarkerExistsAtCreation)
{
    ProviderLog log("QDTSamplePerfmon");
    const std::filesystem::path marker = scratch().markers / "QDTPerfmon";
    // Creates an empty marker file; only its existence is checked at creation.
    std::ofstream(marker).close();
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_SamplePerfThing"));
    // Removed right after the first request, so the second request shows the chain keeps its
    // timing layer.
    std::filesystem::remove(marker);
    EXPECT_EQ(answer.instances().size(), 2u);
    // Still timed with the marker gone: the chain was fixed when it was made.
    EXPECT_TRUE(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_SamplePerfThing")).ok());

    std::vector<std::string> timed;
    for (const ProviderLog::Line& line : log.lines()) {
        if (line.source == "QDTSamplePerfmon:perfmon")
            timed.push_back(line.message.substr(0, line.message.find(" completed in ")));
    }
    // The construction and both requests are timed, in that order.
    EXPECT_THAT(timed, ::testing::ElementsAre("constructor", "enumInstances", "enumInstanceNames"));

    // A provider made without the marker is not timed.
    ProviderLog untimed("QDTSampleLines");
    EXPECT_TRUE(host.enumerateInstances(parseObjectPath("root/qkz:QDT_SampleLinesThing")).ok());
    ASSERT_FALSE(untimed.lines().empty());
    for (const ProviderLog::Line& line : untimed.lines())
        EXPECT_THAT(line.source, Not(::testing::EndsWith(":perfmon")));
}

TEST_F(PluginKit, LoggedProviderLinesReachTheProvidersLog)
{
    ProviderLog log("QDTSampleLines");
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_SampleLinesThing")).paths().size(), 2u);
    EXPECT_EQ(host.getInstance(parseObjectPath("root/qkz:QDT_SampleLinesThing.Id=\"thing-2\"")).instances().size(), 1u);
    const Answer missing = host.getInstance(parseObjectPath("root/qkz:QDT_SampleLinesThing.Id=\"thing-9\""));
    EXPECT_EQ(missing.status.rc, CMPI_RC_ERR_NOT_FOUND);
    EXPECT_TRUE(host.referenceNames(parseObjectPath("root/qkz:QDT_SampleLinesThing.Id=\"thing-1\""),
                                   "QDT_SampleLinesLink")
                    .ok());
    EXPECT_TRUE(host.invokeMethod(parseObjectPath("root/qkz:QDT_AutoStartSampleLines.ProviderName=\"QDTSampleLines\""),
                                  "PerformWork")
                    .ok());

    const std::vector<std::string> lines = log.messages();
    // Each expected line must appear somewhere; their order is not checked. Counts read "1 object"
    // in the singular and "2 objects" in the plural.
    for (const char* expected : {
             "enumInstanceNames(root/qkz:QDT_SampleLinesThing)",
             "deliver(root/qkz:QDT_SampleLinesThing.Id=\"thing-1\")",
             "returned 2 objects from enumInstanceNames()",
             "getInstance(root/qkz:QDT_SampleLinesThing.Id=\"thing-2\")",
             "returned 1 object from getInstance()",
             "getInstance(root/qkz:QDT_SampleLinesThing.Id=\"thing-9\")",
             "referenceNames(path=root/qkz:QDT_SampleLinesThing.Id=\"thing-1\", resultClass=QDT_SampleLinesLink, role=)",
             "returned 0 objects from referenceNames()",
             "invokeMethod(path=root/qkz:QDT_AutoStartSampleLines.ProviderName=\"QDTSampleLines\", "
             "methodName=\"PerformWork\")",
             "deliver([uint32]0)",
             "returned from invokeMethod()",
         })
        EXPECT_THAT(lines, Contains(expected));
    // A getInstance for a missing key logs the exception with its NOT_FOUND status.
    EXPECT_THAT(lines, Contains("getInstance() exception: " + statusText(CMPI_RC_ERR_NOT_FOUND, "no such thing")));
    // That failing call logs no return summary, so no "returned 0 objects" line follows the
    // exception.
    EXPECT_THAT(lines, Not(Contains("returned 0 objects from getInstance()")));
}

TEST_F(PluginKit, APolymorphicRequestFromTheTopOfTheHierarchyReachesThePlugIn)
{
    // Only the presence of the sample class is checked; the answer's status and other classes are
    // not.
    const Answer answer = host.enumerateInstanceNames(parseObjectPath("root/qkz:CIM_ManagedElement"));
    std::vector<std::string> classes;
    for (const CimObjectPath* path : answer.paths())
        classes.push_back(path->className());
    EXPECT_THAT(classes, Contains("QDT_SampleThing"));
}

TEST_F(PluginKit, MissingProviderKindFailsWithStatus100)
{
    ProviderLog log("QDTSampleNarrow");
    // This provider name has no association provider, so an association request must fail.
    const Answer answer = host.associatorNames(parseObjectPath("root/qkz:QDT_SampleNarrowThing.Id=\"x\""), "QDT_SampleNarrowLink");
    // The code is 100, with the message below, and the same status is logged as an
    // associatorNames() exception.
    EXPECT_EQ(answer.status.rc, 100);
    EXPECT_EQ(answer.status.message, "Not an association provider");
    EXPECT_THAT(log.messages(),
                Contains("associatorNames() exception: " + statusText(100, "Not an association provider")));
}

}  // namespace
