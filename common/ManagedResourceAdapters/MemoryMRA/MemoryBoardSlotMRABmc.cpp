// The BMC's view of memory, completing the SMBIOS list off x86: on the
// cellular platforms the cells of this partition with their DIMM tables,
// elsewhere the FRU locator records of memory boards and DIMMs, whose FRU
// data carry the modules' SPD. Boards and DIMMs SMBIOS did not report are
// added with a warning; SPD values replace SMBIOS values only where the SPD
// gives them.
#include <algorithm>
#include <cstdio>

#include "MemoryBmcRecords.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryBoardSlotSmBios.h"
#include "MemoryPhysloc.h"
#include "MemorySpd.h"
#include "QDTPhysloc.h"

using namespace MemoryBoardSlotSmBios;
using namespace MemoryBmc;

namespace {

constexpr unsigned short CellMemoryType = 21;  // CIM DDR2
constexpr unsigned char NotSet = MemoryLocation::NotSet;

// Turns a location into the hardware-location text used in the warnings below; it serves logging
// only.
std::string placeOf(const physloc_t& location)
{
    return QDT::QDTPhysloc::physlocToHWLocation(location);
}

}  // namespace

// Runs after the SMBIOS read of RebuildListNonZOZ, so a non-empty list at entry means SMBIOS found
// boards. That choice, fromSmBios, later keeps FRU capacity, width and bank label from overwriting
// the SMBIOS values. Without a BMC session nothing is read and the list stays as SMBIOS left it;
// RebuildListNonZOZ does not check the false.
bool MemoryBoardSlotMRA::RebuildListBMC()
{
    _logger.info("Entering RebuildList (BMC)");
    const bool fromSmBios = !_memBoardSlots.empty();
    _logger.info(fromSmBios ? "built from SMBIOS and FRUs" : "built from FRUs");
    // The session is fetched only when acquiring the reference returns 0; any other result is
    // handled like a missing session.
    BMC_t* session = _bmc.acquire() == 0 ? memoryBmcSession() : nullptr;
    if (!session) {
        _logger.error("Can't initialize BMC.\tTry /etc/init.d/qkmgmtbase reconfigure");
        return false;
    }
    _memBoardSlots.rewind();
    // Cellular platforms report DIMMs per partition cell; other platforms are read from their FRU
    // locator records.
    if (isCellular(*session))
        _readCells(*session);
    else
        _readMemoryFrus(*session, fromSmBios);
    return true;
}

// ---- Cellular platforms ----

void MemoryBoardSlotMRA::_readCells(BMC_t& session)
{
    forEachPartitionCell(session, _logger, [this](const BMC_cell_info_t& info) { _readCell(info); });
}

