// The generic decoding of SEL and FPL entries, for controllers that give no
// text of their own.
#include <cstdio>
#include <string>

#include "BmcBackend.h"

namespace {

// IPMI sensor types 0x01 to 0x2C.
const char* const SensorTypeNames[] = {
    "Temperature", "Voltage", "Current", "Fan", "Physical Security", "Platform Security", "Processor",
    "Power Supply", "Power Unit", "Cooling Device", "Other Units-based Sensor", "Memory", "Drive Slot",
    "POST Memory Resize", "System Firmware Progress", "Event Logging Disabled", "Watchdog 1", "System Event",
    "Critical Interrupt", "Button / Switch", "Module / Board", "Microcontroller / Coprocessor", "Add-in Card",
    "Chassis", "Chip Set", "Other FRU", "Cable / Interconnect", "Terminator", "System Boot Initiated",
    "Boot Error", "OS Boot", "OS Critical Stop", "Slot / Connector", "System ACPI Power State", "Watchdog 2",
    "Platform Alert", "Entity Presence", "Monitor ASIC", "LAN", "Management Subsystem Health", "Battery",
    "Session Audit", "Version Change", "FRU State",
};

// Types 1 to the table's size index the table at type - 1. Others are printed in hex, as "OEM
// sensor type" from 0xC0 up: 0x01 gives "Temperature" and 0xC5 gives "OEM sensor type 0xC5". The
// longest text is 20 characters, which fits the 24-byte buffer.
std::string sensorTypeName(uint8_t type)
{
    constexpr size_t count = sizeof SensorTypeNames / sizeof SensorTypeNames[0];
    if (type >= 1 && type <= count)
        return SensorTypeNames[type - 1];
    char text[24];
    std::snprintf(text, sizeof text, "%s 0x%02X", type >= 0xC0 ? "OEM sensor type" : "Sensor type", type);
    return text;
}

const char* eventKind(uint8_t eventType)
{
    if (eventType == 0x01)
        return "threshold";
    if (eventType >= 0x02 && eventType <= 0x0C)
        return "generic";
    if (eventType == 0x6F)
        return "sensor-specific";
    if (eventType >= 0x70 && eventType <= 0x7F)
        return "OEM";
    return "unspecified";
}

// Covers first to last inclusive, with a space before every pair but the first, so bytes 0x59,
// 0x00, 0xFF give "59 00 FF".
std::string hexBytes(const uint8_t* bytes, size_t first, size_t last)
{
    std::string text;
    char pair[4];
    for (size_t i = first; i <= last; ++i) {
        std::snprintf(pair, sizeof pair, i == first ? "%02X" : " %02X", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

// Chooses the layout by record type. A system event (0x02) gives the sensor type from byte 8, the
// sensor number from byte 9, the type and direction from byte 10, the offset from the low nibble
// of byte 11, and data bytes 11–13. Types 0xC0–0xDF give the manufacturer and bytes 8–13. Any
// other type gives bytes 1–13. The record must hold at least 14 bytes, and snprintf cuts the text
// at 159 characters.
std::string bmcDescribeSelEntry(const SEL_entry_t& entry)
{
    const uint8_t* r = entry.record;
    const uint8_t recordType = r[0];
    char text[160];
    if (recordType == 0x02) {
        // Bit 7 gives the direction, so masking it off leaves only the event type.
        const uint8_t eventType = r[10] & 0x7F;
        std::snprintf(text, sizeof text, "%s sensor 0x%02X: %s %s event, offset %u, data %s",
                      sensorTypeName(r[8]).c_str(), r[9], eventKind(eventType),
                      (r[10] & 0x80) ? "deassertion" : "assertion", r[11] & 0x0Fu, hexBytes(r, 11, 13).c_str());
    } else if (recordType >= 0xC0 && recordType <= 0xDF) {
        // The manufacturer ID is stored little-endian in bytes 5–7, so it is printed from byte 7
        // down to read as one number.
        std::snprintf(text, sizeof text, "OEM timestamped record 0x%02X: manufacturer %02X%02X%02X, data %s",
                      recordType, r[7], r[6], r[5], hexBytes(r, 8, 13).c_str());
    } else {
        std::snprintf(text, sizeof text, "%s record 0x%02X: data %s", recordType >= 0xE0 ? "OEM" : "Unknown",
                      recordType, hexBytes(r, 1, 13).c_str());
    }
    return text;
}
