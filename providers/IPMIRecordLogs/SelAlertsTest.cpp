// The SEL provider's periodic report of new records, driven directly over
// the small CIMOM's broker and a simulated BMC: the syslog lines (through
// the syslog seam), the alerts the broker receives, the time-stamp records,
// the records that are skipped, and the builder on records whose getters
// fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "IndicationDB.h"
#include "ObjectArena.h"
#include "QDTSELRecordLogProvider.h"
#include "QDTUtil.h"
#include "QDT_SELRecordLogIndication.h"
#include "SelSyslog.h"
#include "SimulatedBmc.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace CmpiCpp;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Record = SimulatedBmc::Record;

namespace {

// ---- what the provider hands out ----

std::vector<std::string>& syslogLines()
{
    // This is a static store, so it outlives each test. The fixture clears it in its constructor
    // so that each test sees only its own lines.
    static std::vector<std::string> lines;
    return lines;
}

// Installed as the syslog writer, this keeps each line exactly as written, trailing newline
// included. Tests can then compare the full text.
void captureSyslog(const std::string& line)
{
    syslogLines().push_back(line);
}

// The object manager's side: keeps every indication delivered; the next
// `failures` deliveries fail.
class IndicationSink : public Cimom::BrokerBackend {
public:
    // While failures is above zero, each call uses one up and returns a failure without recording
    // anything. For example, with failures = 1 and two alerts, the first is refused and only the
    // second lands in delivered.
    Cimom::CimStatus deliverIndication(const Cimom::CimContext&, const char* nameSpace,
                                       const Cimom::CimInstance& indication) override
    {
        if (failures > 0) {
            --failures;
            return Cimom::CimStatus(CMPI_RC_ERR_FAILED, "no subscriber listens");
        }
        nameSpaces.emplace_back(nameSpace);
        delivered.emplace_back(indication.cmpi());
        return Cimom::CimStatus();
    }

    int failures = 0;
    // Both vectors are appended together, and only on success. So nameSpaces[i] is always the
    // namespace of delivered[i].
    std::vector<std::string> nameSpaces;
    std::vector<CmpiInstance> delivered;
};

bool has(const CmpiInstance& instance, const char* property)
{
    // Scans the properties by index and compares names. It is true only when a property of exactly
    // this name is set on the instance.
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        instance.getPropertyAt(i, name);
        if (name == property)
            return true;
    }
    return false;
}

std::string text(const CmpiInstance& instance, const char* property)
{
    return static_cast<std::string>(instance.getProperty(property));
}

// Copies each element of an array property into a vector, casting it to T. An array of size zero
// gives an empty vector.
template <class T>
std::vector<T> array(const CmpiInstance& instance, const char* property)
{
    const CmpiArray values = instance.getProperty(property);
    std::vector<T> out;
    for (unsigned i = 0; i < values.getSize(); ++i)
        out.push_back(static_cast<T>(values.getElementAt(i)));
    return out;
}

uint16_t severityOf(const CmpiInstance& instance)
{
    return static_cast<uint16_t>(instance.getProperty("PerceivedSeverity"));
}

// The variable bindings as "name=value".
std::vector<std::string> variables(const CmpiInstance& instance)
{
    // The three arrays are read separately and their lengths checked against each other. The loop
    // stops at the shorter of names and values, so a length mismatch shows up as a failed
    // expectation. Every binding is expected to have type 1.
    const auto names = array<std::string>(instance, "VariableNames");
    const auto values = array<std::string>(instance, "VariableValues");
    const auto types = array<uint16_t>(instance, "VariableTypes");
    EXPECT_EQ(names.size(), values.size());
    EXPECT_EQ(names.size(), types.size());
    std::vector<std::string> out;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        EXPECT_EQ(types.at(i), 1) << names[i];
        out.push_back(names[i] + "=" + values[i]);
    }
    return out;
}

std::string variable(const CmpiInstance& instance, const std::string& name)
{
    for (const std::string& binding : variables(instance))
        if (binding.compare(0, name.size() + 1, name + "=") == 0)
            return binding.substr(name.size() + 1);
    return "<none>";
}

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Each search restarts one character after the last hit, so overlapping matches count. For
    // example, count("aaa", "aa") is 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string ctimeText(time_t at)
{
    char when[64];
    // ctime_r fills a local buffer, and pop_back drops its trailing newline. This matches the time
    // text the poll appends to syslog lines.
    std::string shown = ctime_r(&at, when);
    shown.pop_back();
    return shown;
}

