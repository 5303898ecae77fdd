// One behaviour for the adapters: every case runs against the simulated BMC
// (offering standard IPMI only) and against the standard IPMI backend over a
// simulated standard BMC, set up alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "SimulatedIpmiBmc.h"
#include "kabmc.h"
#include "kabmcIPMItext.h"

namespace {

using Record = SimulatedBmc::Record;

// What a case sets up, for either kind of controller.
class BmcWorld {
public:
    // Each case gets a fresh world and must see the same results whichever subclass it is, so
    // every setter here has to leave both simulations in equivalent states before a session opens.
    virtual ~BmcWorld() = default;
    virtual void setIdentity(uint32_t manufacturerId, uint16_t productId) = 0;
    // Describes one full sensor record; the sensor number is the key that setReading later uses.
    virtual void addSensor(uint8_t number, uint8_t sensorType, uint8_t eventType, uint8_t entityId,
                           const std::string& name) = 0;
    // The four raw bytes are what a reading of that sensor returns: byte 0 is the raw value and
    // bytes 2 and 3 become the state bits (0x02, 0x80 reads back as 0x8002).
    virtual void setReading(uint8_t number, const std::array<uint8_t, 4>& raw) = 0;
    // Returns the record ID the controller assigned, which the SEL cases compare against what the
    // walk reports.
    virtual uint32_t addSelEntry(const Record& record) = 0;
    virtual void clearSel() = 0;
    // The controller's firmware revision (minor in BCD) and one LAN channel, as standard IPMI tells them.
    virtual void setFirmwareRevision(uint8_t major, uint8_t minor) = 0;
    virtual void addLanChannel(uint8_t number, const SimulatedIpmiBmc::Channel& channel) = 0;
};

// Builds the controller through the BmcSimulation helper, which is limited to standard IPMI, so
// its results can be compared with the standard IPMI backend.
class SimulatedWorld : public BmcWorld {
public:
    SimulatedWorld()
    {
        _sim->offerOnlyStandardIpmi();
        // The canned Get Chassis Status reply supplies the bytes 0x01 and 0x40 that the
        // RawCommands case reads back at reply[0] and reply[2].
        _sim->setCommandReply({0x00, 0x04}, {});                  // Chassis Identify
        _sim->setCommandReply({0x00, 0x01}, {0x01, 0x00, 0x40});  // Get Chassis Status
        // Accepts only an 18-byte request whose first two bytes are 0x28 0x44, as the AddSelEntry
        // case sends; any other unregistered request answers 0xC1, which the RawCommands case
        // expects for the maker's LED request.
        _sim->setCommandHandler([this](const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
            if (request.size() != 18 || request[0] != 0x28 || request[1] != 0x44)
                return 0xC1;
            Record record;
            // Bytes 0 to 3 are the network function and LUN byte, the command and two further
            // bytes; everything from byte 4 on is copied into the front of the record.
            std::copy(request.begin() + 4, request.end(), record.begin());
            // Goes through addSelEntry, so entries added by raw command take their IDs from the
            // same counter as entries the test adds directly.
            const uint32_t id = addSelEntry(record);
            // The ID is answered low byte first, matching the test's reply[0] | reply[1] << 8.
            reply = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
            return 0;
        });
    }
    void setIdentity(uint32_t manufacturerId, uint16_t productId) override
    {
        _sim->setIdentity(0, manufacturerId, productId);
    }
    void addSensor(uint8_t number, uint8_t sensorType, uint8_t eventType, uint8_t entityId,
                   const std::string& name) override
    {
        // Zero-initialising the record means strncpy, which copies at most size minus one bytes,
        // always leaves the name terminated.
        BMC_SDR_t sdr{};
        sdr.record_type = BMC_SDR_FULL;
        sdr.sensor_number = number;
        sdr.sensor_type = sensorType;
        sdr.event_reading_type = eventType;
        sdr.entity_id = entityId;
        sdr.entity_instance = 1;
        sdr.location = BMC_physloc_NULL;
        std::strncpy(sdr.name, name.c_str(), sizeof sdr.name - 1);
        // The simulation assigns its own sensor IDs, so this map turns the test's sensor number
        // back into that ID when setReading is called.
        _sensorIds[number] = _sim->addSensor(sdr);
    }
    void setReading(uint8_t number, const std::array<uint8_t, 4>& raw) override
    {
        // at() throws if the test sets a reading for a sensor it never added.
        _sim->setSensorReading(_sensorIds.at(number), raw);
    }
    uint32_t addSelEntry(const Record& record) override
    {
        const uint32_t id = _nextSelId++;
        // Only record type 0x02 and the 0xC0 to 0xDF range carry a little-endian time stamp in
        // bytes 1 to 4. Any other type, such as OemRecord's 0xE0, is logged with time 0, which
        // SelWalk expects.
        const bool stamped = record[0] == 0x02 || (record[0] >= 0xC0 && record[0] <= 0xDF);
        _sim->addSelEntry(id, stamped ? Ipmi::le32(&record[1]) : 0, record);
        return id;
    }
    void clearSel() override { _sim->clearSel(); }
    void setFirmwareRevision(uint8_t major, uint8_t minor) override
    {
        char version[8];
        // The minor revision is BCD, so printing it as two hex digits shows its decimal digits:
        // major 3 and minor 0x07 give "3.07". An eight-byte buffer fits the longest result,
        // "255.FF".
        std::snprintf(version, sizeof version, "%u.%02X", major, minor);
        // The two flags 1 and 0 are the values ManagementProcessorLists checks on the first
        // firmware entry.
        _sim->addFirmware("MP Firmware", version, 1, 0);
    }
    void addLanChannel(uint8_t number, const SimulatedIpmiBmc::Channel& channel) override
    {
        BMC_nic_entry_t nic{};
        nic.channel = number;
        nic.enabled = BMC_NIC_ENABLED;
        // Each row ties a LAN configuration parameter number to the field it fills, its byte count
        // and the unanswered flag to set when the channel refuses that parameter.
        const struct {
            uint8_t parameter;
            uint8_t* field;
            const uint8_t* value;
            size_t length;
            uint8_t missing;
        } parameters[] = {
            {3, nic.ipv4, channel.ipv4.data(), 4, BMC_NIC_NO_IPV4},
            {4, &nic.ip_source, &channel.ipSource, 1, BMC_NIC_NO_IP_SOURCE},
            {5, nic.mac, channel.mac.data(), 6, BMC_NIC_NO_MAC},
            {6, nic.subnet_mask, channel.subnetMask.data(), 4, BMC_NIC_NO_SUBNET_MASK},
            {12, nic.gateway, channel.gateway.data(), 4, BMC_NIC_NO_GATEWAY},
        };
        for (const auto& p : parameters) {
            // A refused parameter leaves its field at the zero from nic{} and only sets its flag,
            // which is what RefusedLanParametersLeaveTheirFieldsEmpty checks for parameters 4 and
            // 12.
            if (channel.refused.count(p.parameter))
                nic.unanswered |= p.missing;
            else
                std::memcpy(p.field, p.value, p.length);
        }
        if (!(nic.unanswered & BMC_NIC_NO_IPV4))
            std::snprintf(nic.address, sizeof nic.address, "%u.%u.%u.%u", nic.ipv4[0], nic.ipv4[1], nic.ipv4[2],
                          nic.ipv4[3]);
        _sim->addNic(nic);
    }

private:
    BmcSimulation _sim;
    std::map<uint8_t, uint16_t> _sensorIds;
    // SEL record IDs start at 1 and are never reused, even after clearSel.
    uint32_t _nextSelId = 1;
};

// Hands setup to the standard-IPMI simulation. That simulation assigns SEL IDs and keys readings
// by sensor number itself, so no mapping is kept here.
class IpmiWorld : public BmcWorld {
public:
    void setIdentity(uint32_t manufacturerId, uint16_t productId) override
    {
        _sim->setDeviceId(manufacturerId, productId);
    }
    void addSensor(uint8_t number, uint8_t sensorType, uint8_t eventType, uint8_t entityId,
                   const std::string& name) override
    {
        _sim->addSdr(SimulatedIpmiBmc::fullSensorRecord(number, sensorType, eventType, entityId, name));
    }
    void setReading(uint8_t number, const std::array<uint8_t, 4>& raw) override
    {
        _sim->setSensorReading(number, std::vector<uint8_t>(raw.begin(), raw.end()));
    }
    uint32_t addSelEntry(const Record& record) override { return _sim->addSelEntry(record); }
    void clearSel() override { _sim->clearSel(); }
    void setFirmwareRevision(uint8_t major, uint8_t minor) override { _sim->setFirmwareRevision(major, minor); }
    void addLanChannel(uint8_t number, const SimulatedIpmiBmc::Channel& channel) override
    {
        _sim->setChannel(number, channel);
    }

private:
    IpmiBmcSimulation _sim;
};

struct OpenSession {
    // The record is closed only if this open succeeded; the destructor checks the result so that a
    // failed open is never closed.
    explicit OpenSession(unsigned int option) { result = BMC_open(&record, 0, option); }
    ~OpenSession()
    {
        if (result == 0)
            BMC_close(&record);
    }
    BMC_t record;
    int result;
};

// Every field except the record ID is zero, so a case controls exactly what it passes in.
SEL_entry_t entryWithId(uint32_t id)
{
    SEL_entry_t entry{};
    entry.record_id = id;
    return entry;
}

// Follows from `id`: whether an entry follows, and the next record ID it names.
std::pair<int, uint32_t> follows(BMC_t& record, uint32_t id)
{
    SEL_entry_t entry = entryWithId(id);
    // An arbitrary marker; if the call does not write next_record_id, the marker comes back
    // unchanged.
    entry.next_record_id = 0x12345678;
    const int result = BMC_SEL_entries_follow(&record, &entry);
    return {result, entry.next_record_id};
}

std::vector<uint8_t> bytes(const uint8_t* field, size_t length)
{
    return std::vector<uint8_t>(field, field + length);
}

struct ContractCase {
    const char* name;
    // Receives a world that has not been used yet. The case sets it up first and opens its own
    // session afterwards.
    std::function<void(BmcWorld&)> run;
};

// Built by the helper so that SEL parsing yields sensor 0x30, a threshold assertion at offset 9
// with data 59, and time stamp 0x5F001234.
const Record TemperatureEvent = systemEventRecord(0x5F001234, 0x01, 0x30, 0x01, 0x59);
// Type 0xE0 lies outside the time-stamped ranges, so this entry reads back with time stamp 0.
const Record OemRecord = {0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

const ContractCase Cases[] = {
    {"Identity",
     [](BmcWorld& world) {
         world.setIdentity(11, 0x1202);
         OpenSession session(BMC_OPEN_LOCATION);
         ASSERT_EQ(session.result, 0);
         EXPECT_EQ(session.record.manufacturer_id, 11u);
         EXPECT_EQ(session.record.product_id, 0x1202);
         EXPECT_EQ(session.record.device_kind, 0);
         // A standard controller describes neither a partition nor an enclosure, so both pointers
         // are expected to stay null.
         EXPECT_EQ(session.record.partition, nullptr);
         EXPECT_EQ(session.record.enclosure, nullptr);
     }},
    {"SensorRecordsAndReadings",
     [](BmcWorld& world) {
         world.addSensor(0x30, 0x01, 0x01, 0x03, "CPU Temp");
         world.addSensor(0x51, 0x18, 0x03, 0x17, "UID Light");
         world.addSensor(0x52, 0x04, 0x01, 0x1D, "Fan 1");
         world.setReading(0x30, {0x2D, 0xC0, 0x00, 0x80});
         world.setReading(0x51, {0x00, 0xC0, 0x02, 0x80});
         OpenSession session(BMC_OPEN_SENSORS);
         ASSERT_EQ(session.result, 0);
         // The records are published in the order they were added, so sdrs[1] is the second sensor
         // added, "UID Light".
         ASSERT_EQ(session.record.sdr_count, 3);
         const BMC_SDR_t& led = *session.record.sdrs[1];
         EXPECT_STREQ(led.name, "UID Light");
         EXPECT_EQ(led.record_type, BMC_SDR_FULL);
         EXPECT_EQ(led.sensor_type, 0x18);
         EXPECT_EQ(led.event_reading_type, 0x03);
         EXPECT_EQ(led.entity_id, 0x17);
         BMC_sensor_reading_t reading{};
         EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[0], &reading), 0);
         EXPECT_EQ(reading.raw[0], 0x2D);
         EXPECT_EQ(BMC_sensor_read(&session.record, &led, &reading), 0);
         EXPECT_EQ(reading.state_bits, 0x8002);
         // No reading was ever set for "Fan 1", so the read answers BMC_E_NOT_PRESENT.
         EXPECT_EQ(BMC_sensor_read(&session.record, session.record.sdrs[2], &reading), BMC_E_NOT_PRESENT);
     }},
    {"SelWalk",
     [](BmcWorld& world) {
         const uint32_t first = world.addSelEntry(TemperatureEvent);
         world.addSelEntry(OemRecord);
         const uint32_t last = world.addSelEntry(TemperatureEvent);
         OpenSession session(BMC_OPEN_LOGS);
         ASSERT_EQ(session.result, 0);
         EXPECT_EQ(session.record.sel.entries, 3u);
         SEL_entry_t entry = entryWithId(BMC_RECORD_ID_FIRST);
         ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
         EXPECT_EQ(entry.record_id, first);
         EXPECT_EQ(entry.timestamp, 0x5F001234);
         EXPECT_EQ(std::memcmp(entry.record, TemperatureEvent.data(), sizeof entry.record), 0);
         // Follows the chain: the first entry's next ID leads to the OEM entry, whose next ID is
         // the last entry.
         entry.record_id = entry.next_record_id;
         ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
         EXPECT_EQ(entry.timestamp, 0);  // an OEM record without a time stamp
         EXPECT_EQ(entry.next_record_id, last);
         entry.record_id = BMC_RECORD_ID_LAST;
         ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
         EXPECT_EQ(entry.record_id, last);
         // The newest entry names BMC_RECORD_ID_LAST as its successor, which marks the end of the
         // walk.
         EXPECT_EQ(entry.next_record_id, BMC_RECORD_ID_LAST);
         entry.record_id = 0x9999;
         EXPECT_EQ(BMC_SEL_get_entry(&session.record, &entry), BMC_E_NOT_PRESENT);
         char text[300];
         entry.record_id = first;
         ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
         EXPECT_EQ(BMC_SEL_parse_entry(&session.record, &entry, text, sizeof text), 0);
         EXPECT_STREQ(text, "Temperature sensor 0x30: threshold assertion event, offset 9, data 59 FF FF");
     }},
    {"SelFollows",
     [](BmcWorld& world) {
         const uint32_t first = world.addSelEntry(TemperatureEvent);
         const uint32_t second = world.addSelEntry(TemperatureEvent);
         OpenSession session(BMC_OPEN_LOGS_READER);
         ASSERT_EQ(session.result, 0);
         EXPECT_EQ(follows(session.record, BMC_RECORD_ID_FIRST), std::make_pair(1, first));
         EXPECT_EQ(follows(session.record, first), std::make_pair(1, second));
         // Nothing follows the newest entry, so the result is 0.
         EXPECT_EQ(follows(session.record, second).first, 0);
         SEL_entry_t poll = entryWithId(BMC_RECORD_ID_LAST);
         // Starting from BMC_RECORD_ID_LAST answers 0 but rewrites record_id to the newest ID, so
         // a poller afterwards sees only entries added later.
         EXPECT_EQ(BMC_SEL_entries_follow(&session.record, &poll), 0);
         EXPECT_EQ(poll.record_id, second);  // a poller starts from the newest

         const uint32_t third = world.addSelEntry(TemperatureEvent);
         EXPECT_EQ(follows(session.record, second), std::make_pair(1, third));
         world.clearSel();
         const uint32_t fresh = world.addSelEntry(TemperatureEvent);
         // After the clear, the ID "third" no longer exists, so every remaining entry counts as
         // new and the walk restarts at "fresh".
         EXPECT_EQ(follows(session.record, third), std::make_pair(1, fresh));  // gone: all is new
     }},
    {"EmptySel",
     [](BmcWorld&) {
         OpenSession session(BMC_OPEN_LOGS);
         ASSERT_EQ(session.result, 0);
         EXPECT_EQ(session.record.sel.entries, 0u);
         // An empty log has nothing following even BMC_RECORD_ID_FIRST.
         EXPECT_EQ(follows(session.record, BMC_RECORD_ID_FIRST).first, 0);
         SEL_entry_t entry = entryWithId(BMC_RECORD_ID_FIRST);
         EXPECT_EQ(BMC_SEL_get_entry(&session.record, &entry), BMC_E_NOT_PRESENT);
     }},
    {"AddSelEntry",
     [](BmcWorld& world) {
         world.addSelEntry(TemperatureEvent);
         OpenSession session(BMC_OPEN_LOGS);
         ASSERT_EQ(session.result, 0);
         std::vector<uint8_t> request = {0x28, 0x44, 0x00, 0x00};
         request.insert(request.end(), OemRecord.begin(), OemRecord.end());
         unsigned char reply[16];
         // Only 18 bytes of the request are sent, so the controller sees the four header bytes and
         // 14 record bytes.
         ASSERT_EQ(BMC_CmdRsp(&session.record, request.data(), 18, reply, 16), 0);
         const uint32_t id = reply[0] | reply[1] << 8;
         EXPECT_EQ(reply[2], 0);
         SEL_entry_t entry = entryWithId(BMC_RECORD_ID_LAST);
         ASSERT_EQ(BMC_SEL_get_entry(&session.record, &entry), 0);
         EXPECT_EQ(entry.record_id, id);
         // The raw-command entry becomes the newest, and its type byte 0xE0 is preserved.
         EXPECT_EQ(entry.record[0], 0xE0);
     }},
    {"RawCommands",
     [](BmcWorld&) {
         OpenSession session(BMC_OPEN_SENSORS);
         ASSERT_EQ(session.result, 0);
         unsigned char reply[16];
         const unsigned char identify[2] = {0x00, 0x04};
         EXPECT_EQ(BMC_CmdRsp(&session.record, identify, 2, reply, 16), 0);
         const unsigned char status[2] = {0x00, 0x01};
         EXPECT_EQ(BMC_CmdRsp(&session.record, status, 2, reply, 16), 0);
         EXPECT_EQ(reply[0], 0x01);
         EXPECT_EQ(reply[2], 0x40);
         // The maker's chassis LED request is unknown to a standard BMC.
         const unsigned char led[7] = {0xD8, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00};
         // An unknown request's completion code, 0xC1, comes back as the call's result instead of
         // a library error, and reply[0] is then expected to be zero.
         EXPECT_EQ(BMC_CmdRsp(&session.record, led, 7, reply, 16), 0xC1);
         EXPECT_EQ(reply[0], 0);
     }},
    {"ManagementProcessorLists",
     [](BmcWorld& world) {
         world.setIdentity(0x00A2B3, 0x0B0C);
         world.setFirmwareRevision(3, 0x07);
         // lanChannel(10) gives an address ending in .10 and a MAC ending in 10; the DHCP channel
         // below uses 11.
         world.addLanChannel(1, SimulatedIpmiBmc::lanChannel(10));
         SimulatedIpmiBmc::Channel dhcp = SimulatedIpmiBmc::lanChannel(11);
         dhcp.ipSource = BMC_IP_SOURCE_DHCP;
         world.addLanChannel(3, dhcp);
         OpenSession session(BMC_OPEN_MP);
         ASSERT_EQ(session.result, 0);
         const BMC_t& r = session.record;
         ASSERT_GE(r.firmware_count, 1);
         EXPECT_STREQ(r.firmware[0]->name, "MP Firmware");
         EXPECT_STREQ(r.firmware[0]->version, "3.07");
         EXPECT_EQ(r.firmware[0]->flag1, 1);
         EXPECT_EQ(r.firmware[0]->flag2, 0);
         // Channels 1 and 3 appear in the order they were added, and the unused channel 2 is
         // absent.
         ASSERT_EQ(r.nic_count, 2);
         const BMC_nic_entry_t& first = *r.nics[0];
         EXPECT_EQ(first.channel, 1);
         EXPECT_EQ(first.enabled, BMC_NIC_ENABLED);
         EXPECT_EQ(first.unanswered, 0);
         EXPECT_EQ(first.ip_source, BMC_IP_SOURCE_STATIC);
         EXPECT_EQ(bytes(first.ipv4, 4), (std::vector<uint8_t>{192, 0, 2, 10}));
         EXPECT_EQ(bytes(first.subnet_mask, 4), (std::vector<uint8_t>{255, 255, 255, 0}));
         EXPECT_EQ(bytes(first.gateway, 4), (std::vector<uint8_t>{192, 0, 2, 1}));
         EXPECT_EQ(bytes(first.mac, 6), (std::vector<uint8_t>{0x02, 0x51, 0x4B, 0x00, 0x00, 10}));
         EXPECT_STREQ(first.address, "192.0.2.10");
         EXPECT_STREQ(first.host_name, "");
         EXPECT_STREQ(first.url, "");
         const BMC_nic_entry_t& second = *r.nics[1];
         EXPECT_EQ(second.channel, 3);
         EXPECT_EQ(second.ip_source, BMC_IP_SOURCE_DHCP);
         EXPECT_STREQ(second.address, "192.0.2.11");
     }},
    {"RefusedLanParametersLeaveTheirFieldsEmpty",
     [](BmcWorld& world) {
         SimulatedIpmiBmc::Channel channel = SimulatedIpmiBmc::lanChannel(10);
         channel.refused = {4, 12};  // IP address source, default gateway
         world.addLanChannel(1, channel);
         OpenSession session(BMC_OPEN_MP);
         ASSERT_EQ(session.result, 0);
         ASSERT_EQ(session.record.nic_count, 1);
         const BMC_nic_entry_t& nic = *session.record.nics[0];
         EXPECT_EQ(nic.unanswered, BMC_NIC_NO_IP_SOURCE | BMC_NIC_NO_GATEWAY);
         EXPECT_EQ(nic.ip_source, BMC_IP_SOURCE_UNSPECIFIED);
         EXPECT_EQ(bytes(nic.gateway, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
         EXPECT_EQ(bytes(nic.ipv4, 4), (std::vector<uint8_t>{192, 0, 2, 10}));
         EXPECT_EQ(bytes(nic.mac, 6), (std::vector<uint8_t>{0x02, 0x51, 0x4B, 0x00, 0x00, 10}));
         EXPECT_STREQ(nic.address, "192.0.2.10");
     }},
    {"MakerCallsAreNotSupported",
     [](BmcWorld&) {
         OpenSession session(BMC_OPEN_LOCATION);
         ASSERT_EQ(session.result, 0);
         BMC_t* r = &session.record;
         SEL_entry_t entry = entryWithId(BMC_RECORD_ID_FIRST);
         // With no FPL, asking whether entries follow answers 0 (nothing follows), while reading
         // an entry is not supported.
         EXPECT_EQ(BMC_FPL_entries_follow(r, &entry), 0);
         EXPECT_EQ(BMC_FPL_get_entry(r, &entry), BMC_E_NOT_SUPPORTED);
         RXL_entry_t rxl{};
         EXPECT_EQ(BMC_RXL_get_entry(r, &rxl, 0), BMC_E_NOT_SUPPORTED);
         uint8_t buffer[256];
         uint32_t length = sizeof buffer;
         EXPECT_EQ(BMC_EV_get(r, "TZEVR1", buffer, &length), BMC_E_NOT_SUPPORTED);
         EXPECT_EQ(BMC_EV_set(r, "TZEVR1", buffer, 8), BMC_E_NOT_SUPPORTED);
         EXPECT_EQ(BMC_property_get(r, 0x44, 0, 0, 16, buffer), BMC_E_NOT_SUPPORTED);
         const BMC_cell_info_t* cell = nullptr;
         EXPECT_EQ(BMC_CellInfo_get(r, 0, &cell), BMC_E_NOT_SUPPORTED);
         BWD_CLI_request_t request{};
         std::strcpy(request.command, "nplist");
         uint8_t status = 0;
         EXPECT_EQ(BWD_CLI_Exec(r, &request, &status, nullptr, nullptr), BMC_E_NOT_SUPPORTED);
         // The generic dictionary answers for system event records.
         EXPECT_NE(BMC_event_dictionary_get(r, 0x02), nullptr);
     }},
};

enum class Kind { Simulated, Ipmi };

// The parameter pairs a controller kind with an index into Cases.
class BmcContract : public ::testing::TestWithParam<std::tuple<Kind, int>> {};

TEST_P(BmcContract, HoldsForEveryBackend)
{
    const auto [kind, index] = GetParam();
    // A new world per test, so no simulated state carries from one case into another.
    std::unique_ptr<BmcWorld> world;
    if (kind == Kind::Simulated)
        world = std::make_unique<SimulatedWorld>();
    else
        world = std::make_unique<IpmiWorld>();
    Cases[index].run(*world);
}

// Runs every case once against each kind: 2 kinds times the number of Cases.
INSTANTIATE_TEST_SUITE_P(Cases, BmcContract,
                         ::testing::Combine(::testing::Values(Kind::Simulated, Kind::Ipmi),
                                            ::testing::Range(0, static_cast<int>(std::size(Cases)))),
                         [](const ::testing::TestParamInfo<BmcContract::ParamType>& info) {
                             // Names read like "SimulatedBmc_Identity" or "StandardIpmi_SelWalk",
                             // so a failure shows which backend broke which case.
                             return std::string(std::get<0>(info.param) == Kind::Simulated ? "SimulatedBmc_"
                                                                                             : "StandardIpmi_") +
                                    Cases[std::get<1>(info.param)].name;
                         });

}  // namespace
