// The RXL record log as a client of the small CIMOM sees it, with every
// plug-in of the build's plug-in directory loaded over a simulated BMC and
// without firmware tables: the log and its health, the entries, the
// associations to the computer system another plug-in serves, the methods
// and a get of a record the RXL does not hold. Marker files, stores and log
// files live in a temporary directory of the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CimText.h"
#include "FailureText.h"
#include "Host.h"
#include "PluginTestEnvironment.h"
#include "SimulatedBmc.h"

using namespace Cimom;
using QDT::testing::failureText;
using QDT::testing::PluginTestEnvironment;

namespace {

[[maybe_unused]] const auto& scratch = PluginTestEnvironment::install(
    "qdt-rxl-plugin", PluginTestEnvironment::PrivateStores | PluginTestEnvironment::NoFirmware);

RXL_entry_t rxlEntry(uint32_t index, uint8_t severityCode)
{
    RXL_entry_t entry{};
    entry.index = index;
    entry.severity = severityCode;
    entry.time = 1000 + index;
    entry.update_time = 2000 + index;
    return entry;
}

const char* const LogPath = "root/qkz:QDT_RXLRecordLog.InstanceID=\"QKZ:QDT_RXLRecordLog:1\"";

std::string entryPath(uint32_t index)
{
    return "root/qkz:QDT_RXLLogEntry.InstanceID=\"QKZ:QDT_RXLLogEntry:" + std::to_string(index) + "\"";
}

class RxlPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t index : {3u, 8u, 12u})
            bmc->addRxlEntry(rxlEntry(index, index == 8 ? 9 : 2));  // one degraded record
        ASSERT_TRUE(host.start(QDT_PLUGIN_DIR));
        EXPECT_THAT(host.errors(), ::testing::IsEmpty());
    }

    BmcSimulation bmc;  // installed before the host starts, removed after it stopped
    Host host;
};

TEST_F(RxlPlugin, LogEntriesAndAssociationsThroughTheObjectManager)
{
    const Answer log = host.enumerateInstances(parseObjectPath("root/qkz:QDT_RXLRecordLog"));
    ASSERT_EQ(log.instances().size(), 1u) << failureText(log);
    const NamedValues& properties = log.instances()[0]->properties();
    EXPECT_EQ(properties.find("CurrentNumberOfRecords")->scalar().uint64, 3u);
    EXPECT_EQ(properties.find("HealthState")->scalar().uint16, 10);

    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_RXLLogEntry")).paths().size(), 3u);
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_RXLLogManagesRecord")).paths().size(), 3u);
    const Answer entry = host.getInstance(parseObjectPath(entryPath(8)));
    ASSERT_EQ(entry.instances().size(), 1u) << failureText(entry);
    EXPECT_EQ(*entry.instances()[0]->properties().find("RecordID")->text(), "8");

    const Answer entries = host.associatorNames(parseObjectPath(LogPath), "", "QDT_RXLLogEntry");
    ASSERT_TRUE(entries.ok()) << failureText(entries);
    EXPECT_EQ(entries.paths().size(), 3u);
    // The computer system, from the base server's provider.
    const Answer system = host.associators(parseObjectPath(LogPath), "QDT_RXLUseOfLog");
    ASSERT_TRUE(system.ok()) << failureText(system);
    ASSERT_EQ(system.instances().size(), 1u);
    EXPECT_EQ(system.instances()[0]->path().className(), "QDT_ComputerSystem");
    const Answer uses = host.referenceNames(system.instances()[0]->path(), "QDT_RXLUseOfLog");
    ASSERT_TRUE(uses.ok()) << failureText(uses);
    EXPECT_EQ(uses.paths().size(), 1u);
}

TEST_F(RxlPlugin, MethodsAndAMissingRecord)
{
    const struct {
        std::string on;
        const char* method;
        CMPIrc status;
    } cases[] = {
        {LogPath, "ClearLog", CMPI_RC_OK},
        {LogPath, "RepairAll", CMPI_RC_OK},
        {entryPath(12), "Repair", CMPI_RC_OK},
        {entryPath(12), "ClearLog", CMPI_RC_ERR_METHOD_NOT_FOUND},
        {LogPath, "Repair", CMPI_RC_ERR_METHOD_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const Answer answer = host.invokeMethod(parseObjectPath(c.on), c.method);
        EXPECT_EQ(answer.status.rc, c.status) << c.method << " on " << c.on << ": " << failureText(answer);
        if (c.status == CMPI_RC_OK) {
            ASSERT_EQ(answer.items.size(), 1u);
            EXPECT_EQ(answer.items[0].scalar().uint32, 1u);
        }
    }
    EXPECT_EQ(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_RXLLogEntry")).paths().size(), 3u);
    EXPECT_EQ(host.getInstance(parseObjectPath(entryPath(9))).status.rc, CMPI_RC_ERR_NOT_FOUND);
}

}  // namespace
