// The SCSI HBA plug-in through the small CIMOM, beside the base-server
// plug-in that serves the server's computer system: the production plug-in
// on this machine, which has no Fusion-MPT driver, and the production
// provider over the simulated driver with two controllers (the fixture
// plug-in). Where the worker's posted statuses are read, the framework's
// test plug-in takes the base server's place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTUtil.h"
#include "PluginDirectory.h"

using namespace Cimom;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const char* const WorkerPath = "root/qkz:QDT_AutoStartSCSIHBA.ProviderName=\"QDTSCSIHBA\"";

// The classes the registration file serves instances of, but the worker registration.
std::vector<std::string> servedClasses()
{
    std::vector<std::string> classes;
    std::ifstream file(QDT_SCSIHBA_REGISTRATION);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string className, provider, library, kinds;
        if (!(fields >> className >> provider >> library >> kinds) || className[0] == '#')
            continue;
        if (kinds.find("instance") != std::string::npos && className != "QDT_AutoStartSCSIHBA")
            classes.push_back(className);
    }
    return classes;
}

std::string text(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value ? valueText(*value) : "(absent)";
}

// A string property's own text, unquoted.
std::string stringOf(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value && value->text() ? *value->text() : "(absent)";
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string computerSystemPath()
{
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=" +
           quoted(QDT::QDTUtil::getHostName());
}

std::string hbaSystemPath(const char* serial)
{
    return std::string("root/qkz:QDT_SCSIHBAComputerSystem.Name=\"") + serial +
           "\",CreationClassName=\"QDT_SCSIHBAComputerSystem\"";
}

// What serves the server's computer system: the base server, or the
// framework's test plug-in, which keeps the statuses posted to it.
struct ComputerSystemPlugin {
    const char* library;
    const char* registration;
};
const ComputerSystemPlugin BaseServer{QDT_BASESERVER_PLUGIN, QDT_BASESERVER_REGISTRATION};
const ComputerSystemPlugin PostStatusKeeper{QDT_POST_STATUS_PLUGIN, QDT_POST_STATUS_REGISTRATION};

// The CIMOM over a plug-in directory of its own: the given SCSI HBA plug-in
// and a computer system, linked into a temporary directory.
class ScsiHbaHost : public ::testing::Test {
protected:
    void start(const char* plugin, const char* registration, const ComputerSystemPlugin& server = BaseServer)
    {
        _plugins.emplace(std::vector<std::filesystem::path>{plugin, registration, server.library, server.registration},
                         "qdt-scsihba-test");
        ASSERT_TRUE(host.start(_plugins->path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    Answer enumerate(const std::string& className)
    {
        Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className.c_str()));
        EXPECT_TRUE(answer.ok()) << className << ": " << statusText(answer.status);
        EXPECT_THAT(answer.providerFailures, IsEmpty()) << className;
        return answer;
    }

    Answer performWork()
    {
        Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
        EXPECT_TRUE(work.ok()) << statusText(work.status);
        EXPECT_EQ(work.items.size(), 1u);
        if (!work.items.empty()) {
            EXPECT_EQ(work.items[0].scalar().uint32, 0u);
        }
        return work;
    }

    // Every status the test plug-in was posted in this process, "Class=Status;...".
    std::string posted()
    {
        const Answer answer = host.invokeMethod(CimObjectPath("root/qkz", "QDT_ComputerSystem"), "PostedStatuses");
        EXPECT_TRUE(answer.ok()) << statusText(answer.status);
        return answer.items.empty() || !answer.items[0].text() ? "" : *answer.items[0].text();
    }

    Host host;

private:
    std::optional<QDT::testing::PluginDirectory> _plugins;
};

// ---- the production plug-in on this machine ----

bool hasFusionMptDriver()
{
    return std::filesystem::exists("/dev/mptctl") || std::filesystem::exists("/proc/mpt");
}

class ScsiHbaOnThisMachine : public ScsiHbaHost {
protected:
    void SetUp() override
    {
        if (hasFusionMptDriver())
            GTEST_SKIP() << "this machine has the Fusion-MPT driver";
        start(QDT_SCSIHBA_PLUGIN, QDT_SCSIHBA_REGISTRATION);
    }
};

class ScsiHbaPostingOnThisMachine : public ScsiHbaHost {
protected:
    void SetUp() override
    {
        if (hasFusionMptDriver())
            GTEST_SKIP() << "this machine has the Fusion-MPT driver";
        start(QDT_SCSIHBA_PLUGIN, QDT_SCSIHBA_REGISTRATION, PostStatusKeeper);
    }
};

TEST_F(ScsiHbaOnThisMachine, TheWorkerRegistrationWithItsStartedHostName)
{
    const Answer workers = enumerate("QDT_AutoStartSCSIHBA");
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(worker.properties().size(), 5u);
    EXPECT_EQ(text(worker, "ProviderName"), "\"QDTSCSIHBA\"");
    EXPECT_EQ(text(worker, "WorkerMethodNameSpace"), "\"root/qkz\"");
    EXPECT_EQ(text(worker, "WorkerPollInterval"), "30");
    EXPECT_EQ(text(worker, "WorkerPollIntervalStagger"), "38");
    char hostName[256] = {};
    ASSERT_EQ(gethostname(hostName, sizeof hostName - 1), 0);
    EXPECT_EQ(text(worker, "ProviderStartedHostname"), quoted(hostName));
}

TEST_F(ScsiHbaOnThisMachine, EveryOtherClassAnswersWithNoInstance)
{
    const std::vector<std::string> classes = servedClasses();
    EXPECT_EQ(classes.size(), 28u);
    for (const std::string& className : classes)
        EXPECT_THAT(enumerate(className).instances(), IsEmpty()) << className;
    const Answer reached = host.associatorNames(parseObjectPath(computerSystemPath()), "QDT_SCSIHBAComponentCS");
    EXPECT_TRUE(reached.ok()) << statusText(reached.status);
    EXPECT_THAT(reached.paths(), IsEmpty());

    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work.status);
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
}

TEST_F(ScsiHbaPostingOnThisMachine, PerformWorkPostsNoStatusAndSendsNothing)
{
    IndicationCapture alerts(host);
    const std::string before = posted();
    performWork();
    EXPECT_EQ(posted(), before);
    EXPECT_THAT(alerts.received(), IsEmpty());
}

// ---- two simulated controllers ----

class ScsiHbaFixture : public ScsiHbaHost {
protected:
    void SetUp() override { start(QDT_SCSIHBA_FIXTURE, QDT_SCSIHBA_FIXTURE_REGISTRATION); }
};

TEST_F(ScsiHbaFixture, TheServerReachesBothHbaSystems)
{
    const Answer reached = host.associatorNames(parseObjectPath(computerSystemPath()), "QDT_SCSIHBAComponentCS");
    ASSERT_TRUE(reached.ok()) << statusText(reached.status);
    std::vector<std::string> systems;
    for (const CimObjectPath* path : reached.paths())
        systems.push_back(pathText(*path));
    EXPECT_THAT(systems, UnorderedElementsAre(hbaSystemPath("FIXTURE0"), hbaSystemPath("FIXTURE1")));

    // Each system is served under the path the association gives.
    for (const char* serial : {"FIXTURE0", "FIXTURE1"}) {
        const Answer got = host.getInstance(parseObjectPath(hbaSystemPath(serial)));
        ASSERT_TRUE(got.ok()) << statusText(got.status);
        EXPECT_EQ(text(*got.instances().at(0), "Name"), quoted(serial));
    }
}

TEST_F(ScsiHbaFixture, EveryClassOfBothControllers)
{
    size_t total = 0;
    for (const std::string& className : servedClasses())
        total += enumerate(className).instances().size();
    EXPECT_EQ(total, 54u);
    const Answer group = enumerate("QDT_SCSIHBAGroupCollection");
    ASSERT_EQ(group.instances().size(), 1u);
    EXPECT_EQ(text(*group.instances()[0], "GroupOperationalStatus"), "{6}");

    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work.status);
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
}

