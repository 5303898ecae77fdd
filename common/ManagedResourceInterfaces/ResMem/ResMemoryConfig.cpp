// Reading the memory configuration: capabilities and modes from the service,
// the layout and counts from the maker's DIMM-location records, capacities
// from the SMBIOS memory arrays, and each DIMM from SMBIOS, the service and
// its SPD bytes.
#include "ResMemory.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Location value of an SMBIOS physical memory array that _arrayCapacity treats as the system
// board. Any other value marks the array as lying on another board.
constexpr int SystemBoardLocation = 3;
// Board or processor number that means "none" in a DIMM location record. In board layouts
// getMemBoardAndDimmCount stops counting at the first record whose board number has this value.
constexpr uint8_t NoNumber = 255;
// A device size with this value sends the reader to extendedSize, as GetDimmConfig does.
constexpr uint16_t SizeInExtendedField = 0x7FFF;
// An array capacity with this value sends the reader to extendedMaxCapacity, as _arrayCapacity
// does.
constexpr uint32_t CapacityInExtendedField = 0x80000000;

// Bounded and always terminated: the rest of the field stays zero.
template <size_t N> void copyText(char (&field)[N], const std::string& text)
{
    // Example: a 40-character text copied into a 32-byte field keeps 31 characters and puts the
    // terminator at index 31. An empty text writes only the terminator.
    const size_t length = std::min(text.size(), N - 1);
    memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

// The steps run in order and stop at the first failure: capabilities, modes, layout mode, board or
// processor layout, then DIMMs. GetDimmConfig files each DIMM by the layout mode and record
// numbers that the earlier steps set.
bool ResMemory::GetMemoryConfig()
{
    uint32_t capabilities = 0;
    if (!MemoryZOZGetCapabilities(capabilities))
        return false;
    // Only the low eight bits of the capability reply are kept in the model.
    _model.capabilities = capabilities & 0xFF;
    if (!GetMemoryModes() || !QMGUseCPUNumbers())
        return false;
    // QMGUseCPUNumbers has already set layoutMode, so the layout it found decides which reader
    // runs here.
    const bool layoutRead = _model.boardMode() ? GetBoardConfig() : QMGGetCPUConfig();
    return layoutRead && GetDimmConfig();
}

// The configured mode is optional: if that request fails, configuredMode keeps its earlier value.
// Only a failed current-mode query makes this return false.
bool ResMemory::GetMemoryModes()
{
    uint32_t mode = 0;
    if (MemoryZOZRbsuConfigMode(mode))
        _model.configuredMode.set(mode);
    if (!MemoryZOZQuery(mode))
        return false;
    _model.currentMode.set(mode);
    return true;
}

// The layout is judged from the first location record alone. Processor 0 gives LayoutBoards. A
// board number other than 0 and NoNumber gives LayoutBoardsOnProcessors. Anything else gives
// LayoutProcessors. Example: a first record with board 2 and processor 1 gives
// LayoutBoardsOnProcessors. The only failure is an empty record list.
bool ResMemory::QMGUseCPUNumbers()
{
    std::vector<DmiQKZDIMMLocation*> locations;
    _smBios->getQKZDIMMLocations(locations);
    if (locations.empty()) {
        _logger.info("No DIMM location records: no memory layout.");
        return false;
    }
    const DmiQKZDIMMLocation& first = *locations.front();
    if (first.processorNumber == 0) {
        _model.layoutMode = LayoutBoards;
    } else if (first.boardNumber != 0 && first.boardNumber != NoNumber) {
        _model.layoutMode = LayoutBoardsOnProcessors;
        if (first.processorNumber == NoNumber)
            _logger.info("Detected Wave7 Viduvur mem layout - Wave7 Dimms on Boards.");
        else
            _logger.info("Detected Wave7 Quarzel mem layout - Wave7 Dimms on Boards on Processors.");
    } else {
        _model.layoutMode = LayoutProcessors;
        _logger.info("Detected Wave6/Wave7 mem layout - Dimms on Processors.");
    }
    return true;
}

// records starts at 1, so the division at the end never divides by zero; with no locations the
// results are 1, 0 and 0. In processor layouts records becomes the highest processor number and
// highestProcessor stays 0. Example: 8 records spread over processors 1 and 2 give records 2 and
// dimmsPerRecord 4.
void ResMemory::getMemBoardAndDimmCount(int& records, int& highestProcessor, int& dimmsPerRecord)
{
    std::vector<DmiQKZDIMMLocation*> locations;
    _smBios->getQKZDIMMLocations(locations);
    records = 1;
    highestProcessor = 0;
    const bool byProcessor =
        _model.layoutMode == LayoutProcessors || _model.layoutMode == LayoutRomEvents;
    for (const DmiQKZDIMMLocation* location : locations) {
        if (byProcessor) {
            if (location->processorNumber != NoNumber)
                records = std::max<int>(records, location->processorNumber);
            continue;
        }
        if (location->boardNumber == NoNumber)
            break;
        records = std::max<int>(records, location->boardNumber);
        if (location->processorNumber != NoNumber)
            highestProcessor = std::max<int>(highestProcessor, location->processorNumber);
    }
    // The division uses every location record, including any that come after the record that ended
    // a board scan.
    dimmsPerRecord = static_cast<int>(locations.size()) / records;
}

// When there is a single array, its capacity serves every index. Otherwise an index past the end
// returns false and leaves capacity untouched. In board modes the call also records whether the
// array is on the system board or elsewhere.
bool ResMemory::_arrayCapacity(size_t arrayIndex, uint64_t& capacity)
{
    std::vector<DmiPhysMemoryArray*> arrays;
    _smBios->getPhysMemoryArrays(arrays);
    // One array stands for every board.
    const DmiPhysMemoryArray* array =
        arrays.size() == 1 ? arrays[0] : (arrayIndex < arrays.size() ? arrays[arrayIndex] : nullptr);
    if (!array)
        return false;
    if (_model.boardMode()) {
        if (array->location == SystemBoardLocation)
            _model.systemBoardArray = true;
        else
            _model.otherArray = true;
    }
    // Example: a maxCapacity of 0x80000000 takes extendedMaxCapacity instead. Any other value is
    // used as it is.
    capacity = array->maxCapacity == CapacityInExtendedField ? array->extendedMaxCapacity : array->maxCapacity;
    return true;
}

// Board entries start at 0 when an array lies on the system board, and at 1 otherwise. Example:
// two arrays with the first on the system board fill entries 0 and 1; with none on it they fill 1
// and 2.
bool ResMemory::GetBoardConfig()
{
    int boards = 0;
    int dimms = 0;
    getMemBoardAndDimmCount(boards, _model.highestProcessor, dimms);
    _model.boardCount = boards;
    _model.dimmsPerBoard = dimms;
    _logger.info("GetBoardConfig: NumberOfMemoryBoards is %d, NumberOfDimmsPerBoard is %d", boards, dimms);
    for (int i = 0; i < boards; ++i) {
        uint64_t capacity = 0;
        // This call must come before the board index is chosen, because it sets systemBoardArray.
        if (!_arrayCapacity(static_cast<size_t>(i), capacity))
            return false;
        const int board = _model.systemBoardArray ? i : i + 1;
        // Boards past MaxBoard are dropped without failing the read.
        if (board > MemoryModel::MaxBoard)
            break;
        _model.boards[board].maxCapacity = capacity;
        _model.boards[board].dimmCount = static_cast<uint32_t>(dimms);
    }
    return true;
}

bool ResMemory::QMGGetCPUConfig()
{
    // Without Wave6 reporting the layout becomes LayoutRomEvents before counting.
    // getMemBoardAndDimmCount then counts by processor, and GetDimmConfig files every DIMM under
    // record 0.
    if (!m_Wave6Reporting)
        _model.layoutMode = LayoutRomEvents;
    int records = 0;
    int processors = 0;
    int dimms = 0;
    getMemBoardAndDimmCount(records, processors, dimms);
    _model.boardCount = records;
    _model.highestProcessor = processors;
    _model.dimmsPerBoard = dimms;
    _logger.info("After getMemBoardAndDimmCount(): numProcsOrBrds %d, numProcs %d, dimmsPerProc %d", records,
                 processors, dimms);
    // processors is nonzero only in board layouts whose records carry processor numbers. The
    // processor layouts leave highestProcessor at 0.
    if (processors != 0) {
        _model.boardsPerProcessor = records / processors;
        _logger.info("NumOfProcs %d, NumOfBrds %d, DimmsPerBrd %d, BrdsPerCPU %d", processors, records, dimms,
                     _model.boardsPerProcessor);
    } else {
        _logger.info("NumOfProcs %d, DimmsPerProc %d", records, dimms);
    }
    // Fewer processors than boards-per-processor would make empty groups.
    const int groupSize = _model.boardsPerProcessor > 0 ? _model.boardsPerProcessor : 1;
    // Records are numbered from 1, and no entry past MaxProcessor is filled.
    for (int record = 1; record <= std::min(records, MemoryModel::MaxProcessor); ++record) {
        BoardRecord& entry = _model.boards[record];
        size_t arrayIndex = 0;
        if (_model.layoutMode == LayoutProcessors) {
            arrayIndex = static_cast<size_t>(record - 1);
        } else if (_model.layoutMode == LayoutBoardsOnProcessors) {
            // Example: with boardsPerProcessor 2, records 1 and 2 form group 0 (array 0, processor
            // 1) and records 3 and 4 form group 1 (array 1, processor 2). LayoutRomEvents reads
            // array 0 for every record.
            const int group = (record - 1) / groupSize;
            arrayIndex = static_cast<size_t>(group);
            entry.processorNumber = static_cast<uint8_t>(group + 1);
        }
        // A missing array fails the whole layout read.
        if (!_arrayCapacity(arrayIndex, entry.maxCapacity))
            return false;
        entry.dimmCount = static_cast<uint32_t>(dimms);
    }
    return true;
}

// Gives the location argument for the module-data request. It is the record number in board or
// processor layouts, the DIMM's processor number in LayoutBoardsOnProcessors, and 0 in any other
// layout.
int ResMemory::_romLocationOf(int record, const DimmRecord& dimm) const
{
    switch (_model.layoutMode) {
    case LayoutBoards:
    case LayoutProcessors:
        return record;
    case LayoutBoardsOnProcessors:
        return dimm.processorNumber;
    default:
        return 0;
    }
}

bool ResMemory::GetDimmConfig()
{
    std::vector<DmiQKZDIMMLocation*> locations;
    _smBios->getQKZDIMMLocations(locations);
    bool allFound = true;
    for (size_t index = 0; index < locations.size(); ++index) {
        const DmiQKZDIMMLocation& location = *locations[index];
        int record = 0;
        int slot = location.dimmNumber;
        // The record is the board number (with NoNumber read as 0 in LayoutBoards), the processor
        // number, or the board number, by layout. The slot is the ROM DIMM number except in the
        // default layout.
        switch (_model.layoutMode) {
        case LayoutBoards:
            record = location.boardNumber == NoNumber ? 0 : location.boardNumber;
            break;
        case LayoutProcessors:
            record = location.processorNumber;
            break;
        case LayoutBoardsOnProcessors:
            record = location.boardNumber;
            break;
        default:
            // Every DIMM under processor 0, in record order.
            slot = static_cast<int>(index);
            break;
        }
        // An out-of-model location is logged and skipped without clearing allFound; only a missing
        // memory device clears it.
        if (record > _model.maxRecord() || slot > BoardRecord::MaxDimm) {
            _logger.info("DIMM location board %d, processor %d, DIMM %d lies outside the memory model",
                         location.boardNumber, location.processorNumber, location.dimmNumber);
            continue;
        }

        DimmRecord& dimm = _model.boards[record].dimms[slot];
        // The slot is reset so that no field from an earlier read survives.
        dimm = DimmRecord();
        dimm.filed = true;
        dimm.romNumber = location.dimmNumber;
        dimm.boardNumber = location.boardNumber;
        dimm.processorNumber = location.processorNumber;

        void* found = nullptr;
        // Without a memory device structure the DIMM stays filed with only its location numbers.
        // The loop goes on, and the function returns false at the end.
        if (!GetSMBIOSRecordByHandle(location.type17Handle, &found, DmiMemoryDevice::Type)) {
            _logger.info("No memory device 0x%04x for DIMM %d", location.type17Handle, location.dimmNumber);
            allFound = false;
            continue;
        }
        const DmiMemoryDevice& device = *static_cast<DmiMemoryDevice*>(found);
        dimm.size = device.size == SizeInExtendedField ? device.extendedSize : device.size;
        dimm.speed = device.speed;
        dimm.configuredClockSpeed = device.configuredMemoryClockSpeed;
        dimm.formFactor = static_cast<uint32_t>(device.formFactor);
        dimm.deviceSet = device.deviceSet;
        dimm.memoryType = static_cast<uint32_t>(device.memoryType);
        dimm.dataWidth = device.dataWidth;
        dimm.totalWidth = device.totalWidth;
        copyText(dimm.deviceLocator, device.deviceLocator);
        copyText(dimm.serialNumber, device.serialNumber);
        copyText(dimm.manufacturer, device.manufacturer);
        // The first DIMM with a memory device sets the model-wide type and speed.
        // GetSpecificSPDInfo chooses SPD places by this type for every DIMM.
        if (!_model.firstDimmSeen) {
            _model.firstDimmSeen = true;
            _model.firstMemoryType = dimm.memoryType;
            _model.firstSpeed = dimm.speed;
        }
        // An empty socket maps no addresses and has no type-20 structure.
        if (GetSMBIOSRecordByHandle(location.type17Handle, &found, DmiMemoryDeviceMappedAddress::Type)) {
            const auto& mapped = *static_cast<DmiMemoryDeviceMappedAddress*>(found);
            dimm.interleavePosition = mapped.interleavePosition;
            dimm.partitionRowPosition = mapped.partitionRowPosition;
        }

        ModuleData data;
        // Bit 0 of the module flags marks the DIMM present; only then are the module bytes and SPD
        // read. Outside board mode the ROM reader gets board 0, and with Wave6 reporting the BMC
        // reader is used instead.
        if (MemoryZOZGetModuleData(_romLocationOf(record, dimm), dimm.romNumber, data) && (data.flags & 1)) {
            dimm.present = true;
            dimm.moduleDataRead = true;
            dimm.moduleFlags = data.flags;
            memcpy(dimm.moduleBytes, data.bytes, sizeof dimm.moduleBytes);
            dimm.spdComplete = (m_Wave6Reporting && !_model.boardMode())
                                   ? QMGGetDimmSPDData(dimm)
                                   : GetDimmSPDData(_model.boardMode() ? record : 0, dimm);
        } else {
            dimm.present = false;
        }
    }
    return allFound;
}

bool ResMemory::GetDimmSPDData(int board, DimmRecord& dimm)
{
    // The pause follows every read, failed ones included. The first failed read ends the loop,
    // keeping the bytes read before it, and spdComplete becomes false.
    for (int offset = 0; offset < static_cast<int>(DimmRecord::SpdSize); ++offset) {
        uint8_t value = 0;
        const bool read = MemoryZOZReadSPDByte(board, dimm.romNumber, offset, value);
        if (_spdBytePause.count() > 0)
            std::this_thread::sleep_for(_spdBytePause);
        if (!read)
            return false;
        dimm.spd[offset] = value;
    }
    return true;
}

bool ResMemory::QMGGetDimmSPDData(DimmRecord& dimm)
{
    // Without a BMC handle no SPD bytes are read.
    if (!_bmc)
        return false;
    constexpr int Chunk = 8;
    // Each request reads eight bytes at offsets 0, 8, 16 and so on. The first response byte is
    // skipped and the next eight are copied. Any nonzero return ends the read and keeps the chunks
    // already copied.
    for (int offset = 0; offset < static_cast<int>(DimmRecord::SpdSize); offset += Chunk) {
        // Network function 0x36 (LUN 0), command 0x07: read SPD bytes.
        const unsigned char request[7] = {0xD8, 0x07, 0x01, dimm.processorNumber, dimm.romNumber,
                                          static_cast<unsigned char>(offset), Chunk};
        unsigned char response[9] = {};
        if (BMC_CmdRsp(_bmc, request, sizeof request, response, sizeof response) != 0)
            return false;
        memcpy(dimm.spd + offset, response + 1, Chunk);
    }
    return true;
}
