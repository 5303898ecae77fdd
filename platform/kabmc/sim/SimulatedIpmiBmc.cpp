/*
 * Answers raw IPMI requests the way a BMC would, for tests: devices handed out by openDevice or by
 * opener() pass each request to execute, which counts it, applies any injected failure and then
 * has _answer build the reply. A test sets the identity, channels, sensor readings, FRU bytes, SDR
 * repository, SEL, canned replies, a read-length limit and reservation cancellations through
 * setters that share one mutex with execute. _answer and its helpers run under the lock execute
 * holds, so they take none of their own. Canned replies from setReply win over every built-in
 * answer, and any command with neither answers InvalidCommand.
 */
#include "SimulatedIpmiBmc.h"

#include <algorithm>

namespace {

// Completion codes answered from this file; the others come from Ipmi.
constexpr uint8_t InvalidCommand = 0xC1;
constexpr uint8_t RequestLengthInvalid = 0xC7;
constexpr uint8_t ParameterOutOfRange = 0xC9;
constexpr uint8_t InvalidDataField = 0xCC;
// The first byte of every LAN configuration reply.
constexpr uint8_t LanParameterRevision = 0x11;
// Free SEL space is reported as (SelCapacity minus entries) times 16 bytes, so 3 entries give
// (1024 - 3) * 16 = 16336.
constexpr uint32_t SelCapacity = 1024;

// Low byte first: 0x1234 goes out as 34 12.
void putLe16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Four bytes, low byte first, as putLe16 does for two.
void putLe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A sensor record of `length` bytes with its key and entity set and its name
// (8-bit ASCII) at `nameAt`.
std::vector<uint8_t> sensorRecord(uint8_t type, size_t nameAt, uint8_t ownerId, uint8_t sensorNumber,
                                  uint8_t sensorType, uint8_t eventType, uint8_t entityId, const std::string& name)
{
    // Names longer than 16 bytes are cut to 16; a full record (name at 47) named "CPU" is 47 + 1 +
    // 3 = 51 bytes.
    const size_t nameLength = std::min<size_t>(name.size(), 16);
    // The record ID (bytes 0 and 1) and the remaining length (byte 4) stay 0 here; addSdr fills
    // them in.
    std::vector<uint8_t> record(nameAt + 1 + nameLength, 0);
    record[2] = 0x51;
    record[3] = type;
    record[5] = ownerId;
    record[7] = sensorNumber;
    record[8] = entityId;
    record[9] = 1;
    record[12] = sensorType;
    record[13] = eventType;
    // The top two bits are set over the length, so a 20-character name, cut to 16, gives 0xD0.
    record[nameAt] = static_cast<uint8_t>(0xC0 | nameLength);
    std::copy_n(name.begin(), nameLength, record.begin() + static_cast<long>(nameAt) + 1);
    return record;
}

// Each device holds the BMC by shared pointer and so keeps it alive while open; its destructor
// lowers devicesOpen through deviceClosed. The timeout passed to execute is ignored.
class SimulatedIpmiDevice : public IpmiDevice {
public:
    explicit SimulatedIpmiDevice(std::shared_ptr<SimulatedIpmiBmc> bmc) : _bmc(std::move(bmc)) {}
    ~SimulatedIpmiDevice() override { _bmc->deviceClosed(); }
    int execute(const IpmiRequest& request, IpmiResponse& response, std::chrono::milliseconds) override
    {
        return _bmc->execute(request, response);
    }

private:
    std::shared_ptr<SimulatedIpmiBmc> _bmc;
};

}  // namespace

std::shared_ptr<SimulatedIpmiBmc> SimulatedIpmiBmc::create()
{
    // The object must be owned by a shared_ptr, since openDevice calls shared_from_this and opener
    // calls weak_from_this.
    return std::shared_ptr<SimulatedIpmiBmc>(new SimulatedIpmiBmc());
}

// ---- Devices ----

std::unique_ptr<IpmiDevice> SimulatedIpmiBmc::openDevice()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // An absent BMC gives no device, so opening fails without touching the count.
    if (!_present)
        return nullptr;
    ++_devicesOpen;
    return std::make_unique<SimulatedIpmiDevice>(shared_from_this());
}

