// The memory the operating system sees, as at most one extent: its size from
// the firmware's memory service and its health from the memory modules when
// the service is loaded, else its size from SMBIOS, and off x86 from the
// BMC's cells and memory FRUs. Built in the constructor; the provider walks
// it with getFirstData/getNextData.
#ifndef QDT_MEMORY_OS_MEMORY_MRA_H
#define QDT_MEMORY_OS_MEMORY_MRA_H

#include <cstdint>

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryBmcSession.h"
#include "MemoryMRAOsMemoryObject.h"
#include "OwnedListWalk.h"
#include "ResMemory.h"
#include "SmBios.h"
#include "kabmc.h"

class MemoryOsMemoryMRA {
public:
    explicit MemoryOsMemoryMRA(Logger& logger);
    ~MemoryOsMemoryMRA();
    MemoryOsMemoryMRA(const MemoryOsMemoryMRA&) = delete;
    MemoryOsMemoryMRA& operator=(const MemoryOsMemoryMRA&) = delete;

    // The firmware path when its service is loaded, else SMBIOS (and the BMC
    // off x86). Each starts from an empty list and answers whether it left one.
    bool RebuildList();
    bool RebuildListZOZ();
    bool RebuildListNonZOZ();
    // Replaces the list with the extent the BMC counts; false only without a
    // BMC session (the list then stays).
    bool RebuildListBMC();

    // 0 with a copy of the first or next extent, 2 when none is left. The flag is not used.
    int getFirstData(bool unused, MemoryMRAOsMemoryObject& out);
    int getNextData(bool unused, MemoryMRAOsMemoryObject& out);
    // Nothing can be set: 0.
    int commitSet(AbstractMRADataObject& data);

private:
    void _clear();
    // The extent of `bytes` one-byte blocks ending at `endingKilobytes`, with
    // the system status of that roll-up value.
    static MemoryMRAOsMemoryObject _extent(uint64_t bytes, uint64_t endingKilobytes, unsigned short rollUp);
    // The system status over every memory module's first operational status.
    unsigned short _moduleStatus();
    // Megabytes of the system-memory devices; bytes too, kilobyte sizes included.
    void _countSmBios(SmBios& smbios, uint64_t& megabytes, uint64_t& bytes);
    uint64_t _countCells(BMC_t& session);
    uint64_t _countMemoryFrus(BMC_t& session, bool cellular);

    QDT::OwnedListWalk<MemoryMRAOsMemoryObject> _memory;
    Logger _logger;
    bool _hasData = false;
    // Taken by the BMC path only.
    MemoryBmcReference _bmc;
};

// The system status after one more module: rollUp starts at 2 (OK) and
// takes the module's first operational status; Degraded (3) then stays, and
// anything else ends Unknown (0), but Unknown followed by Degraded is Degraded.
unsigned short memoryStatusRollUp(unsigned short rollUp, unsigned short module);

#endif
