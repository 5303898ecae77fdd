// Reads the server's management log (RXL) through BMC_RXL_get_entry, entry
// by entry on an open session. The library delivers the first entry at or
// after the index asked for; the walk goes on after the index it delivered.
// It ends at the log's end (index RXL_INDEX_NONE), at a failed read, when no
// index is left to ask, and when the library answers an index below the one
// asked for: asking again from there would never end.
#ifndef QDT_RXL_WALK_H
#define QDT_RXL_WALK_H

#include <cstdint>
#include <cstring>

#include "kabmc.h"

namespace QDT {

class RxlWalk {
public:
    enum class Step { Entry, End, Failed };

    explicit RxlWalk(BMC_t* session) : _session(session) {}

    // The first entry of the log.
    Step first(RXL_entry_t& entry)
    {
        _next = 0;
        _ended = false;
        return next(entry);
    }
    // The entry after the one delivered last (the first before any).
    Step next(RXL_entry_t& entry)
    {
        if (_ended)
            return Step::End;
        const uint32_t asked = _next;
        std::memset(&entry, 0, sizeof entry);
        entry.index = asked;
        _failure = BMC_RXL_get_entry(_session, &entry, 0);
        if (_failure != 0)
            return Step::Failed;
        if (entry.index == RXL_INDEX_NONE || entry.index < asked) {
            _ended = true;
            return Step::End;
        }
        _ended = entry.index + 1 == RXL_INDEX_NONE;
        _next = entry.index + 1;
        return Step::Entry;
    }
    // The library's result of the last read: non-zero after Failed.
    int failure() const { return _failure; }

private:
    BMC_t* _session;
    uint32_t _next = 0;
    bool _ended = false;
    int _failure = 0;
};

// Calls visit(const RXL_entry_t&) for every entry in log order. Gives 0 when
// the walk ended, or the library's result of the read that failed.
template <typename Visit> int forEachRxlEntry(BMC_t* session, Visit visit)
{
    RxlWalk walk(session);
    RXL_entry_t entry;
    for (RxlWalk::Step step = walk.first(entry); step == RxlWalk::Step::Entry; step = walk.next(entry))
        visit(static_cast<const RXL_entry_t&>(entry));
    return walk.failure();
}

}  // namespace QDT

#endif