IpmiBmcBackend::DeviceOpener SimulatedIpmiBmc::opener()
{
    // The opener holds only a weak pointer, so it does not keep the simulation alive; once that is
    // gone the opener gives null, as for an absent BMC.
    std::weak_ptr<SimulatedIpmiBmc> bmc = weak_from_this();
    return [bmc]() -> std::unique_ptr<IpmiDevice> {
        const auto alive = bmc.lock();
        return alive ? alive->openDevice() : nullptr;
    };
}

void SimulatedIpmiBmc::setPresent(bool present)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _present = present;
}

int SimulatedIpmiBmc::devicesOpen() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _devicesOpen;
}

void SimulatedIpmiBmc::deviceClosed()
{
    std::lock_guard<std::mutex> lock(_mutex);
    --_devicesOpen;
}

// ---- Configuration ----

void SimulatedIpmiBmc::setDeviceId(uint32_t manufacturerId, uint16_t productId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _manufacturerId = manufacturerId;
    _productId = productId;
}

void SimulatedIpmiBmc::setFirmwareRevision(uint8_t major, uint8_t minor, const std::vector<uint8_t>& auxiliary)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _firmwareMajor = major;
    _firmwareMinor = minor;
    _auxiliaryFirmware = auxiliary;
}

void SimulatedIpmiBmc::setChannel(uint8_t number, const Channel& channel)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _channels[number] = channel;
}

// The host byte ends both the IPv4 address and the MAC: host 5 gives an address ending in .5 and a
// MAC ending in 05. Other fields keep Channel's defaults.
SimulatedIpmiBmc::Channel SimulatedIpmiBmc::lanChannel(uint8_t host)
{
    Channel channel;
    channel.ipv4 = {192, 0, 2, host};
    channel.subnetMask = {255, 255, 255, 0};
    channel.gateway = {192, 0, 2, 1};
    channel.mac = {0x02, 0x51, 0x4B, 0x00, 0x00, host};
    return channel;
}

// Only the last address byte varies, so entries built with different `last` values stay distinct.
SimulatedIpmiBmc::Ipv6Address SimulatedIpmiBmc::ipv6Address(uint8_t last, uint8_t source, uint8_t status)
{
    Ipv6Address entry;
    entry.address = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, last};
    entry.source = source;
    entry.status = status;
    return entry;
}

void SimulatedIpmiBmc::setSensorReading(uint8_t sensorNumber, const std::vector<uint8_t>& reply,
                                        uint8_t completionCode)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A non-zero completion code is sent without the data, since execute clears it.
    _readings[sensorNumber] = {completionCode, reply};
}

void SimulatedIpmiBmc::setFru(uint8_t deviceId, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _frus[deviceId] = bytes;
}

uint16_t SimulatedIpmiBmc::addSdr(std::vector<uint8_t> record)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Records are padded to the 5-byte header so the ID and length bytes can be written.
    record.resize(std::max<size_t>(record.size(), 5));
    uint16_t id = Ipmi::le16(record.data());
    // ID 0 takes the next free ID. An explicit ID raises _nextSdrId past it: with _nextSdrId 3,
    // adding ID 10 makes the next automatic ID 11. A repeated ID is added again, but reads find
    // the earlier record.
    if (id == 0)
        id = _nextSdrId;
    _nextSdrId = static_cast<uint16_t>(std::max<unsigned>(_nextSdrId, id + 1u));
    record[0] = static_cast<uint8_t>(id);
    record[1] = static_cast<uint8_t>(id >> 8);
    // Byte 4 holds the bytes after the header: a 51-byte record gets 46.
    record[4] = static_cast<uint8_t>(record.size() - 5);
    _sdrs.push_back(std::move(record));
    _sdrAdded = _tick();
    return id;
}

// Overrides the next-record ID that Get SDR gives after `recordId`, so a test can make the chain
// skip records or loop.
void SimulatedIpmiBmc::setSdrNext(uint16_t recordId, uint16_t next)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sdrNext[recordId] = next;
}

