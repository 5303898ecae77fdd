// The base server's alert sender over the small CIMOM: the events it sends
// and what each carries, events without a row, refused deliveries, and the
// simulated alerts of a simulation file in a test marker directory. The
// CIMOM answers the endpoint look-up itself, counting the look-ups, and can
// be told to refuse deliveries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTSimulate.h"
#include "QDT_BaseServerIndication.h"
#include "SimulatedBmc.h"
#include "testing/AlertFixtures.h"
#include "testing/AlertTestCimom.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using AlertFixtures::typedValue;
using CmpiCpp::CmpiInstance;
using QDT::QDT_BaseServerIndication;
using ::testing::HasSubstr;

namespace {

using QDT::testing::EndpointCimom;
// The address the test CIMOM answers for the endpoint look-up; every delivered alert's
// NetworkAddresses is expected to hold exactly this one element.
const char* const EndpointAddress = EndpointCimom::EndpointAddress;

// Counts overlapping occurrences too, since each search restarts one character after the last hit;
// for example, "aaa" holds "aa" twice.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class Sender : public ::testing::Test {
protected:
    Sender()
    {
        // No BMC: locations read "Unknown Physical Location". The alerts' own
        // identity is not what these tests look at.
        bmc->failCall(SimulatedBmc::Call::Open, -1);
    }

    // Sends the event and gives the alerts delivered for it.
    std::vector<CmpiInstance> send(int eventID, const std::vector<unsigned char>& codes = {},
                                   const std::vector<std::string>& messages = {}, time_t eventTime = 0)
    {
        // Alerts captured before this send are skipped, so each call returns only its own alerts
        // even though the capture keeps growing across a test.
        const size_t before = host.capture().received().size();
        // A fresh sender for each call, so each send builds its own event table and logs its own
        // constructor and destructor lines.
        QDT_BaseServerIndication sender(log.logger, "root/qkz");
        sender.sendIndication(eventID, "", codes, messages, context, eventTime);
        return since(before);
    }

    // Writes the simulation file, reads it as the worker does and sends its alerts.
    std::vector<CmpiInstance> simulate(const std::string& lines)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before getIndArray reads it.
        std::ofstream(markers.path() / "QDT.Simulate") << lines;
        const size_t before = host.capture().received().size();
        // getIndArray fills the shared QDTSimulate arrays that sendSimulatedIndications then
        // copies, so it must run first.
        EXPECT_TRUE(QDTSimulate::getIndArray(log.logger));
        QDT_BaseServerIndication sender(log.logger, "root/qkz");
        sender.sendSimulatedIndications(context);
        return since(before);
    }

    // The alerts delivered after the first `before`, as views of copies the test keeps.
    std::vector<CmpiInstance> since(size_t before)
    {
        return kept.keep(host.capture(), before);
    }

    MachineType machine{std::string("x86_64")};
    BmcSimulation bmc;
    QDT::testing::ScopedMarkerDirectory markers{"base-server-sender"};
    // Declared before host, which is built from it and from markers; members are initialized in
    // declaration order.
    EndpointCimom cimom;
    // Started on the marker directory, still empty: no plug-ins.
    QDT::testing::WorkerTestHost host{cimom, markers.path().string()};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
    QDT::testing::KeptAlerts kept;
};

// ---- Events of the base server ----

