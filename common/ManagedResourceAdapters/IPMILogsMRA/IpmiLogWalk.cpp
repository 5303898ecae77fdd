/*
 * Fills one table per log with its library calls and session field, and moves a cursor over a log:
 * first() resets it, next() goes on from the saved successor ID, and both read through _readAt,
 * which stores that successor and whether the walk has ended. read() leaves the cursor alone.
 */
#include "IpmiLogWalk.h"

#include <cstring>

const IpmiLog SystemEventLog = {BMC_SEL_entries_follow, BMC_SEL_get_entry, &BMC_t::sel};
const IpmiLog ForwardProgressLog = {BMC_FPL_entries_follow, BMC_FPL_get_entry, &BMC_t::fpl};

namespace {

SEL_entry_t workEntry(uint32_t recordID)
{
    SEL_entry_t entry;
    // Zeroed so no field but the record ID carries stale stack contents into the library call.
    std::memset(&entry, 0, sizeof entry);
    entry.record_id = recordID;
    return entry;
}

}  // namespace

int IpmiLogWalk::first(BMC_t* session, SEL_entry_t& entry)
{
    _started = true;
    _ended = false;
    _entriesRead = 0;
    SEL_entry_t work = workEntry(BMC_RECORD_ID_FIRST);
    // The count is the one of the session's opening; an empty count is checked
    // with the library, which knows of entries added since.
    if (info(session).entries == 0 && _log.entriesFollow(session, &work) == 0)
        return NoMore;
    return _readAt(session, BMC_RECORD_ID_FIRST, entry);
}

int IpmiLogWalk::next(BMC_t* session, SEL_entry_t& entry)
{
    if (!_started)
        return first(session, entry);
    if (_ended)
        return NoMore;
    uint32_t recordID = _current;
    // The last entry was reached; a new check finds the ID of any entry added since.
    if (recordID == BMC_RECORD_ID_LAST) {
        SEL_entry_t work = workEntry(recordID);
        if (_log.entriesFollow(session, &work) == 0)
            return NoMore;
        recordID = work.next_record_id;
    }
    return _readAt(session, recordID, entry);
}

int IpmiLogWalk::_readAt(BMC_t* session, uint32_t recordID, SEL_entry_t& entry)
{
    SEL_entry_t work = workEntry(recordID);
    if (_log.getEntry(session, &work) != 0)
        return Failed;
    _current = work.next_record_id;
    ++_entriesRead;
    // E.g. entry 5 naming 5 as its successor ends the walk; so does the 65536th entry read.
    _ended = work.next_record_id == work.record_id || _entriesRead >= MaxEntriesPerWalk;
    entry = work;
    return Read;
}

int IpmiLogWalk::read(BMC_t* session, uint32_t recordID, SEL_entry_t& entry) const
{
    SEL_entry_t work = workEntry(recordID);
    if (_log.getEntry(session, &work) != 0 || work.record_id != recordID)
        return Failed;
    entry = work;
    return Read;
}