std::vector<uint8_t> SimulatedIpmiBmc::fullSensorRecord(uint8_t sensorNumber, uint8_t sensorType, uint8_t eventType,
                                                        uint8_t entityId, const std::string& name, uint8_t ownerId)
{
    return sensorRecord(BMC_SDR_FULL, 47, ownerId, sensorNumber, sensorType, eventType, entityId, name);
}

std::vector<uint8_t> SimulatedIpmiBmc::compactSensorRecord(uint8_t sensorNumber, uint8_t sensorType,
                                                           uint8_t eventType, uint8_t entityId, const std::string& name)
{
    // Compact records carry their name from byte 31 and always name the BMC's own address as
    // owner.
    return sensorRecord(BMC_SDR_COMPACT, 31, Ipmi::BmcSlaveAddress, sensorNumber, sensorType, eventType, entityId,
                        name);
}

std::vector<uint8_t> SimulatedIpmiBmc::fruLocatorRecord(uint8_t deviceId, uint8_t deviceType, uint8_t modifier,
                                                        uint8_t entityId, const std::string& name, bool logical)
{
    const size_t nameLength = std::min<size_t>(name.size(), 16);
    // A 16-byte header, then the name from byte 16; `logical` sets bit 0x80 of byte 7.
    std::vector<uint8_t> record(16 + nameLength, 0);
    record[2] = 0x51;
    record[3] = BMC_SDR_FRU_LOCATOR;
    record[5] = Ipmi::BmcSlaveAddress;
    record[6] = deviceId;
    record[7] = logical ? 0x80 : 0x00;
    record[10] = deviceType;
    record[11] = modifier;
    record[12] = entityId;
    record[13] = 1;
    record[15] = static_cast<uint8_t>(0xC0 | nameLength);
    std::copy_n(name.begin(), nameLength, record.begin() + 16);
    return record;
}

uint16_t SimulatedIpmiBmc::addSelEntry(const Record& record)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Shares its ID counter with Add SEL Entry requests; clearSel does not reset it, so IDs keep
    // rising after a clear.
    const uint16_t id = _nextSelId++;
    _sel.push_back({id, record});
    _selAdded = _tick();
    return id;
}

void SimulatedIpmiBmc::clearSel()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _sel.clear();
    _selErased = _tick();
}

void SimulatedIpmiBmc::setReply(uint8_t netFn, uint8_t command, uint8_t completionCode,
                                const std::vector<uint8_t>& data)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Replaces the built-in answer for this netFn and command, so it also overrides commands with
    // their own handlers here.
    _replies[{netFn, command}] = {completionCode, data};
}

void SimulatedIpmiBmc::setMaxReadLength(uint8_t bytes)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Get SDR and Read FRU Data reads longer than this answer CannotReturnRequestedBytes, so a
    // reader must shrink its chunk size.
    _maxRead = bytes;
}

void SimulatedIpmiBmc::cancelReservations(int times)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Applies to the next `times` well-formed Get SDR requests, whatever their reservation or
    // offset.
    _cancellations = times;
}

// The failure code is returned by execute itself, as a transport error, not as a completion code.
// With after 2 and times 1, requests 1 and 2 are answered, 3 fails and the rest are answered; a
// negative `times` fails every request after the first `after`, and 0 turns failures off.
void SimulatedIpmiBmc::failRequests(int code, int times, int after)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _failureCode = code;
    _failures = times;
    _answeredBeforeFailures = after;
}

int SimulatedIpmiBmc::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

int SimulatedIpmiBmc::requests(uint8_t netFn, uint8_t command) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _requestCounts.find({netFn, command});
    return found == _requestCounts.end() ? 0 : found->second;
}

void SimulatedIpmiBmc::resetCounts()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _requests = 0;
    _requestCounts.clear();
}

// ---- Answers ----