// Matches one cell to a board, adding a board when SMBIOS had none there. It then gives each
// listed DIMM a socket and sums the readable capacities into the board's memory.
void MemoryBoardSlotMRA::_readCell(const BMC_cell_info_t& info)
{
    const physloc_t location = MemoryLocation::withSubKind(info.location, 0xA);
    const int cellNumber = info.location.byte[4];

    physloc_t first;
    // Only the first board is checked. When its slot location lacks byte 7, every board gets this
    // cell's byte 7 before the lookups below compare locations.
    if (!_memBoardSlots.empty() && _memBoardSlots.items().front().getSlotPhysLoc(first) == 0 &&
        first.byte[7] == NotSet)
        for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots.items())
            board._physlocAddBladeOrCabInfo(false, info.location.byte[7]);

    MemoryMRAMemBoardSlotObject* board = nullptr;
    if (!_getBoardPtr(location, &board)) {
        _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                     placeOf(location).c_str(), static_cast<int>(_memBoardSlots.size()));
        board = _addMemoryBoard(location, true, 5, OkStatus, OkBoard);
    }

    uint64_t total = 0;
    // dimm_count is bounded by BMC_CELL_MAX_DIMMS, so no entry past that bound is read, whatever
    // count the BMC reports.
    const size_t count = std::min<size_t>(info.dimm_count, BMC_CELL_MAX_DIMMS);
    for (size_t k = 0; k < count; ++k) {
        const BMC_cell_dimm_t& entry = info.dimms[k];
        // Entries whose marker is 0xFF are skipped and get no socket.
        if (entry.marker == 0xFF)
            continue;
        const bool sized = entry.state != BMC_CELL_DIMM_NO_SIZE;
        // Exponents above LargestSizeExponent are dropped before the shift below, which keeps 1ul
        // << exponent in range; unsized entries skip this test.
        if (sized && entry.size_exponent > LargestSizeExponent) {
            _logger.warn("Cell %d: DIMM %02X reports a size of 2^%d megabytes, which cannot be read; it is not listed",
                         cellNumber, entry.dimm_number, entry.size_exponent);
            continue;
        }
        physloc_t socketLocation = info.location;
        socketLocation.byte[0] = MemoryLocation::Socket;
        socketLocation.byte[2] = entry.dimm_number;
        char label[32];
        snprintf(label, sizeof label, "Cell %d: DIMM %02X", cellNumber, entry.dimm_number);

        MemoryMRAMemModuleSlotObject* socket = nullptr;
        if (!board->_getDIMMSocketPtr(socketLocation, &socket)) {
            _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                         MemoryLocation::text(socketLocation).c_str(), static_cast<int>(board->sockets.size()));
            // A DIMM that SMBIOS missed gets a socket with size 0. An unsized entry keeps only
            // that socket, since the loop continues before its capacity is set.
            socket = board->_addMemoryModule(socketLocation, label, 0, CellMemoryType, 8, 64, 72, std::string(),
                                             std::string(), std::string(), 5, OkStatus, OkModule);
        }
        if (!sized)
            continue;
        // The capacity is a power of two in megabytes: an exponent of 11 gives 2048, which is also
        // added to the board total.
        const unsigned long capacity = 1ul << entry.size_exponent;
        socket->setMemoryType(CellMemoryType);
        socket->setCapacity(capacity);
        socket->setManufacturer("QK");
        total += capacity;
    }
    // The board's memory becomes the sum of this cell's sized DIMMs only, even when the board came
    // from SMBIOS.
    setBoardMemory(*board, total);
}

// ---- FRU locator records ----

void MemoryBoardSlotMRA::_readMemoryFrus(BMC_t& session, bool fromSmBios)
{
    // Walks the FRU locator records in table order. Each run of DIMM records with the same board
    // location is one group: its board is found or added when the run starts, and the group is
    // finished when the run ends.
    const bool blade = isMemoryBlade(session);
    physloc_t lastBoard = BMC_physloc_NULL;
    size_t groupBoard = SIZE_MAX;
    int groupDimms = 0;
    uint64_t groupTotal = 0;

    // A null record table gives no groups; null records and non-locator records are skipped.
    for (int32_t i = 0; session.sdrs && i < session.sdr_count; ++i) {
        const BMC_SDR_t* record = session.sdrs[i];
        if (!record || record->record_type != BMC_SDR_FRU_LOCATOR)
            continue;
        if (record->entity_id == MemoryBoardEntity) {
            _readBoardFru(session, *record, blade);
            continue;
        }
        if (record->entity_id != MemoryDeviceEntity)
            continue;

        const physloc_t& at = record->location;
        // A DIMM before any group starts one, wherever it sits.
        if (groupBoard == SIZE_MAX || at.byte[4] != lastBoard.byte[4] ||
            (at.byte[3] != lastBoard.byte[3] && !blade)) {
            if (groupDimms > 0)
                _finishFruGroup(lastBoard, groupDimms, groupTotal);
            // The group's board location is the DIMM's location with sub-kind 0xA and bytes 1 and
            // 2 unset, plus byte 3 on blades, so every DIMM of the group maps to one board.
            lastBoard = MemoryLocation::withSubKind(at, 0xA);
            lastBoard.byte[1] = NotSet;
            lastBoard.byte[2] = NotSet;
            if (blade)
                lastBoard.byte[3] = NotSet;
            // The board is kept by index, not by pointer, because a pointer from _addMemoryBoard
            // holds only until the next board is added.
            groupBoard = _startFruGroup(session, lastBoard, blade);
            groupDimms = 0;
            groupTotal = 0;
        }
        ++groupDimms;
        // Each DIMM counts toward the group even when its FRU could not be read, but only its
        // decoded capacity enters the total.
        groupTotal += _readDimmFru(session, *record, groupBoard, fromSmBios);
    }
    if (groupDimms > 0)
        _finishFruGroup(lastBoard, groupDimms, groupTotal);
}

