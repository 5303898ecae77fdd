/*
 * Turns SMBIOS and firmware codes into CIM values through fixed tables and switches, and each
 * function reads only its arguments. Codes outside a table fall back to a default value, and only
 * the size reports a code as unknown.
 */
#include "MemoryValueMaps.h"

namespace MemoryValueMaps {

namespace {

// CIM operational statuses and health states.
constexpr unsigned short Unknown = 0, Ok = 2, Degraded = 3, PredictiveFailure = 5, Error = 6, Dormant = 15;
constexpr unsigned short HealthUnknown = 0, HealthOk = 5, HealthDegraded = 10, HealthMajorFailure = 20;

const std::string Board = "Memory board status: ";
const std::string Module = "Memory module status: ";
const char* const Threshold = "Correctable error threshold for pre-failure warranty has been exceeded";

}  // namespace

unsigned short formFactor(unsigned int smbiosCode)
{
    // SMBIOS 1 to 15 in order; 15 (FB-DIMM) is a DIMM to CIM.
    static const unsigned short cim[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 8};
    if (smbiosCode < 1 || smbiosCode > 15)
        return 1;
    // The table is shifted by one: SMBIOS 9 reads cim[8], giving 8.
    return cim[smbiosCode - 1];
}

bool holdsModule(unsigned int sizeMb, unsigned short cimFormFactor)
{
    return sizeMb != 0 && (cimFormFactor == 8 || cimFormFactor == 2 || cimFormFactor == 11);
}

unsigned short memoryType(unsigned int smbiosCode)
{
    static const unsigned short cim[] = {0,  1,  0,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                         15, 16, 17, 18, 19, 20, 21, 21, 0,  0,  0,  24};
    // Indexed by the code itself: 19 and 20 both give 21, 21 to 23 give 0, and 24 gives 24.
    return smbiosCode < sizeof cim / sizeof cim[0] ? cim[smbiosCode] : 0;
}

bool smbiosSizeMb(uint16_t size, uint32_t extendedSize, unsigned long& megabytes)
{
    constexpr uint16_t Unknown = 0xFFFF, Extended = 0x7FFF, Kilobytes = 0x8000;  // SMBIOS 2.7
    if (size == Unknown)
        return false;
    // Kilobytes are truncated to megabytes, so 0x8200 (512 KB) gives 0. A size of 0x7FFF with
    // extended 0x80004000 gives 16384.
    if (size == Extended)
        megabytes = extendedSize & 0x7FFFFFFFu;
    else if (size & Kilobytes)
        megabytes = (size & 0x7FFFu) / 1024u;
    else
        megabytes = size;
    return true;
}

unsigned int cycleTime(unsigned int clockMhz)
{
    if (clockMhz == 0)
        return 0;
    // Integer division: 400 MHz gives 2, not 2.5, and clocks above 1000 give 0 before the floor of
    // 1.
    const unsigned int cycle = 1000 / clockMhz;
    return cycle == 0 ? 1 : cycle;
}

Status boardStatus(unsigned int code)
{
    // operationalStatus and descriptions run in parallel, one text per status: code 4 gives Error
    // twice, with "Error" and "Bus or power error" after the board prefix.
    switch (code) {
    case 0: case 6: case 7: case 8: case 10: case 12:
        return {{Ok}, {Board + "OK"}, HealthOk};
    case 1: case 9: case 11: case 13:
        return {{Degraded, PredictiveFailure}, {Board + "Degraded", Board + Threshold}, HealthDegraded};
    case 2: case 3:
        return {{Degraded, Degraded}, {Board + "Degraded", Board + "Configuration error"}, HealthDegraded};
    case 4: case 5:
        return {{Error, Error}, {Board + "Error", Board + "Bus or power error"}, HealthMajorFailure};
    default:
        return {{Unknown}, {Board + "Unknown"}, HealthUnknown};
    }
}

Status dimmStatus(unsigned int code)
{
    switch (code) {
    case 2:
        return {{Ok}, {Module + "OK"}, HealthOk};
    case 1: case 3: case 4:
        return {{Ok, Dormant}, {Module + "OK", Module + "Memory present but not in use"}, HealthOk};
    case 9:
        return {{Degraded, PredictiveFailure}, {Module + "Degraded", Module + Threshold}, HealthDegraded};
    // Codes 0, 5, 6 and 7 give unknown statuses with degraded health, while an unlisted code gives
    // unknown health.
    case 0: case 5:
        return {{Unknown, Unknown}, {Module + "Unknown", Module + "Memory not present"}, HealthDegraded};
    case 6: case 7:
        return {{Unknown, Unknown}, {Module + "Unknown", Module + "Bad memory configuration"}, HealthDegraded};
    default:
        return {{Unknown}, {Module + "Unknown"}, HealthUnknown};
    }
}

}  // namespace MemoryValueMaps
