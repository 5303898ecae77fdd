/*
 * Maps coded SMBIOS field values to display text through fixed tables, and gives null for any
 * value outside them. Most lookups index a dense array directly by the raw value, so an entry's
 * position is its code, and the table's length is the first value that gives null. The memory
 * array location lookup tries a second table, offset by 0xA0, when the first one misses. The
 * processor family lookup searches a sparse list of value and text pairs. The tables and the index
 * helper sit in an unnamed namespace, so only the DmiTexts functions are visible outside.
 */
#include "DmiTexts.h"

#include <cstddef>

namespace {

// Returns table[value] for 0 <= value < N and null otherwise, with N taken from the array's type,
// so each table's bound is its own length. Example: at(CacheOpModes, 3) gives "Unknown", while 4
// or -1 gives null.
template <size_t N> const char* at(const char* const (&table)[N], int value)
{
    // Because value >= 0 is tested first, only non-negative values are cast to size_t;
    // memoryArrayLocation relies on a negative index coming back as null.
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : nullptr;
}

// Four entries, codes 0 to 3, with no Undefined slot, so 0 gives "Write Through".
const char* const CacheOpModes[] = {"Write Through", "Write Back", "Varies", "Unknown"};
// Also four entries from 0: code 2 reads "Reserved" and code 3 reads "Unknown".
const char* const CacheLocations[] = {"Internal", "External", "Reserved", "Unknown"};
// Seven entries, 0 to 6. Like most tables here, it starts with Undefined, Other and Unknown at 0,
// 1 and 2, so a value of 0 gives text rather than null.
const char* const CacheErrorCorrections[] = {"Undefined", "Other",  "Unknown",         "None",
                                             "Parity",    "Single Bit ECC", "Multi Bit ECC"};
// Six entries: 5 gives "Unified" and 6 gives null.
const char* const SystemCacheTypes[] = {"Undefined",   "Other", "Unknown",
                                        "Instruction", "Data",  "Unified"};
// Nine entries; 8 is "16-Way Associative".
const char* const Associativities[] = {"Undefined",
                                       "Other",
                                       "Unknown",
                                       "Direct Mapped",
                                       "2 Way Set-Associative",
                                       "4 Way Set-Associative",
                                       "Fully Associative",
                                       "8-Way Associative",
                                       "16-Way Associative"};
// Thirty entries, 0 to 29. chassisType(3) gives "Desktop", 23 gives "Rack Mount Chassis" and 29
// gives "Blade Enclosure". The lookup uses the value exactly as it is passed in, so 30, or any
// larger value such as 131, gives null.
const char* const ChassisTypes[] = {"Undefined",
                                    "Other",
                                    "Unknown",
                                    "Desktop",
                                    "Low Profile Desktop",
                                    "Pizza Box",
                                    "Mini Tower",
                                    "Tower",
                                    "Portable",
                                    "LapTop",
                                    "Notebook",
                                    "Hand Held",
                                    "Docking Station",
                                    "All in One",
                                    "Sub Notebook",
                                    "Space-saving",
                                    "Lunch Box",
                                    "Main Server Chassis",
                                    "Expansion Chassis",
                                    "Sub Chassis",
                                    "Bus Expansion Chassis",
                                    "Peripheral Chassis",
                                    "RAID Chassis",
                                    "Rack Mount Chassis",
                                    "Sealed-case PC",
                                    "Multi-system Chassis",
                                    "CompactPCI",
                                    "AdvancedTCA",
                                    "Blade",
                                    "Blade Enclosure"};
// Seven entries, 0 to 6, ending with "Non-recoverable".
const char* const ChassisStates[] = {"Undefined", "Other",    "Unknown",        "Safe",
                                     "Warning",   "Critical", "Non-recoverable"};
// Six entries, 0 to 5.
const char* const ChassisSecurityStatuses[] = {"Undefined", "Other",
                                               "Unknown",   "Non",
                                               "External Interface Locked Out",
                                               "Internal Interface Enabled"};
// Sixteen entries, 0 to 15: 9 is "DIMM" and 15 is "FB-DIMM".
const char* const MemoryFormFactors[] = {"Undefined", "Other", "Unknown", "SIMM",
                                         "SIP",       "Chip",  "DIP",     "ZIP",
                                         "Proprietary card", "DIMM", "TSOP", "Row of chips",
                                         "RIMM",      "SODIMM", "SRIMM",  "FB-DIMM"};
// Twenty-six entries. The three Reserved entries at 21 to 23 hold their places so that DDR3 stays
// at 24 and FBD2 at 25; removing them would shift both codes down.
const char* const MemoryTypes[] = {"Undefined", "Other",  "Unknown", "DRAM",   "EDRAM",
                                   "VRAM",      "SRAM",   "RAM",     "ROM",    "FLASH",
                                   "EEPROM",    "FEPROM", "EPROM",   "CDRAM",  "3DRAM",
                                   "SDRAM",     "SGRAM",  "RDRAM",   "DDR",    "DDR2",
                                   "DDR FB-DIMM", "Reserved", "Reserved", "Reserved", "DDR3",
                                   "FBD2"};
// Eleven entries, 0 to 10, ending with "NuBus"; memoryArrayLocation falls through to the PC-98
// table for any other value.
const char* const MemoryArrayLocations[] = {"Undefined",
                                            "Other",
                                            "Unknown",
                                            "System board or Motherboard",
                                            "ISA add on card",
                                            "EISA add on card",
                                            "PCI add on card",
                                            "MCA add on card",
                                            "PCMCIA add on card",
                                            "Proprietary add on card",
                                            "NuBus"};
// Indexed by the value minus 0xA0, so its four entries serve the codes 0xA0 to 0xA3.
const char* const MemoryArrayPc98Locations[] = {"PC-98/C20 add on card", "PC-98/C24 add on card",
                                                "PC-98/E add on card",
                                                "PC-98/Local bus add on card"};
// Eight entries, 0 to 7; 3 is "System Memory".
const char* const MemoryArrayUses[] = {"Undefined",    "Other",        "Unknown",
                                       "System Memory", "Video Memory", "Flash Memory",
                                       "Non Volatile RAM", "Cache Memory"};
// Eight entries, 0 to 7; 7 is "CRC".
const char* const MemoryArrayErrorCorrections[] = {"Undefined", "Other",          "Unknown",
                                                   "None",      "Parity",         "Single bit ECC",
                                                   "Multi bit ECC", "CRC"};
// Seven entries, 0 to 6; 3 is "Central Processor".
const char* const ProcessorTypes[] = {"Undefined",     "Other",           "Unknown",
                                      "Central Processor", "Math Processor", "DSP Processor",
                                      "Video Processor"};
// Five entries with no Undefined slot. Unlike the tables above, 0 is "Unknown" and 1 is "Enabled",
// and 5 already gives null.
const char* const ProcessorStatuses[] = {"Unknown", "Enabled", "Disabled by user via BIOS",
                                         "Disabled by BIOS, POST error",
                                         "Idle, waiting to be enabled"};
// Twenty-two entries, 0 to 21: 21 is "Socket LGA775" and 22 gives null.
const char* const ProcessorUpgrades[] = {"Undefined",
                                         "Other",
                                         "Unknown",
                                         "DaughterBoard",
                                         "ZIF Socket",
                                         "Replaceable Piggy Back",
                                         "None",
                                         "LIF Socket",
                                         "Slot 1",
                                         "Slot 2",
                                         "370 Pin Socket",
                                         "Slot A",
                                         "Slot M",
                                         "Socket 423",
                                         "SocketA (Socket 462)",
                                         "Socket 478",
                                         "Socket 754",
                                         "Socket 940",
                                         "Socket 939",
                                         "Socketm PGA604",
                                         "Socket LGA771",
                                         "Socket LGA775"};

// One pair in the sparse family list, holding a code and its text.
struct FamilyText {
    // Compared for equality with the value passed to processorFamily.
    int value;
    // Points to a string literal, which has static storage, so the pointer returned stays valid
    // for the whole run of the program.
    const char* text;
};

// Kept as pairs because the codes have gaps, such as 22 and 23, 44 to 47, and 190, that a dense
// array would have to fill. The entries are in ascending code order, but the lookup does not
// depend on that order. Two codes, 42 and 189, share the same text.
const FamilyText ProcessorFamilies[] = {
    {1, "Other"},
    {2, "Unknown"},
    {3, "8086"},
    {4, "80286"},
    {5, "Intel386(TM) Processor"},
    {6, "Intel486(TM) Processor"},
    {7, "8087"},
    {8, "80287"},
    {9, "80387"},
    {10, "80487"},
    {11, "Pentium(R) Processor"},
    {12, "Pentium(R) Pro Processor"},
    {13, "Pentium(R) II Processor"},
    {14, "Pentium(R) Processor with MMX(TM) technology"},
    {15, "Celeron(TM) Processor"},
    {16, "Pentium(R) II Xeon(TM) Processor"},
    {17, "Pentium(R) III Processor"},
    {18, "M1 Family"},
    {19, "M2 Family"},
    {20, "Intel(R) Celeron(R) M Processor"},
    {21, "Intel(R) Pentium(R) 4 HT Processor"},
    {24, "AMD Duron(TM) Processor"},
    {25, "K5 Family"},
    {26, "K6 Family"},
    {27, "K6-2"},
    {28, "K6-3"},
    {29, "AMD Athlon(TM) Processor Family"},
    {30, "AMD2900 Family"},
    {31, "K6-2+"},
    {32, "Power PC Family"},
    {33, "Power PC 601"},
    {34, "Power PC 603"},
    {35, "Power PC 603+"},
    {36, "Power PC 604"},
    {37, "Power PC 620"},
    {38, "Power PC x704"},
    {39, "Power PC 750"},
    {40, "Intel(R) Core(TM) Duo Processor"},
    {41, "Intel(R) Core(TM) Duo mobile Processor"},
    {42, "Intel(R) Core(TM) Solo Processor"},
    {43, "Intel(R) Atom(TM) Processor"},
    {48, "Alpha Family 3"},
    {49, "Alpha 21064"},
    {50, "Alpha 21066"},
    {51, "Alpha 21164"},
    {52, "Alpha 21164PC"},
    {53, "Alpha 21164a"},
    {54, "Alpha 21264"},
    {55, "Alpha 21364"},
    {64, "MIPS Family"},
    {65, "MIPS R4000"},
    {66, "MIPS R4200"},
    {67, "MIPS R4400"},
    {68, "MIPS R4600"},
    {69, "MIPS R10000"},
    {80, "SPARC Family"},
    {81, "SuperSPARC"},
    {82, "MicroSPARC II"},
    {83, "MicroSPARC IIep"},
    {84, "UltraSPARC"},
    {85, "UltraSPARC II"},
    {86, "UltraSPARC IIi"},
    {87, "UltraSPARC III"},
    {88, "UltraSPARC IIIi"},
    {96, "68040 Family"},
    {97, "68xxx"},
    {98, "68000"},
    {99, "68010"},
    {100, "68020"},
    {101, "68030"},
    {112, "Hobbit Family"},
    {120, "Crusoe(TM) TM5000"},
    {121, "Crusoe(TM) TM3000"},
    {122, "Efficeon(TM) TM8000"},
    {128, "Weitek"},
    {130, "Itanium(TM) Processor"},
    {131, "AMD Athlon(TM) 64 Processor Family"},
    {132, "AMD Opteron(TM) Processor Family"},
    {133, "AMD Sempron(TM) Processor Family"},
    {134, "AMD Turion(TM) 64 Mobile Technology"},
    {135, "Dual-Core AMD Opteron(TM) Processor Family"},
    {136, "AMD Athlon(TM) 64 X2 Dual-Core Processor Family"},
    {137, "AMD Turion(TM) 64x2 Mobile Technology"},
    {138, "Quad-Core AMD Opteron(TM) Processor Family"},
    {139, "Third-Generation AMD Opteron(TM) Processor Family"},
    {140, "AMD Phenom(TM) FX Quad-Core Processor Family"},
    {141, "AMD Phenom(TM) X4 Quad-Core Processor Family"},
    {142, "AMD Phenom(TM) X2 Dual-Core Processor Family"},
    {143, "AMD Athlon(TM) X2 Dual-Core Processor Family"},
    {144, "PA-RISC Family"},
    {145, "PA-RISC 8500"},
    {146, "PA-RISC 8000"},
    {147, "PA-RISC 7300LC"},
    {148, "PA-RISC 7200"},
    {149, "PA-RISC 7100LC"},
    {150, "PA-RISC 7100"},
    {160, "V30"},
    {161, "Quad-Core Intel(R) Xeon(R) Processor 3200 Series"},
    {162, "Dual-Core Intel(R) Xeon(R) Processor 3000 Series"},
    {163, "Quad-Core Intel(R) Xeon(R) Processor 5300 Series"},
    {164, "Dual-Core Intel(R) Xeon(R) Processor 5100 Series"},
    {165, "Dual-Core Intel(R) Xeon(R) Processor 5000 Series"},
    {166, "Dual-Core Intel(R) Xeon(R) Processor LV"},
    {167, "Dual-Core Intel(R) Xeon(R) Processor ULV"},
    {168, "Dual-Core Intel(R) Xeon(R) Processor 7100 Series"},
    {169, "Quad-Core Intel(R) Xeon(R) Processor 5400 Series"},
    {170, "Quad-Core Intel(R) Xeon(R) Processor"},
    {171, "Dual-Core Intel(R) Xeon(R) Processor 5200 Series"},
    {172, "Dual-Core Intel(R) Xeon(R) Processor 7200 Series"},
    {173, "Quad-Core Intel(R) Xeon(R) Processor 7300 Series"},
    {174, "Quad-Core Intel(R) Xeon(R) Processor 7400 Series"},
    {175, "Multi-Core Intel(R) Xeon(R) Processor 7400 Series"},
    {176, "Pentium(R) III Xeon(TM) Processor"},
    {177, "Pentium(R) III Processor with Intel(R) SpeedStep(TM) Technology"},
    {178, "Pentium(R) 4 Processor"},
    {179, "Intel(R) Xeon(TM)"},
    {180, "AS400 Family"},
    {181, "Intel(R) Xeon(TM) Processor MP"},
    {182, "AMD Athlon(TM) XP Processor Family"},
    {183, "AMD Athlon(TM) MP Processor Family"},
    {184, "Intel(R) Itanium(R) 2 Processor"},
    {185, "Intel(R) Pentium(R) M Processor"},
    {186, "Intel(R) Celeron(R) D Processor"},
    {187, "Intel(R) Pentium(R) D Processor"},
    {188, "Intel(R) Pentium(R) Processor Extreme Edition"},
    {189, "Intel(R) Core(TM) Solo Processor"},
    {191, "Intel(R) Core(TM)2 Duo Processor"},
    {192, "Intel(R) Core(TM)2 Solo Processor"},
    {193, "Intel(R) Core(TM)2 Extreme Processor"},
    {194, "Intel(R) Core(TM)2 Quad Processor"},
    {195, "Intel(R) Core(TM)2 Extreme mobile Processor"},
    {196, "Intel(R) Core(TM)2 Duo mobile Processor"},
    {197, "Intel(R) Core(TM)2 Solo mobile Processor"},
    {198, "Intel(R) Core(TM) i7 Processor"},
    {199, "Intel(R) Core(TM) Celeron(R) Processor"},
    {200, "IBM390 Family"},
    {201, "G4"},
    {202, "G5"},
    {203, "ESA/390 G6"},
    {204, "z/Architectur base"},
    {210, "VIA C7(TM)-M Processor Family"},
    {211, "VIA C7(TM)-D Processor Family"},
    {212, "VIA C7(TM) Processor Family"},
    {213, "VIA Eden(TM) Processor Family"},
    {214, "Multi-Core Intel(R) Xeon(R) Processor"},
    {215, "Dual-Core Intel(R) Xeon(R) Processor 3xxx Series"},
    {216, "Quad-Core Intel(R) Xeon(R) Processor 3xxx Series"},
    {218, "Dual-Core Intel(R) Xeon(R) Processor 5xxx Series"},
    {219, "Quad-Core Intel(R) Xeon(R) Processor 5xxx Series"},
    {221, "Dual-Core Intel(R) Xeon(R) Processor 7xxx Series"},
    {222, "Quad-Core Intel(R) Xeon(R) Processor 7xxx Series"},
    {223, "Multi-Core Intel(R) Xeon(R) Processor 7xxx Series"},
    {230, "Embedded AMD Opteron(TM) Quad-Core Processor Family"},
    {231, "AMD Phenom(TM) Triple-Core Processor Family"},
    {232, "AMD Turion(TM) Ultra Dual-Core Mobile Processor Family"},
    {233, "AMD Turion(TM) Dual-Core Mobile Processor Family"},
    {234, "AMD Turion(TM) Dual-Core Processor Family"},
    {235, "AMD Athlon(TM) Dual-Core Processor Family"},
    {236, "AMD Se,pron(TM) SI Processor Family"},
    {250, "i860"},
    {251, "i960"},
};

} // namespace

