#include "CriticalShutdownSearch.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace QDT {

namespace {

// The event the management firmware logs when it shut the server down for a
// critical condition.
constexpr uint32_t CriticalShutdownCode = 0x22D1;
constexpr uint8_t CriticalShutdownKind = 11;
// The identity of a connection that carries no partition record.
constexpr int32_t NoPartition = 255;
// What BMC_SEL_parse_entry is given; the text itself is not used.
constexpr int ParsedTextSize = 300;

struct EntryFields {
    uint32_t code;
    uint8_t kind;
    time_t seconds;
    uint8_t identity;
};

// The fields sit in the IPMI record after its record ID: the code in bits 16
// to 33 of its first eight bytes, read little-endian; the kind in the low five
// bits of byte 5; the time in bytes 6 to 9, little-endian; the identity in byte 10.
EntryFields fieldsOf(const SEL_entry_t& entry)
{
    const uint8_t* record = entry.record;
    uint64_t head = 0;
    for (int i = 7; i >= 0; --i)
        head = head << 8 | record[i];
    uint32_t seconds = 0;
    for (int i = 9; i >= 6; --i)
        seconds = seconds << 8 | record[i];
    return EntryFields{static_cast<uint32_t>(head >> 16 & 0x3FFFF), static_cast<uint8_t>(record[5] & 0x1F),
                       static_cast<time_t>(seconds), record[10]};
}

}  // namespace

CriticalShutdownSearch::CriticalShutdownSearch(BMC_t& connection, Pause pause)
    : _connection(connection), _pause(std::move(pause))
{
}

bool CriticalShutdownSearch::_matches(const SEL_entry_t& entry) const
{
    const EntryFields fields = fieldsOf(entry);
    return fields.code == CriticalShutdownCode && fields.kind == CriticalShutdownKind &&
           fields.identity == _identity;
}

int CriticalShutdownSearch::_read(SEL_entry_t& entry, uint32_t recordId)
{
    SEL_entry_t read{};
    read.record_id = recordId;
    const int result = BMC_SEL_get_entry(&_connection, &read);
    if (result == 0)
        entry = read;
    return result;
}

void CriticalShutdownSearch::_parse(const SEL_entry_t& entry)
{
    char text[ParsedTextSize];
    BMC_SEL_parse_entry(&_connection, &entry, text, sizeof text);
}

std::optional<time_t> CriticalShutdownSearch::run()
{
    _identity = _connection.partition != nullptr ? _connection.partition->number : NoPartition;
    time_t found = 0;
    if (_connection.sel.entries == 0)
        return found;

    // Record IDs are spaced evenly: the first two give the step back from the newest.
    SEL_entry_t first{};
    SEL_entry_t second{};
    if (_read(first, BMC_RECORD_ID_FIRST) != 0 || first.next_record_id == BMC_RECORD_ID_LAST ||
        _read(second, first.next_record_id) != 0)
        return std::nullopt;
    const uint32_t step = second.record_id - first.record_id;

    bool backward = true;
    int backwardReads = 0;
    // The forward walk follows the entries' own links, which a faulty log can
    // loop: it stops at an entry seen before and after as many reads as the
    // log had entries.
    const uint32_t forwardLimit = std::min(_connection.sel.entries, ForwardLimit);
    uint32_t forwardReads = 0;
    std::unordered_set<uint32_t> visited;

    SEL_entry_t entry{};
    uint32_t recordId = BMC_RECORD_ID_LAST;
    for (;;) {
        if (!_pause())
            return std::nullopt;
        int result = _read(entry, recordId);
        if (result == BMC_E_NOT_PRESENT) {
            result = _read(entry, BMC_RECORD_ID_FIRST);
            if (result != 0)
                return found;
            backward = false;
        }

        if (backward) {
            // An entry that cannot be read is passed over.
            if (result == 0) {
                _parse(entry);
                if (_matches(entry))
                    return fieldsOf(entry).seconds;
                recordId = entry.record_id;
            }
            if (++backwardReads >= BackwardBudget) {
                backward = false;
                recordId = BMC_RECORD_ID_FIRST;
                continue;
            }
            recordId -= step;
            if (recordId == 0)
                return found;
            continue;
        }

        if (result != 0 || !visited.insert(entry.record_id).second)
            return found;
        _parse(entry);
        if (_matches(entry))
            found = fieldsOf(entry).seconds;
        recordId = entry.next_record_id;
        if (recordId == BMC_RECORD_ID_LAST || visited.count(recordId) != 0 || ++forwardReads >= forwardLimit)
            return found;
    }
}

}  // namespace QDT