// ---- records ----

constexpr uint8_t ThresholdEvent = 0x01;

// A threshold event of the sensor type (offset 2), which the dictionary rows below key on.
Record sensorEvent(uint8_t sensorType, uint32_t stamp)
{
    // Tests pass the same stamp to addSelEntry, so the record's time and the log entry's time
    // agree.
    return systemEventRecord(stamp, sensorType, 0x30, ThresholdEvent, 0x02);
}

// The maker's OEM record: type, reporting entity (byte 1), flags (byte 4),
// class (low bits of byte 5) and bytes 6 to 13.
Record oemRecord(uint8_t type, uint8_t flags, uint8_t oemClass, const std::array<uint8_t, 8>& tail,
                 uint8_t entity = 0x20)
{
    // The record starts zeroed, so bytes 2, 3 and any unset byte stay 0. In the location test,
    // type 0xE0, entity 0x9C, flags 0 and class 4 show up as "0xe09c00000004".
    Record record{};
    record[0] = type;
    record[1] = entity;
    record[4] = flags;
    record[5] = oemClass;
    std::copy(tail.begin(), tail.end(), record.begin() + 6);
    return record;
}

// This bit in byte 4 is what SelRecordKinds::announcesTimestamp tests. The two class values match
// that header's LocationClass and TimestampClass.
constexpr uint8_t AnnouncesTimestamp = 0x80;
constexpr uint8_t LocationClass = 4;
constexpr uint8_t TimestampClass = 11;

Record timestampRecord(uint32_t time)
{
    // The time is stored little-endian in bytes 6 to 9, with bytes 10 to 13 zero. For example,
    // 1300000000 = 0x4D7C6D00 is stored as 00 6D 7C 4D.
    return oemRecord(0xE0, 0, TimestampClass,
                     {static_cast<uint8_t>(time), static_cast<uint8_t>(time >> 8), static_cast<uint8_t>(time >> 16),
                      static_cast<uint8_t>(time >> 24), 0, 0, 0, 0});
}

// The location test shows these eight bytes rendered in reverse order and joined by dashes:
// "02-00-ff-01-01-ff-0b-74".
const std::array<uint8_t, 8> Location{0x74, 0x0b, 0xff, 0x01, 0x01, 0xff, 0x00, 0x02};

// This is installed only by WithoutTheEventRowNothingIsSent. There the indication table finds no
// row, and each send logs "No DB record found".
std::optional<std::string> unknownMachine()
{
    return std::nullopt;
}

// A provider over a simulated BMC, on a broker whose indications the test
// keeps, with no firmware tables unless a test places them.
class SelAlerts : public ::testing::Test {
protected:
    SelAlerts()
    {
        // These are global hooks, set before any provider exists. The firmware root points at an
        // empty directory until a test places tables in it.
        QDT::QDTUtil::setBroker(broker);
        SmBios::setDefaultRootForTests(firmware.path());
        QDT::SelSyslog::setWriterForTests(&captureSyslog);
        syslogLines().clear();
        // The maker's controller: its OEM records are decoded.
        bmc->setIdentity(BMC_DEVICE_KIND_LOW_END, 11, 0x1202);
    }
    ~SelAlerts() override
    {
        // Each global hook is undone, so a later test inherits none of them. The machine-type
        // source is reset even though only one test sets it.
        QDT::IndicationDB::setMachineTypeSourceForTests(nullptr);
        QDT::SelSyslog::setWriterForTests(nullptr);
        SmBios::setDefaultRootForTests("");
        QDT::QDTUtil::setBroker(CmpiBroker());
    }

    std::unique_ptr<QDT::QDTSELRecordLogProvider> provider()
    {
        // Tests call this after cataloguing their events. Entries added to the BMC before this
        // call are not new to the provider, as
        // WhileDisabledNothingIsReadAndTheWaitingRecordsFollowLater shows with record 1.
        return std::make_unique<QDT::QDTSELRecordLogProvider>(broker, log.logger);
    }

