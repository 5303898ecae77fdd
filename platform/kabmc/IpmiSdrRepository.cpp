#include "IpmiSdrRepository.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr size_t HeaderLength = 5;

// One walk's reservation and chunk size, both renewed as the BMC asks.
class SdrReader {
public:
    explicit SdrReader(IpmiCommands& commands) : _commands(commands) {}

    int reserve()
    {
        if (++_reservations > IpmiSdrRepository::MaxReservations)
            return Ipmi::ReservationCancelled;
        std::vector<uint8_t> reply;
        const int result = _commands.run(Ipmi::NetFnStorage, Ipmi::ReserveSdrRepository, {}, reply, 2);
        _reservation = result == 0 ? Ipmi::le16(reply.data()) : 0;
        // A BMC without reservations is read with reservation 0 and answers partial reads as it can.
        return result > 0 && result <= 0xFF && result != Ipmi::ReservationCancelled ? 0 : result;
    }

    // Reads record `id` whole into `record`; `next` names the record after it.
    int readRecord(uint16_t id, std::vector<uint8_t>& record, uint16_t& next)
    {
        for (;;) {
            const int result = _readRecordOnce(id, record, next);
            if (result != Ipmi::ReservationCancelled)
                return result;
            if (const int renewed = reserve())
                return renewed;
        }
    }

private:
    int _readRecordOnce(uint16_t id, std::vector<uint8_t>& record, uint16_t& next)
    {
        record.clear();
        // The header first, for the record's length; the first read gives the next record's ID.
        size_t length = HeaderLength;
        while (record.size() < length) {
            if (record.size() > 0xFF)
                return BMC_E_BAD_REPLY;  // beyond what Get SDR can address
            const uint8_t count = static_cast<uint8_t>(std::min<size_t>(_chunk, length - record.size()));
            const int result = _read(id, record.size(), count, record, record.empty() ? &next : nullptr);
            if (result == Ipmi::CannotReturnRequestedBytes && _chunk > 1) {
                _chunk = static_cast<uint8_t>(_chunk / 2);
                continue;
            }
            if (result)
                return result;
            if (record.size() >= HeaderLength)
                length = HeaderLength + record[4];
        }
        return 0;
    }

    // Appends `count` bytes of the record from `offset`; only the bytes asked
    // for are taken from the reply.
    int _read(uint16_t id, size_t offset, uint8_t count, std::vector<uint8_t>& record, uint16_t* next)
    {
        std::vector<uint8_t> reply;
        const int result = _commands.run(Ipmi::NetFnStorage, Ipmi::GetSdr,
                                         {static_cast<uint8_t>(_reservation), static_cast<uint8_t>(_reservation >> 8),
                                          static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                          static_cast<uint8_t>(offset), count},
                                         reply, size_t{2} + count);
        if (result)
            return result;
        if (next != nullptr)
            *next = Ipmi::le16(reply.data());
        record.insert(record.end(), reply.begin() + 2, reply.begin() + 2 + count);
        return 0;
    }

    IpmiCommands& _commands;
    uint16_t _reservation = 0;
    int _reservations = 0;
    uint8_t _chunk = IpmiSdrRepository::FirstChunk;
};

}  // namespace

int IpmiSdrRepository::readInfo(IpmiCommands& commands, IpmiSdrRepositoryInfo& info)
{
    std::vector<uint8_t> reply;
    if (const int result = commands.run(Ipmi::NetFnStorage, Ipmi::GetSdrRepositoryInfo, {}, reply, 13))
        return result;
    info.records = Ipmi::le16(&reply[1]);
    info.additionTime = Ipmi::le32(&reply[5]);
    info.eraseTime = Ipmi::le32(&reply[9]);
    return 0;
}

int IpmiSdrRepository::read(IpmiCommands& commands)
{
    SdrReader reader(commands);
    if (const int result = reader.reserve())
        return result;
    std::unordered_set<uint16_t> seen;
    std::vector<uint8_t> record;
    uint16_t id = Ipmi::FirstRecord;
    for (size_t walked = 0; walked < MaxRecords && id != Ipmi::LastRecord; ++walked) {
        uint16_t next = Ipmi::LastRecord;
        const int result = reader.readRecord(id, record, next);
        if (result == Ipmi::NotPresent && walked == 0)
            break;  // an empty repository
        if (result)
            return result;
        // A record met twice means the BMC's chain loops: the walk ends there.
        if (!seen.insert(Ipmi::le16(record.data())).second)
            break;
        BMC_SDR_t sdr;
        IpmiSdrAccess recordAccess;
        if (ipmiDecodeSdr(record, sdr, recordAccess)) {
            byRecordId.emplace(sdr.record_id, sdrs.records.size());
            sdrs.records.push_back(sdr);
            access.push_back(recordAccess);
        }
        id = next;
    }
    sdrs.buildTable();
    return 0;
}

const IpmiSdrAccess* IpmiSdrRepository::find(const BMC_SDR_t& sdr) const
{
    const auto found = byRecordId.find(sdr.record_id);
    if (found == byRecordId.end() || sdrs.records[found->second].record_type != sdr.record_type ||
        sdrs.records[found->second].sensor_number != sdr.sensor_number)
        return nullptr;
    return &access[found->second];
}
