/*
 * Answers the getter calls for one RXL entry from the copy the object holds, without going back to
 * the BMC. Each getter fills its out-parameter and returns 0, except the two timestamp getters,
 * which return 1 and leave the out-parameter untouched when the stored time is zero or negative.
 * Severity codes map through a small table to the adapter's levels, and the description comes from
 * the library's entry parser, written into a fixed buffer.
 */
#include "RXLMRALogEntryDataObject.h"

#include "RXLtext.h"

namespace {

// The parser is given the whole buffer and its last byte is forced to a terminator afterwards, so
// at most 299 characters reach the text.
const int DescriptionBufferSize = 300;

// The RXL's severity codes that the adapter reports; every other is unknown.
const struct {
    uint8_t code;
    logEntrySeverity severity;
} Severities[] = {
    {2, logEntrySeverityInformation},
    {3, logEntrySeverityInformation},
    {6, logEntrySeverityDegraded},
    {9, logEntrySeverityMinor},
    {15, logEntrySeverityFatal},
};

// A time of 0 or less is no time.
int presentTime(int64_t stamp, long& time)
{
    // For example, a stamp of -5 returns 1 and time keeps whatever value the caller put in it.
    if (stamp <= 0)
        return 1;
    time = stamp;
    return 0;
}

}  // namespace

RXLMRALogEntryDataObject::RXLMRALogEntryDataObject(Logger& logger, RXL_entry_t& entry)
    : RXLMRADataObject(logger), _entry(entry)
{
}

RXLMRALogEntryDataObject::~RXLMRALogEntryDataObject() = default;

int RXLMRALogEntryDataObject::getData(std::string& data)
{
    // Copies the whole raw field, embedded zero bytes included, so the string's length is always
    // the field's size and never stops at the first zero.
    data.assign(reinterpret_cast<const char*>(_entry.data), sizeof _entry.data);
    return 0;
}

int RXLMRALogEntryDataObject::getTimestamp(long& time)
{
    return presentTime(_entry.time, time);
}

int RXLMRALogEntryDataObject::getUpdateTimestamp(long& time)
{
    return presentTime(_entry.update_time, time);
}

int RXLMRALogEntryDataObject::getOccurrenceCount(int& count)
{
    count = static_cast<int>(_entry.occurrence_count);
    return 0;
}

int RXLMRALogEntryDataObject::getSeverity(logEntrySeverity& severity)
{
    severity = logEntrySeverityUnknown;
    // There is no early exit; the codes in the table are distinct, so at most one row matches, and
    // any code not listed (0 or 255, for example) leaves the severity unknown.
    for (const auto& row : Severities)
        if (row.code == _entry.severity)
            severity = row.severity;
    return 0;
}

int RXLMRALogEntryDataObject::getRecordID(std::string& recordID)
{
    // The decimal text of the index; index 17 gives "17".
    recordID = std::to_string(_entry.index);
    return 0;
}

int RXLMRALogEntryDataObject::getDescription(std::string& text)
{
    char buffer[DescriptionBufferSize] = {};
    // A failed parse still returns 0, with an empty description.
    if (RXL_parse_entry(&_entry, buffer, sizeof buffer) != 0) {
        text.clear();
        return 0;
    }
    // Terminates the text even when the parser filled every byte of the buffer.
    buffer[sizeof buffer - 1] = '\0';
    text = buffer;
    return 0;
}

int RXLMRALogEntryDataObject::getEventNumber(int& number)
{
    number = static_cast<int>(_entry.index);
    return 0;
}

int RXLMRALogEntryDataObject::getEventClass(unsigned short& eventClass)
{
    eventClass = _entry.event_class;
    return 0;
}

int RXLMRALogEntryDataObject::getEventCode(unsigned short& eventCode)
{
    eventCode = _entry.event_code;
    return 0;
}