    // "PerformWork" as the executive calls it; gives the answer.
    uint32_t performWork(QDT::QDTSELRecordLogProvider& p)
    {
        // Collects every value the method delivers, and exactly one is expected. When none
        // arrives, 99 is returned so that comparisons with 0 fail.
        struct Answer : CmpiMethodResult {
            std::vector<uint32_t> values;
            void deliver(uint32_t value) override { values.push_back(value); }
        } answer;
        // The target is a QDT_AutoStartSEL path keyed by ProviderName, the form in which the
        // executive invokes PerformWork.
        CmpiObjectPath on = makeCmpiObjectPath(broker, QDT::ProviderNameSpace, "QDT_AutoStartSEL");
        on.addKey("ProviderName", "QDTSELRecordLog");
        p.invokeMethod(context, on, "PerformWork", CmpiArgs(), answer);
        EXPECT_EQ(answer.values.size(), 1u);
        return answer.values.empty() ? 99 : answer.values[0];
    }

    // A catalogue event for system event records of the sensor type.
    void catalogueEvent(uint8_t sensorType, int alertLevel, int eventNumber, int category = 1,
                        const std::string& description = "Something happened")
    {
        // The row is keyed on record type 0x02 and the sensor type, with both -1 arguments passed
        // as they are. The summary gets the prefix "Summary of", and the provider name is always
        // "QK Sensor".
        bmc->addEventDictionaryRow(0x02, sensorType, -1, -1, "Summary of " + description, alertLevel, eventNumber,
                                   category, description, "QK Sensor");
    }

    // The record IDs of the alerts delivered, from their entry InstanceIDs.
    std::vector<std::string> alertedEntries() const
    {
        std::vector<std::string> ids;
        // Takes the first LogEntryInstanceIDs element of each delivered alert. at(0) throws if an
        // alert carries an empty array.
        for (const CmpiInstance& alert : sink.delivered)
            ids.push_back(array<std::string>(alert, "LogEntryInstanceIDs").at(0));
        return ids;
    }

    // Members initialise in declaration order. sink must come before cimom, which takes its
    // address, and cimom before broker, which wraps cimom.toCMPI(). cimContext must likewise come
    // before context.
    BmcSimulation bmc;
    IndicationSink sink;
    Cimom::Broker cimom{&sink};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiBroker broker{cimom.toCMPI()};
    CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
    SmBiosTesting::FirmwareRoot firmware;
};

// ---- syslog text and severity ----

TEST_F(SelAlerts, TagAndSeverityOfEachAlertLevel)
{
    // Each row pairs an alert level with its syslog tag and PerceivedSeverity. Levels 4 and 6 give
    // a bare ":" and severity 0.
    const struct {
        int level;
        const char* tag;
        uint16_t severity;
    } levels[] = {
        {0, "[Minor]:", 4},    {1, "[Major]:", 5},    {2, "[Info]:", 2}, {3, "[Warning]:", 3},
        {5, "[Critical]:", 6}, {7, "[Fatal]:", 6},    {4, ":", 0},       {6, ":", 0},
    };
    const uint8_t firstSensor = 0xC0;
    // Row i gets its own sensor type 0xC0+i, event number 100+i and description "Event i". This
    // way record i can only match row i.
    for (uint8_t i = 0; i < std::size(levels); ++i)
        catalogueEvent(firstSensor + i, levels[i].level, 100 + i, 1, "Event " + std::to_string(i));
    auto p = provider();
    // Record IDs 0x10+i and times 5000+i are added after the provider exists, so all eight records
    // are new to the first poll.
    for (uint8_t i = 0; i < std::size(levels); ++i)
        bmc->addSelEntry(0x10 + i, 5000 + i, sensorEvent(firstSensor + i, 5000 + i));

    EXPECT_EQ(performWork(*p), 0u);
    ASSERT_EQ(syslogLines().size(), std::size(levels));
    ASSERT_EQ(sink.delivered.size(), std::size(levels));
    for (uint8_t i = 0; i < std::size(levels); ++i) {
        // For example, level 1 gives "[System Event Log:02] [Major]:Event 1\n", where 02 is the
        // record type byte in hex.
        EXPECT_EQ(syslogLines()[i], std::string("[System Event Log:02] ") + levels[i].tag + "Event " +
                                        std::to_string(i) + "\n")
            << levels[i].level;
        EXPECT_EQ(severityOf(sink.delivered[i]), levels[i].severity) << levels[i].level;
    }
    // This is the summary line that SelRecordPoll::run logs once per pass, with both counters at
    // 8.
    EXPECT_EQ(count(log.text(), "processed 8 new SEL log entries, sent 8 indications"), 1u);
}

// ---- alert contents ----

