// The walk over one of the BMC's two record logs, the system event log (SEL)
// and the forward-progress log (FPL), which the BMC library reads alike.
//
// first() reads the log's first entry, next() the entry its predecessor
// names. At the log's end (next record ID BMC_RECORD_ID_LAST) next() asks
// the library whether entries follow before it answers NoMore. A controller
// whose chain of record IDs turns back on itself would keep a walk going for
// ever, so a walk ends when an entry names itself as its successor and after
// MaxEntriesPerWalk entries (IPMI record IDs have 16 bits).
#ifndef QDT_IPMI_LOG_WALK_H
#define QDT_IPMI_LOG_WALK_H

#include <cstdint>

#include "kabmc.h"

// The library calls and session fields of one log.
struct IpmiLog {
    int (*entriesFollow)(BMC_t* session, SEL_entry_t* entry);
    int (*getEntry)(BMC_t* session, SEL_entry_t* entry);
    BMC_log_info_t BMC_t::*info;
};

extern const IpmiLog SystemEventLog;
extern const IpmiLog ForwardProgressLog;

class IpmiLogWalk {
public:
    static constexpr int Read = 0;
    static constexpr int NoMore = 2;
    static constexpr int Failed = 3;
    static constexpr uint32_t MaxEntriesPerWalk = 65536;

    explicit IpmiLogWalk(const IpmiLog& log) : _log(log) {}

    // Read with the entry filled, NoMore, or Failed when the library could
    // not read the entry.
    int first(BMC_t* session, SEL_entry_t& entry);
    // Before any first(), the same as first().
    int next(BMC_t* session, SEL_entry_t& entry);
    // The entry with this record ID, the walk left where it is. Failed also
    // when the library answers with another entry (IDs 0 and
    // BMC_RECORD_ID_LAST name the first and the last entry, not themselves).
    int read(BMC_t* session, uint32_t recordID, SEL_entry_t& entry) const;

    const BMC_log_info_t& info(const BMC_t* session) const { return session->*_log.info; }

private:
    int _readAt(BMC_t* session, uint32_t recordID, SEL_entry_t& entry);

    const IpmiLog& _log;
    uint32_t _current = BMC_RECORD_ID_FIRST;
    uint32_t _entriesRead = 0;
    bool _started = false;
    bool _ended = false;
};

#endif