namespace DmiTexts {

// Each wrapper passes its value straight to at with its own table, so its valid range is that
// table's length. The pointers returned refer to string literals, so callers may keep them without
// copying, but they must check for null before use.
const char* cacheOpMode(int value) { return at(CacheOpModes, value); }
const char* cacheLocation(int value) { return at(CacheLocations, value); }
const char* cacheErrorCorrection(int value) { return at(CacheErrorCorrections, value); }
const char* systemCacheType(int value) { return at(SystemCacheTypes, value); }
const char* associativity(int value) { return at(Associativities, value); }
const char* chassisType(int value) { return at(ChassisTypes, value); }
const char* chassisState(int value) { return at(ChassisStates, value); }
const char* chassisSecurityStatus(int value) { return at(ChassisSecurityStatuses, value); }
const char* memoryFormFactor(int value) { return at(MemoryFormFactors, value); }
const char* memoryType(int value) { return at(MemoryTypes, value); }
const char* memoryArrayUse(int value) { return at(MemoryArrayUses, value); }
const char* memoryArrayErrorCorrection(int value) { return at(MemoryArrayErrorCorrections, value); }
const char* processorType(int value) { return at(ProcessorTypes, value); }
const char* processorStatus(int value) { return at(ProcessorStatuses, value); }
const char* processorUpgrade(int value) { return at(ProcessorUpgrades, value); }

// Tries the dense table first and uses the PC-98 table only when the first gives null.
const char* memoryArrayLocation(int value)
{
    // The PC-98 card locations sit apart from the others, from 0xA0.
    if (const char* text = at(MemoryArrayLocations, value))
        return text;
    // Example: 6 is found directly as "PCI add on card". 0xA1 misses the first table and becomes
    // index 1 of this one, "PC-98/C24 add on card". 11 becomes 11 - 0xA0 = -149 and gives null,
    // and 0xA4 also gives null.
    return at(MemoryArrayPc98Locations, value - 0xA0);
}

// Scans the whole list on each call and returns the text of the first matching code. For example,
// 179 gives "Intel(R) Xeon(TM)".
const char* processorFamily(int value)
{
    for (const FamilyText& entry : ProcessorFamilies)
        if (entry.value == value)
            return entry.text;
    // Reached for any code missing from the list, such as 190, and also for 0, which has no entry
    // here, unlike the dense tables.
    return nullptr;
}

} // namespace DmiTexts
