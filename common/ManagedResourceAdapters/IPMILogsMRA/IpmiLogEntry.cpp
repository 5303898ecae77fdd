/*
 * Turns one held log entry into the strings data objects hand out: instance ID, raw record bytes
 * and the library's decoding.
 */
#include "IpmiLogEntry.h"

#include "IpmiLogInstanceID.h"

namespace {

const int DecodingBufferSize = 300;

}  // namespace

std::string IpmiLogEntry::instanceID() const
{
    return IpmiLogInstanceID::fromRecordID(_entry.record_id);
}

std::string IpmiLogEntry::recordBytes() const
{
    return std::string(reinterpret_cast<const char*>(_entry.record), sizeof _entry.record);
}

std::string IpmiLogEntry::decoded() const
{
    char buffer[DecodingBufferSize] = {};
    if (BMC_SEL_parse_entry(_session->get(), &_entry, buffer, sizeof buffer) != 0)
        return std::string();
    // Keeps the text terminated should the library fill every byte.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}