TEST_F(SelAlerts, SystemEventRecordAlert)
{
    // Level 1 maps to "[Major]" and severity 5. Event number 77 and category 3 come back as
    // EventID and EventCategory.
    catalogueEvent(0xC5, 1, 77, 3, "Power supply failed");
    auto p = provider();
    bmc->addSelEntry(0x2a, 1234567, sensorEvent(0xC5, 1234567));
    performWork(*p);

    EXPECT_THAT(syslogLines(), ElementsAre("[System Event Log:02] [Major]:Power supply failed\n"));
    ASSERT_EQ(sink.delivered.size(), 1u);
    const CmpiInstance& alert = sink.delivered[0];
    // The poll builds its alerts in ProviderNameSpace, which the sink receives as "root/qkz".
    EXPECT_EQ(sink.nameSpaces[0], "root/qkz");
    EXPECT_EQ(alert.getClassName().str(), "QDT_SELRecordLogIndication");
    EXPECT_EQ(severityOf(alert), 5);
    EXPECT_EQ(text(alert, "ProviderName"), "QK Sensor");
    EXPECT_EQ(text(alert, "EventID"), "77");
    EXPECT_EQ(static_cast<uint32_t>(alert.getProperty("EventCategory")), 3u);
    EXPECT_EQ(text(alert, "Description"), "Power supply failed");
    EXPECT_EQ(text(alert, "Summary"), "Summary of Power supply failed");
    EXPECT_EQ(text(alert, "SystemCreationClassName"), "QDT_ComputerSystem");
    EXPECT_EQ(text(alert, "RecordLogInstanceID"), "QKZ:QDT_SELRecordLog:1");
    // The entry ID is "QKZ:0x" followed by the record ID in eight hex digits: 0x2a gives
    // "QKZ:0x0000002a".
    EXPECT_THAT(array<std::string>(alert, "LogEntryInstanceIDs"), ElementsAre("QKZ:0x0000002a"));
    const Record record = sensorEvent(0xC5, 1234567);
    EXPECT_EQ(array<uint8_t>(alert, "RawData"), std::vector<uint8_t>(record.begin(), record.end()));
    // The binary date-time counts microseconds, so 1234567 seconds becomes 1234567 × 1,000,000.
    EXPECT_EQ(static_cast<CmpiDateTime>(alert.getProperty("EventTime")).getBinaryFormat(), 1234567ull * 1000000);
    // The variable shows the record ID in four hex digits: 0x2a gives "0x002a".
    EXPECT_EQ(variable(alert, "IPMIEventID"), "0x002a");
    // Not a location record: no location.
    EXPECT_FALSE(has(alert, "HWPhysicalLocation"));
    EXPECT_EQ(variable(alert, "DecodedDataField"), "<none>");
}

TEST_F(SelAlerts, LocationRecordAlert)
{
    using namespace SmBiosTesting;
    // This is one SMBIOS type 1 structure, whose 16 raw bytes sit in the UUID field. The test
    // expects a non-empty SystemGUID from it, and the SWID binding repeats that value.
    firmware.placeLegacy(table({Structure(1, 0x0001)
                                    .str("Maker Inc")
                                    .str("Model 9")
                                    .str("Rev A")
                                    .str("SN1")
                                    .raw(Bytes(16, 0x33))
                                    .u8(6)
                                    .str("SKU-1")
                                    .str("Rack Server")}),
                         1);
    // The row is keyed on record type 0xE0 and class 4. Alert level 0 gives the "[Minor]" tag.
    bmc->addEventDictionaryRow(0xE0, LocationClass, -1, -1, "Part failed", 0, 12, 2, "A part failed");
    auto p = provider();
    // Entity 0x9C goes into byte 1 and comes back as ReportingEntityID=0x9c. The entry's time is
    // 0.
    const Record record = oemRecord(0xE0, 0, LocationClass, Location, 0x9C);
    bmc->addSelEntry(0x2a, 0, record);
    bmc->setSelParseText(0x2a, "Location record");
    performWork(*p);

    EXPECT_THAT(syslogLines(), ElementsAre("[System Event Log:E0] [Minor]:Location record\n"));
    ASSERT_EQ(sink.delivered.size(), 1u);
    const CmpiInstance& alert = sink.delivered[0];
    EXPECT_EQ(text(alert, "HWPhysicalLocation"), "02-00-ff-01-01-ff-0b-74");
    const std::string guid = text(alert, "SystemGUID");
    EXPECT_FALSE(guid.empty());
    EXPECT_THAT(variables(alert),
                ElementsAre("IPMIEventHex=0xe09c00000004 0x740bff0101ff0002", "DataFieldTypeName=Physical Location",
                            "DecodedDataField=Physical Location = 02-00-ff-01-01-ff-0b-74",
                            "ReportingEntityID=0x9c", "ReportingEntityFullName=NA", "IPMIEventID=0x002a",
                            "SWID=" + guid));
    // The length 33 is "0x" plus 12 digits, one space, then "0x" plus 16 digits: 2 + 12 + 1 + 2 +
    // 16.
    EXPECT_EQ(variable(alert, "IPMIEventHex").size(), 33u);
}

