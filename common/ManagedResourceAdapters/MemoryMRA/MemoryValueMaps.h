// The maps every source of the board-slot adapter shares: SMBIOS codes to
// CIM codes, the clock to a cycle time, and the firmware's board and DIMM
// status codes to CIM statuses with their texts and health.
#ifndef QDT_MEMORY_VALUE_MAPS_H
#define QDT_MEMORY_VALUE_MAPS_H

#include <cstdint>
#include <string>
#include <vector>

namespace MemoryValueMaps {

// CIM form factor of an SMBIOS form factor; 1 (other) outside 1 to 15.
unsigned short formFactor(unsigned int smbiosCode);
// Whether a socket of that CIM form factor and size holds a module (DIMM, SIMM or SODIMM).
bool holdsModule(unsigned int sizeMb, unsigned short cimFormFactor);
// CIM memory type of an SMBIOS memory type; 0 (unknown) above 24.
unsigned short memoryType(unsigned int smbiosCode);
// The size of an SMBIOS memory device in megabytes, as the standard writes
// it: bit 15 of the 16-bit field counts kilobytes instead, 0x7FFF defers to
// the extended-size field (megabytes in bits 0 to 30). False for 0xFFFF, a
// size the firmware does not know.
bool smbiosSizeMb(uint16_t size, uint32_t extendedSize, unsigned long& megabytes);
// The cycle time in nanoseconds: 1000 / clock, at least 1; 0 for a clock of 0.
unsigned int cycleTime(unsigned int clockMhz);

struct Status {
    std::vector<unsigned short> operationalStatus;
    std::vector<std::string> descriptions;
    unsigned short health;
};
Status boardStatus(unsigned int code);
Status dimmStatus(unsigned int code);

}  // namespace MemoryValueMaps

#endif