TEST_F(Sender, TestEventCarriesItsSequenceNumberInTheSummary)
{
    const std::vector<CmpiInstance> sent = send(QDT::InformationalTestEvent);
    ASSERT_EQ(sent.size(), 1u);
    const CmpiInstance& alert = sent[0];
    EXPECT_EQ(alert.getClassName().str(), "QDT_BaseServerIndication");
    const std::string identifier = static_cast<std::string>(alert.getProperty("IndicationIdentifier"));
    // The sequence number is whatever follows the last colon, so the test does not depend on how
    // many alerts were sent before it.
    const std::string number = identifier.substr(identifier.rfind(':') + 1);
    EXPECT_EQ(identifier, "QDT:QDT_BaseServerIndication:" + number);
    // Each expected value is the property's type followed by its value. "absent" marks a property
    // that is not set, as VariableNames is for any event other than 202.
    const std::pair<const char*, std::string> expected[] = {
        {"Summary", "string Test Event Id: " + number},
        {"SystemCreationClassName", "string QDT_ComputerSystem"},
        {"PerceivedSeverity", "uint16 2"},
        {"Description", "string This is an Informational Test Event. "},
        {"EventID", "string 1"},
        {"ProviderName", "string QK Test"},
        {"AlertType", "uint16 5"},
        {"AlertingManagedElement", "string "},
        {"AlertingElementFormat", "uint16 2"},
        {"EventCategory", "uint32 1"},
        {"ProbableCause", "uint16 1"},
        {"ProbableCauseDescription", "string Test Indication"},
        {"RecommendedActions", "string[] {No action is recommended}"},
        {"NetworkAddresses", std::string("string[] {") + EndpointAddress + "}"},
        {"VariableNames", "absent"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(alert, name), value) << name;
    // One endpoint look-up for the one alert sent.
    EXPECT_EQ(cimom.endpointLookups.load(), 1);

    // Events of another kind keep the row's summary as it stands.
    const std::vector<CmpiInstance> boot = send(QDT::BootCompletedEvent, {}, {}, 1000);
    ASSERT_EQ(boot.size(), 1u);
    EXPECT_EQ(typedValue(boot[0], "Summary"), "string OS boot completed");
}

TEST_F(Sender, ShutdownAndBootEventsCarryTheTimeTheyWereGiven)
{
    const time_t times[] = {1262304000, 1300000000, 1400000000};  // 2010-01-01, ...
    const int events[] = {QDT::CriticalShutdownEvent, QDT::GracefulShutdownEvent, QDT::BootCompletedEvent};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(events[i]);
        const std::vector<CmpiInstance> sent = send(events[i], {}, {}, times[i]);
        ASSERT_EQ(sent.size(), 1u);
        const CmpiCpp::CmpiDateTime eventTime = sent[0].getProperty("EventTime");
        // The binary date-time counts microseconds, so 1262304000 seconds must read
        // 1262304000000000.
        EXPECT_EQ(eventTime.getBinaryFormat(), static_cast<uint64_t>(times[i]) * 1000000u);
        const CmpiCpp::CmpiDateTime sentAt = sent[0].getProperty("IndicationTime");
        // IndicationTime is when the alert was sent, which is later than these past times; this
        // shows that EventTime carries the given time and not the sending time.
        EXPECT_GT(sentAt.getBinaryFormat(), eventTime.getBinaryFormat());
    }
}

TEST_F(Sender, PostErrorEventCarriesAPairOfVariablesPerCode)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> codes;
        std::vector<std::string> messages;
        const char* names;
        const char* types;
        const char* values;
    };
    const Case cases[] = {
        {"two codes", {17, 250}, {"Memory error", "Fan missing"},
         "string[] {POST Error Code, POST Error String, POST Error Code, POST Error String}",
         "uint16[] {3, 1, 3, 1}", "string[] {17, Memory error, 250, Fan missing}"},
        {"a text short", {1, 2, 3}, {"one", "two"},
         "string[] {POST Error Code, POST Error String, POST Error Code, POST Error String, POST Error Code, POST "
         "Error String}",
         "uint16[] {3, 1, 3, 1, 3, 1}", "string[] {1, one, 2, two, 3, }"},
        {"no code", {}, {"orphan text"}, "absent", "absent", "absent"},
    };
    // Every case sends event 202. The last case shows that texts without codes add no variables at
    // all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CmpiInstance> sent = send(QDT::PostErrorsEvent, c.codes, c.messages);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(typedValue(sent[0], "VariableNames"), c.names);
        EXPECT_EQ(typedValue(sent[0], "VariableTypes"), c.types);
        EXPECT_EQ(typedValue(sent[0], "VariableValues"), c.values);
    }
    // Only event 202 carries them.
    const std::vector<CmpiInstance> other = send(QDT::HeartbeatEvent, {17}, {"Memory error"});
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(typedValue(other[0], "VariableNames"), "absent");
}

TEST_F(Sender, EventWithoutARowSendsNothing)
{
    // 999 has no row in the table, so nothing is delivered and no endpoint look-up is made.
    EXPECT_TRUE(send(999).empty());
    EXPECT_THAT(log.text(), HasSubstr("No DB record for EventID: 999"));
    EXPECT_EQ(cimom.endpointLookups.load(), 0);
}

TEST_F(Sender, RefusedDeliveryIsLoggedAndTheNextSendWorks)
{
    // The CIMOM refuses this delivery. The sender logs the refusal instead of throwing, so the
    // test can go on to a second send.
    cimom.refuseDeliveries = true;
    EXPECT_TRUE(send(QDT::HeartbeatEvent).empty());
    EXPECT_THAT(log.text(), HasSubstr("indication send failure: CMPI_RC_ERR_FAILED: no subscriber takes it"));
    cimom.refuseDeliveries = false;
    EXPECT_EQ(send(QDT::HeartbeatEvent).size(), 1u);
}

TEST_F(Sender, LogsUnderItsOwnSourceAndFreesItsTable)
{
    // Set before the sender is built, so every logged line shows the appended source as
    // QDTBaseServer:QDT_BaseServerIndication.
    log.logger.setLogSource("QDTBaseServer");
    send(QDT::ProvidersStartedEvent);
    const std::string text = log.text();
    for (const char* line : {"[QDTBaseServer:QDT_BaseServerIndication][Info] cxtor",
                             "[QDTBaseServer:QDT_BaseServerIndication][Info] Creating BaseServer Indication DB",
                             "[QDTBaseServer:QDT_BaseServerIndication][Info] Send base server indication: 1",
                             "[QDTBaseServer:QDT_BaseServerIndication][Info] Sending indication 1",
                             "[QDTBaseServer:QDT_BaseServerIndication][Info] dxtor"})
        EXPECT_THAT(text, HasSubstr(line));
}