int SimulatedIpmiBmc::execute(const IpmiRequest& request, IpmiResponse& response)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Failing requests are counted too, since counting comes before the failure check.
    ++_requests;
    ++_requestCounts[{request.netFn, request.command}];
    if (_failures != 0 && _answeredBeforeFailures > 0) {
        --_answeredBeforeFailures;
    } else if (_failures != 0) {
        if (_failures > 0)
            --_failures;
        return _failureCode;
    }
    // Any earlier contents of the response are dropped before the answer is built.
    response.data.clear();
    response.completionCode = _answer(request, response.data);
    // Handlers may have filled data before choosing an error, as _getLanParameter does; the data
    // is dropped so an error reply carries none.
    if (response.completionCode != 0)
        response.data.clear();
    // 0 means the request was carried; the BMC's answer is in completionCode.
    return 0;
}

uint8_t SimulatedIpmiBmc::_answer(const IpmiRequest& request, std::vector<uint8_t>& data)
{
    const std::vector<uint8_t>& in = request.data;
    const auto key = std::make_pair(request.netFn, request.command);
    const auto set = _replies.find(key);
    if (set != _replies.end()) {
        data = set->second.data;
        return set->second.completionCode;
    }
    if (key == std::make_pair(Ipmi::NetFnApp, Ipmi::GetDeviceId)) {
        data = {0x20, 0x01, _firmwareMajor, _firmwareMinor, 0x02, 0xBF};
        data.push_back(static_cast<uint8_t>(_manufacturerId));
        data.push_back(static_cast<uint8_t>(_manufacturerId >> 8));
        // The manufacturer ID goes out as 20 bits: for 0x12345678 the bytes are 78 56 04, the
        // third keeping only the low nibble of 0x34.
        data.push_back(static_cast<uint8_t>(_manufacturerId >> 16 & 0x0F));
        putLe16(data, _productId);
        data.insert(data.end(), _auxiliaryFirmware.begin(), _auxiliaryFirmware.end());
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::GetSdrRepositoryInfo)) {
        data = {0x51};
        // The record count, a fixed free-space figure and the last addition and erase times set by
        // addSdr and the SDR erase time.
        putLe16(data, static_cast<uint16_t>(_sdrs.size()));
        putLe16(data, 0x1000);
        putLe32(data, _sdrAdded);
        putLe32(data, _sdrErased);
        data.push_back(0x22);
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::ReserveSdrRepository)) {
        // Each reservation gets a new number; only the latest one passes _getSdr's check.
        putLe16(data, ++_reservation);
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::GetSdr))
        return _getSdr(in, data);
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::GetSelInfo)) {
        data = {0x51};
        putLe16(data, static_cast<uint16_t>(_sel.size()));
        putLe16(data, static_cast<uint16_t>((SelCapacity - std::min<size_t>(_sel.size(), SelCapacity)) * 16));
        putLe32(data, _selAdded);
        putLe32(data, _selErased);
        data.push_back(0x02);
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::GetSelEntry))
        return _getSelEntry(in, data);
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::AddSelEntry))
        return _addSelEntry(in, data);
    if (key == std::make_pair(Ipmi::NetFnSensorEvent, Ipmi::GetSensorReading)) {
        // The request must be exactly one byte, the sensor number.
        if (in.size() != 1)
            return RequestLengthInvalid;
        const auto found = _readings.find(in[0]);
        if (found == _readings.end())
            return Ipmi::NotPresent;
        data = found->second.data;
        return found->second.completionCode;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::GetFruInventoryAreaInfo)) {
        const auto found = in.size() == 1 ? _frus.find(in[0]) : _frus.end();
        if (found == _frus.end())
            return Ipmi::NotPresent;
        // The area size comes from the stored bytes, cut to 16 bits.
        putLe16(data, static_cast<uint16_t>(found->second.size()));
        data.push_back(0x00);  // byte access
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnStorage, Ipmi::ReadFruData))
        return _readFru(in, data);
    if (key == std::make_pair(Ipmi::NetFnApp, Ipmi::GetChannelInfo))
        return _getChannelInfo(in, data);
    if (key == std::make_pair(Ipmi::NetFnTransport, Ipmi::GetLanConfigurationParameters))
        return _getLanParameter(in, data);
    if (key == std::make_pair(Ipmi::NetFnChassis, uint8_t{0x01})) {  // Get Chassis Status
        data = {0x01, 0x00, 0x40};
        return 0;
    }
    if (key == std::make_pair(Ipmi::NetFnChassis, uint8_t{0x04}))  // Chassis Identify
        return 0;
    // Anything else, including known commands under another netFn, answers InvalidCommand.
    return InvalidCommand;
}

