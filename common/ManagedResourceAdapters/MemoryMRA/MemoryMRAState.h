// The module's own state, for the adapters of this library only.
#ifndef QDT_MEMORY_MRA_STATE_H
#define QDT_MEMORY_MRA_STATE_H

#include <cstddef>
#include <string>

// Copied from the memory service at load: the SMBIOS system family.
extern std::string gSystemFamily;

// The BMC's Group A property as a BMC path last read it on a cellular
// platform: bytes 80 to 95 hold, in their low 6 bits, the partition that owns
// cell 0 to 15.
constexpr size_t CellPropertySize = 3072;
constexpr size_t CellPartitionOffset = 80;
constexpr int CellCount = 16;
extern unsigned char gCellProperty[CellPropertySize];

// The system family names the Talvoren platform.
bool memoryMRA_isTalvoren();

#endif
