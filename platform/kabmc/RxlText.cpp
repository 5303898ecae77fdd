// Descriptions of RXL entries by event class and code.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "RXLtext.h"

namespace {

constexpr uint16_t ProcessorClass = 5;
constexpr uint16_t PostClass = 10;
constexpr uint16_t PlatformClass = 14;
constexpr uint16_t PostErrorCode = 1;
constexpr uint16_t ShutdownCode = 2;

// Unlisted cause bytes map to "unknown cause"; the caller still prints the raw byte beside it.
const char* shutdownCause(uint8_t cause)
{
    switch (cause) {
    case 0x01:
        return "fan failure";
    case 0x02:
        return "thermal event";
    case 0x03:
        return "VRM failure";
    case 0x86:
        return "server restart";
    default:
        return "unknown cause";
    }
}

std::string describe(const RXL_entry_t& entry)
{
    const uint8_t* data = entry.data;
    // 320 data bytes plus 64 bytes of room. The longest POST text is "POST error 255: " (16
    // characters) plus 319 message bytes, 335 in all, so it is never cut here.
    char text[RXL_ENTRY_DATA_SIZE + 64];
    // Codes 1 and 2 of the processor class read socket and slot from data bytes 0 and 1; any other
    // processor code falls to the generic processor text.
    if (entry.event_class == ProcessorClass && (entry.event_code == 1 || entry.event_code == 2)) {
        std::snprintf(text, sizeof text, "Processor failure: processor in socket %u, slot %u", data[0], data[1]);
    } else if (entry.event_class == ProcessorClass) {
        std::snprintf(text, sizeof text, "Processor event (code %u)", entry.event_code);
    } else if (entry.event_class == PostClass && entry.event_code == PostErrorCode) {
        // The message follows the error number; it may fill the data area unterminated.
        const char* message = reinterpret_cast<const char*>(data + 1);
        // The message starts at data + 1, so at most 319 bytes remain; strnlen stops there when no
        // zero is found.
        const int length = static_cast<int>(strnlen(message, RXL_ENTRY_DATA_SIZE - 1));
        std::snprintf(text, sizeof text, "POST error %u: %.*s", data[0], length, message);
    } else if (entry.event_class == PlatformClass && entry.event_code == ShutdownCode) {
        std::snprintf(text, sizeof text, "System shutdown: %s (0x%02X)", shutdownCause(data[0]), data[0]);
    } else {
        std::snprintf(text, sizeof text, "Management log event class %u, code %u", entry.event_class,
                      entry.event_code);
    }
    // The string ends at the first zero byte that snprintf wrote.
    return text;
}

}  // namespace

extern "C" int RXL_parse_entry(const RXL_entry_t* entry, char* buffer, int size)
{
    if (entry == nullptr || buffer == nullptr || size < 1)
        return BMC_E_INVALID_ARGUMENT;
    const std::string text = describe(*entry);
    // One byte is kept for the terminator. For example, with size 6 and a 40-character text,
    // length is 5.
    const size_t length = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return 0;
}
