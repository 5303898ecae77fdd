// The kinds of system-event-log record the alerts tell apart, read from the
// record's 14 bytes after its record ID (byte 0 the record type).
#ifndef QDT_IPMIRECORDLOGS_SELRECORDKINDS_H
#define QDT_IPMIRECORDLOGS_SELRECORDKINDS_H

#include <cstdint>

#include "kabmc.h"

namespace QDT {
namespace SelRecordKinds {

constexpr uint8_t SystemEventType = 0x02;
constexpr uint8_t OemFirstType = 0xE0;
constexpr uint8_t OemSecondType = 0xE1;
// The maker's OEM records name their class in the low five bits of byte 5.
constexpr uint8_t LocationClass = 4;
constexpr uint8_t TimestampClass = 11;

inline uint8_t oemClass(const SEL_entry_t& entry)
{
    return entry.record[5] & 0x1F;
}

inline bool isSystemEvent(const SEL_entry_t& entry)
{
    return entry.record[0] == SystemEventType;
}

inline bool isOem(const SEL_entry_t& entry)
{
    return entry.record[0] == OemFirstType || entry.record[0] == OemSecondType;
}

// The record right after it in the log holds its time.
inline bool announcesTimestamp(const SEL_entry_t& entry)
{
    return isOem(entry) && (entry.record[4] & 0x80) != 0;
}

inline bool isTimestampRecord(const SEL_entry_t& entry)
{
    return isOem(entry) && oemClass(entry) == TimestampClass;
}

// Bytes 6 to 13 hold the failing part's physical location.
inline bool isLocationRecord(const SEL_entry_t& entry)
{
    return entry.record[0] == OemFirstType && oemClass(entry) == LocationClass;
}

}  // namespace SelRecordKinds
}  // namespace QDT

#endif