uint8_t SimulatedIpmiBmc::_getSdr(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    // The request holds a reservation (bytes 0 and 1), a record ID (2 and 3), an offset and a byte
    // count.
    if (in.size() != 6)
        return RequestLengthInvalid;
    // A cancellation comes before any other check, so even a read at offset 0 fails; raising
    // _reservation makes the caller's held reservation stale for the partial reads that follow.
    if (_cancellations > 0) {
        --_cancellations;
        ++_reservation;  // what cancels a reservation on a real BMC: another reserver
        return Ipmi::ReservationCancelled;
    }
    const uint16_t reservation = Ipmi::le16(&in[0]);
    const uint16_t id = Ipmi::le16(&in[2]);
    const uint8_t offset = in[4], count = in[5];
    // Only reads at a non-zero offset check the reservation; a read from offset 0 passes with any
    // value.
    if (offset != 0 && reservation != _reservation)
        return Ipmi::ReservationCancelled;
    auto found = std::find_if(_sdrs.begin(), _sdrs.end(), [&](const std::vector<uint8_t>& r) {
        // FirstRecord matches whichever record was added first.
        return id == Ipmi::FirstRecord || Ipmi::le16(r.data()) == id;
    });
    if (found == _sdrs.end())
        return Ipmi::NotPresent;
    const std::vector<uint8_t>& record = *found;
    // An offset equal to the record size is accepted and returns no record bytes.
    if (offset > record.size())
        return ParameterOutOfRange;
    // Reads are clipped to the record's end before the limit check: 51 bytes, offset 48, count 16
    // gives 3 bytes, which passes even a small limit.
    const size_t length = std::min<size_t>(count, record.size() - offset);
    if (length > _maxRead)
        return Ipmi::CannotReturnRequestedBytes;
    const uint16_t recordId = Ipmi::le16(record.data());
    // The next ID comes from setSdrNext when set, else from the following record, else LastRecord.
    const auto next = _sdrNext.find(recordId);
    if (next != _sdrNext.end())
        putLe16(data, next->second);
    else
        putLe16(data, found + 1 == _sdrs.end() ? Ipmi::LastRecord : Ipmi::le16((found + 1)->data()));
    data.insert(data.end(), record.begin() + offset, record.begin() + offset + static_cast<long>(length));
    return 0;
}

uint8_t SimulatedIpmiBmc::_getSelEntry(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    if (in.size() != 6)
        return RequestLengthInvalid;
    // Only the record ID (bytes 2 and 3) is used; the reservation, offset and count are ignored
    // and the whole record is returned.
    const uint16_t id = Ipmi::le16(&in[2]);
    // An empty SEL answers NotPresent even for FirstRecord.
    if (_sel.empty())
        return Ipmi::NotPresent;
    auto found = _sel.end();
    if (id == Ipmi::FirstRecord)
        found = _sel.begin();
    else if (id == Ipmi::LastRecord)
        found = _sel.end() - 1;
    else
        found = std::find_if(_sel.begin(), _sel.end(), [&](const SelEntry& e) { return e.id == id; });
    if (found == _sel.end())
        return Ipmi::NotPresent;
    // The reply is the next record ID (LastRecord after the last entry), this entry's ID, then its
    // record bytes.
    putLe16(data, found + 1 == _sel.end() ? Ipmi::LastRecord : (found + 1)->id);
    putLe16(data, found->id);
    data.insert(data.end(), found->record.begin(), found->record.end());
    return 0;
}

uint8_t SimulatedIpmiBmc::_addSelEntry(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    // The ID in the request's first two bytes is ignored; the entry takes the next ID from the
    // counter addSelEntry also uses, and the remaining 14 bytes become its record.
    if (in.size() != 16)
        return RequestLengthInvalid;
    SelEntry entry{_nextSelId++, {}};
    std::copy(in.begin() + 2, in.end(), entry.record.begin());
    _sel.push_back(entry);
    _selAdded = _tick();
    putLe16(data, entry.id);
    return 0;
}

