// Every plug-in of the build's plug-in directory loaded into the small CIMOM,
// as scripts/run loads them, over a simulated BMC and without firmware
// tables: each registered class answers, and the record logs answer through
// the object manager. Marker files, stores and log files live in a
// temporary directory of the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CimText.h"
#include "Host.h"
#include "SimulatedBmc.h"
#include "FailureText.h"
#include "PluginTestEnvironment.h"

using namespace Cimom;
using QDT::testing::failureText;
using QDT::testing::PluginTestEnvironment;

namespace {

// Marker files, stores and log files in a directory of the run; no firmware tables.
[[maybe_unused]] const auto& scratch = PluginTestEnvironment::install(
    "qdt-system-plugins", PluginTestEnvironment::PrivateStores | PluginTestEnvironment::NoFirmware);

const CimInstance* instanceOf(const Answer& answer, const std::string& className)
{
    for (const CimInstance* instance : answer.instances()) {
        if (instance->path().className() == className)
            return instance;
    }
    return nullptr;
}

class SystemPlugins : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(QDT_SYSTEM_PLUGINS));
        EXPECT_THAT(host.errors(), ::testing::IsEmpty());
    }

    BmcSimulation bmc;  // installed before the host starts, removed after it stopped
    Host host;
};

// First in the file: the SEL provider is made once per process.
TEST_F(SystemPlugins, SelWorkerRegistrationIsServedWithoutStartingTheSelProvider)
{
    const Answer workers = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_TRUE(workers.ok()) << failureText(workers);
    const CimInstance* sel = instanceOf(workers, "QDT_AutoStartSEL");
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->path().keys().size(), 1u);
    EXPECT_EQ(*sel->path().keys().find("ProviderName")->text(), "QDTSELRecordLog");
    EXPECT_EQ(sel->properties().size(), 4u);
    EXPECT_EQ(*sel->properties().find("ProviderName")->text(), "QDTSELRecordLog");
    EXPECT_EQ(*sel->properties().find("WorkerMethodNameSpace")->text(), "root/qkz");
    EXPECT_EQ(sel->properties().find("WorkerPollInterval")->type(), static_cast<CMPIType>(CMPI_uint16));
    EXPECT_EQ(sel->properties().find("WorkerPollInterval")->scalar().uint16, 30);
    EXPECT_EQ(sel->properties().find("WorkerPollIntervalStagger")->scalar().uint16, 24);
    EXPECT_EQ(instanceOf(workers, "QDT_AutoStartFPL"), nullptr);
    // The SEL provider opens its BMC session (SEL option) when it is made; other plug-ins
    // in the directory (the base server starts at once, and its threads open sessions of
    // their own at any time) use other options.
    const unsigned selOption = BMC_OPEN_LOGS;
    EXPECT_EQ(bmc->opens(selOption), 0);

    EXPECT_EQ(host.enumerateInstances(parseObjectPath("root/qkz:QDT_SELRecordLog")).instances().size(), 1u);
    EXPECT_GT(bmc->opens(selOption), 0);
}

TEST_F(SystemPlugins, RecordLogsAnswerThroughTheObjectManager)
{
    for (uint32_t id : {1u, 2u})
        bmc->addSelEntry(id, 1000 + id, systemEventRecord(1000 + id, 0x04, 0x30, 0x01, 0x02));
    bmc->addFplEntry(3, 1003, systemEventRecord(1003, 0x04, 0x30, 0x01, 0x02));

    const Answer log = host.enumerateInstances(parseObjectPath("root/qkz:QDT_SELRecordLog"));
    ASSERT_EQ(log.instances().size(), 1u) << failureText(log);
    EXPECT_EQ(log.instances()[0]->properties().find("CurrentNumberOfRecords")->scalar().uint64, 2u);
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_SELLogEntry")).paths().size(), 2u);
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_FPLLogEntry")).paths().size(), 1u);
    // CIM_LogEntry reaches both providers' entry classes.
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:CIM_LogEntry")).paths().size(), 3u);

    const CimObjectPath selLog = parseObjectPath("root/qkz:QDT_SELRecordLog.InstanceID=\"QKZ:QDT_SELRecordLog:1\"");
    const Answer entries = host.associatorNames(selLog, "", "QDT_SELLogEntry");
    ASSERT_TRUE(entries.ok()) << failureText(entries);
    EXPECT_EQ(entries.paths().size(), 2u);

    const Answer work =
        host.invokeMethod(parseObjectPath("root/qkz:QDT_AutoStartSEL.ProviderName=\"QDTSELRecordLog\""), "PerformWork");
    ASSERT_TRUE(work.ok()) << failureText(work);
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    const Answer clear = host.invokeMethod(
        parseObjectPath("root/qkz:QDT_FPLRecordLog.InstanceID=\"QKZ:QDT_FPLRecordLog:1\""), "ClearLog");
    ASSERT_TRUE(clear.ok()) << failureText(clear);
    EXPECT_EQ(clear.items.at(0).scalar().uint32, 1u);
}

TEST_F(SystemPlugins, EveryRegisteredClassAnswers)
{
    size_t asked = 0;
    for (const Registration& registration : host.registrations()) {
        if (!registration.serves(ProviderKind::Instance))
            continue;
        const Answer answer =
            host.enumerateInstanceNames(CimObjectPath(registration.nameSpace, registration.className));
        EXPECT_TRUE(answer.ok()) << registration.className << ": " << failureText(answer);
        EXPECT_THAT(answer.providerFailures, ::testing::IsEmpty()) << registration.className;
        ++asked;
    }
    EXPECT_GT(asked, 0u);
}

}  // namespace
