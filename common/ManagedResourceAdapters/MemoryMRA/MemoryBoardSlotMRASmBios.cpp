// The x86 path for servers without the firmware's memory service: SMBIOS as
// the memory service's reader scanned it, boards and DIMMs numbered by the
// maker's DIMM-location records (type 202) or, without them, by the locator
// texts ("PROC 1 DIMM 3"; on Talvoren "enclosure/blade/board/socket").
#include <algorithm>
#include <climits>

#include "MemoryBoardSlotMRA.h"
#include "MemoryBoardSlotSmBios.h"
#include "MemoryLocator.h"
#include "MemoryMRA.h"
#include "MemoryMRAState.h"
#include "MemoryPhysloc.h"
#include "MemoryTextScan.h"
#include "MemoryValueMaps.h"

using namespace MemoryBoardSlotSmBios;

namespace {

constexpr unsigned char NotSet = MemoryLocation::NotSet;
constexpr size_t TalvorenSocketDigits = 3;

// Record `index` of the type, or null when the reader does not deliver it.
template <typename T> T* recordAt(ResMemory& service, unsigned int index)
{
    void* record = nullptr;
    // Indexes above USHRT_MAX, and any service result other than 1, give null.
    if (index > USHRT_MAX || service.GetSMBIOSRecordByType(T::Type, static_cast<unsigned short>(index), &record) != 1)
        return nullptr;
    return static_cast<T*>(record);
}

template <typename T> unsigned int countOf(ResMemory& service)
{
    // A negative count from the service is read as 0.
    return static_cast<unsigned int>(std::max(0, service.CountSMBIOSRecordsByType(T::Type)));
}

// Every delivered record of the type, in table order.
template <typename T> std::vector<T*> recordsOf(ResMemory& service)
{
    std::vector<T*> records;
    const unsigned int count = countOf<T>(service);
    // Records the service does not deliver are left out, so the vector can be shorter than the
    // count and positions need not equal record indexes.
    for (unsigned int i = 0; i < count; ++i)
        if (T* record = recordAt<T>(service, i))
            records.push_back(record);
    return records;
}

// A Talvoren board: its bank locator's four numbers folded as the firmware does.
unsigned int talvorenBoardKey(const unsigned int (&n)[4])
{
    // For example, bank numbers 1, 2, 3, 4 give 1234.
    return n[0] * 1000u + n[1] * 100u + n[2] * 10u + n[3];
}

bool isKnownTalvorenBoard(unsigned int key)
{
    // gMemBoard is filled by _getMemBoardAndDimmCount, so no board is known before that call.
    return std::find(gMemBoard.begin(), gMemBoard.end(), key) != gMemBoard.end();
}

void setUseProcessorNumbersUnlessThree(unsigned char mode)
{
    // A mode of 3 is kept once set; any other value is replaced.
    if (gUseProcessorNumbers != 3)
        gUseProcessorNumbers = mode;
}

}  // namespace

