/*
 * Serves the BMC library's calls through a standard IPMI device, with every session owning its own
 * device from the opener. open sends Get Device ID and then, by option, loads the SDR repository,
 * the SEL info, or the firmware and LAN channel lists, and attaches its Session state only on
 * success. Every later per-session call locks that session's mutex before using the device. Two
 * caches are shared by all sessions. _sdrCache holds the last SDR repository read, guarded by
 * _cacheMutex. _selCache holds SEL entries keyed by the requested ID, checked against each SEL
 * info reply and expired by any raw storage request.
 */
#include "IpmiBmcBackend.h"

#include <algorithm>

#include "IpmiManagementLists.h"

namespace {

using Clock = std::chrono::steady_clock;

// Get SEL Info and Get SDR Repository Info give this for "never".
constexpr uint32_t UnspecifiedTime = 0xFFFFFFFF;
// Get SEL Info gives free space in bytes, so dividing by this gives free entries. A Get SEL Entry
// reply holds a 2-byte next ID and then this record, whose first 2 bytes are its own ID.
constexpr size_t SelRecordLength = 16;

// The "never" marker becomes 0; any other value passes through as seconds, so 1000 gives 1000.
int64_t epochSeconds(uint32_t ipmiTime)
{
    return ipmiTime == UnspecifiedTime ? 0 : int64_t{ipmiTime};
}

bool carriesTimestamp(uint8_t recordType)
{
    // System event records and the OEM records that keep the standard time stamp.
    return recordType == 0x02 || (recordType >= 0xC0 && recordType <= 0xDF);
}

// Maps the IPMI end marker to BMC_RECORD_ID_LAST so callers see only the library's marker. The
// timestamp comes from record bytes 1–4, little-endian, and only for types that carry one; any
// other type gets 0.
void fillEntry(const IpmiSelCache::Entry& source, SEL_entry_t& entry)
{
    entry.record_id = source.id;
    entry.next_record_id = source.next == Ipmi::LastRecord ? BMC_RECORD_ID_LAST : source.next;
    std::copy(source.record.begin(), source.record.end(), entry.record);
    entry.timestamp = carriesTimestamp(source.record[0]) ? int64_t{Ipmi::le32(&source.record[1])} : 0;
}

}  // namespace

// The repository keeps the SDRs this session loaded alive even if another session later replaces
// _sdrCache.
struct IpmiBmcBackend::Session {
    std::mutex mutex;  // one request at a time on the session's own device
    std::unique_ptr<IpmiDevice> device;
    std::shared_ptr<const IpmiSdrRepository> repository;  // sensor sessions
};

IpmiBmcBackend::IpmiBmcBackend(DeviceOpener openDevice, std::chrono::milliseconds timeout)
    : _openDevice(std::move(openDevice)), _timeout(timeout)
{
}

IpmiBmcBackend::~IpmiBmcBackend() = default;

// Valid only after open returned 0, because open attaches backendState only on success.
IpmiBmcBackend::Session& IpmiBmcBackend::_state(BmcSession& session)
{
    return *static_cast<Session*>(session.content().backendState.get());
}

