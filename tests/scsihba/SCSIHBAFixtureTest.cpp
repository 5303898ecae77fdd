// The production SCSI HBA provider through the small CIMOM over the
// simulated driver with two controllers (the fixture plug-in): the server
// reaches both HBA systems, every class of both, and the worker's alerts
// and posted status as the controllers change.
#include "IndicationCapture.h"
#include "ScsiHbaHost.h"

using namespace ScsiHbaTesting;
using ::testing::UnorderedElementsAre;

namespace {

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
    void SetUp() override
    {
        start(QDT_SCSIHBA_FIXTURE, QDT_SCSIHBA_FIXTURE_REGISTRATION, PostStatusKeeper);
        // The provider starts on first use and takes each controller's status
        // then as the one last reported: start it before a test changes them,
        // so that a change is one it sees.
        enumerate("QDT_SCSIHBAComputerSystem");
    }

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
