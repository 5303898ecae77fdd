// Feeds the standard IPMI backend what a BMC could hold or answer, through
// the BMC library's calls: sensor data records, SEL entries, FRU inventories
// and SPD bytes held by the simulated standard BMC (which answers the
// protocol correctly, also when pressed), or, once the input has raw
// replies, every reply in turn from the input. Then a sensor session reads
// every sensor and FRU, a log session walks the SEL both ways, and a
// management-processor session reads the firmware and the LAN channels.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "FuzzSupport.h"
#include "SimulatedIpmiBmc.h"
#include "kabmc.h"

namespace {

using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;

enum Tag : uint8_t {
    SdrRecord,    // the record, header included (its ID and length are set)
    SelRecord,    // 14 bytes after the record ID
    FruDevice,    // the device ID, then its bytes
    SetReply,     // network function, command, completion code, then the data
    Pressure,     // the most bytes one read returns, reservations to cancel
    SdrNext,      // record ID and the ID the BMC names after it (16 bits each)
    SensorReply,  // sensor number, then the reply to Get Sensor Reading
    RawReply,     // completion code, then the data: the next reply of a raw BMC
    LanChannel,   // a channel's settings (see decodeChannel)
    Firmware,     // firmware revisions 1 and 2, then the auxiliary revision's bytes
    TagCount
};

// A BMC whose replies come from the input in order; when they run out, every
// request times out.
class ScriptedDevice : public IpmiDevice {
public:
    explicit ScriptedDevice(std::vector<Bytes>& replies) : _replies(replies) {}
    int execute(const IpmiRequest&, IpmiResponse& response, std::chrono::milliseconds) override
    {
        if (_replies.empty())
            return BMC_E_TIMEOUT;
        const Bytes& reply = _replies.front();
        response.completionCode = reply.empty() ? 0 : reply[0];
        response.data.assign(reply.begin() + (reply.empty() ? 0 : 1), reply.end());
        _replies.erase(_replies.begin());
        return 0;
    }

private:
    std::vector<Bytes>& _replies;
};

constexpr int MaxWalk = 300;  // SEL entries read per walk

// LAN parameters a channel may refuse, one bit each in a 16-bit mask.
constexpr uint8_t RefusableParameters[] = {3, 4, 5, 6, 12, 50, 51, 55, 56, 59};
constexpr size_t ChannelFixedLength = 24;
constexpr size_t Ipv6EntryLength = 20;

// Channel number, medium, IP address source, IPv4 address, mask and gateway,
// MAC, IPv6 flag, refused-parameter mask (16 bits); then IPv6 entries of a
// kind byte (bit 0: dynamic), source, address, prefix length and status.
std::pair<uint8_t, SimulatedIpmiBmc::Channel> decodeChannel(Bytes bytes)
{
    const size_t entries = bytes.size() > ChannelFixedLength ? (bytes.size() - ChannelFixedLength) / Ipv6EntryLength : 0;
    bytes.resize(ChannelFixedLength + entries * Ipv6EntryLength, 0);
    SimulatedIpmiBmc::Channel channel;
    channel.medium = bytes[1];
    channel.ipSource = bytes[2];
    std::copy_n(&bytes[3], 4, channel.ipv4.begin());
    std::copy_n(&bytes[7], 4, channel.subnetMask.begin());
    std::copy_n(&bytes[11], 4, channel.gateway.begin());
    std::copy_n(&bytes[15], 6, channel.mac.begin());
    channel.ipv6 = bytes[21] & 1;
    const uint16_t refused = Ipmi::le16(&bytes[22]);
    for (size_t bit = 0; bit < std::size(RefusableParameters); ++bit)
        if (refused & (1u << bit))
            channel.refused.insert(RefusableParameters[bit]);
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* entry = &bytes[ChannelFixedLength + i * Ipv6EntryLength];
        SimulatedIpmiBmc::Ipv6Address address;
        address.source = entry[1];
        std::copy_n(entry + 2, 16, address.address.begin());
        address.prefixLength = entry[18];
        address.status = entry[19];
        (entry[0] & 1 ? channel.dynamicIpv6 : channel.staticIpv6).push_back(address);
    }
    return {bytes[0], channel};
}