// Returns early on any failure before attaching state, possibly with manufacturerId and productId
// already filled. An option other than the four handled here only runs the identity request.
int IpmiBmcBackend::open(unsigned int option, BmcSessionContent& content)
{
    auto state = std::make_shared<Session>();
    state->device = _openDevice();
    if (!state->device)
        return BMC_E_NO_DEVICE;
    IpmiCommands commands(*state->device, _timeout);

    std::vector<uint8_t> identity;
    // The 11 passed to run covers identity bytes 0 to 10, which are read below.
    if (const int result = commands.run(Ipmi::NetFnApp, Ipmi::GetDeviceId, {}, identity, 11))
        return result;
    // The manufacturer ID is 20 bits, from bytes 6 and 7 and the low nibble of byte 8: 0x57, 0x01,
    // 0x00 gives 0x000157.
    content.manufacturerId = identity[6] | identity[7] << 8 | (identity[8] & 0x0Fu) << 16;
    content.productId = Ipmi::le16(&identity[9]);

    if (option == BMC_OPEN_MP) {
        content.firmware = ipmiFirmwareEntries(identity);
        content.nics = IpmiLanChannels(commands).read();
    }

    if (option == BMC_OPEN_SENSORS) {
        if (const int result = _repository(commands, state->repository))
            return result;
        // This aliasing pointer points at the sdrs member but keeps the whole repository alive.
        content.sharedSdrs = std::shared_ptr<const BmcSharedSdrs>(state->repository, &state->repository->sdrs);
    }
    if (option == BMC_OPEN_LOGS || option == BMC_OPEN_LOGS_READER) {
        IpmiSelCache::Info info;
        uint32_t freeEntries = 0;
        if (const int result = _selInfo(commands, info, freeEntries))
            return result;
        content.sel.entries = info.entries;
        content.sel.last_addition_time = epochSeconds(info.additionTime);
        content.sel.last_deletion_time = epochSeconds(info.eraseTime);
        // The size counts entries: 16 entries plus 1024 free bytes gives 16 + 64 = 80.
        content.sel.size = info.entries + freeEntries;
    }
    content.backendState = std::move(state);
    return 0;
}

// Reads the repository info first and returns the cached repository when it compares equal.
// Otherwise it reads the whole repository without holding _cacheMutex, so two sessions may read at
// once; the last one to finish replaces the cache, and each keeps its own copy.
int IpmiBmcBackend::_repository(IpmiCommands& commands, std::shared_ptr<const IpmiSdrRepository>& repository)
{
    IpmiSdrRepositoryInfo info;
    if (const int result = IpmiSdrRepository::readInfo(commands, info))
        return result;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        if (_sdrCache && _sdrCache->info == info) {
            repository = _sdrCache;
            return 0;
        }
    }
    auto read = std::make_shared<IpmiSdrRepository>();
    read->info = info;
    if (const int result = read->read(commands))
        return result;
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _sdrCache = read;
    repository = std::move(read);
    return 0;
}

int IpmiBmcBackend::_selInfo(IpmiCommands& commands, IpmiSelCache::Info& info, uint32_t& freeEntries)
{
    std::vector<uint8_t> reply;
    // 13 bytes, because the erase time at bytes 9–12 is the last field read.
    if (const int result = commands.run(Ipmi::NetFnStorage, Ipmi::GetSelInfo, {}, reply, 13))
        return result;
    info.entries = Ipmi::le16(&reply[1]);
    freeEntries = Ipmi::le16(&reply[3]) / SelRecordLength;
    info.additionTime = Ipmi::le32(&reply[5]);
    info.eraseTime = Ipmi::le32(&reply[9]);
    _selCache.validate(info, Clock::now());
    return 0;
}

// Re-reads the SEL info when asked to or when the cache is not fresh, which also checks the cache
// against the log. An empty SEL gives BMC_E_NOT_PRESENT without asking for any entry. A hit in the
// cache answers without a request; a miss sends Get SEL Entry and stores its reply under the
// requested ID.
int IpmiBmcBackend::_selEntry(IpmiCommands& commands, uint16_t requested, bool refresh, IpmiSelCache::Entry& entry)
{
    uint32_t entries = 0;
    if (refresh || !_selCache.fresh(Clock::now(), entries)) {
        IpmiSelCache::Info info;
        uint32_t freeEntries = 0;
        if (const int result = _selInfo(commands, info, freeEntries))
            return result;
        entries = info.entries;
    }
    if (entries == 0)
        return BMC_E_NOT_PRESENT;
    if (_selCache.find(requested, entry))
        return 0;
    // Taken before the request is sent and stored with the entry.
    const uint64_t generation = _selCache.generation();
    std::vector<uint8_t> reply;
    // Reservation 0: a whole record from offset 0 needs none.
    const int result = commands.run(Ipmi::NetFnStorage, Ipmi::GetSelEntry,
                                    {0, 0, static_cast<uint8_t>(requested), static_cast<uint8_t>(requested >> 8), 0, 0xFF},
                                    reply, 2 + SelRecordLength);
    if (result)
        return result;
    entry.next = Ipmi::le16(&reply[0]);
    entry.id = Ipmi::le16(&reply[2]);
    // Copies reply bytes 4–17: the 14 record bytes after the record ID, so record[0] is the record
    // type.
    std::copy(reply.begin() + 4, reply.begin() + 2 + SelRecordLength, entry.record.begin());
    _selCache.store(requested, entry, generation);
    return 0;
}

