// The server's memory boards, each in its board slot with its DIMM sockets
// and the modules in them. The whole list is built once, in the constructor,
// from the firmware's memory service when it is loaded, else from SMBIOS
// (completed from the BMC off x86); a new adapter sees changes. The provider
// walks it with getFirstData/getNextData or by index.
#ifndef QDT_MEMORY_BOARD_SLOT_MRA_H
#define QDT_MEMORY_BOARD_SLOT_MRA_H

#include <cstdint>
#include <string>
#include <vector>

#include "AbstractMRADataObject.h"
#include "DmiStructures.h"
#include "Logger.h"
#include "MemoryBmcSession.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "OwnedListWalk.h"
#include "PhyslocSessions.h"
#include "ResMemory.h"
#include "SmBios.h"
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

    // The x86 path's numbering, from the memory service's SMBIOS scan: the
    // number of board (or processor) groups and of type-17 records in each.
    void _getMemBoardAndDimmCount(unsigned int& boards, unsigned int& dimmsPerBoard);
    // The board and DIMM number of one memory device; 0 and 0 when unknown.
    void _getBoardAndDimmNumber(DmiMemoryDevice* device, int& board, int& dimm, Logger& log);

private:
    void _clear();
    bool _finish();
    void _readService(ResMemory& service);
    // One board of the service and its DIMMs; false when its DIMMs could not be read.
    bool _readServiceBoard(ResMemory& service, unsigned int board, unsigned int dimmsPerBoard);

    // The x86 path over the memory service's SMBIOS scan.
    void _readServiceSmBios(ResMemory& service);
    void _addServiceDimm(MemoryMRAMemBoardSlotObject& board, const DmiMemoryDevice& device, int boardNumber,
                         int dimm, const std::vector<DmiMemoryDeviceMappedAddress*>& mapped, uint64_t& total);
    static void _boardAndDimmOf(const DmiMemoryDevice& device, const std::vector<DmiQKZDIMMLocation*>& locations,
                                int& board, int& dimm, Logger& log);

    // The path off x86: SMBIOS read here, then the BMC.
    void _readSmBios(SmBios& smbios);
    void _addSmBiosDimm(MemoryMRAMemBoardSlotObject& board, const DmiMemoryDevice& device, const std::string& label,
                        unsigned long size, const physloc_t& socket, const physloc_t& slot,
                        const std::vector<DmiMemoryDeviceMappedAddress*>& mapped);

    // The BMC's view: cells on the cellular platforms, else FRU records.
    void _readCells(BMC_t& session);
    void _readCell(const BMC_cell_info_t& info);
    void _readMemoryFrus(BMC_t& session, bool fromSmBios);
    void _readBoardFru(BMC_t& session, const BMC_SDR_t& record, bool blade);
    // The board of a group of DIMM FRUs at `location` (found or added): its index.
    size_t _startFruGroup(BMC_t& session, const physloc_t& location, bool blade);
    // A DIMM FRU's values into its socket on the board at `boardIndex`; the decoded capacity.
    unsigned long _readDimmFru(BMC_t& session, const BMC_SDR_t& record, size_t boardIndex, bool fromSmBios);
    // Gives the FRU group that ends its total and the board its location.
    void _finishFruGroup(const physloc_t& location, int dimms, uint64_t total);

    Logger _logger;
    // The location library's BMC session, held while the adapter lives.
    QDT::PhyslocSessions _physlocSession{QDT::PhyslocSessions::BmcSession};
    QDT::OwnedListWalk<MemoryMRAMemBoardSlotObject> _memBoardSlots;
    bool _hasData = false;
    // Taken by the BMC paths only.
    MemoryBmcReference _bmc;
};

#endif
