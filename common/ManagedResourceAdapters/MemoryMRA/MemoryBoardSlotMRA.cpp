/*
 * Builds and serves the list of memory board slots. The constructor rebuilds at once, choosing the
 * ZOZ driver path, the x86 path or the non-ZOZ path from the driver state and the machine name.
 * _clear and _finish bracket a rebuild, and _hasData follows whether any board was found.
 * _addMemoryBoard appends a board with fixed slot defaults and returns a pointer into the list;
 * _getBoardPtr finds an existing board by its location.
 */
#include "MemoryBoardSlotMRA.h"

#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryPhysloc.h"
#include "PhysicalPackageValues.h"
#include "QDTPhysloc.h"

MemoryBoardSlotMRA::MemoryBoardSlotMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryBoardSlotMRA");
    _logger.info("cxtor()");
    RebuildList();
}

MemoryBoardSlotMRA::~MemoryBoardSlotMRA()
{
    // Gives the BMC reference back before the members go, so the member's own destructor then does
    // nothing.
    _bmc.release();
}

bool MemoryBoardSlotMRA::RebuildList()
{
    // The loaded driver wins, and in that case the machine name is never read.
    if (gZOZDriverIsLoaded)
        return RebuildListZOZ();
    const std::string machine = memoryMRA_machineName();
    _logger.info("machine is %s", machine.c_str());
    if (memoryMRA_isX86Machine(machine))
        return RebuildListNonCRUx86();
    return RebuildListNonZOZ();
}

void MemoryBoardSlotMRA::_clear()
{
    _memBoardSlots.clear();
    _hasData = false;
}

bool MemoryBoardSlotMRA::_finish()
{
    _logger.info("MemoryBoardSlotMRA:  _memBoardSlots.size is %d", static_cast<int>(_memBoardSlots.size()));
    // An empty list leaves _hasData false, so a rebuild that finds no board reports failure.
    _hasData = !_memBoardSlots.empty();
    return _hasData;
}

unsigned long MemoryBoardSlotMRA::GetCount() const
{
    return _memBoardSlots.size();
}

MemoryMRAMemBoardSlotObject& MemoryBoardSlotMRA::operator[](unsigned int i)
{
    // at() throws for an index past the list instead of reading beyond it.
    return _memBoardSlots.items().at(i);
}

// The bool argument is ignored; the list's cursor supplies the order.
int MemoryBoardSlotMRA::getFirstData(bool, MemoryMRAMemBoardSlotObject& out)
{
    _logger.info("getFirstData()");
    return _memBoardSlots.first(out);
}

int MemoryBoardSlotMRA::getNextData(bool, MemoryMRAMemBoardSlotObject& out)
{
    _logger.info("getNextData()");
    return _memBoardSlots.next(out);
}

int MemoryBoardSlotMRA::commitSet(AbstractMRADataObject&)
{
    return 0;
}

MemoryMRAMemBoardSlotObject* MemoryBoardSlotMRA::_addMemoryBoard(physloc_t location, bool hostingBoard,
                                                                  unsigned short healthState,
                                                                  const std::vector<unsigned short>& operationalStatus,
                                                                  const std::vector<std::string>& statusDescriptions)
{
    MemoryMRAMemBoardSlotObject board;
    board.setPackageType(QDT::PackageTypeModuleCard);
    board.setLocked(1);
    board.setRemovalConditions(QDT::RemovalConditionsUnknown);
    board.setConnectorLayout(1);
    board.setProcNumber(0);
    board.setSlotHealthState(5);
    board.setSlotStatusDescriptions({"Memory board slot status: OK"});
    board.setSlotOperationalStatus({2});
    board.setTotalMemory(0);
    board.setAvailableMemory(0);
    board.setHostingBoard(hostingBoard);
    board.setHealthState(healthState);
    // Empty vectors leave whatever the new object already holds.
    if (!operationalStatus.empty())
        board.setOperationalStatus(operationalStatus);
    if (!statusDescriptions.empty())
        board.setStatusDescriptions(statusDescriptions);
    // A null location leaves the slot location unset rather than storing a null one.
    if (!physlocIsNull(location))
        board.setSlotPhysLoc(location);
    _memBoardSlots.add(board);
    return &_memBoardSlots.items().back();
}

bool MemoryBoardSlotMRA::_getBoardPtr(physloc_t location, MemoryMRAMemBoardSlotObject** out)
{
    // Setting sub-kind 0xA lets a cell or DIMM location be compared as a board location; for
    // example, 72-FF-FF-FF-01-FF-FF-01 is compared as 7A-FF-FF-FF-01-FF-FF-01.
    const physloc_t wanted = MemoryLocation::withSubKind(location, 0xA);
    for (MemoryMRAMemBoardSlotObject& board : _memBoardSlots.items()) {
        physloc_t own;
        // Boards without a stored location are skipped, and the first match wins.
        if (board.getSlotPhysLoc(own) == 0 && physlocMatches(own, wanted)) {
            *out = &board;
            return true;
        }
    }
    return false;
}
