// The standard IPMI backend over a simulated standard BMC: what a session
// carries, how the repository and the SEL are walked when the BMC presses
// back, the caches, sensors and FRU data.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <numeric>

#include "SimulatedIpmiBmc.h"
#include "kabmc.h"

namespace {

// Opens a record with BMC_open for the given option and closes it on scope exit only when the open
// returned 0, so a failed open is never closed; tests read `result` and `record` directly.
struct OpenSession {
    explicit OpenSession(unsigned int option) { result = BMC_open(&record, 0, option); }
    ~OpenSession()
    {
        if (result == 0)
            BMC_close(&record);
    }
    BMC_t record;
    int result;
};

// Negated byte sum over [from, to), so the bytes plus the checksum add to zero modulo 256: for the
// header {0x01,0,0,0,0x01,0,0} the sum is 2 and the checksum 0xFE.
uint8_t checksum(const std::vector<uint8_t>& bytes, size_t from, size_t to)
{
    return static_cast<uint8_t>(-std::accumulate(bytes.begin() + from, bytes.begin() + to, 0));
}

// A FRU inventory with a product area holding the manufacturer and product names.
std::vector<uint8_t> fruInventory(const std::string& manufacturer, const std::string& product)
{
    // Common header: format version 1, product area offset 1 in 8-byte units (so the area starts
    // at byte 8), checksum in byte 7.
    std::vector<uint8_t> bytes = {0x01, 0, 0, 0, 0x01, 0, 0, 0};
    bytes[7] = checksum(bytes, 0, 7);
    // Area version 1, a length byte filled in once the padding is known, and a language byte,
    // ahead of the fields.
    std::vector<uint8_t> area = {0x01, 0, 0x19};
    for (const std::string* text : {&manufacturer, &product}) {
        // Each field is a type/length byte, 0xC0 with the text length in its low six bits, then
        // the text: "Maker" gives 0xC5 and five bytes.
        area.push_back(static_cast<uint8_t>(0xC0 | text->size()));
        area.insert(area.end(), text->begin(), text->end());
    }
    // 0xC1 ends the fields.
    area.push_back(0xC1);
    // Pads to a multiple of 8 with room for the checksum byte: "Maker" and "Board" give 3 + 6 + 6
    // + 1 = 16 bytes, and (16 + 1 + 7) / 8 * 8 = 24.
    area.resize((area.size() + 1 + 7) / 8 * 8, 0);
    // Area length in 8-byte units: 24 bytes give 3.
    area[1] = static_cast<uint8_t>(area.size() / 8);
    // The last byte makes the whole area sum to zero.
    area.back() = checksum(area, 0, area.size() - 1);
    bytes.insert(bytes.end(), area.begin(), area.end());
    return bytes;
}

class IpmiBackendTest : public ::testing::Test {
protected:
    // Sensor 0x30 (full), 0x31 (compact), FRU 2 (product) and FRU 3 (DIMM SPD).
    void addRecords()
    {
        // The controller locator is left out of the session, so the tests index the published
        // records as 0 CPU Temp, 1 Chassis UID, 2 Board FRU, 3 DIMM A1.
        sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(0x30, 0x01, 0x01, 0x03, "CPU Temp"));
        sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(0x31, 0x18, 0x03, 0x17, "Chassis UID"));
        sim->addSdr({0, 0, 0x51, 0x12, 0, 0x20, 0, 0, 0, 0, 0, 0});  // a controller locator: not published
        sim->addSdr(SimulatedIpmiBmc::fruLocatorRecord(2, 0x10, 0x00, 0x07, "Board FRU"));
        sim->addSdr(SimulatedIpmiBmc::fruLocatorRecord(3, 0x10, 0x01, 0x20, "DIMM A1"));
    }

    // Names in the order the session publishes them.
    std::vector<std::string> sdrNames(const BMC_t& record)
    {
        std::vector<std::string> names;
        for (int i = 0; i < record.sdr_count; ++i)
            names.push_back(record.sdrs[i]->name);
        return names;
    }

    IpmiBmcSimulation sim;
};