// ---- time-stamp records ----

TEST_F(SelAlerts, TimestampRecordGivesItsTimeToTheRecordBefore)
{
    bmc->addEventDictionaryRow(0xE0, LocationClass, -1, -1, "Part failed", 1, 12, 2, "A part failed");
    catalogueEvent(0xC1, 2, 40);
    auto p = provider();
    const uint32_t time = 1300000000;
    // Record 1 sets the announcing flag, and record 2 right after it is a time-stamp record. While
    // reporting record 1, the poll reads record 2 and appends its ctime text to the line. Record 2
    // itself is never reported.
    bmc->addSelEntry(1, 0, oemRecord(0xE0, AnnouncesTimestamp, LocationClass, Location));
    bmc->setSelParseText(1, "Part record");
    bmc->addSelEntry(2, 0, timestampRecord(time));
    performWork(*p);

    EXPECT_THAT(syslogLines(),
                ElementsAre("[System Event Log:E0] [Major]:Part record < EventTime:" + ctimeText(time) + ">\n"));
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000001"));
    // The count is 1 because the time-stamp record is consumed by a fetch that does not pass
    // through run's counter.
    EXPECT_EQ(count(log.text(), "processed 1 new SEL log entries, sent 1 indications"), 1u);

    // Later polls never report the time-stamp record by itself.
    performWork(*p);
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    performWork(*p);
    EXPECT_EQ(syslogLines().size(), 2u);
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000001", "QKZ:0x00000003"));
}

TEST_F(SelAlerts, AnOrdinaryRecordAfterTheAnnouncingOneIsReportedToo)
{
    bmc->addEventDictionaryRow(0xE0, LocationClass, -1, -1, "Part failed", 1, 12, 2, "A part failed");
    catalogueEvent(0xC1, 2, 40, 1, "Sensor event");
    auto p = provider();
    // Record 2 is not a time-stamp record. The poll keeps it as the read-ahead and reports it
    // next. Record 1's line gets no EventTime suffix, and all three records are counted.
    bmc->addSelEntry(1, 0, oemRecord(0xE0, AnnouncesTimestamp, LocationClass, Location));
    bmc->setSelParseText(1, "Part record");
    bmc->addSelEntry(2, 2000, sensorEvent(0xC1, 2000));
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    performWork(*p);

    EXPECT_THAT(syslogLines(), ElementsAre("[System Event Log:E0] [Major]:Part record\n",
                                           "[System Event Log:02] [Info]:Sensor event\n",
                                           "[System Event Log:02] [Info]:Sensor event\n"));
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000001", "QKZ:0x00000002", "QKZ:0x00000003"));
    EXPECT_EQ(count(log.text(), "processed 3 new SEL log entries, sent 3 indications"), 1u);
}

TEST_F(SelAlerts, AnnouncingRecordAtTheEndOfTheLog)
{
    bmc->addEventDictionaryRow(0xE0, LocationClass, -1, -1, "Part failed", 1, 12, 2, "A part failed");
    auto p = provider();
    // No record follows the announcing one. The fetch's "no more" answer is kept as the read-ahead
    // answer and ends the pass, so the line has no suffix.
    bmc->addSelEntry(1, 0, oemRecord(0xE0, AnnouncesTimestamp, LocationClass, Location));
    bmc->setSelParseText(1, "Part record");
    performWork(*p);
    EXPECT_THAT(syslogLines(), ElementsAre("[System Event Log:E0] [Major]:Part record\n"));
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000001"));
}

// ---- what is skipped ----