// Sets both counts to 1, which is all a missing memory service leaves, then sizes the groups the
// x86 path walks. It also sets gUseProcessorNumbers and, when memoryMRA_isTalvoren() holds,
// refills gMemBoard, which _boardAndDimmOf checks. So it must run before any board or DIMM
// numbering.
void MemoryBoardSlotMRA::_getMemBoardAndDimmCount(unsigned int& boards, unsigned int& dimmsPerBoard)
{
    boards = 1;
    dimmsPerBoard = 1;
    if (!gResMemMRI)
        return;
    ResMemory& service = *gResMemMRI;
    const unsigned int locationCount = countOf<DmiQKZDIMMLocation>(service);
    const bool talvoren = memoryMRA_isTalvoren();

    // Without location records, or when memoryMRA_isTalvoren() holds, processor numbering is
    // chosen and the DIMMs are split evenly over the boards found.
    if (locationCount == 0 || talvoren) {
        const unsigned int deviceCount = countOf<DmiMemoryDevice>(service);
        gUseProcessorNumbers = 1;
        gMemBoard.clear();
        if (talvoren) {
            for (const DmiMemoryDevice* device : recordsOf<DmiMemoryDevice>(service)) {
                unsigned int numbers[4];
                std::vector<MemoryTextScan::Value> words;
                // A parsed bank locator adds its board key once, and the board count is the number
                // of keys. Otherwise a four-field device locator raises the count to its second
                // field.
                if (MemoryLocator::parse(device->bankLocator, numbers)) {
                    const unsigned int key = talvorenBoardKey(numbers);
                    if (!isKnownTalvorenBoard(key))
                        gMemBoard.push_back(key);
                    boards = static_cast<unsigned int>(gMemBoard.size());
                } else if (MemoryTextScan::scan(device->deviceLocator, "%s %d %s %d", words) == 4 &&
                           words[1].number > static_cast<long long>(boards)) {
                    boards = static_cast<unsigned int>(words[1].number);
                }
            }
        }
        // This is integer division: 12 devices on 2 boards give 6 per board, and with 13 the last
        // device falls outside every group. Without that platform, boards stays 1 here, so every
        // device is in one group.
        dimmsPerBoard = deviceCount / boards;
        return;
    }

    // With location records, the board count is the largest board number, or the processor number
    // where the board is unset. gUseProcessorNumbers ends as the last record read set it. A record
    // with processor 0 and no board number ends the scan.
    for (const DmiQKZDIMMLocation* location : recordsOf<DmiQKZDIMMLocation>(service)) {
        if (location->processorNumber != 0) {
            gUseProcessorNumbers = 1;
            boards = std::max<unsigned int>(
                boards, location->boardNumber == NotSet ? location->processorNumber : location->boardNumber);
        } else {
            gUseProcessorNumbers = 0;
            if (location->boardNumber == NotSet)
                break;
            boards = std::max<unsigned int>(boards, location->boardNumber);
        }
    }
    // For example, 16 records whose largest board number is 2 give 8 DIMMs per board.
    dimmsPerBoard = locationCount / boards;
}

void MemoryBoardSlotMRA::_getBoardAndDimmNumber(DmiMemoryDevice* device, int& board, int& dimm, Logger& log)
{
    // Reads the location records from the global service on each call; with no device or no
    // service, board and DIMM stay 0.
    board = 0;
    dimm = 0;
    if (!device || !gResMemMRI)
        return;
    _boardAndDimmOf(*device, recordsOf<DmiQKZDIMMLocation>(*gResMemMRI), board, dimm, log);
}

void MemoryBoardSlotMRA::_boardAndDimmOf(const DmiMemoryDevice& device,
                                         const std::vector<DmiQKZDIMMLocation*>& locations, int& board, int& dimm,
                                         Logger& log)
{
    // Uses the bank and socket locator numbers when memoryMRA_isTalvoren() holds, and parses the
    // device locator on machines without location records. Otherwise it uses the location record
    // whose type-17 handle names the device.
    board = 0;
    dimm = 0;
    const bool talvoren = memoryMRA_isTalvoren();
    if (locations.empty() || talvoren) {
        if (talvoren) {
            unsigned int socket[4];
            unsigned int bank[4];
            // Only a board key already in gMemBoard counts; otherwise board and DIMM stay 0.
            if (MemoryLocator::parse(device.deviceLocator, socket, TalvorenSocketDigits) &&
                MemoryLocator::parse(device.bankLocator, bank) && isKnownTalvorenBoard(talvorenBoardKey(bank))) {
                // The board is the bank locator's third number and the DIMM is the socket
                // locator's fourth.
                board = static_cast<int>(bank[2]);
                dimm = static_cast<int>(socket[3]);
            }
            return;
        }
        std::vector<MemoryTextScan::Value> values;
        // For "PROC 2 DIMM 5" this reads four fields, giving board 2 and DIMM 5; "PROC 2" alone
        // gives board 2 and DIMM 0.
        const int read = MemoryTextScan::scan(device.deviceLocator, "%s %d %s %d", values);
        // As with sscanf, the numbers read before a mismatch stay.
        if (read >= 2)
            board = static_cast<int>(values[1].number);
        if (read == 4) {
            dimm = static_cast<int>(values[3].number);
            log.info("SUCCESS: Got Board and DimmNumber from Type17 rec: %s %d %s %d ", values[0].word.c_str(), board,
                     values[2].word.c_str(), dimm);
        } else {
            log.info("ERROR: Unexpected string format in Type17 deviceLocator! (%s)", device.deviceLocator.c_str());
        }
        return;
    }

    // Only the first record with the device's handle is used. No match leaves 0 and 0 and the
    // numbering mode unchanged.
    for (const DmiQKZDIMMLocation* location : locations) {
        if (location->type17Handle != device.handle)
            continue;
        dimm = location->dimmNumber;
        setUseProcessorNumbersUnlessThree(0);
        // A set board number wins. Otherwise a nonzero processor number is used and switches to
        // processor numbering; with neither, the board stays 0.
        if (location->boardNumber != NotSet) {
            board = location->boardNumber;
        } else if (location->processorNumber != 0) {
            board = location->processorNumber;
            setUseProcessorNumbersUnlessThree(1);
        }
        return;
    }
}