TEST_F(IpmiBackendTest, ASessionCarriesWhatItsOptionAsksAndNoMakerRecords)
{
    sim->setDeviceId(0x00A2B3, 0x0B0C);
    addRecords();
    for (int i = 0; i < 3; ++i)
        sim->addSelEntry(systemEventRecord(1000, 0x01, 0x30, 0x01, 0x52));

    // Only sensors are asked for: the SEL fields stay zero, and the fields only a maker's
    // management processor fills (kind, platform, partition, enclosure, NICs, firmware) stay
    // empty.
    OpenSession sensors(BMC_OPEN_SENSORS);
    ASSERT_EQ(sensors.result, 0);
    const BMC_t& r = sensors.record;
    EXPECT_EQ(r.manufacturer_id, 0x00A2B3u);
    EXPECT_EQ(r.product_id, 0x0B0C);
    EXPECT_EQ(r.device_kind, 0);
    EXPECT_EQ(r.platform, 0u);
    EXPECT_EQ(r.partition, nullptr);
    EXPECT_EQ(r.enclosure, nullptr);
    EXPECT_EQ(r.nic_count, 0);
    EXPECT_EQ(r.firmware_count, 0);
    // The record added from raw bytes is absent here, though it sits between the sensors and the
    // locators in the repository.
    ASSERT_EQ(sdrNames(r), (std::vector<std::string>{"CPU Temp", "Chassis UID", "Board FRU", "DIMM A1"}));
    const BMC_SDR_t& compact = *r.sdrs[1];
    EXPECT_EQ(compact.record_type, BMC_SDR_COMPACT);
    EXPECT_EQ(compact.sensor_number, 0x31);
    EXPECT_EQ(compact.sensor_type, 0x18);
    EXPECT_EQ(compact.event_reading_type, 0x03);
    EXPECT_EQ(compact.entity_id, 0x17);
    // A standard BMC gives no physical location, so the compact record carries the null location.
    EXPECT_EQ(std::memcmp(&compact.location, &BMC_physloc_NULL, sizeof compact.location), 0);
    EXPECT_EQ(r.sdrs[3]->record_type, BMC_SDR_FRU_LOCATOR);
    EXPECT_EQ(r.sdrs[3]->sensor_number, 3);
    EXPECT_EQ(r.sdrs[3]->entity_id, 0x20);
    EXPECT_EQ(r.sel.entries, 0u);  // not asked for

    // A logs session reads the SEL information but no SDRs; the three entries added above are
    // counted here.
    OpenSession logs(BMC_OPEN_LOGS);
    ASSERT_EQ(logs.result, 0);
    EXPECT_EQ(logs.record.sdr_count, 0);
    EXPECT_EQ(logs.record.sel.entries, 3u);
    EXPECT_EQ(logs.record.sel.size, 1024u);
    EXPECT_GT(logs.record.sel.last_addition_time, 0);
    EXPECT_EQ(logs.record.sel.last_deletion_time, 0);  // never erased
    // `sensors` is still open when `logs` opens, so both devices are open at once.
    EXPECT_EQ(sim->devicesOpen(), 2);  // each session its own device
}

TEST_F(IpmiBackendTest, OpenFailsCleanlyWithoutADeviceOrAnAnswer)
{
    // The opener yields no device: the open fails before any request and no session is attached to
    // the record.
    sim->setPresent(false);
    OpenSession absent(BMC_OPEN_LOCATION);
    EXPECT_EQ(absent.result, BMC_E_NO_DEVICE);
    EXPECT_EQ(absent.record._session, nullptr);

    sim->setPresent(true);
    // The first request, Get Device ID, fails; the device count afterwards shows that the failed
    // open released the device it had opened.
    sim->failRequests(BMC_E_TIMEOUT, 1);
    OpenSession silent(BMC_OPEN_LOCATION);
    EXPECT_EQ(silent.result, BMC_E_TIMEOUT);
    EXPECT_EQ(sim->devicesOpen(), 0);

    // Get Device ID answers with only two bytes, so the open fails as a malformed reply.
    sim->setReply(Ipmi::NetFnApp, Ipmi::GetDeviceId, 0, {0x20, 0x01});  // too short to be an identity
    OpenSession garbled(BMC_OPEN_LOCATION);
    EXPECT_EQ(garbled.result, BMC_E_BAD_REPLY);
}