// A memory board FRU that cannot be read is ignored. A readable one without a product name is
// still placed, with a warning.
void MemoryBoardSlotMRA::_readBoardFru(BMC_t& session, const BMC_SDR_t& record, bool blade)
{
    {
        const FruRead read(session, record);
        if (read.result() != 0)
            return;
        if (!read.hasProductName())
            _logger.warn("Unable to read (%s) Memory Riser FRU product name to determine number of DIMM sockets.",
                         nameOf(record).c_str());
    }
    const physloc_t location = MemoryLocation::withSubKind(record.location, 0xA);
    MemoryMRAMemBoardSlotObject* board = nullptr;
    if (!_getBoardPtr(location, &board)) {
        _logger.warn("FRUs reported additional memory board (%s). SMBIOS only reported %d memory board(s)",
                     placeOf(location).c_str(), static_cast<int>(_memBoardSlots.size()));
        board = _addMemoryBoard(location, true, 5, OkStatus, OkBoard);
    }
    // Off blades, a board whose location carries byte 3 is marked non-hosting; this applies to
    // boards that SMBIOS reported too.
    if (location.byte[3] != NotSet && !blade)
        board->setHostingBoard(false);
}

size_t MemoryBoardSlotMRA::_startFruGroup(BMC_t& session, const physloc_t& location, bool blade)
{
    physloc_t first;
    // On an enclosure off blades, when the first board's location lacks byte 4, every board gets
    // the group's byte 4 before the lookup. Only the first board is checked.
    if (session.enclosure && !blade && !_memBoardSlots.empty() &&
        _memBoardSlots.items().front().getSlotPhysLoc(first) == 0 && first.byte[4] == NotSet)
        for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots.items())
            board._physlocAddBladeOrCabInfo(true, location.byte[4]);

    MemoryMRAMemBoardSlotObject* board = nullptr;
    if (!_getBoardPtr(location, &board)) {
        _logger.warn("Found new Memory Board FRU at %s which did not match any of the %d SMBIOS reported memory "
                     "board(s)",
                     placeOf(location).c_str(), static_cast<int>(_memBoardSlots.size()));
        board = _addMemoryBoard(location, true, 5, OkStatus, OkBoard);
    }
    // The index is the board's offset from items().data(); _readDimmFru finds the board by it even
    // after later boards have been added.
    return static_cast<size_t>(board - _memBoardSlots.items().data());
}