// ---- the worker's alerts and posted status ----

class ScsiHbaFixtureAlerts : public ScsiHbaHost {
protected:
    void SetUp() override { start(QDT_SCSIHBA_FIXTURE, QDT_SCSIHBA_FIXTURE_REGISTRATION, PostStatusKeeper); }

    // What the fixture's driver reports of a controller from the next refresh on.
    void setController(uint32_t ioc, uint32_t status, const std::string& serial)
    {
        CimArgs in;
        in.set("Ioc", CimValue::uint32(ioc));
        in.set("Status", CimValue::uint32(status));
        in.set("Serial", CimValue::string(serial));
        const Answer set = host.invokeMethod(CimObjectPath("root/qkz", "QDT_SCSIHBASimulation"), "SetController", in);
        ASSERT_TRUE(set.ok()) << statusText(set.status);
    }

    // The one alert a run sent, the statuses it posted, and the instance
    // that the alert's element names, got as a client would.
    struct RunResult {
        std::string eventID;
        std::string posted;
        std::string elementName;
    };
    RunResult runWithAlerts()
    {
        IndicationCapture alerts(host);
        const std::string before = posted();
        performWork();
        RunResult result;
        const std::string after = posted();
        result.posted = after.substr(std::min(after.size(), before.size() + (before.empty() ? 0 : 1)));
        const std::vector<IndicationCapture::Indication> sent = alerts.received();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty())
            return result;
        result.eventID = stringOf(sent[0].instance, "EventID");
        const std::string element = stringOf(sent[0].instance, "AlertingManagedElement");
        const Answer got = host.getInstance(parseObjectPath(element));
        EXPECT_TRUE(got.ok()) << element << ": " << statusText(got.status);
        if (got.ok() && !got.instances().empty())
            result.elementName = stringOf(*got.instances()[0], "Name");
        return result;
    }
};

// A board swapped for one in error, then the original back: each alert's
// element is found by a get under the serial number of that moment.
TEST_F(ScsiHbaFixtureAlerts, EachAlertNamesAnHbaSystemThatAGetFinds)
{
    setController(0, 3, "SWAPPED0");
    const RunResult error = runWithAlerts();
    EXPECT_EQ(error.eventID, "3");
    EXPECT_EQ(error.elementName, "SWAPPED0");
    EXPECT_EQ(error.posted, "QDT_SCSIHBAGroupCollection=6");

    setController(0, 2, "FIXTURE0");
    const RunResult back = runWithAlerts();
    EXPECT_EQ(back.eventID, "2");
    EXPECT_EQ(back.elementName, "FIXTURE0");
    EXPECT_EQ(back.posted, "QDT_SCSIHBAGroupCollection=6");  // the second controller is still in error
}

}  // namespace