TEST_F(IpmiBackendTest, AManagementProcessorSessionReadsFirmwareAndEveryLanChannel)
{
    // Firmware revision 1 is 0x81; bit 7 is masked off, so the running version reads "1.42", and
    // the four bytes become the auxiliary version in hex.
    sim->setFirmwareRevision(0x81, 0x42, {0x01, 0x02, 0x0A, 0xFF});  // bit 7: an update in progress
    SimulatedIpmiBmc::Channel serial;
    serial.medium = 0x05;
    // Medium 0x05 is not 802.3 LAN, so channel 1 yields no entry.
    sim->setChannel(1, serial);
    SimulatedIpmiBmc::Channel lan;
    lan.ipv6 = true;
    lan.staticIpv6 = {SimulatedIpmiBmc::ipv6Address(1, 0x00), SimulatedIpmiBmc::ipv6Address(2, 0x80, 1),
                     SimulatedIpmiBmc::ipv6Address(3)};  // off; disabled; in use
    lan.dynamicIpv6 = {SimulatedIpmiBmc::ipv6Address(4, 0x01), SimulatedIpmiBmc::ipv6Address(5, 0x02)};
    sim->setChannel(2, lan);
    // Channel 11 refuses parameter 3, the IPv4 address, so it is flagged unanswered and its
    // address text falls back to IPv6.
    SimulatedIpmiBmc::Channel ipv6Only = lan;
    ipv6Only.refused = {3};
    sim->setChannel(11, ipv6Only);
    // Channel 12 is never asked: the count of 11 Get Channel Info requests below shows channels 1
    // to 11 each asked once.
    sim->setChannel(12, lan);  // beyond the LAN channel numbers

    OpenSession session(BMC_OPEN_MP);
    ASSERT_EQ(session.result, 0);
    const BMC_t& r = session.record;
    ASSERT_EQ(r.firmware_count, 2);
    EXPECT_STREQ(r.firmware[0]->version, "1.42");
    EXPECT_STREQ(r.firmware[1]->name, "Auxiliary Firmware");
    EXPECT_STREQ(r.firmware[1]->version, "01.02.0A.FF");
    ASSERT_EQ(r.nic_count, 2);
    const BMC_nic_entry_t& nic = *r.nics[0];
    EXPECT_EQ(nic.channel, 2);
    ASSERT_EQ(nic.ipv6_count, 3);
    char text[INET6_ADDRSTRLEN];
    std::vector<std::string> addresses;
    for (int i = 0; i < nic.ipv6_count; ++i)
        addresses.push_back(std::string(inet_ntop(AF_INET6, nic.ipv6[i].address, text, sizeof text)) + "/" +
                            std::to_string(nic.ipv6[i].prefix_length) + " " + std::to_string(nic.ipv6[i].source));
    // Only the in-use static address and both dynamic ones are kept, static ones first; the source
    // number tells static from the two dynamic kinds.
    EXPECT_EQ(addresses, (std::vector<std::string>{"2001:db8::3/64 0", "2001:db8::4/64 1", "2001:db8::5/64 2"}));
    EXPECT_STREQ(nic.address, "[2001:db8::3]");  // no IPv4 address set
    EXPECT_EQ(r.nics[1]->channel, 11);
    EXPECT_EQ(r.nics[1]->unanswered, BMC_NIC_NO_IPV4);
    EXPECT_STREQ(r.nics[1]->address, "[2001:db8::3]");
    EXPECT_EQ(sim->requests(Ipmi::NetFnApp, Ipmi::GetChannelInfo), 11);
}

TEST_F(IpmiBackendTest, AControllerThatStopsAnsweringIsNotAskedFurther)
{
    SimulatedIpmiBmc::Channel lan;
    lan.ipv4 = {192, 0, 2, 10};
    sim->setChannel(1, lan);
    sim->setChannel(2, lan);
    // Every LAN parameter reply is one byte, shorter than the revision byte plus the data, so each
    // is a malformed reply: the channel is kept with all five IPv4 bits set, and no IPv6 is read.
    sim->setReply(Ipmi::NetFnTransport, Ipmi::GetLanConfigurationParameters, 0, {0x11});  // no data: malformed
    {
        OpenSession garbled(BMC_OPEN_MP);
        ASSERT_EQ(garbled.result, 0);
        ASSERT_EQ(garbled.record.nic_count, 2);
        EXPECT_EQ(garbled.record.nics[0]->unanswered, BMC_NIC_NO_IPV4 | BMC_NIC_NO_SUBNET_MASK | BMC_NIC_NO_GATEWAY |
                                                          BMC_NIC_NO_MAC | BMC_NIC_NO_IP_SOURCE);
        // Neither an IPv4 nor an IPv6 address came back, so the text stays empty.
        EXPECT_STREQ(garbled.record.nics[0]->address, "");
    }

    // Get Device ID and channel 1's information come back; the first parameter times out.
    sim->resetCounts();
    // After the timeout the device counts as failed: no further request is sent, channel 1 is kept
    // with what it has and channel 2 is never asked, hence three requests and one NIC.
    sim->failRequests(BMC_E_TIMEOUT, -1, 2);
    OpenSession silent(BMC_OPEN_MP);
    ASSERT_EQ(silent.result, 0);
    EXPECT_EQ(silent.record.nic_count, 1);
    EXPECT_EQ(sim->requests(), 3);
}