TEST_F(SelAlerts, RecordsWithoutCatalogueEventAndUnreadableRecordsGiveOnlyTheirLines)
{
    auto p = provider();
    // The generic dictionary knows fan events, but not in the catalogue (event 0).
    bmc->addSelEntry(5, 5000, sensorEvent(0x04, 5000));
    performWork(*p);
    bmc->addSelEntry(6, 6000, sensorEvent(0x04, 6000));
    // One SelGetEntry timeout makes the second poll fetch nothing. It logs the error and reports 0
    // processed.
    bmc->failCall(SimulatedBmc::Call::SelGetEntry, BMC_E_TIMEOUT, 1);
    performWork(*p);

    EXPECT_THAT(syslogLines(), IsEmpty());
    EXPECT_THAT(sink.delivered, IsEmpty());
    const std::string text = log.text();
    EXPECT_EQ(count(text, "[Info] Skipping SEL record (0x0005) with no WBEM event ID"), 1u);
    EXPECT_EQ(count(text, "[Error] BMC_SEL_get_entry failed"), 1u);
    EXPECT_EQ(count(text, "processed 1 new SEL log entries, sent 0 indications"), 1u);
    EXPECT_EQ(count(text, "processed 0 new SEL log entries, sent 0 indications"), 1u);
}

TEST_F(SelAlerts, OsAgentRecordsGoOnlyToSyslog)
{
    // Category 17 is the OS agent's category. The line goes to syslog, but the send is skipped.
    catalogueEvent(0xC1, 2, 40, 17, "Agent note");
    auto p = provider();
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    performWork(*p);
    EXPECT_THAT(syslogLines(), ElementsAre("[System Event Log:02] [Info]:Agent note\n"));
    EXPECT_THAT(sink.delivered, IsEmpty());
    EXPECT_EQ(count(log.text(), "[Info] Skipping FPL record (0x0003) of os Agent"), 1u);
    EXPECT_EQ(count(log.text(), "processed 1 new SEL log entries, sent 0 indications"), 1u);
}

TEST_F(SelAlerts, WithoutTheEventRowNothingIsSent)
{
    // With no machine type, the table lookup finds no row. Syslog still gets both lines, and each
    // send fails with "No DB record found".
    QDT::IndicationDB::setMachineTypeSourceForTests(&unknownMachine);
    catalogueEvent(0xC1, 2, 40);
    auto p = provider();
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    bmc->addSelEntry(4, 4000, sensorEvent(0xC1, 4000));
    performWork(*p);
    EXPECT_EQ(syslogLines().size(), 2u);
    EXPECT_THAT(sink.delivered, IsEmpty());
    const std::string text = log.text();
    EXPECT_EQ(count(text, "[Error] No DB record found"), 2u);
    // One table for the poll.
    EXPECT_EQ(count(text, "Creating SELRecordLog Indication DB"), 1u);
    EXPECT_EQ(count(text, "processed 2 new SEL log entries, sent 0 indications"), 1u);
}

TEST_F(SelAlerts, AFailedDeliveryIsLoggedAndThePollGoesOn)
{
    catalogueEvent(0xC1, 2, 40);
    auto p = provider();
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    bmc->addSelEntry(4, 4000, sensorEvent(0xC1, 4000));
    // Only the first delivery, for record 3, is refused. The failure is logged, record 4 still
    // arrives and PerformWork still answers 0.
    sink.failures = 1;
    EXPECT_EQ(performWork(*p), 0u);
    EXPECT_EQ(syslogLines().size(), 2u);
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000004"));
    const std::string text = log.text();
    EXPECT_EQ(count(text, "[Error] indication send failure: "), 1u);
    EXPECT_EQ(count(text, "processed 2 new SEL log entries, sent 1 indications"), 1u);
}

TEST_F(SelAlerts, WhileDisabledNothingIsReadAndTheWaitingRecordsFollowLater)
{
    catalogueEvent(0xC1, 2, 40);
    bmc->addSelEntry(1, 1000, sensorEvent(0xC1, 1000));  // there before the provider: not new
    auto p = provider();
    p->disableIndications(context);
    bmc->addSelEntry(2, 2000, sensorEvent(0xC1, 2000));
    bmc->addSelEntry(3, 3000, sensorEvent(0xC1, 3000));
    // Call counts are taken before the disabled poll. Equal counts afterwards show that the poll
    // never touched the SEL.
    const int follows = bmc->calls(SimulatedBmc::Call::SelEntriesFollow);
    const int reads = bmc->calls(SimulatedBmc::Call::SelGetEntry);
    EXPECT_EQ(performWork(*p), 0u);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::SelEntriesFollow), follows);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::SelGetEntry), reads);
    EXPECT_EQ(count(log.text(), "[Info] indications not enabled, returning"), 1u);
    EXPECT_THAT(syslogLines(), IsEmpty());

    p->enableIndications(context);
    performWork(*p);
    EXPECT_EQ(syslogLines().size(), 2u);
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000002", "QKZ:0x00000003"));
}

