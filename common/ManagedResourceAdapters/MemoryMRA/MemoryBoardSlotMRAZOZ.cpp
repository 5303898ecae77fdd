// The firmware path: boards and DIMMs as the firmware's memory service
// reports them, through the MemoryGeneric records of gResMemMRI.
#include <algorithm>
#include <climits>
#include <cstring>

#include "MemoryBoardSlotMRA.h"
#include "MemoryLocator.h"
#include "MemoryMRA.h"
#include "MemoryMRAState.h"
#include "MemoryPhysloc.h"
#include "MemoryValueMaps.h"

namespace {

// More boards or DIMMs per board than a location byte can number is a
// corrupt configuration, not a server: walking it would cost billions of calls.
constexpr unsigned int MaxCount = 255;
// Processor number 255, like 0, means no processor; the board or module then keeps its default
// processor number.
constexpr unsigned int NoProcessor = 255;
constexpr int TalvorenSocketDigits = 3;

// Status and description given to every empty socket.
const std::vector<unsigned short> OkStatus = {2};
const std::vector<std::string> OkModule = {"Memory module status: OK"};

// A text field of a record: up to its first 0 byte, never past its end.
template <size_t N> std::string text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// Clamps a megabyte count to int: 0xFFFFFFFF becomes 2147483647 instead of turning negative.
int megabytes(uint32_t value)
{
    return static_cast<int>(std::min<uint32_t>(value, INT_MAX));
}

bool hasProcessor(uint32_t number)
{
    return number != 0 && number != NoProcessor;
}

}  // namespace

// Clears the list first, so a rebuild never keeps boards from an earlier one; with no service
// loaded the list stays empty.
bool MemoryBoardSlotMRA::RebuildListZOZ()
{
    _logger.info("MemoryBoardSlotMRA: Entering RebuildList (QMG)");
    _clear();
    if (gResMemMRI)
        _readService(*gResMemMRI);
    return _finish();
}

void MemoryBoardSlotMRA::_readService(ResMemory& service)
{
    _RESMEM_CONFIG config;
    // A failed configuration read or a zero count lists nothing, before any board is read.
    if (!service.MemoryGeneric(config) || config.dimmsPerBoard == 0 || config.boardCount == 0) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CONFIG");
        return;
    }
    const unsigned int boards = config.boardCount;
    const unsigned int dimmsPerBoard = config.dimmsPerBoard;
    // Only counts up to 255 are walked; 256 or 0xFFFFFFFF ends here.
    if (boards > MaxCount || dimmsPerBoard > MaxCount) {
        _logger.error("Bad memory configuration from the memory service: %u boards of %u DIMMs; no boards listed",
                      boards, dimmsPerBoard);
        return;
    }
    // The numbering mode is set only once the configuration is accepted; mode 3 numbers present
    // sockets by the service's DIMM number.
    gUseProcessorNumbers = config.layoutMode & 3;

    _RESMEM_CART_STATUS board0;
    if (!service.MemoryGeneric(board0, 0)) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CARTRIDGE_STATUS");
        return;
    }
    // A board 0 with state 0 is absent, so the walk covers boardCount boards starting at 1. With 2
    // boards it runs from 1 to 2 instead of 0 to 1.
    const unsigned int first = board0.state != 0 ? 0 : 1;
    unsigned int last = boards + first - 1;
    _logger.info("MemoryBoardSlotMRA:  Number of Boards/Procs is %d. cartIndexStart %d, cartIndexStop %d",
                 static_cast<int>(boards), static_cast<int>(first), static_cast<int>(last));

    // last may grow while the loop runs, but only board 0 can raise it, so at most one board is
    // added to the walk.
    for (unsigned int b = first; b <= last; ++b) {
        // Board 0 whose DIMMs cannot be read stands for no board: one more is read.
        if (!_readServiceBoard(service, b, dimmsPerBoard) && b == 0)
            ++last;
    }
}