TEST_F(IpmiBackendTest, TheRepositoryIsReadWholeWhenTheBmcPressesBack)
{
    struct Case {
        const char* what;
        uint8_t maxRead;
        int cancellations;
        int expected;
    };
    // The first cases must end with the whole repository; a reservation that is cancelled every
    // time ends the open with completion code 0xC5 as its result.
    const Case cases[] = {
        {"plain", 0xFF, 0, 0},
        {"chunks shrink on 0xCA", 3, 0, 0},
        {"cancelled reservations are renewed", 0xFF, 4, 0},
        {"both", 5, 3, 0},
        {"a reservation lost for ever gives up", 0xFF, 1000, Ipmi::ReservationCancelled},
    };
    for (const Case& c : cases) {
        auto bmc = SimulatedIpmiBmc::create();  // a fresh backend: no cache
        // A backend of its own over this simulator is installed for the case's scope.
        ScopedBmcBackend installed(std::make_shared<IpmiBmcBackend>(bmc->opener()));
        for (const auto& record : {SimulatedIpmiBmc::fullSensorRecord(0x30, 0x01, 0x01, 0x03, "CPU Temp"),
                                   SimulatedIpmiBmc::compactSensorRecord(0x31, 0x18, 0x03, 0x17, "Chassis UID")})
            bmc->addSdr(record);
        bmc->setMaxReadLength(c.maxRead);
        bmc->cancelReservations(c.cancellations);
        OpenSession session(BMC_OPEN_SENSORS);
        EXPECT_EQ(session.result, c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(sdrNames(session.record), (std::vector<std::string>{"CPU Temp", "Chassis UID"})) << c.what;
        }
        // The request bound shows that retries on 0xCA and on cancelled reservations come to an
        // end.
        EXPECT_LT(bmc->requests(), 200) << c.what;
    }
}

TEST_F(IpmiBackendTest, ARecordChainThatLoopsEndsTheWalk)
{
    const uint16_t first = sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(1, 0x04, 0x01, 0x1D, "Fan 1"));
    sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(2, 0x04, 0x01, 0x1D, "Fan 2"));
    const uint16_t third = sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(3, 0x04, 0x01, 0x1D, "Fan 3"));
    sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(4, 0x04, 0x01, 0x1D, "Fan 4"));
    // Fan 3 now links back to Fan 1: the walk stops at the first ID it has already seen, so Fan 4
    // is never read.
    sim->setSdrNext(third, first);
    OpenSession session(BMC_OPEN_SENSORS);
    ASSERT_EQ(session.result, 0);
    EXPECT_EQ(sdrNames(session.record), (std::vector<std::string>{"Fan 1", "Fan 2", "Fan 3"}));
    // Few requests: the loop is not followed round.
    EXPECT_LT(sim->requests(), 20);

    sim->setSdrNext(third, third);  // a record that names itself
    sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(5, 0x04, 0x01, 0x1D, "Fan 5"));  // the repository changed
    OpenSession again(BMC_OPEN_SENSORS);
    // The self link also ends the walk after Fan 3, so Fan 4 and Fan 5 are not reached.
    EXPECT_EQ(sdrNames(again.record), (std::vector<std::string>{"Fan 1", "Fan 2", "Fan 3"}));
}

TEST_F(IpmiBackendTest, TheRepositoryIsKeptWhileTheBmcReportsItUnchanged)
{
    for (int i = 0; i < 50; ++i)
        sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(static_cast<uint8_t>(i), 0x01, 0x01, 0x03, "T"));
    { OpenSession first(BMC_OPEN_SENSORS); }
    sim->resetCounts();
    {
        OpenSession second(BMC_OPEN_SENSORS);
        EXPECT_EQ(second.record.sdr_count, 50);
        // The second session only checks with the BMC that the repository is unchanged and then
        // takes the cached records: at most two requests rather than one per record.
        EXPECT_LE(sim->requests(), 2);
    }
    // The addition changes what the BMC reports, so the third session reads the repository again
    // and sees 51 records.
    sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(0x90, 0x01, 0x01, 0x03, "New"));
    OpenSession third(BMC_OPEN_SENSORS);
    EXPECT_EQ(third.record.sdr_count, 51);
}