// request[0] carries the network function in its top six bits and the LUN in its low two;
// request[1] is the command and the rest is data. For example, 0x28 gives netFn 0x0A and LUN 0.
// The request must hold at least these two header bytes.
int IpmiBmcBackend::command(BmcSession& session, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply)
{
    const uint8_t netFn = request[0] >> 2;
    if (netFn & 1)
        return BMC_E_INVALID_ARGUMENT;  // a reply's network function
    Session& state = _state(session);
    std::lock_guard<std::mutex> lock(state.mutex);
    IpmiCommands commands(*state.device, _timeout);
    const int result = commands.run(netFn, request[1], std::vector<uint8_t>(request.begin() + 2, request.end()),
                                    reply, 0, request[0] & 0x03);
    // A raw storage request may have added to or cleared the SEL.
    if (netFn == Ipmi::NetFnStorage)
        _selCache.expire();
    return result;
}

// Prefers the session's own repository and falls back to _sdrCache for sessions that loaded none.
// FRU requests match only FRU locator SDRs; sensor requests match only full or compact ones.
// holder keeps the repository alive while the caller uses the returned pointer.
const IpmiSdrAccess* IpmiBmcBackend::_findRecord(Session& session, const BMC_SDR_t& sdr, uint8_t recordType,
                                                 std::shared_ptr<const IpmiSdrRepository>& holder)
{
    holder = session.repository;
    if (!holder) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        holder = _sdrCache;
    }
    const bool wanted = recordType == BMC_SDR_FRU_LOCATOR
                            ? sdr.record_type == BMC_SDR_FRU_LOCATOR
                            : sdr.record_type == BMC_SDR_FULL || sdr.record_type == BMC_SDR_COMPACT;
    return holder && wanted ? holder->find(sdr) : nullptr;
}

// Only sensors owned by the BMC's own address are read. The reply must have at least 2 bytes
// because byte 1 is tested. At most sizeof reading.raw bytes are copied.
int IpmiBmcBackend::sensorRead(BmcSession& session, const BMC_SDR_t& sdr, BMC_sensor_reading_t& reading)
{
    Session& state = _state(session);
    std::lock_guard<std::mutex> lock(state.mutex);
    std::shared_ptr<const IpmiSdrRepository> holder;
    const IpmiSdrAccess* access = _findRecord(state, sdr, BMC_SDR_FULL, holder);
    // Sensors of other controllers would need bridged requests.
    if (access == nullptr || access->ownerId != Ipmi::BmcSlaveAddress)
        return BMC_E_NOT_SUPPORTED;
    IpmiCommands commands(*state.device, _timeout);
    std::vector<uint8_t> reply;
    if (const int result = commands.run(Ipmi::NetFnSensorEvent, Ipmi::GetSensorReading, {sdr.sensor_number}, reply,
                                        2, access->ownerLun))
        return result;
    std::copy_n(reply.begin(), std::min<size_t>(reply.size(), sizeof reading.raw), reading.raw);
    // "Reading/state unavailable": the sensor is updating or still initialising.
    return (reply[1] & 0x20) ? BMC_E_AGAIN : 0;
}