bool MemoryBoardSlotMRA::RebuildListNonCRUx86()
{
    _logger.info("MemoryBoardSlotMRA: Entering RebuildListNonCRUx86 ");
    _clear();
    // Without the memory service the list is left empty and false is returned without calling
    // _finish.
    if (!gResMemMRI)
        return false;
    _readServiceSmBios(*gResMemMRI);
    return _finish();
}

void MemoryBoardSlotMRA::_readServiceSmBios(ResMemory& service)
{
    unsigned int boards = 0;
    unsigned int perBoard = 0;
    _getMemBoardAndDimmCount(boards, perBoard);
    _logger.info("Return from getMemBoardAndDimmCount:  numProcOrBoards %d, numDimmsPerBoard %d",
                 static_cast<int>(boards), static_cast<int>(perBoard));

    const uint64_t deviceCount = countOf<DmiMemoryDevice>(service);
    const std::vector<DmiQKZDIMMLocation*> locations = recordsOf<DmiQKZDIMMLocation>(service);
    const std::vector<DmiMemoryDeviceMappedAddress*> mapped = recordsOf<DmiMemoryDeviceMappedAddress>(service);
    const bool talvoren = memoryMRA_isTalvoren();

    // A group past the last type-17 record has none: it makes no board.
    for (uint64_t g = 0; perBoard > 0 && g < boards && g * perBoard < deviceCount; ++g) {
        MemoryMRAMemBoardSlotObject* board = nullptr;
        uint64_t total = 0;
        // Each group is perBoard consecutive type-17 records: with 2 boards of 6, these are
        // records 0–5 and 6–11. Records the service does not deliver are skipped.
        for (uint64_t i = g * perBoard; i < (g + 1) * perBoard; ++i) {
            DmiMemoryDevice* device = recordAt<DmiMemoryDevice>(service, static_cast<unsigned int>(i));
            if (!device)
                continue;
            int boardNumber = 0;
            int dimm = 0;
            _boardAndDimmOf(*device, locations, boardNumber, dimm, _logger);
            _logger.info("MemoryBoardSlotMRA: boardNumber %d DimmNumber is %d", boardNumber, dimm);

            // The group's board is created from its first delivered device. That device's board
            // number, or its bank locator when memoryMRA_isTalvoren() holds, places the whole
            // group.
            if (!board) {
                physloc_t slot = MemoryLocation::unset(MemoryLocation::BoardSlot);
                if (talvoren) {
                    unsigned int bank[4];
                    if (MemoryLocator::parse(device->bankLocator, bank)) {
                        // The bank locator's four numbers go to bytes 7, 4, 3 and 6 in that order;
                        // if it does not parse, the slot keeps its unset bytes.
                        slot.byte[7] = static_cast<unsigned char>(bank[0]);
                        slot.byte[4] = static_cast<unsigned char>(bank[1]);
                        slot.byte[3] = static_cast<unsigned char>(bank[2]);
                        slot.byte[6] = static_cast<unsigned char>(bank[3]);
                    } else {
                        _logger.warn("Unable to parse DMI Memory Locator");
                    }
                } else {
                    slot.byte[3] = static_cast<unsigned char>(boardNumber);
                }
                // Without that platform, a board numbered 0 is the hosting board; on it, no board
                // is hosting.
                board = _addMemoryBoard(slot, !talvoren && boardNumber == 0, 5, OkStatus, OkBoard);
                board->setHealthState(5);
                board->setNumber(static_cast<unsigned short>(boardNumber));
                board->setLocked(1);
                board->setRemovalConditions(QDT::RemovalConditionsUnknown);
            }
            _addServiceDimm(*board, *device, boardNumber, dimm, mapped, total);
        }
        // A group with no delivered device makes no board.
        if (board)
            setBoardMemory(*board, total);
    }
}