uint8_t SimulatedIpmiBmc::_readFru(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    if (in.size() != 4)
        return RequestLengthInvalid;
    const auto found = _frus.find(in[0]);
    if (found == _frus.end())
        return Ipmi::NotPresent;
    const std::vector<uint8_t>& bytes = found->second;
    // The request holds the FRU device ID, a 16-bit offset and a count.
    const size_t offset = Ipmi::le16(&in[1]);
    // Unlike Get SDR, an offset at the end of the data is out of range.
    if (offset >= bytes.size())
        return ParameterOutOfRange;
    // For 100 bytes, offset 96 and count 16, 4 bytes are read and the reply is 04 followed by
    // them.
    const size_t count = std::min<size_t>(in[3], bytes.size() - offset);
    if (count > _maxRead)
        return Ipmi::CannotReturnRequestedBytes;
    data.push_back(static_cast<uint8_t>(count));
    data.insert(data.end(), bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + count));
    return 0;
}

uint8_t SimulatedIpmiBmc::_getChannelInfo(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    if (in.size() != 1)
        return RequestLengthInvalid;
    // Only the low nibble picks the channel, so 0x81 asks for channel 1.
    const auto found = _channels.find(in[0] & 0x0F);
    if (found == _channels.end())
        return InvalidDataField;
    // Channel, medium, protocol (IPMB), multi-session, IANA number, no auxiliary data.
    data = {found->first, found->second.medium, 0x01, 0x80, 0xF2, 0x1B, 0x00, 0x00, 0x00};
    return 0;
}

uint8_t SimulatedIpmiBmc::_getLanParameter(const std::vector<uint8_t>& in, std::vector<uint8_t>& data)
{
    if (in.size() != 4)
        return RequestLengthInvalid;
    const auto found = _channels.find(in[0] & 0x0F);
    // Only configured channels whose medium is 0x04 answer.
    if (found == _channels.end() || found->second.medium != 0x04)
        return InvalidDataField;
    const Channel& channel = found->second;
    const uint8_t selector = in[1], set = in[2];
    // A refused selector, or any selector from 50 up on a channel without IPv6, fails before a
    // reply is built.
    if (channel.refused.count(selector) || (selector >= 50 && !channel.ipv6))
        return Ipmi::ParameterNotSupported;
    // Every reply starts with the revision byte; on an error execute drops it again.
    data = {LanParameterRevision};
    const auto append = [&data](const auto& bytes) { data.insert(data.end(), bytes.begin(), bytes.end()); };
    // The set selector indexes the list; past its end answers ParameterOutOfRange. A reply holds
    // the set, the source, 16 address bytes, the prefix length and the status.
    const auto addresses = [&](const std::vector<Ipv6Address>& list) -> uint8_t {
        if (set >= list.size())
            return ParameterOutOfRange;
        const Ipv6Address& entry = list[set];
        data.push_back(set);
        data.push_back(entry.source);
        append(entry.address);
        data.push_back(entry.prefixLength);
        data.push_back(entry.status);
        return 0;
    };
    switch (selector) {
    case 3: append(channel.ipv4); return 0;
    case 4: data.push_back(channel.ipSource); return 0;
    case 5: append(channel.mac); return 0;
    case 6: append(channel.subnetMask); return 0;
    case 12: append(channel.gateway); return 0;
    case 50: data.push_back(0x02); return 0;  // IPv4 and IPv6 together
    case 51: data.push_back(0x02); return 0;  // both enabled
    case 55:
        // The counts of static and dynamic addresses, from which a reader knows how many sets to
        // ask for under 56 and 59.
        data.push_back(static_cast<uint8_t>(channel.staticIpv6.size()));
        data.push_back(static_cast<uint8_t>(channel.dynamicIpv6.size()));
        data.push_back(0x03);  // SLAAC and DHCPv6
        return 0;
    case 56: return addresses(channel.staticIpv6);
    case 59: return addresses(channel.dynamicIpv6);
    // Any other selector, even one the channel does not refuse, is unsupported.
    default: return Ipmi::ParameterNotSupported;
    }
}