// A walk as the SEL adapter does it: the first entry, then by next record ID.
std::vector<uint32_t> walkSel(BMC_t& record)
{
    std::vector<uint32_t> ids;
    SEL_entry_t entry{};
    entry.record_id = BMC_RECORD_ID_FIRST;
    // Steps by next_record_id from the first entry until a read fails or the entry says it is the
    // last, collecting the IDs in order.
    while (BMC_SEL_get_entry(&record, &entry) == 0) {
        ids.push_back(entry.record_id);
        if (entry.next_record_id == BMC_RECORD_ID_LAST)
            break;
        entry.record_id = entry.next_record_id;
    }
    return ids;
}

TEST_F(IpmiBackendTest, SelEntriesAreKeptWhileTheLogsTimesStay)
{
    for (int i = 0; i < 500; ++i)
        sim->addSelEntry(systemEventRecord(2000 + i, 0x04, 0x40, 0x01, 0x52));
    OpenSession session(BMC_OPEN_LOGS);
    ASSERT_EQ(walkSel(session.record).size(), 500u);
    sim->resetCounts();
    // The second walk is answered from the SEL cache after at most two requests.
    EXPECT_EQ(walkSel(session.record).size(), 500u);
    EXPECT_LE(sim->requests(), 2);

    // Additions and erasures are seen at once.
    const uint16_t added = sim->addSelEntry(systemEventRecord(9000, 0x04, 0x40, 0x01, 0x52));
    // The addition changes the log's addition time, so the new entry is read and comes last.
    EXPECT_EQ(walkSel(session.record).back(), added);
    // Erasing changes the deletion time: the cached entries are dropped and only the fresh one is
    // walked.
    sim->clearSel();
    const uint16_t fresh = sim->addSelEntry(systemEventRecord(9100, 0x04, 0x40, 0x01, 0x52));
    EXPECT_EQ(walkSel(session.record), std::vector<uint32_t>{fresh});
}

TEST_F(IpmiBackendTest, SensorsOfTheBmcAreReadOthersAreNot)
{
    sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(0x30, 0x01, 0x01, 0x03, "CPU Temp"));
    sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(0x32, 0x01, 0x01, 0x03, "Remote", 0x82));
    sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(0x33, 0x01, 0x01, 0x03, "Busy"));
    sim->addSdr(SimulatedIpmiBmc::compactSensorRecord(0x34, 0x01, 0x01, 0x03, "Short"));
    // The reading 0x2A, a flags byte, then two state bytes that give state_bits 0x01 | 0x80 << 8 =
    // 0x8001.
    sim->setSensorReading(0x30, {0x2A, 0xC0, 0x01, 0x80});
    sim->setSensorReading(0x33, {0x00, 0x20});  // reading unavailable
    sim->setSensorReading(0x34, {0x00});
    OpenSession session(BMC_OPEN_SENSORS);
    ASSERT_EQ(session.record.sdr_count, 4);
    BMC_sensor_reading_t reading{};
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[0], &reading), 0);
    EXPECT_EQ(reading.raw[0], 0x2A);
    EXPECT_EQ(reading.state_bits, 0x8001);
    // The record made with the extra 0x82 argument is refused without a reading.
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[1], &reading), BMC_E_NOT_SUPPORTED);
    // Bit 5 of the flags byte (0x20) marks the reading unavailable, so the caller is told to try
    // again.
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[2], &reading), BMC_E_AGAIN);
    // A one-byte reply lacks the flags byte and is malformed.
    EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[3], &reading), BMC_E_BAD_REPLY);
    BMC_SDR_t unknown = *session.record.sdrs[0];
    // An ID that is not in the repository finds no record, so the read is not supported.
    unknown.record_id = 0x7777;
    EXPECT_EQ(BMC_sensor_read(&session.record, &unknown, &reading), BMC_E_NOT_SUPPORTED);
}

