// The sensor data record repository of a standard BMC, read whole and kept
// (immutable) while Get SDR Repository Info reports the same record count,
// addition and erase times.
#ifndef QDT_IPMI_SDR_REPOSITORY_H
#define QDT_IPMI_SDR_REPOSITORY_H

#include <unordered_map>
#include <vector>

#include "IpmiCommands.h"
#include "IpmiRecords.h"

struct IpmiSdrRepositoryInfo {
    uint16_t records = 0;
    uint32_t additionTime = 0;
    uint32_t eraseTime = 0;
    bool operator==(const IpmiSdrRepositoryInfo& other) const
    {
        return records == other.records && additionTime == other.additionTime && eraseTime == other.eraseTime;
    }
};

struct IpmiSdrRepository {
    // A walk reads at most this many records.
    static constexpr size_t MaxRecords = 65536;
    // Cancelled reservations renewed during one walk, at most.
    static constexpr int MaxReservations = 8;
    // Bytes asked for in one Get SDR before the BMC says it cannot return as many.
    static constexpr uint8_t FirstChunk = 32;

    IpmiSdrRepositoryInfo info;
    BmcSharedSdrs sdrs;
    std::vector<IpmiSdrAccess> access;  // beside sdrs.records
    std::unordered_map<uint16_t, size_t> byRecordId;

    static int readInfo(IpmiCommands& commands, IpmiSdrRepositoryInfo& info);
    // Walks the repository from its first record; stops at the end mark, at a
    // record ID seen before and after MaxRecords records.
    int read(IpmiCommands& commands);
    // The record and its access data by record ID, or null.
    const IpmiSdrAccess* find(const BMC_SDR_t& sdr) const;
};

#endif