// Returns 1 with next_record_id set when an entry follows; it returns 0 at the end or on any
// error. FIRST yields the first entry's ID. LAST writes the newest ID into record_id and returns
// 0, so a later call follows from there. Any other ID is re-read with the SEL info refreshed.
int IpmiBmcBackend::logEntriesFollow(BmcSession& session, BmcLog log, SEL_entry_t& entry)
{
    if (log != BmcLog::Sel)
        return 0;
    Session& state = _state(session);
    std::lock_guard<std::mutex> lock(state.mutex);
    IpmiCommands commands(*state.device, _timeout);
    IpmiSelCache::Entry found;
    if (entry.record_id == BMC_RECORD_ID_FIRST || entry.record_id == BMC_RECORD_ID_LAST) {
        const bool first = entry.record_id == BMC_RECORD_ID_FIRST;
        if (_selEntry(commands, first ? Ipmi::FirstRecord : Ipmi::LastRecord, true, found) != 0)
            return 0;
        if (!first) {
            entry.record_id = found.id;  // a poller starts from the newest entry
            return 0;
        }
        entry.next_record_id = found.id;
        return 1;
    }
    int result = BMC_E_NOT_PRESENT;
    // IDs at or past the IPMI end marker cannot be requested and count as missing.
    if (entry.record_id < Ipmi::LastRecord)
        result = _selEntry(commands, static_cast<uint16_t>(entry.record_id), true, found);
    if (result == BMC_E_NOT_PRESENT) {
        // The entry is gone (the log was cleared): everything present is new.
        if (_selEntry(commands, Ipmi::FirstRecord, false, found) != 0)
            return 0;
        entry.next_record_id = found.id;
        return 1;
    }
    if (result != 0 || found.next == Ipmi::LastRecord)
        return 0;
    entry.next_record_id = found.next;
    return 1;
}

int IpmiBmcBackend::logGetEntry(BmcSession& session, BmcLog log, SEL_entry_t& entry)
{
    if (log != BmcLog::Sel)
        return BMC_E_NOT_SUPPORTED;
    // Maps the library's IDs to IPMI ones. Only walk starts refresh the SEL info, so reads in the
    // middle of a walk may come from the cache.
    uint16_t requested = 0;
    if (entry.record_id == BMC_RECORD_ID_FIRST)
        requested = Ipmi::FirstRecord;
    else if (entry.record_id == BMC_RECORD_ID_LAST)
        requested = Ipmi::LastRecord;
    else if (entry.record_id < Ipmi::LastRecord)
        requested = static_cast<uint16_t>(entry.record_id);
    else
        return BMC_E_NOT_PRESENT;
    const bool walkStarts = requested == Ipmi::FirstRecord || requested == Ipmi::LastRecord;
    Session& state = _state(session);
    std::lock_guard<std::mutex> lock(state.mutex);
    IpmiCommands commands(*state.device, _timeout);
    IpmiSelCache::Entry found;
    if (const int result = _selEntry(commands, requested, walkStarts, found))
        return result;
    fillEntry(found, entry);
    return 0;
}

// Reads length bytes from offset in chunks of at most FruChunk. A CannotReturnRequestedBytes reply
// halves the chunk and retries the same offset, for example 32, then 16, then 8. The smaller chunk
// is kept for the rest of the read. At chunk 1 the error is returned. Each reply must give 1 to
// count bytes. A short reply loops for the remainder, and zero is rejected so the loop cannot
// spin. Offsets are sent as 16 bits.
int IpmiBmcBackend::_readFru(IpmiCommands& commands, uint8_t deviceId, uint8_t lun, size_t offset, size_t length,
                             std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint8_t chunk = FruChunk;
    while (bytes.size() < length) {
        const size_t at = offset + bytes.size();
        const uint8_t count = static_cast<uint8_t>(std::min<size_t>(chunk, length - bytes.size()));
        std::vector<uint8_t> reply;
        const int result = commands.run(Ipmi::NetFnStorage, Ipmi::ReadFruData,
                                        {deviceId, static_cast<uint8_t>(at), static_cast<uint8_t>(at >> 8), count},
                                        reply, 1, lun);
        if (result == Ipmi::CannotReturnRequestedBytes && chunk > 1) {
            chunk = static_cast<uint8_t>(chunk / 2);
            continue;
        }
        if (result)
            return result;
        // The count returned must be within what was asked and what came.
        const size_t returned = reply[0];
        // reply.size() is at least 1 here, because run was given a minimum of 1 byte.
        if (returned == 0 || returned > count || returned > reply.size() - 1)
            return BMC_E_BAD_REPLY;
        bytes.insert(bytes.end(), reply.begin() + 1, reply.begin() + 1 + static_cast<long>(returned));
    }
    return 0;
}