TEST_F(SelAlerts, APollEndsAtARecordItHandedOutBefore)
{
    catalogueEvent(0xC1, 2, 40);
    auto p = provider();
    bmc->addSelEntry(1, 1000, sensorEvent(0xC1, 1000));
    bmc->addSelEntry(2, 2000, sensorEvent(0xC1, 2000));
    // A controller that answers record 1 when asked for record 2: the chain turns back.
    SEL_entry_t again{};
    again.record_id = 1;
    again.next_record_id = 2;
    const Record first = sensorEvent(0xC1, 1000);
    std::memcpy(again.record, first.data(), first.size());
    bmc->setLogEntryAnswer(BmcLog::Sel, 2, again);
    performWork(*p);
    EXPECT_THAT(alertedEntries(), ElementsAre("QKZ:0x00000001"));
    EXPECT_EQ(count(log.text(), "[Error] record ID 0x0001 handed out twice in one poll: the poll ends there"), 1u);
    EXPECT_EQ(count(log.text(), "processed 1 new SEL log entries, sent 1 indications"), 1u);
}

TEST_F(SelAlerts, WithoutABmcThePollAnswersZeroAndSendsNothing)
{
    // Open fails with no device, so each poll still answers 0 and produces no line and no alert.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    auto p = provider();
    for (int poll = 0; poll < 2; ++poll)
        EXPECT_EQ(performWork(*p), 0u);
    EXPECT_THAT(syslogLines(), IsEmpty());
    EXPECT_THAT(sink.delivered, IsEmpty());
}

// ---- the builder on records whose getters fail ----

// A record of the maker's location kind whose getters answer as set.
class ScriptedRecord : public SELLogMRADataObject {
public:
    // _entry holds a location record with record ID 0x2a. getSELEntry and getData therefore return
    // real bytes unless they are scripted to fail.
    explicit ScriptedRecord(Logger& logger) : SELLogMRADataObject(logger)
    {
        const Record bytes = oemRecord(0xE0, 0, LocationClass, Location);
        _entry.record_id = 0x2a;
        std::memcpy(_entry.record, bytes.data(), bytes.size());
    }
    // These are the names of the getters that should fail, checked by answer() on every call.
    std::set<std::string> failing;

    int getInstanceID(std::string& v) override { return answer("InstanceID", v, std::string("QKZ:0x0000002a")); }
    int getData(std::string& v) override
    {
        // The first 14 record bytes are returned as a string. The explicit length keeps the
        // embedded zero bytes.
        return answer("Data", v, std::string(reinterpret_cast<const char*>(_entry.record), 14));
    }
    int getRecordID(unsigned int& v) override { return answer("RecordID", v, 0x2au); }
    int getRecordType(unsigned int& v) override { return answer("RecordType", v, 0xE0u); }
    int getTimestamp(long& v) override { return answer("Timestamp", v, 1000L); }
    int getSeverity(int& v) override { return answer("Severity", v, 1); }
    int getDescription(std::string& v) override { return answer("Description", v, std::string("Described")); }
    int getSummary(std::string& v) override { return answer("Summary", v, std::string("Summed up")); }
    int getProbableCauseDescription(std::string& v) override { return answer("Cause", v, std::string("Cause")); }
    int getRecommendedAction(std::string& v) override { return answer("Action", v, std::string("Act")); }
    int getSELEntry(SEL_entry_t& v) override { return answer("SELEntry", v, _entry); }
    int getProviderName(std::string& v) override { return answer("ProviderName", v, std::string("QK SEL")); }
    int getEventNumber(int& v) override { return answer("EventNumber", v, 12); }
    int getEventCategory(int& v) override { return answer("EventCategory", v, 2); }
    int getFPLDetail(std::string& v) override { return answer("FPLDetail", v, std::string("Decoded")); }
    int getReportEntity(int& v) override { return answer("ReportEntity", v, 0); }

private:
    // A listed getter returns 3 and leaves out untouched. Any other getter writes value and
    // returns 0.
    template <class T>
    int answer(const char* getter, T& out, const T& value)
    {
        if (failing.count(getter))
            return 3;
        out = value;
        return 0;
    }
    SEL_entry_t _entry{};
};

