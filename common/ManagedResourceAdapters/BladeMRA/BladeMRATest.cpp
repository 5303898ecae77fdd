/*
 * Tests drive the blade adapter against a simulated BMC and fixture SMBIOS tables. Each test sets
 * up the BMC records and the table first. It then builds the adapter, which reads them while it is
 * built. Finally it checks what reaches the enclosure data object, the blade walk, the enclosure
 * status and the firmware version. Most tests end by checking that no BMC session is left open.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BladeMRA.h"
#include "CapturedLog.h"
#include "MakerModels.h"
#include "SimulatedBmc.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using SmBiosTesting::FirmwareRoot;
using SmBiosTesting::Structure;
using Strings = std::vector<std::string>;

namespace {

// Clears the whole array, then copies at most N-1 bytes, so the field always ends in a zero; in a
// 4-byte field "abcdef" is stored as "abc".
template <size_t N> void setText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The flags carry only the enclosure-address mark; a text that inet_pton does not parse (any
// result but 1) fails the test and names the text.
BMC_ipv6_entry_t ipv6Entry(const std::string& text, bool marked = false)
{
    BMC_ipv6_entry_t entry{};
    entry.flags = marked ? BMC_IPV6_ENCLOSURE_ADDRESS : 0;
    EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), entry.address), 1) << text;
    return entry;
}

// An enclosure record whose sixteen IPv6 entries are all "::" and unmarked.
BMC_enclosure_t enclosureRecord()
{
    BMC_enclosure_t record{};
    setText(record.blade_name, "blade-7");
    // Bay 7 is what a blade reports when its bay does not come from SMBIOS chassis records, seen
    // below as {"blade-7", "7"}.
    record.bay = 7;
    setText(record.name, "Enclosure North");
    setText(record.model, "BX Enclosure c7000");
    setText(record.serial_number, "ENC0001");
    const uint8_t ipv4[4] = {192, 0, 2, 10};
    std::memcpy(record.ipv4, ipv4, sizeof ipv4);
    setText(record.rack_name, "Rack 12");
    setText(record.dns_name, "enc-north.example");
    setText(record.rack_uid, "RACK-UID-12");
    setText(record.product_id, "PID-77");
    setText(record.firmware_version, "3.10");
    return record;
}

// Only the record type and the sensor and reading types are set; the status test's decoys show
// that the adapter matches both of the last two.
BMC_SDR_t sensorRecord(uint8_t sensorType, uint8_t readingType)
{
    BMC_SDR_t sdr{};
    sdr.record_type = BMC_SDR_FULL;
    sdr.sensor_type = sensorType;
    sdr.event_reading_type = readingType;
    return sdr;
}

// ---- SMBIOS fixtures ----

Structure systemRecord(const std::string& family)
{
    // An SMBIOS type 1 structure whose last string is the family, which decides whether blade bays
    // come from the chassis records.
    return Structure(1, 0x0001)
        .str("Maker")
        .str("Server")
        .str("1")
        .str("SN1")
        .raw(std::vector<uint8_t>(16, 0x11))
        .u8(6)
        .str("SKU")
        .str(family);
}

// A chassis record; the bay sits in the top byte of the OEM-defined value.
Structure chassisRecord(uint8_t chassisType, uint32_t oemDefined)
{
    // An SMBIOS type 3 structure with the chassis type as its second field; the four-byte value
    // after the four state bytes is the OEM-defined one, so 0x0B0000FF gives bay 11 (0x0B) and its
    // low bytes are ignored.
    return Structure(3, 0x0300)
        .str("Maker")
        .u8(chassisType)
        .str("V1")
        .str("CSN")
        .str("Tag")
        .u8(3)
        .u8(3)
        .u8(3)
        .u8(3)
        .u32(oemDefined)
        .u8(0)
        .u8(1)
        .u8(0)
        .u8(0);
}

// Only BladeChassis records give bays; records of the enclosure type are passed over.
constexpr uint8_t BladeChassis = 0x1C;
constexpr uint8_t BladeEnclosureChassis = 0x1D;

const std::string& talvoren()
{
    // A function-local static built on first use, so every table in this file names the same
    // family text.
    static const std::string family = QDT::MakerModels::TalvorenFamilyTexts[0];
    return family;
}

// Every reader the adapter builds reads the fixture root; an empty root
// holds no table.
class SmBiosFixture {
public:
    // Every reader built afterwards sees this directory; the destructor puts back the empty root,
    // which holds no table.
    SmBiosFixture() { SmBios::setDefaultRootForTests(_root.path()); }
    ~SmBiosFixture() { SmBios::setDefaultRootForTests(""); }

    void place(const std::vector<Structure>& structures)
    {
        _root.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size() + 1));
    }

private:
    FirmwareRoot _root;
};

class BladeAdapter : public ::testing::Test {
protected:
    // The caller owns the factory's adapter through the returned pointer, so it is deleted when
    // that pointer goes.
    std::unique_ptr<BladeMRA> build() { return std::unique_ptr<BladeMRA>(BladeMRAFactory(log.logger)); }

    // The enclosure data object of an adapter built now.
    BladeMRADataObject enclosure()
    {
        // Returned by value and outliving the adapter, which is deleted at the end of the next
        // full expression; the fields the getters return are therefore the object's own.
        BladeMRADataObject out(log.logger);
        EXPECT_EQ(build()->getEnclosureData(&out), 0);
        return out;
    }

    std::vector<std::pair<std::string, std::string>> blades(BladeMRA& adapter)
    {
        std::vector<std::pair<std::string, std::string>> seen;
        BladeDataObject blade(log.logger);
        // Any non-zero result ends the walk, so a failing first call yields an empty list.
        for (int r = adapter.getFirstData(&blade); r == 0; r = adapter.getNextData(&blade)) {
            std::string name, bay;
            EXPECT_EQ(blade.getBladeName(name), 0);
            EXPECT_EQ(blade.getBladeBay(bay), 0);
            seen.emplace_back(name, bay);
        }
        return seen;
    }

    // Adds a sensor with the type pair the adapter takes as the enclosure status sensor, and
    // returns the handle used to set its reading.
    uint16_t addStatusSensor() { return sim->addSensor(sensorRecord(0x28, 0x6F)); }

    // Declared first, so it is constructed before the SMBIOS fixture and the log and destroyed
    // after them.
    BmcSimulation sim;
    SmBiosFixture smbios;
    CapturedLog log;
};

// ---- Outside any enclosure ----

// Every getter of a data object, each answering 1 with its output untouched
// outside an enclosure.
void expectOutsideEnclosure(BladeMRADataObject& data)
{
    EXPECT_FALSE(data.isBlade());
    using TextGetter = int (BladeMRADataObject::*)(std::string&) const;
    for (TextGetter getter :
         {&BladeMRADataObject::getEnclosureName, &BladeMRADataObject::getEnclosureProdID,
          &BladeMRADataObject::getEnclosureSerial, &BladeMRADataObject::getEnclosureModel,
          &BladeMRADataObject::getEnclosureDNS, &BladeMRADataObject::getEnclosureIP,
          &BladeMRADataObject::getEnclosureIPv6, &BladeMRADataObject::getRackName,
          &BladeMRADataObject::getRackUUID}) {
        std::string out = "untouched";
        EXPECT_EQ((data.*getter)(out), 1);
        EXPECT_EQ(out, "untouched");
    }
    Strings managed = {"untouched"};
    EXPECT_EQ(data.getEnclosureManagedAddr(managed), 1);
    EXPECT_EQ(managed, Strings{"untouched"});
    std::string version = "untouched";
    // The firmware version answers 1 too, whether the held value or a refresh is asked for.
    EXPECT_EQ(data.getEnclosureFWVer(version), 1);
    EXPECT_EQ(data.updateEnclosureFWVer(version), 1);
    EXPECT_EQ(version, "untouched");
    // Seeded with Unknown so that a getter writing any status, even OK, is caught.
    QDT::operationalStatus status = QDT::OpStatusUnknown;
    EXPECT_EQ(data.getEnclosureOpStatus(status), 1);
    EXPECT_EQ(status, QDT::OpStatusUnknown);
}

TEST_F(BladeAdapter, OutsideAnEnclosureOrWithoutASessionIsEmpty)
{
    struct Case {
        const char* what;
        std::function<void(SimulatedBmc&)> setup;
        bool logsOpenFailure;
    };
    // "no enclosure record" opens a session that has no enclosure; "open fails" fails only the
    // first open, the one the adapter makes while it is built.
    const Case cases[] = {
        {"no enclosure record", [](SimulatedBmc&) {}, false},
        {"open fails",
         [](SimulatedBmc& bmc) {
             bmc.setEnclosure(enclosureRecord());
             bmc.failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BmcSimulation bmc;
        CapturedLog captured;
        c.setup(bmc.bmc());
        std::unique_ptr<BladeMRA> adapter(BladeMRAFactory(captured.logger));
        ASSERT_NE(adapter, nullptr);
        BladeMRADataObject data(captured.logger);
        BladeDataObject blade(captured.logger);
        // All three adapter calls answer 2, so nothing reaches the data object and it stays
        // outside an enclosure.
        EXPECT_EQ(adapter->getEnclosureData(&data), 2);
        EXPECT_EQ(adapter->getFirstData(&blade), 2);
        EXPECT_EQ(adapter->getNextData(&blade), 2);
        expectOutsideEnclosure(data);
        // In both cases no session stays open, whether the open succeeded or failed.
        EXPECT_EQ(bmc->openSessions(), 0);
        EXPECT_EQ(captured.text().find("BMC_open failed: ") != std::string::npos, c.logsOpenFailure);
        // A fresh data object never talks to the BMC.
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), 1);
    }
}

// The machine's own controller library: this machine has no BMC. Every
// alert builds the adapter, so the absence is told once per process.
TEST(BladeAdapterOnThisMachine, IsEmptyAndSaysSoOnce)
{
    // The empty SMBIOS root holds no table, and no simulation is set up, so the adapter uses the
    // machine's own library, which answers BMC_E_NO_DEVICE.
    SmBiosFixture smbios;
    CapturedLog first;
    CapturedLog second;
    // Each adapter logs on its own captured log, so the second log shows whether the absence was
    // told again.
    for (CapturedLog* captured : {&first, &second}) {
        std::unique_ptr<BladeMRA> adapter(BladeMRAFactory(captured->logger));
        BladeMRADataObject data(captured->logger);
        BladeDataObject blade(captured->logger);
        EXPECT_EQ(adapter->getEnclosureData(&data), 2);
        EXPECT_EQ(adapter->getFirstData(&blade), 2);
    }
    const std::string line = std::string("BMC_open failed: ") + BMC_strerror(BMC_E_NO_DEVICE);
    EXPECT_NE(first.text().find(line), std::string::npos) << first.text();
    // Only the first log may hold the open failure.
    EXPECT_EQ(second.text().find("BMC_open failed"), std::string::npos) << second.text();
}

// ---- The enclosure record ----

TEST_F(BladeAdapter, CopiesTheEnclosureRecordBoundedByItsFields)
{
    // Every field except the two overwritten below keeps its known text from the standard record.
    BMC_enclosure_t record = enclosureRecord();
    // Filled to the last byte, with no terminating zero: the text ends
    // within its field.
    std::memset(record.rack_uid, 'U', sizeof record.rack_uid);
    std::memset(record.firmware_version, '9', sizeof record.firmware_version);
    sim->setEnclosure(record);
    // enclosure() builds and deletes an adapter, so every read below comes from the data object
    // alone.
    BladeMRADataObject data = enclosure();
    EXPECT_TRUE(data.isBlade());

    struct Field {
        int (BladeMRADataObject::*getter)(std::string&) const;
        std::string expected;
    };
    for (const Field& field : {
             Field{&BladeMRADataObject::getEnclosureName, "Enclosure North"},
             Field{&BladeMRADataObject::getEnclosureProdID, "PID-77"},
             Field{&BladeMRADataObject::getEnclosureSerial, "ENC0001"},
             Field{&BladeMRADataObject::getEnclosureModel, "BX Enclosure c7000"},
             Field{&BladeMRADataObject::getEnclosureDNS, "enc-north.example"},
             Field{&BladeMRADataObject::getEnclosureIP, "192.0.2.10"},
             Field{&BladeMRADataObject::getEnclosureIPv6, "::"},
             Field{&BladeMRADataObject::getRackName, "Rack 12"},
             Field{&BladeMRADataObject::getRackUUID, std::string(sizeof record.rack_uid - 1, 'U')},
         }) {
        std::string out;
        // Inside an enclosure each getter answers 0 and replaces its output.
        EXPECT_EQ((data.*field.getter)(out), 0);
        EXPECT_EQ(out, field.expected);
    }
    // Seeded non-empty because the getter replaces the vector; with every IPv6 entry "::" and
    // unmarked, there is no managed address.
    Strings managed = {"stale"};
    EXPECT_EQ(data.getEnclosureManagedAddr(managed), 0);
    EXPECT_TRUE(managed.empty());

    // With opens failing, getEnclosureFWVer still answers 0 with the version the object took from
    // the record.
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    std::string version;
    EXPECT_EQ(data.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, std::string(sizeof record.firmware_version - 1, '9'));
}

// One row of the IPv6 table: the entries written into the record, and the enclosure address and
// managed list expected back.
struct Ipv6Case {
    const char* what;
    std::vector<BMC_ipv6_entry_t> entries;  // from the first; the rest stay "::" and unmarked
    std::string ipv6;
    Strings managed;
};

// gtest prints a parameter through PrintTo, so a failing row is named by its text rather than by
// its bytes.
void PrintTo(const Ipv6Case& c, std::ostream* os)
{
    *os << c.what;
}

// No group is zero, so inet_ntop cannot shorten the address: eight groups of four hex digits and
// seven colons make 39 characters.
const char* const FullAddress = "2001:db8:1234:5678:9abc:def0:1234:5678";  // 39 characters
const char* const OtherFullAddress = "fd00:aaaa:bbbb:cccc:dddd:eeee:ffff:1111";

class Ipv6Entries : public BladeAdapter, public ::testing::WithParamInterface<Ipv6Case> {};

TEST_P(Ipv6Entries, MarkedEntryIsTheEnclosureAddressTheOthersAreManaged)
{
    BMC_enclosure_t record = enclosureRecord();
    // Guards the copy below, since more entries than the record holds would write past
    // record.ipv6.
    ASSERT_LE(GetParam().entries.size(), static_cast<size_t>(BMC_ENCLOSURE_IPV6_ENTRIES));
    // Only the leading entries are replaced; the rest stay zeroed.
    std::copy(GetParam().entries.begin(), GetParam().entries.end(), record.ipv6);
    sim->setEnclosure(record);
    BladeMRADataObject data = enclosure();
    std::string ipv6;
    Strings managed;
    EXPECT_EQ(data.getEnclosureIPv6(ipv6), 0);
    EXPECT_EQ(data.getEnclosureManagedAddr(managed), 0);
    EXPECT_EQ(ipv6, GetParam().ipv6);
    EXPECT_EQ(managed, GetParam().managed);
}

// Traced example: in the second row "2001:db8::a" and then "2001:db8::b" are marked, so "::b" wins
// and the unmarked fe80 entries become managed in record order. Rows are named Case0, Case1 and so
// on because gtest names may hold only letters, digits and underscores, and the row texts have
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, Ipv6Entries,
    ::testing::Values(
        Ipv6Case{"all unmarked and empty", {}, "::", {}},
        Ipv6Case{"the later of two marked wins",
                 {ipv6Entry("fe80::1"), ipv6Entry("2001:db8::a", true), ipv6Entry("fe80::2"),
                  ipv6Entry("2001:db8::b", true)},
                 "2001:db8::b",
                 {"fe80::1", "fe80::2"}},
        Ipv6Case{"a marked \"::\" still replaces an earlier mark",
                 {ipv6Entry("2001:db8::a", true), ipv6Entry("::", true)},
                 "::",
                 {}},
        Ipv6Case{"a 39-character unmarked address is managed",
                 {ipv6Entry(FullAddress), ipv6Entry("2001:db8::c", true)},
                 "2001:db8::c",
                 {FullAddress}},
        Ipv6Case{"a 39-character marked address is the enclosure's",
                 {ipv6Entry(OtherFullAddress), ipv6Entry(FullAddress, true)},
                 FullAddress,
                 {OtherFullAddress}},
        Ipv6Case{"every entry used",
                 [] {
                     // Texts run from "2001:db8::1" upward, and only index 15 is marked. inet_pton
                     // reads each last group as hex, so "16" is 0x16, and inet_ntop prints it back
                     // as "16", so the texts survive the round trip.
                     std::vector<BMC_ipv6_entry_t> all;
                     for (int i = 0; i < BMC_ENCLOSURE_IPV6_ENTRIES; ++i)
                         all.push_back(ipv6Entry("2001:db8::" + std::to_string(i + 1), i == 15));
                     return all;
                 }(),
                 "2001:db8::16",
                 [] {
                     // The texts of the entries before the marked one, in record order. This
                     // matches every unmarked entry only because the marked entry is the last.
                     Strings managed;
                     for (int i = 1; i < BMC_ENCLOSURE_IPV6_ENTRIES; ++i)
                         managed.push_back("2001:db8::" + std::to_string(i));
                     return managed;
                 }()}),
    [](const ::testing::TestParamInfo<Ipv6Case>& info) { return "Case" + std::to_string(info.index); });

// ---- Blade records ----

TEST_F(BladeAdapter, BladeBaysComeFromTheChassisRecordsOnTalvorenOnly)
{
    // Bays 3, 5, 11 and 255 sit in the top bytes. On Talvoren the record of the enclosure type is
    // skipped, the lock bit 0x80 is masked off and the low bytes are ignored, so the result is
    // bays 3, 11 and 255.
    const std::vector<Structure> bladeChassis = {
        chassisRecord(BladeChassis, 0x03000000),
        chassisRecord(BladeEnclosureChassis, 0x05000000),
        chassisRecord(BladeChassis | 0x80, 0x0B0000FF),  // the lock bit is not part of the type
        chassisRecord(BladeChassis, 0xFF123456),
    };
    using Blades = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        std::vector<Structure> smbios;  // empty: no table
        Blades blades;
        const char* logged;
    };
    // System record first, then the chassis records; the second table differs only in its family.
    std::vector<Structure> talvorenTable = {systemRecord(talvoren())};
    talvorenTable.insert(talvorenTable.end(), bladeChassis.begin(), bladeChassis.end());
    std::vector<Structure> otherTable = {systemRecord("Some Other Family")};
    otherTable.insert(otherTable.end(), bladeChassis.begin(), bladeChassis.end());
    // Off Talvoren, with no table, or with no blade chassis record, the adapter falls back to the
    // enclosure record's single blade in bay 7. Each case names the log line that shows which path
    // was taken.
    const Case cases[] = {
        {"Talvoren", talvorenTable, {{"blade-7", "3"}, {"blade-7", "11"}, {"blade-7", "255"}}, "Chassis array # 4"},
        {"another platform", otherTable, {{"blade-7", "7"}}, "_blades # 1"},
        {"no SMBIOS table", {}, {{"blade-7", "7"}}, "_blades # 1"},
        {"Talvoren without chassis records",
         {systemRecord(talvoren())},
         {{"blade-7", "7"}},
         "could  not find SMBios DmiChassis Element"},
        {"Talvoren without blade chassis",
         {systemRecord(talvoren()), chassisRecord(BladeEnclosureChassis, 0x01000000)},
         {{"blade-7", "7"}},
         "Chassis array # 1"},
    };
    // Set once on the fixture's simulation; each case builds its own table and adapter.
    sim->setEnclosure(enclosureRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixture per case points the default root at a new directory; left unfilled, it holds
        // no table.
        SmBiosFixture table;
        if (!c.smbios.empty())
            table.place(c.smbios);
        CapturedLog captured;
        std::unique_ptr<BladeMRA> adapter(BladeMRAFactory(captured.logger));
        EXPECT_EQ(blades(*adapter), c.blades);
        EXPECT_NE(captured.text().find(c.logged), std::string::npos) << captured.text();
    }
}

TEST_F(BladeAdapter, BladeWalkStartsOverOnlyWithFirst)
{
    // Two blade chassis records, bays 1 and 2.
    const std::vector<Structure> table = {systemRecord(talvoren()), chassisRecord(BladeChassis, 0x01000000),
                                          chassisRecord(BladeChassis, 0x02000000)};
    smbios.place(table);
    sim->setEnclosure(enclosureRecord());
    std::unique_ptr<BladeMRA> adapter = build();
    BladeDataObject blade(log.logger);
    std::string bay;
    // Without a first call the walk starts at the first blade.
    ASSERT_EQ(adapter->getNextData(&blade), 0);
    blade.getBladeBay(bay);
    EXPECT_EQ(bay, "1");
    ASSERT_EQ(adapter->getNextData(&blade), 0);
    // Past the last blade, getNextData keeps answering 2 and leaves the object alone, so the bay
    // still reads 2.
    EXPECT_EQ(adapter->getNextData(&blade), 2);
    EXPECT_EQ(adapter->getNextData(&blade), 2);
    blade.getBladeBay(bay);
    EXPECT_EQ(bay, "2");
    // Reading the enclosure does not move the walk.
    BladeMRADataObject data(log.logger);
    EXPECT_EQ(adapter->getEnclosureData(&data), 0);
    EXPECT_EQ(adapter->getNextData(&blade), 2);
    // Only getFirstData restarts the walk.
    ASSERT_EQ(adapter->getFirstData(&blade), 0);
    blade.getBladeBay(bay);
    EXPECT_EQ(bay, "1");
    EXPECT_EQ(sim->openSessions(), 0);
}

// ---- Status ----

TEST_F(BladeAdapter, StatusFollowsTheSensorStateBits)
{
    // Decoys before the status sensor: right type with another reading
    // type, and the other way round.
    sim->addSensor(sensorRecord(0x28, 0x01));
    sim->addSensor(sensorRecord(0x01, 0x6F));
    // The status sensor is the third record, so the lookup must pass over both decoys.
    const uint16_t sensor = addStatusSensor();
    sim->setEnclosure(enclosureRecord());
    // Each call below sees the reading set just before it, so the status is read from the BMC on
    // every call rather than held.
    BladeMRADataObject data = enclosure();

    struct Case {
        uint16_t stateBits;
        QDT::operationalStatus status;
    };
    // 0x0001 or 0x0004 gives Error even with 0x0002 beside it (0x0003, 0x0006). 0x0002 alone, or
    // with 0x0008 (0x000A), gives Degraded. 0x0000, 0x0008 and a bit only in the high byte
    // (0x0100) give OK.
    for (const Case& c : {Case{0x0000, QDT::OpStatusOK}, Case{0x0008, QDT::OpStatusOK},
                          Case{0x0001, QDT::OpStatusError}, Case{0x0004, QDT::OpStatusError},
                          Case{0x0003, QDT::OpStatusError}, Case{0x0006, QDT::OpStatusError},
                          Case{0x0002, QDT::OpStatusDegraded}, Case{0x000A, QDT::OpStatusDegraded},
                          Case{0x0100, QDT::OpStatusOK}}) {
        SCOPED_TRACE(c.stateBits);
        // The third byte of the reading holds the low state bits and the fourth the high ones; the
        // first two stay zero.
        sim->setSensorReading(sensor, {0, 0, static_cast<uint8_t>(c.stateBits & 0xFF),
                                       static_cast<uint8_t>(c.stateBits >> 8)});
        QDT::operationalStatus status = QDT::OpStatusUnknown;
        EXPECT_EQ(data.getEnclosureOpStatus(status), 0);
        EXPECT_EQ(status, c.status);
    }
    EXPECT_EQ(sim->openSessions(), 0);
}

TEST_F(BladeAdapter, StatusWithoutASensorIsOkWithoutASession)
{
    sim->setEnclosure(enclosureRecord());
    BladeMRADataObject data = enclosure();
    // Counted after the adapter is gone, so any further open would be the status call's.
    const int opens = sim->calls(SimulatedBmc::Call::Open);
    QDT::operationalStatus status = QDT::OpStatusUnknown;
    EXPECT_EQ(data.getEnclosureOpStatus(status), 0);
    EXPECT_EQ(status, QDT::OpStatusOK);
    EXPECT_EQ(sim->calls(SimulatedBmc::Call::Open), opens);
}

TEST_F(BladeAdapter, StatusThatCannotBeReadLeavesTheStatusAlone)
{
    struct Case {
        const char* what;
        std::function<void(SimulatedBmc&, uint16_t sensor)> fault;
        int reads;
        const char* logged;
    };
    // Removing the sensor leaves the new session's list without it, so no read is made; a failing
    // read is tried once; a failed open makes no read. In every case the call answers 1, the
    // status stays Unknown and a line is logged.
    const Case cases[] = {
        {"the sensor is gone from the new session",
         [](SimulatedBmc& bmc, uint16_t sensor) { bmc.removeSensor(sensor); }, 0,
         "Enclosure Status read: Requested sensor, data, or record not present"},
        {"the read fails",
         [](SimulatedBmc& bmc, uint16_t sensor) { bmc.setSensorReading(sensor, {0, 0, 1, 0}, BMC_E_TIMEOUT); },
         1, "Enclosure Status read: "},
        {"the open fails",
         [](SimulatedBmc& bmc, uint16_t) { bmc.failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1); }, 0,
         "BMC_open failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A simulation per case, so the sensor read count starts at zero each time.
        BmcSimulation bmc;
        CapturedLog captured;
        const uint16_t sensor = bmc->addSensor(sensorRecord(0x28, 0x6F));
        bmc->setSensorReading(sensor, {0, 0, 0, 0});
        bmc->setEnclosure(enclosureRecord());
        std::unique_ptr<BladeMRA> adapter(BladeMRAFactory(captured.logger));
        BladeMRADataObject data(captured.logger);
        // The enclosure is read before the fault, so the 1 below comes from the status call and
        // not from being outside an enclosure.
        ASSERT_EQ(adapter->getEnclosureData(&data), 0);

        c.fault(bmc.bmc(), sensor);
        QDT::operationalStatus status = QDT::OpStatusUnknown;
        EXPECT_EQ(data.getEnclosureOpStatus(status), 1);
        EXPECT_EQ(status, QDT::OpStatusUnknown);
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::SensorRead), c.reads);
        EXPECT_NE(captured.text().find(c.logged), std::string::npos) << captured.text();
        EXPECT_EQ(bmc->openSessions(), 0);
    }
}

// ---- Firmware version ----

TEST_F(BladeAdapter, FirmwareVersionFallsBackToTheLastOneRead)
{
    BMC_enclosure_t record = enclosureRecord();
    sim->setEnclosure(record);
    std::unique_ptr<BladeMRA> adapter = build();
    BladeMRADataObject data(log.logger);
    // The object's version starts as "3.10", read when the adapter was built.
    ASSERT_EQ(adapter->getEnclosureData(&data), 0);
    std::string version;

    // A failed refresh: the version read at construction.
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
    // 3 is a failed refresh. Only one open was failed, so the next line fails another one to make
    // getEnclosureFWVer fall back.
    EXPECT_EQ(data.updateEnclosureFWVer(version), 3);
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(data.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, "3.10");

    // A successful one is kept by this data object.
    setText(record.firmware_version, "3.20");
    // The simulation's record changes, but the object holds "3.10" until its next successful read.
    sim->setEnclosure(record);
    EXPECT_EQ(data.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, "3.20");
    EXPECT_NE(log.text().find("got EnclosureFWVer 3.20"), std::string::npos);
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
    // Cleared, so a fallback that wrote nothing would show.
    version.clear();
    EXPECT_EQ(data.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, "3.20");

    // A new session without an enclosure record is a failed refresh too.
    sim->clearEnclosure();
    version = "untouched";
    // The session opens but has no enclosure record, so the call answers 3 and the held "3.20"
    // stays what getEnclosureFWVer falls back to.
    EXPECT_EQ(data.updateEnclosureFWVer(version), 3);
    EXPECT_EQ(version, "untouched");
    EXPECT_EQ(data.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, "3.20");

    // The adapter's own record keeps the version of its construction.
    BladeMRADataObject fresh(log.logger);
    // getEnclosureData fills a new object from the adapter's record; the "3.20" read by the other
    // object stayed in that object.
    ASSERT_EQ(adapter->getEnclosureData(&fresh), 0);
    EXPECT_EQ(fresh.getEnclosureFWVer(version), 0);
    EXPECT_EQ(version, "3.10");
    EXPECT_EQ(sim->openSessions(), 0);
}

}  // namespace
