// The IPMI record-log plug-in as the CIMOM loads it, alone in its plug-in
// directory, over a simulated BMC and without firmware tables: the records
// added to the system event log between two "PerformWork" calls on the SEL
// worker registration reach a subscriber as alerts, in the log's order.
//
// Providers live as long as the process: this file holds one test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CimArray.h"
#include "CimText.h"
#include "FailureText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "PluginTestEnvironment.h"
#include "SimulatedBmc.h"

using namespace Cimom;
using QDT::testing::failureText;
using QDT::testing::PluginTestEnvironment;
using ::testing::ElementsAre;

namespace {

// Markers, stores and the providers' logs in a directory of the run; the
// plug-in directory holds the build's IPMI record-log plug-in only.
const auto& scratch = PluginTestEnvironment::install(
    "qdt-ipmi-record-logs", PluginTestEnvironment::PrivateStores | PluginTestEnvironment::NoFirmware,
    {QDT_IPMI_PLUGIN, QDT_IPMI_REGISTRATION});

const char* const SelWorker = "root/qkz:QDT_AutoStartSEL.ProviderName=\"QDTSELRecordLog\"";

std::string entryOf(const IndicationCapture::Indication& indication)
{
    const CimValue* ids = indication.instance.properties().find("LogEntryInstanceIDs");
    if (ids == nullptr || ids->as<CimArray>() == nullptr || ids->as<CimArray>()->size() != 1)
        return "<none>";
    return *ids->as<CimArray>()->at(0).text();
}

TEST(IpmiRecordLogsPlugin, NewSelRecordsReachTheSubscriberInTheLogsOrder)
{
    BmcSimulation bmc;  // installed before the host starts, removed after it stopped
    // A catalogue event for fan threshold events of sensor type C1h.
    bmc->addEventDictionaryRow(0x02, 0xC1, -1, -1, "Fan slow", 3, 41, 1, "A fan runs slow", "QK Fan");
    bmc->addSelEntry(1, 1001, systemEventRecord(1001, 0xC1, 0x30, 0x01, 0x02));  // old: never reported
    Host host;
    ASSERT_TRUE(host.start(scratch.plugins.string()));
    ASSERT_TRUE(host.errors().empty());
    IndicationCapture capture(host);

    const Answer first = host.invokeMethod(parseObjectPath(SelWorker), "PerformWork");
    ASSERT_TRUE(first.ok()) << failureText(first);
    EXPECT_EQ(first.items.at(0).scalar().uint32, 0u);

    bmc->addSelEntry(0x2b, 1043, systemEventRecord(1043, 0xC1, 0x30, 0x01, 0x02));
    bmc->addSelEntry(0x2a, 1042, systemEventRecord(1042, 0xC1, 0x30, 0x01, 0x02));
    const Answer second = host.invokeMethod(parseObjectPath(SelWorker), "PerformWork");
    ASSERT_TRUE(second.ok()) << failureText(second);
    EXPECT_EQ(second.items.at(0).scalar().uint32, 0u);

    const auto alerts = capture.waitFor(2, std::chrono::seconds(10));
    ASSERT_EQ(alerts.size(), 2u);
    std::vector<std::string> entries;
    for (const auto& alert : alerts) {
        EXPECT_EQ(alert.nameSpace, "root/qkz");
        EXPECT_EQ(alert.instance.path().className(), "QDT_SELRecordLogIndication");
        EXPECT_EQ(*alert.instance.properties().find("EventID")->text(), "41");
        entries.push_back(entryOf(alert));
    }
    EXPECT_THAT(entries, ElementsAre("QKZ:0x0000002b", "QKZ:0x0000002a"));

    // Nothing new: nothing more is sent.
    ASSERT_TRUE(host.invokeMethod(parseObjectPath(SelWorker), "PerformWork").ok());
    EXPECT_EQ(capture.received().size(), 2u);
}

}  // namespace
