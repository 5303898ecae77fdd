/*
 * Exercises the library's C interface. It covers location-code text conversion in both directions,
 * the machine's backend with no controller present, and error texts. It then runs each call family
 * against a simulated controller whose state is set before the session opens, because opening is
 * when the BMC_t's published fields are filled. Failure injection through failCall and the
 * simulator's call counters show what reached the backend. OpenSession closes only a session that
 * actually opened.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "SimulatedBmc.h"
#include "kabmc.h"

using Call = SimulatedBmc::Call;

namespace {

// An open session on the installed backend, closed at the end of the scope.
struct OpenSession {
    // BMC_OPEN_LOCATION is the default; result is kept so the destructor closes only an open
    // session.
    explicit OpenSession(unsigned int option = BMC_OPEN_LOCATION) { result = BMC_open(&record, 0, option); }
    ~OpenSession()
    {
        if (result == 0)
            BMC_close(&record);
    }
    BMC_t record;
    int result;
};

template <size_t N> void fill(char (&field)[N], char c)
{
    // Fills the whole array with no terminator, to check that a controller text filling its field
    // comes out cut.
    std::memset(field, c, N);
}

// ---- Location codes ----

TEST(PhyslocText, CodesAndTextsConvertBothWays)
{
    struct Case {
        physloc_t code;
        const char* text;
    };
    // Each byte becomes two uppercase hex digits joined by dashes, and parsing gives the same 8
    // bytes back.
    const Case cases[] = {
        {{{0x85, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0x02, 0x01}}, "85-FF-03-FF-FF-FF-02-01"},
        {{{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, "00-00-00-00-00-00-00-00"},
        {{{0x7A, 0x0B, 0xC0, 0xDE, 0x10, 0x01, 0xA9, 0xFE}}, "7A-0B-C0-DE-10-01-A9-FE"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        // Prefilled with 'x' so STREQ proves the converter wrote the terminator.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(BMC_physloc_to_str(&c.code, buffer), 0);
        EXPECT_STREQ(buffer, c.text);
        physloc_t parsed;
        EXPECT_EQ(BMC_str_to_physloc(c.text, &parsed), 0);
        EXPECT_EQ(std::memcmp(&parsed, &c.code, sizeof parsed), 0) << c.text;
    }
    physloc_t lower;
    // Lowercase hex parses as well.
    EXPECT_EQ(BMC_str_to_physloc("7a-0b-c0-de-10-01-a9-fe", &lower), 0);
    EXPECT_EQ(lower.byte[3], 0xDE);
}

TEST(PhyslocText, BadTextsGiveTheNullCode)
{
    // Seven groups, a trailing dash, a colon, a non-hex digit, a trailing space and a plain word
    // are all refused.
    for (const char* text : {"", "85-FF-03-FF-FF-FF-02", "85-FF-03-FF-FF-FF-02-01-", "85:FF-03-FF-FF-FF-02-01",
                             "85-FF-03-FF-FF-FF-02-0G", "85-FF-03-FF-FF-FF-02-1 ", "whatever"}) {
        // Starts non-null so the check below proves a failed parse writes the null code.
        physloc_t code = {{1, 2, 3, 4, 5, 6, 7, 8}};
        EXPECT_NE(BMC_str_to_physloc(text, &code), 0) << text;
        EXPECT_EQ(std::memcmp(&code, &BMC_physloc_NULL, sizeof code), 0) << text;
    }
    physloc_t code;
    EXPECT_NE(BMC_str_to_physloc(nullptr, &code), 0);
    // A null text also yields the null code, whose eight bytes are all 0xFF.
    EXPECT_EQ(code.byte[0], 0xFF);
    for (unsigned char b : BMC_physloc_NULL.byte)
        EXPECT_EQ(b, 0xFF);
}

// ---- Production backend ----

TEST(MachineBmc, OpenFailsAtOnceWithoutAController)
{
    BMC_t record;
    // The garbage fill shows that a failed open still clears _session and enclosure.
    std::memset(&record, 0xA5, sizeof record);
    EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), BMC_E_NO_DEVICE);
    EXPECT_EQ(record._session, nullptr);
    EXPECT_EQ(record.enclosure, nullptr);
    EXPECT_STREQ(BMC_strerror(BMC_E_NO_DEVICE), "No management controller found");

    // Calls on a record that is not open answer so and touch nothing.
    unsigned char request[2] = {0x18, 0x01};
    // Calls that need a session answer BMC_E_NOT_OPEN. BMC_open with a null record answers
    // BMC_E_INVALID_ARGUMENT instead, and BMC_SEL_entries_follow reports nothing new (0).
    EXPECT_EQ(BMC_CmdRsp(&record, request, 2, nullptr, 0), BMC_E_NOT_OPEN);
    EXPECT_EQ(BMC_close(&record), BMC_E_NOT_OPEN);
    EXPECT_EQ(BMC_close(nullptr), BMC_E_NOT_OPEN);
    EXPECT_EQ(BMC_open(nullptr, 0, 0), BMC_E_INVALID_ARGUMENT);
    SEL_entry_t entry{};
    EXPECT_EQ(BMC_SEL_entries_follow(&record, &entry), 0);
    BMC_FRU_t fru;
    EXPECT_EQ(BMC_FRU_read(&record, nullptr, 255, &fru), BMC_E_NOT_OPEN);
    // A failed read leaves spd null, so BMC_FRU_free can follow it.
    EXPECT_EQ(fru.spd, nullptr);
    BMC_FRU_free(&fru);
}

TEST(BmcErrors, TextsForCompletionCodesAndUnknownCodes)
{
    EXPECT_STREQ(BMC_strerror(0xCB), "Requested sensor, data, or record not present");
    EXPECT_STREQ(BMC_strerror(BMC_E_AGAIN), "Sensor busy, try again");
    // Codes without a text are printed in hex.
    EXPECT_STREQ(BMC_strerror(0x7777), "Unknown BMC error 0x7777");
}

// ---- Simulated controller: one test per call family ----

TEST(SimulatedBmcSession, OpenPublishesTheRecordsAndCloseReleasesThem)
{
    BmcSimulation sim;
    // Identity, platform, partition, enclosure, firmware, two NICs and one sensor are all set
    // before the session opens.
    sim->setIdentity(BMC_DEVICE_KIND_LOW_END, 11, 0x1202);
    sim->setPlatformValue(4);
    sim->setPartition(3, 0x44);
    BMC_enclosure_t enclosure{};
    enclosure.bay = 7;
    fill(enclosure.name, 'E');  // a controller text that fills its field
    sim->setEnclosure(enclosure);
    sim->addFirmware("MP firmware", "1.20", 1, 0);
    BMC_nic_entry_t nic{};
    nic.enabled = BMC_NIC_ENABLED;
    std::strcpy(nic.host_name, "mp-host");
    sim->addNic(nic);
    sim->addNic(nic);
    BMC_memory_extension_t extension{};
    BMC_SDR_t sensor{};
    sensor.record_type = BMC_SDR_FULL;
    sensor.sensor_type = 0x0C;
    sensor.memory_extension = &extension;
    const uint16_t id = sim->addSensor(sensor);

    {
        OpenSession session(BMC_OPEN_SENSORS);
        ASSERT_EQ(session.result, 0);
        const BMC_t& r = session.record;
        EXPECT_EQ(r.device_kind, BMC_DEVICE_KIND_LOW_END);
        EXPECT_EQ(r.manufacturer_id, 11u);
        EXPECT_EQ(r.product_id, 0x1202);
        EXPECT_EQ(r.platform, 4u);
        ASSERT_NE(r.partition, nullptr);
        EXPECT_EQ(r.partition->number, 3);
        EXPECT_EQ(r.partition->property, 0x44u);
        ASSERT_NE(r.enclosure, nullptr);
        EXPECT_EQ(r.enclosure->bay, 7);
        // The enclosure name is cut to its field, one byte short to leave room for the terminator.
        EXPECT_EQ(strlen(r.enclosure->name), sizeof r.enclosure->name - 1);
        ASSERT_EQ(r.firmware_count, 1);
        EXPECT_STREQ(r.firmware[0]->version, "1.20");
        ASSERT_EQ(r.nic_count, 2);
        EXPECT_STREQ(r.nics[1]->host_name, "mp-host");
        ASSERT_EQ(r.sdr_count, 1);
        EXPECT_EQ(r.sdrs[0]->record_id, id);
        // The sensor's memory extension pointer is still set in the published record.
        EXPECT_NE(r.sdrs[0]->memory_extension, nullptr);
        EXPECT_EQ(sim->openSessions(), 1);
        EXPECT_EQ(sim->lastOpenOption(), unsigned(BMC_OPEN_SENSORS));
    }
    // Leaving the scope closed the one session on the simulator.
    EXPECT_EQ(sim->openSessions(), 0);
    EXPECT_EQ(sim->calls(Call::Close), 1);

    // With partition and enclosure cleared, a later session publishes null for both.
    sim->clearPartition();
    sim->clearEnclosure();
    OpenSession plain;
    EXPECT_EQ(plain.record.partition, nullptr);
    EXPECT_EQ(plain.record.enclosure, nullptr);
}

TEST(SimulatedBmcSession, InjectedFailuresCountDown)
{
    BmcSimulation sim;
    // With a count of 2, the first two opens fail with BMC_E_TIMEOUT and the third succeeds; a
    // failed open leaves _session null.
    sim->failCall(Call::Open, BMC_E_TIMEOUT, 2);
    for (int expected : {BMC_E_TIMEOUT, BMC_E_TIMEOUT, 0}) {
        OpenSession session;
        EXPECT_EQ(session.result, expected);
        EXPECT_EQ(session.record._session == nullptr, expected != 0);
    }
    // Failed opens are counted too (3 calls), and the one success was closed.
    EXPECT_EQ(sim->calls(Call::Open), 3);
    EXPECT_EQ(sim->openSessions(), 0);
}

TEST(SimulatedBmcSession, ASessionClosesOnTheBackendThatOpenedIt)
{
    auto first = std::make_shared<SimulatedBmc>();
    BMC_t record;
    {
        // The first simulator is installed only for this block.
        ScopedBmcBackend installed(first);
        ASSERT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), 0);
    }
    // The machine's backend is back; the session still belongs to the first.
    EXPECT_EQ(BMC_close(&record), 0);
    EXPECT_EQ(first->openSessions(), 0);
}

TEST(SimulatedBmcCommands, RepliesAreMatchedBoundedAndLogged)
{
    BmcSimulation sim;
    // A raw request sent through BMC_CmdRsp; setLedState below decides what the simulator answers
    // to it.
    const std::vector<uint8_t> led2 = {0xD8, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00};
    sim->setLedState(2, 0x01);
    OpenSession session;

    unsigned char reply[16];
    std::memset(reply, 0xEE, sizeof reply);
    EXPECT_EQ(BMC_CmdRsp(&session.record, led2.data(), 7, reply, 16), 0);
    EXPECT_EQ(reply[0], 0x02);
    EXPECT_EQ(reply[2], 0x01);
    // The 16-byte buffer is prefilled with 0xEE, and the bytes past the reply come back 0.
    EXPECT_EQ(reply[3], 0x00);  // zero-filled beyond the reply

    unsigned char short_reply[2];
    // A 2-byte buffer takes only the first two bytes of the reply.
    EXPECT_EQ(BMC_CmdRsp(&session.record, led2.data(), 7, short_reply, 2), 0);
    EXPECT_EQ(short_reply[1], 0x00);

    const unsigned char unknown[2] = {0x28, 0x44};
    // An unknown command answers completion code 0xC1, and a one-byte request is refused as an
    // argument error without being sent.
    EXPECT_EQ(BMC_CmdRsp(&session.record, unknown, 2, reply, 16), 0xC1);
    EXPECT_EQ(BMC_CmdRsp(&session.record, unknown, 1, reply, 16), BMC_E_INVALID_ARGUMENT);

    // The handler sees the whole request, so request[2] is the first data byte, 0x34 in the add
    // request below.
    sim->setCommandHandler([](const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) {
        answer = {request[2], 0x12};
        return 0;
    });
    const unsigned char add[4] = {0x28, 0x44, 0x34, 0x00};
    EXPECT_EQ(BMC_CmdRsp(&session.record, add, 4, reply, 16), 0);
    EXPECT_EQ(reply[0], 0x34);
    // Four requests were sent: led2 twice, the unknown command once and add once.
    EXPECT_EQ(sim->commandsSent().size(), 4u);  // the invalid one was not sent
    EXPECT_EQ(sim->commandsSent().back(), std::vector<uint8_t>(add, add + 4));
}

TEST(SimulatedBmcSensors, ReadingsCarryRawBytesAndStateBits)
{
    BmcSimulation sim;
    BMC_SDR_t sdr{};
    sdr.record_type = BMC_SDR_COMPACT;
    const uint16_t led = sim->addSensor(sdr);
    const uint16_t busy = sim->addSensor(sdr);
    sim->addSensor(sdr);  // no reading set
    // state_bits comes from bytes 2 and 3, little-endian: 0x03 | 0x80 << 8 = 0x8003.
    sim->setSensorReading(led, {0x05, 0xC0, 0x03, 0x80});
    sim->setSensorReading(busy, {0, 0, 0, 0}, BMC_E_AGAIN);
    OpenSession session(BMC_OPEN_SENSORS);

    BMC_sensor_reading_t reading{};
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[0], &reading), 0);
    EXPECT_EQ(reading.raw[0], 0x05);
    EXPECT_EQ(reading.state_bits, 0x8003);
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[1], &reading), BMC_E_AGAIN);
    // A sensor with no reading set answers BMC_E_NOT_PRESENT.
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[2], &reading), BMC_E_NOT_PRESENT);
    // Failed reads count as calls too, giving 3.
    EXPECT_EQ(sim->calls(Call::SensorRead), 3);
}

// Record ids 0x10, 0x20, 0x30 in the SEL, one entry in the FPL.
class SimulatedBmcLogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Timestamps are 1000 + id, so entry 0x30 carries 1048.
        for (uint32_t id : {0x10u, 0x20u, 0x30u})
            sim->addSelEntry(id, 1000 + id, systemEventRecord(1000 + id, 0x01, 0x30, 0x01, 0x59));
        sim->addFplEntry(0x77, 5, {0xE1, 1, 2, 3, 4, 0x2B});
        // The first and last values show up in the opened record as last_addition_time 1111 and
        // size 512.
        sim->setSelInfo(1111, 2222, 512);
    }
    BmcSimulation sim;
};

TEST_F(SimulatedBmcLogs, ReadingWalksTheLogByNextRecordId)
{
    OpenSession session(BMC_OPEN_LOGS);
    EXPECT_EQ(session.record.sel.entries, 3u);
    EXPECT_EQ(session.record.sel.last_addition_time, 1111);
    EXPECT_EQ(session.record.sel.size, 512u);
    EXPECT_EQ(session.record.fpl.entries, 1u);

    SEL_entry_t entry{};
    entry.record_id = BMC_RECORD_ID_FIRST;
    std::vector<uint32_t> read;
    // Follows next_record_id from the first entry until the last mark, collecting each ID.
    while (BMC_SEL_get_entry(&session.record, &entry) == 0) {
        read.push_back(entry.record_id);
        if (entry.next_record_id == BMC_RECORD_ID_LAST)
            break;
        entry.record_id = entry.next_record_id;
    }
    EXPECT_EQ(read, (std::vector<uint32_t>{0x10, 0x20, 0x30}));
    EXPECT_EQ(entry.timestamp, 1000 + 0x30);
    // The copied record starts with 0x02, the record type whose dictionary holds the generic rows.
    EXPECT_EQ(entry.record[0], 0x02);

    // BMC_RECORD_ID_LAST resolves to the newest ID, 0x30; an unknown ID answers BMC_E_NOT_PRESENT.
    entry.record_id = BMC_RECORD_ID_LAST;
    EXPECT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
    EXPECT_EQ(entry.record_id, 0x30u);
    entry.record_id = 0x99;
    EXPECT_EQ(BMC_SEL_get_entry(&session.record, &entry), BMC_E_NOT_PRESENT);

    entry.record_id = BMC_RECORD_ID_FIRST;
    EXPECT_EQ(BMC_FPL_get_entry(&session.record, &entry), 0);
    EXPECT_EQ(entry.record_id, 0x77u);
}

TEST_F(SimulatedBmcLogs, EntriesFollowTellsWhatIsNew)
{
    OpenSession session(BMC_OPEN_LOGS);
    SEL_entry_t entry{};
    entry.record_id = BMC_RECORD_ID_FIRST;
    // From the first mark something follows, and next_record_id names the oldest entry, 0x10.
    EXPECT_NE(BMC_SEL_entries_follow(&session.record, &entry), 0);
    EXPECT_EQ(entry.next_record_id, 0x10u);

    // No entry seen yet: nothing follows, and the poller starts at the newest.
    entry.record_id = BMC_RECORD_ID_LAST;
    EXPECT_EQ(BMC_SEL_entries_follow(&session.record, &entry), 0);
    EXPECT_EQ(entry.record_id, 0x30u);

    sim->addSelEntry(0x40, 9, systemEventRecord(9, 0x04, 1, 0x01, 0x52));
    // Once 0x40 is added, following from 0x30 reports it; from 0x40 nothing follows.
    EXPECT_NE(BMC_SEL_entries_follow(&session.record, &entry), 0);
    EXPECT_EQ(entry.next_record_id, 0x40u);
    entry.record_id = 0x40;
    EXPECT_EQ(BMC_SEL_entries_follow(&session.record, &entry), 0);

    // A cleared log: whatever is there now is new.
    sim->clearSel();
    sim->addSelEntry(0x01, 1, systemEventRecord(1, 0x04, 1, 0x01, 0x52));
    // After the log is cleared, the new entry 0x01 is reported even though its ID is below the
    // last one seen.
    EXPECT_NE(BMC_SEL_entries_follow(&session.record, &entry), 0);
    EXPECT_EQ(entry.next_record_id, 0x01u);

    // The one injected failure is taken by the SEL call, which then reports nothing (0) where the
    // first mark would otherwise give 0x10. The FPL, with its one entry, still reports that
    // something follows (1).
    sim->failCall(Call::SelEntriesFollow, 1, 1);
    entry.record_id = BMC_RECORD_ID_FIRST;
    EXPECT_EQ(BMC_SEL_entries_follow(&session.record, &entry), 0);
    entry.record_id = BMC_RECORD_ID_FIRST;
    EXPECT_EQ(BMC_FPL_entries_follow(&session.record, &entry), 1);
}

TEST_F(SimulatedBmcLogs, ParsedTextsAreGenericUnlessSetAndCutToTheBuffer)
{
    sim->setSelParseText(0x20, "Fan 1 failed");
    // The reported count is 0 while the three entries stay readable.
    sim->setSelCount(0);
    OpenSession session(BMC_OPEN_LOGS);
    EXPECT_EQ(session.record.sel.entries, 0u);

    SEL_entry_t entry{};
    entry.record_id = 0x10;
    ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
    char text[300];
    EXPECT_EQ(BMC_SEL_parse_entry(&session.record, &entry, text, sizeof text), 0);
    // In the generic text, data byte 0x59 gives offset 9, and the unused data bytes print as FF.
    EXPECT_STREQ(text, "Temperature sensor 0x30: threshold assertion event, offset 9, data 59 FF FF");

    entry.record_id = 0x20;
    ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
    char small[5];
    // A 5-byte buffer keeps four characters and the terminator.
    EXPECT_EQ(BMC_SEL_parse_entry(&session.record, &entry, small, sizeof small), 0);
    EXPECT_STREQ(small, "Fan ");

    entry.record_id = BMC_RECORD_ID_FIRST;
    ASSERT_EQ(BMC_FPL_get_entry(&session.record, &entry), 0);
    EXPECT_EQ(BMC_SEL_parse_entry(&session.record, &entry, text, sizeof text), 0);
    // An OEM entry prints its type and the 13 bytes after it, zero-filled past the 5 given.
    EXPECT_STREQ(text, "OEM record 0xE1: data 01 02 03 04 2B 00 00 00 00 00 00 00 00");
}

TEST(SimulatedBmcRxl, EntriesComeFromTheFirstIndexAtOrAfterTheOneAsked)
{
    BmcSimulation sim;
    RXL_entry_t added{};
    added.index = 5;
    added.event_class = 14;
    added.event_code = 2;
    added.data[0] = 0x02;
    sim->addRxlEntry(added);
    OpenSession session;

    RXL_entry_t entry{};
    entry.index = 2;
    // Index 2 has no entry, so the next one at or after it, 5, comes back.
    EXPECT_EQ(BMC_RXL_get_entry(&session.record, &entry, 0), 0);
    EXPECT_EQ(entry.index, 5u);
    EXPECT_EQ(entry.event_class, 14);
    entry.index = 6;
    EXPECT_EQ(BMC_RXL_get_entry(&session.record, &entry, 0), 0);
    // Past the last entry the call still succeeds, with RXL_INDEX_NONE.
    EXPECT_EQ(entry.index, RXL_INDEX_NONE);
    // A flag of 1 is refused.
    EXPECT_EQ(BMC_RXL_get_entry(&session.record, &entry, 1), BMC_E_INVALID_ARGUMENT);
    sim->failCall(Call::RxlGetEntry, BMC_E_TIMEOUT);
    // An injected failure is passed back as it is.
    EXPECT_EQ(BMC_RXL_get_entry(&session.record, &entry, 0), BMC_E_TIMEOUT);
}

TEST(SimulatedBmcEnvironment, VariablesRoundTripAndAreCutToTheBuffer)
{
    BmcSimulation sim;
    OpenSession session;
    const uint8_t stamp[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(BMC_EV_set(&session.record, "TZEVR1", stamp, 8), 0);
    std::vector<uint8_t> stored;
    // The simulator stores all 8 bytes.
    ASSERT_TRUE(sim->environmentVariable("TZEVR1", stored));
    EXPECT_EQ(stored.size(), 8u);

    uint8_t buffer[256] = {};
    uint32_t length = sizeof buffer;
    EXPECT_EQ(BMC_EV_get(&session.record, "TZEVR1", buffer, &length), 0);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(buffer[7], 8);

    uint8_t small[4] = {};
    length = sizeof small;
    // When the buffer is too small, the first 4 bytes are copied and length reports the 8 needed.
    EXPECT_EQ(BMC_EV_get(&session.record, "TZEVR1", small, &length), BMC_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(small[3], 4);

    length = sizeof buffer;
    EXPECT_EQ(BMC_EV_get(&session.record, "missing", buffer, &length), BMC_E_NOT_PRESENT);
}

TEST(SimulatedBmcFru, FruDataIsCopiedOutAndFreed)
{
    BmcSimulation sim;
    BMC_SDR_t locator{};
    locator.record_type = BMC_SDR_FRU_LOCATOR;
    locator.entity_id = 0x20;
    const uint16_t good = sim->addSensor(locator);
    const uint16_t partial = sim->addSensor(locator);
    // The third locator gets no FRU data, so reading it answers BMC_E_NOT_PRESENT.
    sim->addSensor(locator);
    BmcFruData data;
    data.memoryKind = 3;
    data.productName = "DIMM 8GB";
    data.spd = std::vector<uint8_t>(128, 0x5A);
    // 8 GiB, so size_bytes >> 20 is 8192.
    data.sizeBytes = 8ull << 30;
    sim->setFru(good, data);
    sim->setFru(partial, data, BMC_E_FRU_PARTIAL);
    OpenSession session(BMC_OPEN_SENSORS);

    BMC_FRU_t fru;
    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[0], 255, &fru), 0);
    EXPECT_EQ(fru.memory_kind, 3);
    EXPECT_STREQ(fru.product_name, "DIMM 8GB");
    EXPECT_EQ(fru.product_name_length, 8u);
    ASSERT_EQ(fru.spd_length, 128u);
    EXPECT_EQ(fru.spd[127], 0x5A);
    EXPECT_EQ(fru.size_bytes >> 20, 8192u);
    BMC_FRU_free(&fru);
    // BMC_FRU_free releases the SPD copy and nulls the pointer.
    EXPECT_EQ(fru.spd, nullptr);

    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[1], 255, &fru), BMC_E_FRU_PARTIAL);
    // A partial read still hands out its data, which then has to be freed.
    EXPECT_EQ(fru.spd_length, 128u);
    BMC_FRU_free(&fru);
    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[2], 255, &fru), BMC_E_NOT_PRESENT);
    // A read that finds no FRU data leaves product_name null.
    EXPECT_EQ(fru.product_name, nullptr);
    BMC_FRU_free(&fru);
}

TEST(SimulatedBmcCells, PropertiesAndCellInformation)
{
    BmcSimulation sim;
    std::vector<uint8_t> groupA(3072, 0);
    // Only the low 6 bits of byte 82 are read back as the partition.
    groupA[80 + 2] = 0xC3;  // cell 2 belongs to partition 3
    sim->setProperty(0x44, groupA);
    BMC_cell_info_t cell{};
    cell.location = {{0x9F, 0xFF, 0xFF, 0xFF, 0x02, 0xFF, 0xFF, 0xFF}};
    // Published clamped to BMC_CELL_MAX_DIMMS.
    cell.dimm_count = 1000;  // more than the table holds
    cell.dimms[0] = {0x01, 12, 0, 0};
    sim->addCell(2, cell);
    OpenSession session;

    std::vector<uint8_t> buffer(3072, 0xEE);
    EXPECT_EQ(BMC_property_get(&session.record, 0x44, 0, 0, 3072, buffer.data()), 0);
    EXPECT_EQ(buffer[82] & 0x3F, 3);
    uint8_t tail[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // Offset 3070 with 4 bytes: only bytes 3070 and 3071 exist, so tail[0..1] are written and
    // tail[2..3] keep 0xEE.
    EXPECT_EQ(BMC_property_get(&session.record, 0x44, 0, 3070, 4, tail), 0);
    EXPECT_EQ(tail[1], 0);
    EXPECT_EQ(tail[2], 0xEE);  // past the property's end
    EXPECT_EQ(BMC_property_get(&session.record, 0x45, 0, 0, 4, tail), BMC_E_NOT_PRESENT);

    const BMC_cell_info_t* info = nullptr;
    EXPECT_EQ(BMC_CellInfo_get(&session.record, 2, &info), 0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->location.byte[4], 2);
    EXPECT_EQ(info->dimm_count, BMC_CELL_MAX_DIMMS);
    EXPECT_EQ(info->dimms[0].size_exponent, 12);
    EXPECT_EQ(BMC_CellInfo_get(&session.record, 3, &info), BMC_E_NOT_PRESENT);
}

BWD_CLI_request_t request(const char* command, const char* arguments)
{
    BWD_CLI_request_t r{};
    std::strcpy(r.command, command);
    std::strcpy(r.arguments, arguments);
    return r;
}

TEST(SimulatedBmcEnclosureCommands, ResultsStatusAndOutputCutToTheBuffers)
{
    BmcSimulation sim;
    // The command returns 0x12 with status 4, plus the given standard output and error texts.
    sim->setEnclosureCommandResult("nplist", 0x12, 4, "partition 1 ok", "warning");
    OpenSession session(BMC_OPEN_COMMAND);

    const BWD_CLI_request_t nplist = request("nplist", "-1");
    char out[8], err[100];
    BWD_CLI_output_t standardOutput = {sizeof out, out};
    BWD_CLI_output_t standardError = {sizeof err, err};
    uint8_t status = 0;
    EXPECT_EQ(BWD_CLI_Exec(&session.record, &nplist, &status, &standardOutput, &standardError), 0x12);
    EXPECT_EQ(status, 4);
    // An 8-byte output buffer keeps seven characters and the terminator.
    EXPECT_STREQ(out, "partiti");
    EXPECT_STREQ(err, "warning");
    // Command and arguments reach the simulator joined by one space.
    EXPECT_EQ(sim->enclosureCommandsRun(), std::vector<std::string>{"nplist -1"});

    // A request whose fields are not terminated is read within them.
    BWD_CLI_request_t unterminated;
    // Every byte is 'A' with no terminator: the run line is 240 + 1 + 8000 bytes, the full fields
    // joined by a space. No result is set for that command, so the call answers
    // BMC_E_NOT_SUPPORTED.
    std::memset(&unterminated, 'A', sizeof unterminated);
    EXPECT_EQ(BWD_CLI_Exec(&session.record, &unterminated, &status, nullptr, nullptr), BMC_E_NOT_SUPPORTED);
    EXPECT_EQ(sim->enclosureCommandsRun().back().size(), 240u + 1 + 8000u);
}

TEST(SimulatedBmcEnclosureCommands, ABlockingCommandWaitsForReleaseOrInterruption)
{
    BmcSimulation sim;
    sim->setEnclosureCommandResult("nplist", 0, 0);
    sim->setEnclosureCommandBlocks("nplist");
    const BWD_CLI_request_t nplist = request("nplist", "-1");
    OpenSession session(BMC_OPEN_COMMAND);
    auto run = [&] {
        uint8_t status = 0xFF;
        return BWD_CLI_Exec(&session.record, &nplist, &status, nullptr, nullptr);
    };

    // Released first, then interrupted, on the same session.
    for (bool interrupt : {false, true}) {
        int result = -1;
        std::thread waiting([&] { result = run(); });
        // Waits until the command is blocked in the simulator, so the release or interrupt meets a
        // running command instead of arriving first.
        ASSERT_TRUE(sim->waitForBlockedCommands(1, std::chrono::seconds(10)));
        if (interrupt)
            EXPECT_EQ(BMC_interrupt(&session.record), 0);
        else
            sim->releaseBlockedCommands();
        waiting.join();
        // An interrupted command answers BMC_E_INTERRUPTED; a released one gives its set result,
        // 0.
        EXPECT_EQ(result, interrupt ? BMC_E_INTERRUPTED : 0);
        // No command stays blocked afterwards.
        EXPECT_TRUE(sim->waitForBlockedCommands(0, std::chrono::seconds(1)));
    }
    // An interruption that comes first is not lost.
    EXPECT_EQ(BMC_interrupt(&session.record), 0);
    // The interrupt sent while no command was running is kept and ends the next command.
    EXPECT_EQ(run(), BMC_E_INTERRUPTED);
}

}  // namespace