unsigned long MemoryBoardSlotMRA::_readDimmFru(BMC_t& session, const BMC_SDR_t& record, size_t boardIndex,
                                               bool fromSmBios)
{
    const FruRead read(session, record);
    // Results other than success or a partial read add no socket and return 0. A partial read is
    // still parsed, with an error logged.
    if (read.result() != 0 && read.result() != BMC_E_FRU_PARTIAL)
        return 0;
    const std::string name = nameOf(record);
    if (read.result() == BMC_E_FRU_PARTIAL)
        _logger.error("Attempting to parse FRU %s despite error (%s). Memory module info may be incorrect",
                      name.c_str(), BMC_strerror(read.result()));

    MemoryMRAMemBoardSlotObject& board = _memBoardSlots.items()[boardIndex];
    // DIMM sockets are looked up under sub-kind 9 of the record's location; a missing one is added
    // with zero size and type.
    const physloc_t location = MemoryLocation::withSubKind(record.location, 9);
    MemoryMRAMemModuleSlotObject* socket = nullptr;
    if (!board._getDIMMSocketPtr(location, &socket)) {
        _logger.warn("Found DIMM FRU at %s which did not match any of the %d DIMMs SMBIOS reported.",
                     placeOf(record.location).c_str(), static_cast<int>(board.sockets.size()));
        socket = board._addMemoryModule(location, name, 0, 0, 8, 0, 0, std::string(), std::string(), std::string(),
                                        5, OkStatus, OkModule);
    }

    unsigned char memoryType = 0;
    std::string partNumber;
    std::string serialNumber;
    int cycleNs = 0;
    int clockMhz = 0;
    unsigned long capacity = 0;
    unsigned short width = 0;
    // Only the two SPD kinds are decoded. For any other kind every value stays zero or empty, so
    // nothing below overwrites SMBIOS except the bank label. Only legacy SPD sets speeds here.
    if (read.fru().memory_kind == LegacySpd) {
        decodeLegacySpd(read.fru(), memoryType, partNumber, serialNumber, cycleNs, clockMhz, capacity, width);
        // A cycle byte of 0 gives no speed: SMBIOS's stays.
        if (cycleNs > 0)
            socket->setSpeed(static_cast<unsigned int>(cycleNs));
        if (clockMhz > 0)
            socket->setMaxMemSpeed(static_cast<unsigned int>(clockMhz));
    } else if (read.fru().memory_kind == Ddr3Spd) {
        decodeDdr3Spd(read.fru(), memoryType, partNumber, serialNumber, cycleNs, clockMhz, capacity, width);
    }

    if (!partNumber.empty())
        socket->setPartNumber(partNumber);
    else
        _logger.info("Not overwriting SMBIOS PartNumber with dodgy FRU data");
    if (memoryType != 0)
        socket->setMemoryType(memoryType);
    else
        _logger.info("Not overwriting SMBIOS MemoryType with dodgy FRU data");
    if (!serialNumber.empty())
        socket->setSerialNumber(serialNumber);
    else
        _logger.info("Not overwriting SMBIOS SerialNumber with dodgy FRU data");

    // Capacity, width and bank label come from the FRU only when the list did not start from
    // SMBIOS. The returned capacity still counts toward the group total either way.
    if (!fromSmBios) {
        if (capacity != 0)
            socket->setCapacity(capacity);
        else
            _logger.info("Not overwriting SMBIOS Capacity with dodgy FRU data");
        if (width != 0)
            socket->setTotalWidth(width);
        else
            _logger.info("Not overwriting SMBIOS TotalWidth with dodgy FRU data");
        socket->setBankLabel(name);
    }
    return capacity;
}

// Gives the first board whose location matches the group its location, memory total and hosting
// flag. When no board matches, only a warning is logged and the group's total is not recorded.
void MemoryBoardSlotMRA::_finishFruGroup(const physloc_t& location, int dimms, uint64_t total)
{
    for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots.items()) {
        physloc_t own;
        if (board.getSlotPhysLoc(own) != 0)
            continue;
        // A board SMBIOS placed without blade or board number is the group's when the rest agrees.
        for (int b : {4, 3})
            if (own.byte[b] == NotSet && location.byte[b] != NotSet)
                own.byte[b] = location.byte[b];
        // own is a copy, so the filled bytes reach the board only through setSlotPhysLoc on a
        // match. For example, a board with byte 4 unset and byte 3 = 2 matches a group with byte 4
        // = 1 and byte 3 = 2 when the other bytes agree.
        if (!physlocMatches(own, location))
            continue;
        board.setSlotPhysLoc(location);
        setBoardMemory(board, total);
        // The hosting flag is set exactly when the group's byte 3 is unset.
        board.setHostingBoard(location.byte[3] == NotSet);
        const int sockets = static_cast<int>(board.sockets.size());
        // Fewer FRU DIMMs than sockets is only logged; no socket is removed.
        if (sockets > dimms)
            _logger.info("SMBIOS reported %d sockets per board, but FRUs verified %d.", sockets, dimms);
        return;
    }
    _logger.warn("found FRU or Memory Board at %s\nwhich did not match any of the %d SMBIOS reported memory board(s)",
                 placeOf(location).c_str(), static_cast<int>(_memBoardSlots.size()));
}
