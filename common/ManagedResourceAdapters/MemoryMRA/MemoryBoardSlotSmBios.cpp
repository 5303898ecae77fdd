/*
 * Helpers for building boards and sockets from SMBIOS memory records. They turn a device's size
 * into megabytes and decide from size and CIM form factor whether a socket holds a module. They
 * also copy a device's row and interleave positions from its mapped-address records and clamp a
 * board's memory total into int.
 */
#include "MemoryBoardSlotSmBios.h"

#include <algorithm>
#include <climits>

#include "MemoryValueMaps.h"

namespace MemoryBoardSlotSmBios {

const std::vector<unsigned short> OkStatus = {2};
const std::vector<std::string> OkBoard = {"Memory board status: OK"};
const std::vector<std::string> OkModule = {"Memory module status: OK"};

bool sizeOf(const DmiMemoryDevice& device, unsigned long& megabytes, Logger& logger)
{
    if (MemoryValueMaps::smbiosSizeMb(device.size, device.extendedSize, megabytes))
        return true;
    logger.warn("The size of memory device %s (handle 0x%04X) is unknown; it is listed as an empty socket",
                device.deviceLocator.c_str(), device.handle);
    // Zero makes holdsModule report the socket as empty.
    megabytes = 0;
    return false;
}

bool holdsModule(unsigned long megabytes, unsigned short cimFormFactor)
{
    // Clamping to UINT_MAX keeps a larger size from wrapping to a small or zero value when
    // narrowed.
    return MemoryValueMaps::holdsModule(static_cast<unsigned int>(std::min<unsigned long>(megabytes, UINT_MAX)),
                                        cimFormFactor);
}

void setPositions(MemoryMRAMemModuleSlotObject& module, const DmiMemoryDevice& device,
                  const std::vector<DmiMemoryDeviceMappedAddress*>& mapped)
{
    for (const DmiMemoryDeviceMappedAddress* address : mapped) {
        // The first record with the device's handle wins; if none matches, the positions stay
        // unset.
        if (address->memDeviceHandle == device.handle) {
            module.setPositionInRow(address->partitionRowPosition);
            module.setInterleavePosition(address->interleavePosition);
            return;
        }
    }
}

void setBoardMemory(MemoryMRAMemBoardSlotObject& board, uint64_t megabytes)
{
    const int held = static_cast<int>(std::min<uint64_t>(megabytes, INT_MAX));
    board.setAvailableMemory(held);
    board.setTotalMemory(held);
}

}  // namespace MemoryBoardSlotSmBios