TEST_F(IpmiBackendTest, FruDataAreReadThroughTheirLocators)
{
    addRecords();
    sim->setFru(2, fruInventory("Maker", "Server Board X"));
    std::vector<uint8_t> spd(256, 0);
    spd[2] = 0x0B;        // DDR3
    spd[4] = 0x03;        // 2 Gb devices
    spd[7] = 0x01 | 0x08; // x8 devices, two ranks
    spd[8] = 0x03;        // 64-bit bus
    sim->setFru(3, spd);
    // FRU data come back 16 bytes at a time, fewer than the 32-byte chunks the backend asks for.
    sim->setMaxReadLength(16);
    OpenSession session(BMC_OPEN_SENSORS);
    ASSERT_EQ(session.record.sdr_count, 4);

    BMC_FRU_t fru;
    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[2], 255, &fru), 0);
    EXPECT_STREQ(fru.product_name, "Server Board X");
    // An inventory without SPD leaves spd null.
    EXPECT_EQ(fru.spd, nullptr);
    BMC_FRU_free(&fru);

    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[3], 255, &fru), 0);
    EXPECT_EQ(fru.memory_kind, 3);
    ASSERT_EQ(fru.spd_length, 256u);
    EXPECT_EQ(fru.spd[2], 0x0B);
    // 2 Gb devices hold 256 MiB each; a 64-bit bus of x8 devices takes 8 per rank, so 2 GiB a rank
    // and 4 GiB for two ranks.
    EXPECT_EQ(fru.size_bytes, 4ull << 30);
    BMC_FRU_free(&fru);

    // A sensor record is not a FRU locator, so nothing is present to read; BMC_FRU_free is still
    // called on the result.
    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[0], 255, &fru), BMC_E_NOT_PRESENT);
    BMC_FRU_free(&fru);
}

TEST_F(IpmiBackendTest, DamagedFruAreasGivePartialReadsWithinTheirData)
{
    sim->addSdr(SimulatedIpmiBmc::fruLocatorRecord(2, 0x10, 0x00, 0x07, "Board FRU"));
    // The locator built with false is the one whose read is refused at the end.
    sim->addSdr(SimulatedIpmiBmc::fruLocatorRecord(4, 0x10, 0x00, 0x07, "Physical", false));
    const std::vector<uint8_t> good = fruInventory("Maker", "Board");
    // Copies the good inventory and applies one change to it.
    auto damaged = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
        const char* name;  // null: none
    };
    const Case cases[] = {
        {"intact", good, 0, "Board"},
        {"header checksum", damaged([](auto& b) { b[7] ^= 1; }), BMC_E_FRU_PARTIAL, nullptr},
        {"header version", damaged([](auto& b) { b[0] = 2, b[7] = static_cast<uint8_t>(b[7] - 1); }),
         BMC_E_FRU_PARTIAL, nullptr},
        {"area checksum", damaged([](auto& b) { b.back() ^= 1; }), BMC_E_FRU_PARTIAL, "Board"},
        {"area beyond the device", damaged([](auto& b) { b[9] = 0x20; }), BMC_E_FRU_PARTIAL, "Board"},
        {"product name beyond the area", damaged([](auto& b) { b[8 + 9] = 0xFF; }), BMC_E_FRU_PARTIAL, nullptr},
        {"area offset beyond the device", damaged([](auto& b) { b[4] = 0x40, b[7] = static_cast<uint8_t>(b[7] - 0x3F); }),
         BMC_E_FRU_PARTIAL, nullptr},
        {"only a header", {0x01, 0, 0, 0, 0, 0, 0, 0xFF}, 0, nullptr},
        {"shorter than a header", {0x01, 0, 0}, BMC_E_FRU_PARTIAL, nullptr},
    };
    for (const Case& c : cases) {
        // Each case opens its own session after the FRU bytes are set.
        sim->setFru(2, c.bytes);
        OpenSession session(BMC_OPEN_SENSORS);
        BMC_FRU_t fru;
        EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[0], 255, &fru), c.expected) << c.what;
        if (c.name)
            EXPECT_STREQ(fru.product_name, c.name) << c.what;
        else
            EXPECT_EQ(fru.product_name, nullptr) << c.what;
        BMC_FRU_free(&fru);
    }
    OpenSession session(BMC_OPEN_SENSORS);
    BMC_FRU_t fru;
    EXPECT_EQ(BMC_FRU_read(&session.record, session.record.sdrs[1], 255, &fru), BMC_E_NOT_SUPPORTED);
    BMC_FRU_free(&fru);
}

}  // namespace
