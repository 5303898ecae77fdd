// The server's memory boards, each in its board slot with its DIMM sockets
// and the modules in them. The whole list is built once, in the constructor,
// from the firmware's memory service when it is loaded, else from SMBIOS
// (completed from the BMC off x86); a new adapter sees changes. The provider
// walks it with getFirstData/getNextData or by index.
#ifndef QDT_MEMORY_BOARD_SLOT_MRA_H
#define QDT_MEMORY_BOARD_SLOT_MRA_H

#include <string>
#include <vector>

#include "AbstractMRADataObject.h"
#include "Logger.h"
#include "MemoryBmcSession.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "OwnedListWalk.h"
#include "ResMemory.h"
#include "kabmc.h"

class MemoryBoardSlotMRA {
public:
    explicit MemoryBoardSlotMRA(Logger& logger);
    ~MemoryBoardSlotMRA();
    MemoryBoardSlotMRA(const MemoryBoardSlotMRA&) = delete;
    MemoryBoardSlotMRA& operator=(const MemoryBoardSlotMRA&) = delete;

    // Chooses the source: the firmware path when its service is loaded, else
    // by machine name the x86 SMBIOS path or SMBIOS with the BMC.
    bool RebuildList();
    // Each starts from an empty list and answers whether it left boards.
    bool RebuildListZOZ();
    bool RebuildListNonCRUx86();
    bool RebuildListNonZOZ();
    // Completes the list of RebuildListNonZOZ; false only without a BMC session.
    bool RebuildListBMC();

    unsigned long GetCount() const;
    // Board i, i below GetCount(); the reference holds while the adapter lives.
    MemoryMRAMemBoardSlotObject& operator[](unsigned int i);

    // 0 with a copy of the first or next board, 2 when none is left. The flag is not used.
    int getFirstData(bool unused, MemoryMRAMemBoardSlotObject& out);
    int getNextData(bool unused, MemoryMRAMemBoardSlotObject& out);
    // Nothing can be set: 0.
    int commitSet(AbstractMRADataObject& data);

    // Adds a board with the board defaults and points at it; the pointer holds
    // until the next board is added.
    MemoryMRAMemBoardSlotObject* _addMemoryBoard(physloc_t location, bool hostingBoard, unsigned short healthState,
                                                 const std::vector<unsigned short>& operationalStatus,
                                                 const std::vector<std::string>& statusDescriptions);
    // The first board whose slot location matches `location` read as a slot's.
    bool _getBoardPtr(physloc_t location, MemoryMRAMemBoardSlotObject** out);

private:
    void _clear();
    bool _finish();
    void _readService(ResMemory& service);
    // One board of the service and its DIMMs; false when its DIMMs could not be read.
    bool _readServiceBoard(ResMemory& service, unsigned int board, unsigned int dimmsPerBoard);

    Logger _logger;
    QDT::OwnedListWalk<MemoryMRAMemBoardSlotObject> _memBoardSlots;
    bool _hasData = false;
    // Taken by the BMC paths only.
    MemoryBmcReference _bmc;
};

#endif