// ---- Simulated events ----

const char* const FanCode = "04-00-FF-01-02-FF-0B-74";

TEST_F(Sender, SimulatedLinesAreSentUntilTheFirstInvalidOne)
{
    // The second line names a class that is not catalogued, so the run stops there and only the
    // first line's 3 alerts are sent.
    const std::vector<CmpiInstance> sent = simulate(std::string("QDT_FanIndication 100 3 ") + FanCode +
                                                    "\nQDT_NoSuchIndication 1 1\nQDT_FanIndication 100 2\n");
    ASSERT_EQ(sent.size(), 3u);
    for (const CmpiInstance& alert : sent) {
        EXPECT_EQ(alert.getClassName().str(), "QDT_FanIndication");
        EXPECT_EQ(typedValue(alert, "Description"), "string Fan Heart Beat test indication");
        // The line's encoded location is carried as given. Its text form is the unknown location
        // because the fixture makes the BMC open fail.
        EXPECT_EQ(typedValue(alert, "HWEncodingPhysicalLocation"), std::string("string ") + FanCode);
        EXPECT_EQ(typedValue(alert, "HWLogicalLocation"), "string[] {Unknown Physical Location}");
        EXPECT_EQ(typedValue(alert, "NetworkAddresses"), std::string("string[] {") + EndpointAddress + "}");
    }
    const std::string text = log.text();
    EXPECT_THAT(text, HasSubstr("Send simulate indications: QDT_FanIndication:100 * 3"));
    EXPECT_THAT(text, HasSubstr("Really sending indication indName:QDT_FanIndication, eventID:100 #3"));
    EXPECT_THAT(text, HasSubstr("Simulated WBEM event Name or ID is not valid, quit"));
    // Exactly two start lines are logged: the valid first line and the invalid second one, after
    // which the run quits.
    EXPECT_EQ(count(text, "Send simulate indications: "), 2u);
}

TEST_F(Sender, CountsAndLocationsAreCorrectedAndTheEndpointsAskedOnce)
{
    struct Case {
        const char* line;
        size_t sent;
        const char* location;
    };
    // The sender loops exactly count times, so a line with count 0 that sends one alert shows that
    // the count was raised to 1 before the send.
    const Case cases[] = {
        {"QDT_FanIndication 100 0 04-00-FF-01-02-FF-0B-74", 1, "04-00-FF-01-02-FF-0B-74"},
        {"QDT_FanIndication 100 2 0B-74-FF-01", 2, "02-00-FF-01-01-FF-0B-74"},  // 10 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int lookups = cimom.endpointLookups.load();
        const std::vector<CmpiInstance> sent = simulate(std::string(c.line) + "\n");
        ASSERT_EQ(sent.size(), c.sent);
        for (const CmpiInstance& alert : sent)
            EXPECT_EQ(typedValue(alert, "HWEncodingPhysicalLocation"), std::string("string ") + c.location);
        // Exactly one look-up for each simulate run, however many alerts that run sends.
        EXPECT_EQ(cimom.endpointLookups.load(), lookups + 1);
    }
}

TEST_F(Sender, ALargeCountSendsAThousandAndWarnsOnce)
{
    // 5000 is above QDTSimulate::MaxCount, so the test expects 1000 alerts and a single warning
    // for the line.
    const std::vector<CmpiInstance> sent = simulate("QDT_FanIndication 100 5000\n");
    EXPECT_EQ(sent.size(), 1000u);
    EXPECT_EQ(count(log.text(), "[Warn]"), 1u) << log.text().substr(0, 2000);
    // Even a thousand alerts need only one endpoint look-up.
    EXPECT_EQ(cimom.endpointLookups.load(), 1);

    // The sender keeps the bound itself, whoever filled the arrays.
    {
        // Fills the shared arrays directly under their mutex, without reading any file. This shows
        // that sendSimulatedIndications applies the cap itself.
        std::lock_guard<std::mutex> lock(QDTSimulate::arrayMutex);
        QDTSimulate::indNameArray = {"QDT_FanIndication"};
        QDTSimulate::eventIDArray = {100};
        QDTSimulate::countArray = {5000};
        QDTSimulate::physlocArray = {FanCode};
    }
    const size_t before = host.capture().received().size();
    // A temporary sender is enough here; it is destroyed at the end of the statement.
    QDT_BaseServerIndication(log.logger, "root/qkz").sendSimulatedIndications(context);
    EXPECT_EQ(since(before).size(), 1000u);
    // One more warning, from this second run.
    EXPECT_EQ(count(log.text(), "[Warn]"), 2u);
}

}  // namespace