void MemoryBoardSlotMRA::_addServiceDimm(MemoryMRAMemBoardSlotObject& board, const DmiMemoryDevice& device,
                                         int boardNumber, int dimm,
                                         const std::vector<DmiMemoryDeviceMappedAddress*>& mapped, uint64_t& total)
{
    // The socket starts from the numbering of _boardAndDimmOf. When memoryMRA_isTalvoren() holds,
    // both locators must parse to replace it.
    physloc_t socket = MemoryLocation::unset(MemoryLocation::Socket);
    socket.byte[2] = static_cast<unsigned char>(dimm);
    socket.byte[3] = static_cast<unsigned char>(boardNumber);
    if (memoryMRA_isTalvoren()) {
        unsigned int place[4];
        unsigned int bank[4];
        if (MemoryLocator::parse(device.deviceLocator, place, TalvorenSocketDigits) &&
            MemoryLocator::parse(device.bankLocator, bank)) {
            socket.byte[7] = static_cast<unsigned char>(bank[0]);
            socket.byte[4] = static_cast<unsigned char>(bank[1]);
            socket.byte[6] = static_cast<unsigned char>(bank[3]);
            socket.byte[3] = static_cast<unsigned char>(bank[2]);
            // The socket locator's fourth number is split into nibbles: 35 (0x23) gives byte 2 = 2
            // and byte 1 = 3.
            socket.byte[2] = static_cast<unsigned char>(place[3] >> 4);
            socket.byte[1] = static_cast<unsigned char>(place[3] & 0x0F);
        } else {
            _logger.warn("Unable to parse DMI Memory Locator");
        }
    }

    const unsigned short formFactor = MemoryValueMaps::formFactor(device.formFactor);
    unsigned long size = 0;
    // A failed size read, or a socket without a module, is listed empty and adds nothing to the
    // total.
    if (!sizeOf(device, size, _logger) || !holdsModule(size, formFactor)) {
        _logger.info("MemoryBoardSlotMRA: calling _addMemoryModule for missing Dimm, then going to next Dimm...");
        board._addMemoryModule(socket, std::string(), 0, 0, formFactor, 0, 0, std::string(), std::string(),
                               std::string(), 5, OkStatus, OkModule);
        return;
    }

    _logger.info("MemoryBoardSlotMRA: Dimm %d is PRESENT.  Gathering Dimm info...", dimm);
    const unsigned short memoryType = MemoryValueMaps::memoryType(static_cast<unsigned int>(device.memoryType));
    std::string label = device.deviceLocator;
    // The bank locator is added after a space, and only when present.
    if (!device.bankLocator.empty())
        label += " " + device.bankLocator;
    _logger.info("MemoryBoardSlotMRA:  calling _addMemoryModule for PRESENT Dimm %d...", dimm);
    MemoryMRAMemModuleSlotObject* module =
        board._addMemoryModule(socket, label, size, memoryType, formFactor, device.dataWidth, device.totalWidth,
                               device.manufacturer, device.partNumber, device.serialNumber, 5, OkStatus, OkModule);
    module->setRemovalConditions(QDT::RemovalConditionsRemovableWhenOff);
    setPositions(*module, device, mapped);
    module->setMaxMemSpeed(device.speed);
    // The SMBIOS speed is kept as the maximum speed and turned into a cycle time by
    // MemoryValueMaps::cycleTime.
    module->setSpeed(MemoryValueMaps::cycleTime(device.speed));
    total += size;
}