template <size_t N> void requireTerminated(const char (&field)[N])
{
    if (strnlen(field, N) == N)
        abort();
}

void readManagementLists()
{
    BMC_t session{};
    if (BMC_open(&session, 0, BMC_OPEN_MP) != 0)
        return;
    if (session.nic_count > 11 || session.firmware_count > 2)
        abort();  // a channel at most once; the running and the auxiliary firmware
    for (int i = 0; i < session.firmware_count; ++i) {
        requireTerminated(session.firmware[i]->name);
        requireTerminated(session.firmware[i]->version);
    }
    for (int i = 0; i < session.nic_count; ++i) {
        const BMC_nic_entry_t& nic = *session.nics[i];
        requireTerminated(nic.address);
        if (nic.ipv6_count > BMC_NIC_IPV6_ENTRIES || nic.ip_source > 0x0F || nic.channel < 1 || nic.channel > 11)
            abort();
        for (int a = 0; a < nic.ipv6_count; ++a)
            if (nic.ipv6[a].prefix_length > 128)
                abort();
    }
    BMC_close(&session);
}

void readSensorsAndFrus()
{
    BMC_t session{};
    if (BMC_open(&session, 0, BMC_OPEN_SENSORS) != 0)
        return;
    for (int i = 0; i < session.sdr_count; ++i) {
        const BMC_SDR_t* sdr = session.sdrs[i];
        if (strnlen(sdr->name, sizeof sdr->name) == sizeof sdr->name)
            abort();  // names are terminated within their field
        BMC_sensor_reading_t reading;
        BMC_sensor_read(&session, sdr, &reading);
        BMC_FRU_t fru;
        BMC_FRU_read(&session, sdr, 255, &fru);
        if (fru.product_name && strlen(fru.product_name) != fru.product_name_length)
            abort();
        BMC_FRU_free(&fru);
    }
    BMC_close(&session);
}

void walkSel()
{
    BMC_t session{};
    if (BMC_open(&session, 0, BMC_OPEN_LOGS) != 0)
        return;
    char text[256];
    SEL_entry_t entry{};
    entry.record_id = BMC_RECORD_ID_FIRST;
    for (int read = 0; read < MaxWalk && BMC_SEL_entries_follow(&session, &entry); ++read) {
        entry.record_id = entry.next_record_id;
        if (BMC_SEL_get_entry(&session, &entry) != 0)
            break;
        BMC_SEL_parse_entry(&session, &entry, text, sizeof text);
        BMC_event_dictionary_entry_get(&session, BMC_event_dictionary_get(&session, entry.record[0]), &entry);
    }
    SEL_entry_t newest{};
    newest.record_id = BMC_RECORD_ID_LAST;
    BMC_SEL_entries_follow(&session, &newest);
    if (BMC_SEL_get_entry(&session, &newest) == 0)
        BMC_SEL_entries_follow(&session, &newest);
    BMC_close(&session);
}

// ---- Seeds ----

uint8_t checksum(const Bytes& bytes, size_t from, size_t to)
{
    return static_cast<uint8_t>(-std::accumulate(bytes.begin() + static_cast<long>(from),
                                                  bytes.begin() + static_cast<long>(to), 0));
}

// A FRU inventory whose product area names the maker and the product.
Bytes fruInventory(const std::string& manufacturer, const std::string& product)
{
    Bytes bytes = {0x01, 0, 0, 0, 0x01, 0, 0, 0};
    bytes[7] = checksum(bytes, 0, 7);
    Bytes area = {0x01, 0, 0x19};
    for (const std::string* text : {&manufacturer, &product}) {
        area.push_back(static_cast<uint8_t>(0xC0 | text->size()));
        area.insert(area.end(), text->begin(), text->end());
    }
    area.push_back(0xC1);
    area.resize((area.size() + 1 + 7) / 8 * 8, 0);
    area[1] = static_cast<uint8_t>(area.size() / 8);
    area.back() = checksum(area, 0, area.size() - 1);
    bytes.insert(bytes.end(), area.begin(), area.end());
    return bytes;
}

