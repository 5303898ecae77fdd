// The Ethernet alert sender over the small CIMOM: what each kind of event
// carries, events without a row, refused deliveries, and one address look-up
// for a batch. The CIMOM answers the alerts' endpoint look-up itself,
// counting the look-ups, and can be told to refuse deliveries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTPhysloc.h"
#include "QDT_EthernetIndication.h"
#include "QKAlertIndication.h"
#include "SimulatedBmc.h"
#include "testing/AlertFixtures.h"
#include "testing/AlertTestCimom.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using AlertFixtures::typedValue;
using CmpiCpp::CmpiInstance;
using QDT::EthernetAlert;
using QDT::QDT_EthernetIndication;
using ::testing::HasSubstr;

namespace {

using QDT::testing::EndpointCimom;
// Tests drive QDT_EthernetIndication through the fixture's send, which builds a new sender for
// each call and returns only what the capture received during that call. Each delivered alert is
// checked property by property as typed text, where the tests expect "absent" for a property that
// is not set. The tests also check the log text and the CIMOM's count of endpoint look-ups.
// EndpointAddress is the address the CIMOM answers with, so every expected NetworkAddresses array
// holds that address alone.
const char* const EndpointAddress = EndpointCimom::EndpointAddress;
// Used as the alerting element of most alerts; the expected AlertingManagedElement is this text
// after "string ".
const char* const PortPath = "//host/root/qkz:QDT_EthernetPort.DeviceID=\"QKZ:QDT_EthernetPort:1\"";
// An I/O slot: kind 5, slot 3.
const physloc_t SlotLocation = {{0x05, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// The search restarts one character past each match, so overlapping matches count: count("aaa",
// "aa") is 2.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The number an alert's IndicationIdentifier ends in.
std::string sequenceNumber(const CmpiInstance& alert)
{
    const std::string identifier = static_cast<std::string>(alert.getProperty("IndicationIdentifier"));
    // "host:ind:42" gives "42"; with no colon, rfind gives npos, npos + 1 wraps to 0, and the
    // whole identifier is returned.
    return identifier.substr(identifier.rfind(':') + 1);
}

// Members are built in declaration order: host needs cimom and markers, and context needs
// cimContext, so those must stay declared above them.
class EthernetSender : public ::testing::Test {
protected:
    // Sends the alerts through one sender and gives those delivered.
    std::vector<CmpiInstance> send(const std::vector<EthernetAlert>& alerts)
    {
        // Alerts from earlier sends in the same test are already counted here, so they are not
        // returned again.
        const size_t before = host.capture().received().size();
        // The sender lives only for this call, so its constructor and destructor log lines appear
        // once for each send.
        QDT_EthernetIndication sender(log.logger, "root/qkz");
        // A single alert takes the one-alert path and anything else takes the batch path, so the
        // batch test exercises sendIndications.
        if (alerts.size() == 1)
            sender.sendIndication(alerts[0], context);
        else
            sender.sendIndications(alerts, context);
        return since(before);
    }
    std::vector<CmpiInstance> send(const EthernetAlert& alert) { return send(std::vector<EthernetAlert>{alert}); }

    // The alerts delivered after the first `before`, as views of copies the test keeps.
    std::vector<CmpiInstance> since(size_t before)
    {
        return kept.keep(host.capture(), before);
    }

    MachineType machine{std::string("x86_64")};
    BmcSimulation bmc;
    QDT::testing::ScopedMarkerDirectory markers{"ethernet-sender"};
    EndpointCimom cimom;
    // Started on the marker directory, still empty: no plug-ins.
    QDT::testing::WorkerTestHost host{cimom, markers.path().string()};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
    QDT::testing::KeptAlerts kept;
};

TEST_F(EthernetSender, HeartbeatNumbersItsSummaryAndNamesNoElement)
{
    // Sub-category 0, a null location and empty part number and comment: the expected list shows
    // these leave EventSubCategory, HWPartNumber and UserComment absent.
    const std::vector<CmpiInstance> sent =
        send(EthernetAlert{QDT::EthHeartbeatEvent, PortPath, "heartbeat baby", 0, BMC_physloc_NULL, "", ""});
    ASSERT_EQ(sent.size(), 1u);
    const CmpiInstance& alert = sent[0];
    EXPECT_EQ(alert.getClassName().str(), "QDT_EthernetIndication");
    // The Summary's number is read back from the alert's own IndicationIdentifier, so the test
    // does not depend on where the sequence counter stands.
    const std::pair<const char*, std::string> expected[] = {
        {"Summary", "string Ethernet Heart Beat indication Id:" + sequenceNumber(alert)},
        {"Description", "string Ethernet Heart Beat test indication"},
        {"AlertingManagedElement", "string "},
        {"AlertingElementFormat", "uint16 0"},
        {"EventID", "string 100"},
        {"ProviderName", "string QK Ethernet"},
        {"AlertType", "uint16 2"},
        {"PerceivedSeverity", "uint16 2"},
        {"SystemCreationClassName", "string QDT_ComputerSystem"},
        {"EventCategory", "uint32 1"},
        {"EventSubCategory", "absent"},
        {"ProbableCause", "uint16 1"},
        {"ProbableCauseDescription", "string Ethernet Heart Beat"},
        {"RecommendedActions", "string[] {No action is recommended}"},
        {"NetworkAddresses", std::string("string[] {") + EndpointAddress + "}"},
        {"HWPartNumber", "absent"},
        {"UserComment", "absent"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(alert, name), value) << name;
    // A single send asks the CIMOM for the endpoint address exactly once.
    EXPECT_EQ(cimom.endpointLookups.load(), 1);
}

TEST_F(EthernetSender, EventsCarryTheirElementDetailAndHardwareTexts)
{
    const std::string restored = "A failed network interface was restored. An Ethernet port's status changed from an "
                                 "Error state to a non-Error state.";
    const std::string lost = "A network interface has failed. An Ethernet adapter's status changed from OK to Error, "
                             "or an Ethernet team's status changed to Error from another state.";
    struct Case {
        const char* what;
        EthernetAlert alert;
        std::vector<std::pair<const char*, std::string>> expected;
    };
    // Each case lists only the properties it checks; the others are left to the heartbeat test.
    const Case cases[] = {
        {"no detail: the row's description alone",
         {QDT::EthStatusRestoredEvent, PortPath, "", QDT::EthPortSubCategory, SlotLocation, "AB123-456", "link up"},
         {{"Description", "string " + restored},
          {"Summary", "string The interface network connectivity has been restored."},
          {"EventID", "string 3"},
          {"AlertingManagedElement", std::string("string ") + PortPath},
          {"AlertingElementFormat", "uint16 2"},
          {"EventSubCategory", "uint32 11"},
          {"HWEncodingPhysicalLocation", "string 05-00-03-FF-FF-FF-FF-FF"},
          {"HWPhysicalLocation", "string " + QDT::QDTPhysloc::physlocToHWLocation(SlotLocation)},
          {"HWPartNumber", "string AB123-456"},
          {"UserComment", "string link up"}}},
        {"a detail in parentheses, no blank before",
         {QDT::EthStatusLostEvent, PortPath, "Port 1 of NIC 2 is down", QDT::EthTeamSubCategory, BMC_physloc_NULL,
          "", ""},
         {{"Description", "string " + lost + "(Port 1 of NIC 2 is down)"},
          {"PerceivedSeverity", "uint16 6"},
          {"EventSubCategory", "uint32 12"},
          {"HWEncodingPhysicalLocation", "string FF-FF-FF-FF-FF-FF-FF-FF"},
          {"HWPartNumber", "absent"},
          {"UserComment", "absent"}}},
        {"a negative sub-category is none",
         {QDT::EthStatusLostEvent, PortPath, "", -4, BMC_physloc_NULL, "", ""},
         {{"EventSubCategory", "absent"}}},
        {"the policy change",
         {QDT::EthPolicyChangedEvent, "//host/root/qkz:QDT_EthernetCollection", "", 0, BMC_physloc_NULL, "", ""},
         {{"EventID", "string 1"},
          {"ProviderName", "string QK Consolidated Status"},
          {"AlertType", "uint16 7"},
          {"EventSubCategory", "absent"},
          {"AlertingManagedElement", "string //host/root/qkz:QDT_EthernetCollection"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own send and sender, and SCOPED_TRACE labels any failure with the
        // case's text.
        const std::vector<CmpiInstance> sent = send(c.alert);
        ASSERT_EQ(sent.size(), 1u);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(typedValue(sent[0], name), value) << name;
    }
}

TEST_F(EthernetSender, OnlyThePolicyChangeSetsTheOtherCategory)
{
    // Rows come straight from the indication DB and compose fills the alert without sending it, so
    // no delivery or address look-up takes part; getRecord returning 0 means the row exists.
    QDT::IndicationDB events(log.logger, "QDT_EthernetIndication");
    for (int event : {1, 2, 3, 4, 11, 12, 15, 100, 201}) {
        SCOPED_TRACE(event);
        QDT::IndDBRec row;
        ASSERT_EQ(events.getRecord(event, row), 0);
        QDT::QKAlertIndication alert(log.logger, "QDT_EthernetIndication", "root/qkz", row.getSeverity());
        QDT_EthernetIndication::compose(alert, row, EthernetAlert{event, PortPath, "detail", 0, BMC_physloc_NULL,
                                                                  "", ""});
        // Of the listed events, 201 is the only one that sets OtherEventCategory; every other row
        // leaves it empty.
        EXPECT_EQ(alert.getOtherEventCategory(), event == 201 ? "Consolidated Status Policy Changed" : "");
    }
}

TEST_F(EthernetSender, DormantEventsHaveNoRowAndSendNothing)
{
    for (int event : {QDT::EthDormantRestoredEvent, QDT::EthDormantEvent}) {
        // The dormant events have no DB row, so nothing is delivered and one "No DB record" line
        // is logged for each event.
        EXPECT_TRUE(send(EthernetAlert{event, PortPath, "detail", 11, SlotLocation, "", ""}).empty());
        EXPECT_EQ(count(log.text(), "No DB record for EventID: " + std::to_string(event)), 1u);
    }
    // No look-up at all: the row check comes before the address look-up.
    EXPECT_EQ(cimom.endpointLookups.load(), 0);
}

TEST_F(EthernetSender, ARefusedDeliveryIsLoggedOnceAndTheNextSendWorks)
{
    // With deliveries refused, the send returns nothing and logs one failure line carrying the
    // CMPI code and the CIMOM's message.
    cimom.refuseDeliveries = true;
    EXPECT_TRUE(send(EthernetAlert{QDT::EthStatusLostEvent, PortPath, "", 11, BMC_physloc_NULL, "", ""}).empty());
    EXPECT_EQ(count(log.text(), "indication send failure: "), 1u);
    EXPECT_THAT(log.text(), HasSubstr("indication send failure: CMPI_RC_ERR_FAILED: no subscriber takes it"));
    // Clearing the flag lets the very next send through, so a refused delivery leaves no state
    // that blocks later sends.
    cimom.refuseDeliveries = false;
    EXPECT_EQ(send(EthernetAlert{QDT::EthStatusLostEvent, PortPath, "", 11, BMC_physloc_NULL, "", ""}).size(), 1u);
}

TEST_F(EthernetSender, ABatchAsksForTheAddressesOnceAndSkipsEventsWithoutARow)
{
    // The first event of the batch is dormant and has no row; it is skipped and the other two are
    // still sent.
    const std::vector<CmpiInstance> sent = send({
        {QDT::EthDormantEvent, PortPath, "", 11, BMC_physloc_NULL, "", ""},
        {QDT::EthMemberJoinedEvent, PortPath, "eth1 joined bond0", 12, BMC_physloc_NULL, "", ""},
        {QDT::EthRedundancyIncreasedEvent, PortPath, "", 12, BMC_physloc_NULL, "", ""},
    });
    ASSERT_EQ(sent.size(), 2u);
    // EventIDs 7 then 6 show that the delivered alerts keep the input order after the skip.
    EXPECT_EQ(typedValue(sent[0], "EventID"), "string 7");
    EXPECT_EQ(typedValue(sent[1], "EventID"), "string 6");
    for (const CmpiInstance& alert : sent)
        EXPECT_EQ(typedValue(alert, "NetworkAddresses"), std::string("string[] {") + EndpointAddress + "}");
    // One look-up serves the whole batch, not one per alert.
    EXPECT_EQ(cimom.endpointLookups.load(), 1);
}

TEST_F(EthernetSender, LogsUnderItsOwnSource)
{
    // The source is set before send builds the sender, and every expected line shows it followed
    // by ":QDT_EthernetIndication".
    log.logger.setLogSource("QDTEthernetPort");
    send(EthernetAlert{QDT::EthStatusRestoredEvent, PortPath, "", 11, BMC_physloc_NULL, "", ""});
    const std::string text = log.text();
    // The dxtor line is present because send destroys its sender before it returns.
    for (const char* line : {"[QDTEthernetPort:QDT_EthernetIndication][Info] cxtor",
                             "[QDTEthernetPort:QDT_EthernetIndication][Info] Creating Ethernet Indication DB",
                             "[QDTEthernetPort:QDT_EthernetIndication][Info] Send ethernet indication: 3",
                             "[QDTEthernetPort:QDT_EthernetIndication][Info] dxtor"})
        EXPECT_THAT(text, HasSubstr(line));
}

}  // namespace