// Returns false only when board 0 is listed but one of its DIMMs cannot be read. A board whose
// status or configuration cannot be read is skipped and reports true, so only a DIMM failure on
// board 0 extends the walk.
bool MemoryBoardSlotMRA::_readServiceBoard(ResMemory& service, unsigned int b, unsigned int dimmsPerBoard)
{
    const int index = static_cast<int>(b);
    _RESMEM_CART_STATUS status;
    _RESMEM_CARTRIDGE_CONFIG boardConfig;
    if (!service.MemoryGeneric(status, index) || !service.MemoryGeneric(boardConfig, index)) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CARTRIDGE_CONFIG");
        return true;
    }
    const MemoryValueMaps::Status boardStatus = MemoryValueMaps::boardStatus(status.statusCode);
    const bool talvoren = memoryMRA_isTalvoren();

    physloc_t slot = MemoryLocation::unset(MemoryLocation::BoardSlot);
    // On Talvoren the board location takes the first two locator numbers of DIMM 1 into bytes 7
    // and 4. If the read or the parse fails, the location stays unset.
    if (talvoren) {
        _RESMEM_DIMM_CONFIG first;
        unsigned int numbers[4];
        if (!service.MemoryGeneric(first, index, 1))
            _logger.warn("Unable to get the enc and blade information for MemBoardSlot");
        else if (!MemoryLocator::parse(text(first.deviceLocator), numbers, TalvorenSocketDigits))
            _logger.warn("Unable to parse DMI Memory Locator");
        else {
            slot.byte[7] = static_cast<unsigned char>(numbers[0]);
            slot.byte[4] = static_cast<unsigned char>(numbers[1]);
        }
    }

    // The board is listed before its DIMMs are read, so a later DIMM failure keeps it with the
    // sockets read so far.
    MemoryMRAMemBoardSlotObject* board =
        _addMemoryBoard(slot, b == 0, 5, boardStatus.operationalStatus, boardStatus.descriptions);
    board->setHealthState(boardStatus.health);
    board->setNumber(static_cast<unsigned short>(b));
    if (hasProcessor(boardConfig.processorNumber))
        board->setProcNumber(static_cast<unsigned char>(boardConfig.processorNumber));
    board->setLocked(status.flagB ? 2 : 3);
    board->setAvailableMemory(megabytes(boardConfig.moduleBit3Capacity));
    board->setTotalMemory(megabytes(boardConfig.totalCapacity));
    // Board 0 is the hosting board and has no removal condition; other boards are removable with
    // power on only when flagA is set.
    if (b == 0)
        board->setRemovalConditions(QDT::RemovalConditionsNotApplicable);
    else
        board->setRemovalConditions(status.flagA ? QDT::RemovalConditionsRemovableWhenOnOrOff
                                                 : QDT::RemovalConditionsRemovableWhenOff);
    _logger.info("MemoryBoardSlotMRA: Board/Proc %d number of Dimms is %d", index, static_cast<int>(dimmsPerBoard));

    for (unsigned int j = 1; j <= dimmsPerBoard; ++j) {
        const int dimm = static_cast<int>(j);
        _RESMEM_DIMM_STATUS dimmStatus;
        _RESMEM_DIMM_CONFIG dimmConfig;
        // On board 0 a failure returns quietly so the caller walks one more board; on any other
        // board the DIMM walk just ends there.
        if (!service.MemoryGeneric(dimmStatus, index, dimm) || !service.MemoryGeneric(dimmConfig, index, dimm)) {
            if (b == 0)
                return false;
            _logger.info("Error in IOCTL call(s) DT_GET_RESILIENT_MEMORY_DIMM_STATUS/CONFIG");
            return true;
        }

        physloc_t socket = MemoryLocation::unset(MemoryLocation::Socket);
        // By default byte 2 is the service's DIMM number and byte 3 the board. A Talvoren locator
        // overrides both and also sets bytes 1, 4 and 7; for example "1/2/3/0A7" gives 0A in byte
        // 2 and 07 in byte 1.
        socket.byte[2] = static_cast<unsigned char>(dimmStatus.dimm);
        socket.byte[3] = static_cast<unsigned char>(b);
        const std::string locator = text(dimmConfig.deviceLocator);
        if (talvoren) {
            unsigned int numbers[4];
            if (MemoryLocator::parse(locator, numbers, TalvorenSocketDigits)) {
                socket.byte[7] = static_cast<unsigned char>(numbers[0]);
                socket.byte[4] = static_cast<unsigned char>(numbers[1]);
                socket.byte[3] = static_cast<unsigned char>(numbers[2]);
                socket.byte[2] = static_cast<unsigned char>(numbers[3] >> 4);
                socket.byte[1] = static_cast<unsigned char>(numbers[3] & 0x0F);
            } else {
                _logger.warn("Unable to parse DMI Memory Locator");
            }
        }

        const unsigned short formFactor = MemoryValueMaps::formFactor(dimmConfig.formFactor);
        // holdsModule decides from dimmConfig.present and the mapped form factor; in the tests a
        // size of 0 or form factor 13 gives an empty socket. An empty socket is still listed, with
        // no label or size, and keeps the byte 2 set above.
        if (!MemoryValueMaps::holdsModule(dimmConfig.present, formFactor)) {
            _logger.info("MemoryBoardSlotMRA: calling _addMemoryModule for missing Dimm, then going to next Dimm...");
            board->_addMemoryModule(socket, std::string(), 0, 0, formFactor, 0, 0, std::string(), std::string(),
                                    std::string(), 5, OkStatus, OkModule);
            continue;
        }

        _logger.info("MemoryBoardSlotMRA: Dimm %d is present.  Gathering Dimm info...", dimm);
        // Only a present module is renumbered here: mode 3 keeps the service's DIMM number and
        // other modes use j, even over a Talvoren nibble.
        socket.byte[2] = static_cast<unsigned char>(gUseProcessorNumbers == 3 ? dimmStatus.dimm : j);
        const unsigned short memoryType = MemoryValueMaps::memoryType(dimmConfig.memoryType);
        const MemoryValueMaps::Status moduleStatus = MemoryValueMaps::dimmStatus(dimmStatus.statusCode);

        _logger.info("MemoryBoardSlotMRA: calling _addMemoryModule for present Dimm %d...", dimm);
        // The service leaves the part number empty.
        MemoryMRAMemModuleSlotObject* module = board->_addMemoryModule(
            socket, locator, dimmConfig.size, memoryType, formFactor, static_cast<unsigned short>(dimmConfig.dataWidth),
            static_cast<unsigned short>(dimmConfig.totalWidth), text(dimmConfig.manufacturer), std::string(),
            text(dimmConfig.serialNumber), moduleStatus.health, moduleStatus.operationalStatus,
            moduleStatus.descriptions);
        module->setRemovalConditions(QDT::RemovalConditionsRemovableWhenOff);
        // The record is packed: its fields are read by value, never bound to a reference.
        module->setPositionInRow(uint32_t{dimmConfig.partitionRowPosition});
        module->setInterleavePosition(uint32_t{dimmConfig.interleavePosition});
        if (hasProcessor(dimmConfig.secondLocation))
            module->setProcNumber(static_cast<unsigned char>(dimmConfig.secondLocation));
        // Without spdValid no SPD is set, and the socket's getSpd then reports 1.
        if (dimmConfig.spdValid)
            module->setSpd(std::vector<unsigned char>(dimmConfig.spd, dimmConfig.spd + sizeof dimmConfig.spd));
        // The raw clock is kept as the maximum speed, and getSpeed returns what cycleTime maps it
        // to, which is 0 for a clock of 0.
        module->setMaxMemSpeed(uint32_t{dimmConfig.speed});
        module->setSpeed(MemoryValueMaps::cycleTime(dimmConfig.speed));
    }
    return true;
}