// SPD of a DDR3 module (4 Gbit x8 devices, 64-bit bus, two ranks) or of a DDR2 one.
Bytes spd(bool ddr3)
{
    Bytes bytes(128, 0);
    bytes[2] = ddr3 ? 0x0B : 0x08;
    if (ddr3) {
        bytes[4] = 0x04;
        bytes[7] = 0x09;
        bytes[8] = 0x03;
    } else {
        bytes[5] = 0x01;
        bytes[31] = 0x01;
    }
    return bytes;
}

Bytes selRecord(const SimulatedBmc::Record& record)
{
    return Bytes(record.begin(), record.end());
}

std::vector<Bytes> seeds()
{
    using qdt::fuzz::Chunks;
    const Bytes oemTimestamped = {0xC1, 0x10, 0x20, 0x30, 0x40, 0x57, 0x01, 0x00, 1, 2, 3, 4, 5, 6};
    const Bytes oem = {0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    Chunks whole;
    whole.add(SdrRecord, SimulatedIpmiBmc::fullSensorRecord(0x30, 0x01, 0x01, 0x03, "CPU Temp"))
        .add(SdrRecord, SimulatedIpmiBmc::compactSensorRecord(0x31, 0x18, 0x03, 0x17, "Chassis UID"))
        .add(SdrRecord, SimulatedIpmiBmc::fruLocatorRecord(2, 0x10, 0x00, 0x07, "Board FRU"))
        .add(SdrRecord, SimulatedIpmiBmc::fruLocatorRecord(3, 0x10, 0x01, 0x20, "DIMM A1"))
        .add(SdrRecord, SimulatedIpmiBmc::fruLocatorRecord(4, 0x08, 0x01, 0x20, "DIMM A2"))
        .add(FruDevice, [] { Bytes b = {2}; const Bytes f = fruInventory("Maker", "Board"); b.insert(b.end(), f.begin(), f.end()); return b; }())
        .add(FruDevice, [] { Bytes b = {3}; const Bytes s = spd(true); b.insert(b.end(), s.begin(), s.end()); return b; }())
        .add(FruDevice, [] { Bytes b = {4}; const Bytes s = spd(false); b.insert(b.end(), s.begin(), s.end()); return b; }())
        .add(SensorReply, Bytes{0x30, 0x2A, 0xC0, 0x00, 0x00})
        .add(SelRecord, selRecord(systemEventRecord(1000, 0x01, 0x30, 0x01, 0x59)))
        .add(SelRecord, selRecord(systemEventRecord(1001, 0x07, 0x40, 0x6F, 0x01)))
        .add(SelRecord, oemTimestamped)
        .add(SelRecord, oem);
    Chunks pressed = whole;
    pressed.add(Pressure, Bytes{7, 2}).add(SdrNext, Bytes{3, 0, 1, 0});
    // A raw BMC: Get Device ID, SEL info, first entry.
    Chunks raw;
    raw.add(RawReply, Bytes{0, 0x20, 0x01, 0x02, 0x10, 0x02, 0xBF, 0x57, 0x01, 0x00, 0x0C, 0x0B})
        .add(RawReply, Bytes{0, 0x51, 1, 0, 0, 0x10, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x02})
        .add(RawReply, [] { Bytes b = {0, 0xFF, 0xFF, 1, 0}; const Bytes r = selRecord(systemEventRecord(5, 4, 1, 1, 2)); b.insert(b.end(), r.begin(), r.end()); return b; }());
    // Two LAN channels and a serial one; the second LAN channel refuses its gateway and has IPv6.
    const auto channel = [](uint8_t number, uint8_t medium, uint8_t host, uint16_t refused, bool ipv6) {
        Bytes b = {number, medium, 1, 192, 0, 2, host, 255, 255, 255, 0, 192, 0, 2, 1, 2, 0x51, 0x4B, 0, 0, host,
                   static_cast<uint8_t>(ipv6), static_cast<uint8_t>(refused), static_cast<uint8_t>(refused >> 8)};
        if (ipv6) {
            for (const uint8_t kind : {0, 1}) {
                const Bytes entry = {kind, static_cast<uint8_t>(kind ? 0x01 : 0x80), 0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(host + kind), 64, 0};
                b.insert(b.end(), entry.begin(), entry.end());
            }
        }
        return b;
    };
    Chunks lan;
    lan.add(Firmware, Bytes{0x02, 0x15, 1, 2, 3, 4})
        .add(LanChannel, channel(1, 0x04, 10, 0, false))
        .add(LanChannel, channel(2, 0x05, 0, 0, false))
        .add(LanChannel, channel(3, 0x04, 11, 1u << 4, true));
    // A raw BMC refusing the sensor and log sessions' Get Device ID; then the
    // management-processor session's: channel 1 is LAN, its IP address source comes back.
    Chunks rawLan;
    rawLan.add(RawReply, Bytes{0xC1})
        .add(RawReply, Bytes{0xC1})
        .add(RawReply, Bytes{0, 0x20, 0x01, 0x02, 0x10, 0x02, 0xBF, 0x57, 0x01, 0x00, 0x0C, 0x0B})
        .add(RawReply, Bytes{0, 0x01, 0x04, 0x01, 0x80, 0xF2, 0x1B, 0x00, 0x00, 0x00})
        .add(RawReply, Bytes{0, 0x11, 0x02})
        .add(RawReply, Bytes{0x80});
    return {whole, pressed, raw, lan, rawLan};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::shared_ptr<SimulatedIpmiBmc> bmc = SimulatedIpmiBmc::create();
    std::vector<Bytes> rawReplies;
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        const Bytes bytes = ChunkReader::toBytes(chunk);
        switch (tag % TagCount) {
        case SdrRecord:
            bmc->addSdr(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 260))));
            break;
        case SelRecord: {
            SimulatedIpmiBmc::Record record{};
            std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
            bmc->addSelEntry(record);
            break;
        }
        case FruDevice:
            if (!bytes.empty())
                bmc->setFru(bytes[0], Bytes(bytes.begin() + 1, bytes.end()));
            break;
        case SetReply:
            if (bytes.size() >= 3)
                bmc->setReply(bytes[0], bytes[1], bytes[2], Bytes(bytes.begin() + 3, bytes.end()));
            break;
        case Pressure:
            if (bytes.size() >= 2) {
                bmc->setMaxReadLength(bytes[0]);
                bmc->cancelReservations(bytes[1] % 16);
            }
            break;
        case SdrNext:
            if (bytes.size() >= 4)
                bmc->setSdrNext(Ipmi::le16(&bytes[0]), Ipmi::le16(&bytes[2]));
            break;
        case SensorReply:
            if (!bytes.empty())
                bmc->setSensorReading(bytes[0], Bytes(bytes.begin() + 1, bytes.end()));
            break;
        case RawReply:
            rawReplies.push_back(bytes);
            break;
        case LanChannel: {
            const auto [number, channel] = decodeChannel(bytes);
            bmc->setChannel(number, channel);
            break;
        }
        case Firmware:
            if (bytes.size() >= 2)
                bmc->setFirmwareRevision(bytes[0], bytes[1], Bytes(bytes.begin() + 2, bytes.end()));
            break;
        }
    }

    IpmiBmcBackend::DeviceOpener opener = bmc->opener();
    if (!rawReplies.empty())
        opener = [&rawReplies] { return std::make_unique<ScriptedDevice>(rawReplies); };
    // A backend per input: its caches start empty.
    ScopedBmcBackend installed(std::make_shared<IpmiBmcBackend>(opener));
    readSensorsAndFrus();
    walkSel();
    readManagementLists();
    return 0;
}