// Area info gives the device size at bytes 0–1 and the access mode in bit 0 of byte 2. An SPD
// device is read whole, up to MaxSpdBytes. Any other device is read as the 8-byte common header,
// then the product area's 2-byte header, then the whole area. The product name is then parsed from
// those bytes.
int IpmiBmcBackend::fruRead(BmcSession& session, const BMC_SDR_t& sdr, int, BmcFruData& fru)
{
    Session& state = _state(session);
    std::lock_guard<std::mutex> lock(state.mutex);
    std::shared_ptr<const IpmiSdrRepository> holder;
    const IpmiSdrAccess* access = _findRecord(state, sdr, BMC_SDR_FRU_LOCATOR, holder);
    if (access == nullptr)
        return BMC_E_NOT_PRESENT;
    // Only FRU devices the BMC itself serves are reachable without bridging.
    if (!access->logicalFru || access->ownerId != Ipmi::BmcSlaveAddress)
        return BMC_E_NOT_SUPPORTED;
    IpmiCommands commands(*state.device, _timeout);
    const uint8_t deviceId = sdr.sensor_number;
    const uint8_t lun = access->ownerLun;

    std::vector<uint8_t> reply;
    if (const int result = commands.run(Ipmi::NetFnStorage, Ipmi::GetFruInventoryAreaInfo, {deviceId}, reply, 3, lun))
        return result;
    // Word-addressed devices are beyond this library: their offsets would need scaling.
    if (reply[2] & 0x01)
        return BMC_E_NOT_SUPPORTED;
    const size_t size = Ipmi::le16(&reply[0]);
    if (size == 0)
        return BMC_E_NOT_PRESENT;

    if (ipmiLocatorNamesSpd(*access)) {
        if (const int result = _readFru(commands, deviceId, lun, 0, std::min(size, MaxSpdBytes), fru.spd))
            return result;
        ipmiDecodeSpd(fru.spd, fru.memoryKind, fru.sizeBytes);
        // Every SPD layout keeps its essentials in the first 128 bytes.
        return fru.spd.size() < 128 ? BMC_E_FRU_PARTIAL : 0;
    }

    std::vector<uint8_t> inventory;
    if (size < 8)
        return BMC_E_FRU_PARTIAL;
    if (const int result = _readFru(commands, deviceId, lun, 0, 8, inventory))
        return result;
    size_t areaOffset = 0, unused = 0;
    if (ipmiFruProductArea(inventory, areaOffset, unused) && areaOffset != 0 && areaOffset + 2 <= size) {
        std::vector<uint8_t> area;
        if (const int result = _readFru(commands, deviceId, lun, areaOffset, 2, area))
            return result;
        // The area as declared, cut at the end of the device.
        const size_t length = std::min<size_t>(std::max<size_t>(area[1] * size_t{8}, 2), size - areaOffset);
        if (const int result = _readFru(commands, deviceId, lun, areaOffset, length, area))
            return result;
        // Padding between the 8-byte header and the area is filled with zeros, so the area sits at
        // its own offset.
        inventory.resize(areaOffset);
        inventory.insert(inventory.end(), area.begin(), area.end());
    }
    return ipmiFruProductName(inventory, fru.productName);
}

// Always returns BMC_E_NOT_SUPPORTED.
int IpmiBmcBackend::cellInfoGet(BmcSession&, int, const BMC_cell_info_t**)
{
    return BMC_E_NOT_SUPPORTED;
}
