// What the board-slot adapter's SMBIOS and BMC paths share: the status
// lists of boards and sockets they make, and how a memory device's size,
// positions and a board's totals are taken.
#ifndef QDT_MEMORY_BOARD_SLOT_SMBIOS_H
#define QDT_MEMORY_BOARD_SLOT_SMBIOS_H

#include <cstdint>
#include <string>
#include <vector>

#include "DmiStructures.h"
#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"

namespace MemoryBoardSlotSmBios {

extern const std::vector<unsigned short> OkStatus;
extern const std::vector<std::string> OkBoard;
extern const std::vector<std::string> OkModule;

// The device's size in megabytes; false, with a warning, when the firmware
// does not know it (the socket is then listed as empty).
bool sizeOf(const DmiMemoryDevice& device, unsigned long& megabytes, Logger& logger);
// Whether a socket of that size and CIM form factor holds a module.
bool holdsModule(unsigned long megabytes, unsigned short cimFormFactor);
// PositionInRow and InterleavePosition of the first type-20 record of the device.
void setPositions(MemoryMRAMemModuleSlotObject& module, const DmiMemoryDevice& device,
                  const std::vector<DmiMemoryDeviceMappedAddress*>& mapped);
// AvailableMemory and TotalMemory, held in int megabytes: a larger sum shows as the largest.
void setBoardMemory(MemoryMRAMemBoardSlotObject& board, uint64_t megabytes);

}  // namespace MemoryBoardSlotSmBios

#endif