TEST_F(SelAlerts, AFailingGetterLeavesOnlyItsPartOut)
{
    // A single table serves every case, because the builder only keeps a reference to it.
    const QDT::IndicationDB events(log.logger, "QDT_SELRecordLogIndication");
    // These are the seven bindings, in the order in which the location alert lists them. Each case
    // expects this list minus its droppedVariables.
    const std::vector<std::string> allVariables{"IPMIEventHex",          "DataFieldTypeName", "DecodedDataField",
                                                "ReportingEntityID",     "ReportingEntityFullName",
                                                "IPMIEventID",           "SWID"};
    // Each case fails one getter. For example, a failing Severity drops the whole "[Major]:" tag
    // and gives severity 0. A failing RecordType drops ":E0", and a failing FPLDetail leaves
    // nothing after the tag.
    const struct {
        const char* getter;
        std::string line;                       // the syslog line
        const char* absent;                     // a property left out, or the alert's default kept
        std::string defaultValue;               // empty: left out
        const char* errorLine;                  // logged at error level, or null
        std::set<std::string> droppedVariables;
    } cases[] = {
        {"Severity", "[System Event Log:E0] Decoded", nullptr, "", nullptr, {}},
        {"RecordType", "[System Event Log] [Major]:Decoded", nullptr, "", nullptr, {}},
        {"FPLDetail", "[System Event Log:E0] [Major]:", nullptr, "", nullptr, {}},
        {"Data", "[System Event Log:E0] [Major]:Decoded", "RawData", "", "Error fetching data for SEL record",
         {"IPMIEventHex"}},
        {"SELEntry", "[System Event Log:E0] [Major]:", "HWPhysicalLocation", "", "Error feching SEL record entry",
         {"DataFieldTypeName", "DecodedDataField", "ReportingEntityID", "ReportingEntityFullName", "IPMIEventID",
          "SWID"}},
        {"InstanceID", "[System Event Log:E0] [Major]:Decoded", "LogEntryInstanceIDs", "", "Error fetching InstanceID",
         {}},
        {"ProviderName", "[System Event Log:E0] [Major]:Decoded", "ProviderName", "unknown",
         "Error fetching provider name for SEL record", {}},
        {"Description", "[System Event Log:E0] [Major]:Decoded", "Description", "unknown", nullptr, {}},
    };
    for (const auto& c : cases) {
        // Each case gets its own log, so error lines are counted per case. The builder takes
        // ownership of the record.
        CapturedLog own;
        auto record = std::make_unique<ScriptedRecord>(own.logger);
        record->failing = {c.getter};
        QDT::QDT_SELRecordLogIndication builder(own.logger, "root/qkz", events, std::move(record));
        std::ostringstream line;
        // The text has no trailing newline. The poll adds that newline after any EventTime suffix.
        builder.writeSyslogText(line);
        EXPECT_EQ(line.str(), c.line) << c.getter;

        const size_t before = sink.delivered.size();
        // The send succeeds in every case, so a single failing getter never stops delivery.
        EXPECT_TRUE(builder.sendIndication(context)) << c.getter;
        ASSERT_EQ(sink.delivered.size(), before + 1) << c.getter;
        const CmpiInstance& alert = sink.delivered.back();
        EXPECT_EQ(severityOf(alert), std::string(c.getter) == "Severity" ? 0 : 5) << c.getter;
        // Every other property the record gives is there.
        for (const char* property : {"ProviderName", "EventID", "EventCategory", "RawData", "RecordLogInstanceID",
                                     "LogEntryInstanceIDs", "Description", "Summary", "HWPhysicalLocation"}) {
            if (c.absent != nullptr && std::string(property) == c.absent)
                continue;
            EXPECT_TRUE(has(alert, property)) << c.getter << ": " << property;
        }
        if (c.absent != nullptr) {
            // An empty default means the property must be missing. Otherwise it must hold the
            // default, "unknown" in both such cases.
            if (c.defaultValue.empty()) {
                EXPECT_FALSE(has(alert, c.absent)) << c.getter;
            } else {
                EXPECT_EQ(text(alert, c.absent), c.defaultValue) << c.getter;
            }
        }
        std::vector<std::string> expected;
        for (const std::string& name : allVariables)
            if (!c.droppedVariables.count(name))
                expected.push_back(name);
        EXPECT_EQ(array<std::string>(alert, "VariableNames"), expected) << c.getter;
        if (c.errorLine != nullptr) {
            // The error lines are compared exactly as the builder writes them, each prefixed by
            // its "[Error] " level.
            EXPECT_EQ(count(own.text(), std::string("[Error] ") + c.errorLine), 1u) << c.getter;
        }
    }
}

}  // namespace
