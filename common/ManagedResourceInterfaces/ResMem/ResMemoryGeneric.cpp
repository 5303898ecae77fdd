// The MemoryGeneric calls: copies of the model into the exchange structures
// of the memory adapter, taken under the model lock so no copy sees a
// half-refreshed record.
#include "ResMemory.h"

#include <algorithm>
#include <cstring>

namespace {

// The exchange fields are 32 bits; the sums behind them are not.
uint32_t clamp32(uint64_t value)
{
    // Example: 0x100000000 comes out as 0xFFFFFFFF. Values that fit are passed unchanged.
    return static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX));
}

template <typename T> void zero(T& structure)
{
    // Zeroes every byte of a plain exchange structure. Each MemoryGeneric call does this first, so
    // a false return leaves all fields zero.
    memset(&structure, 0, sizeof structure);
}

} // namespace

// The output is zeroed before waiting for the model, so a failed wait returns false with an
// all-zero record. Each field is set from one capability bit, an OR of capability bits, or one
// mode class.
bool ResMemory::MemoryGeneric(_RESMEM_CONFIG& config)
{
    zero(config);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    const MemoryModeRecord& mode = _model.configOrCurrentMode();
    config.dimmsPerBoard = static_cast<uint32_t>(_model.dimmsPerBoard);
    config.boardCount = static_cast<uint32_t>(_model.boardCount);
    config.capabilityBit2Or3 = _model.capability(2) || _model.capability(3);
    config.capabilityBit0 = _model.capability(0);
    config.modeClassA = mode.has(MemoryModeRecord::ClassA);
    config.capabilityBit3 = _model.capability(3);
    config.alwaysOne = 1;
    config.modeClassC = mode.has(MemoryModeRecord::ClassC);
    config.capabilityBit6Or4Or1 = _model.capability(6) || _model.capability(4) || _model.capability(1);
    config.modeClassB = mode.has(MemoryModeRecord::ClassB);
    config.capabilityBit7 = _model.capability(7);
    config.modeClassD = mode.has(MemoryModeRecord::ClassD);
    // Only the two low bits of the layout mode are passed on.
    config.layoutMode = static_cast<uint8_t>(_model.layoutMode & 3);
    return true;
}

bool ResMemory::MemoryGeneric(_RESMEM_STATUS& status)
{
    zero(status);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    status.subsystemStatus = _model.subsystemStatus;
    status.dimmSpeed = _model.firstSpeed;
    status.moduleBit3Capacity = clamp32(_model.capacities.moduleBit3);
    status.moduleBit4Capacity = clamp32(_model.capacities.moduleBit4);
    status.totalCapacity = clamp32(_model.capacities.total);
    return true;
}

// The requested board number stays in the output even when the call fails. flagA and flagB are
// copied only in board mode. The trailer is filled with 0xFF only on success.
bool ResMemory::MemoryGeneric(_RESMEM_CART_STATUS& status, int board)
{
    zero(status);
    status.board = static_cast<uint32_t>(board);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    // Valid board indices run from 0 to maxRecord inclusive.
    if (board < 0 || board > _model.maxRecord())
        return false;
    const BoardRecord& entry = _model.boards[board];
    status.state = entry.state;
    status.statusCode = entry.statusCode;
    if (_model.boardMode()) {
        status.flagA = entry.flagA;
        status.flagB = entry.flagB;
    }
    memset(status.trailer, 0xFF, sizeof status.trailer);
    return true;
}

bool ResMemory::MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& config, int board)
{
    zero(config);
    config.board = static_cast<uint32_t>(board);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    if (board < 0 || board > _model.maxRecord())
        return false;
    const BoardRecord& entry = _model.boards[board];
    config.dimmCount = entry.dimmCount;
    config.moduleBit3Capacity = clamp32(entry.capacities.moduleBit3);
    config.moduleBit4Capacity = clamp32(entry.capacities.moduleBit4);
    config.totalCapacity = clamp32(entry.capacities.total);
    // The processor number is given only in LayoutBoardsOnProcessors; elsewhere it stays 0 from
    // the zeroing.
    if (_model.layoutMode == LayoutBoardsOnProcessors)
        config.processorNumber = entry.processorNumber;
    return true;
}

// Slots are filed by ROM number (by record order in layout 3), so the slot
// index is the number the adapter asks for. Null for a slot no record names.
const DimmRecord* ResMemory::_findDimm(int record, int dimm) const
{
    // Bounds match the other MemoryGeneric calls. A slot is returned only when GetDimmConfig filed
    // a location record in it.
    if (record < 0 || record > _model.maxRecord() || dimm < 0 || dimm > BoardRecord::MaxDimm)
        return nullptr;
    const DimmRecord& slot = _model.boards[record].dimms[dimm];
    return slot.filed ? &slot : nullptr;
}

bool ResMemory::MemoryGeneric(_RESMEM_DIMM_STATUS& status, int board, int dimm)
{
    zero(status);
    status.board = static_cast<uint32_t>(board);
    status.dimm = static_cast<uint32_t>(dimm);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    if (board < 0 || board > _model.maxRecord() || dimm < 0 || dimm > BoardRecord::MaxDimm)
        return false;
    // The range was checked above, so a null here means an unfiled slot. That slot is reported as
    // status 0 with a true return.
    const DimmRecord* found = _findDimm(board, dimm);
    if (!found)
        return true; // an empty slot: status 0, not present
    status.deviceSet = found->deviceSet;
    status.statusCode = found->statusCode;
    // Outside board mode the reply gives numbers from the DIMM's own location record rather than
    // the requested indices. Example: in LayoutRomEvents the DIMM in slot 7 reports its ROM DIMM
    // number, not 7.
    if (!_model.boardMode()) {
        status.board = _model.layoutMode == LayoutBoardsOnProcessors ? found->boardNumber : found->processorNumber;
        status.dimm = found->romNumber;
    }
    return true;
}

bool ResMemory::MemoryGeneric(_RESMEM_DIMM_CONFIG& config, int board, int dimm)
{
    zero(config);
    config.board = static_cast<uint32_t>(board);
    config.dimm = static_cast<uint32_t>(dimm);
    if (!WaitForMemoryInit())
        return false;
    std::lock_guard<std::mutex> guard(_modelLock);
    if (board < 0 || board > _model.maxRecord() || dimm < 0 || dimm > BoardRecord::MaxDimm)
        return false;
    const DimmRecord* found = _findDimm(board, dimm);
    if (!found)
        return true;
    const DimmRecord& d = *found;
    config.present = d.present;
    config.formFactor = d.formFactor;
    config.memoryType = d.memoryType;
    config.size = d.size;
    config.speed = d.speed;
    config.configuredClockSpeed = d.configuredClockSpeed;
    config.dataWidth = d.dataWidth;
    config.totalWidth = d.totalWidth;
    // SPD-derived values and bytes are given only when every SPD byte was read; otherwise spdValid
    // stays 0.
    if (d.spdComplete) {
        config.spdItem0 = GetSpecificSPDInfo(d, 0);
        config.spdItem1 = GetSpecificSPDInfo(d, 1);
        config.spdItem2 = GetSpecificSPDInfo(d, 2);
        config.spdValid = 1;
        memcpy(config.spd, d.spd, sizeof config.spd);
    }
    // The asserts keep each memcpy size equal to both fields. The texts are already terminated by
    // copyText.
    static_assert(sizeof config.deviceLocator == sizeof d.deviceLocator, "locator field");
    static_assert(sizeof config.serialNumber == sizeof d.serialNumber, "serial field");
    static_assert(sizeof config.manufacturer == sizeof d.manufacturer, "manufacturer field");
    memcpy(config.deviceLocator, d.deviceLocator, sizeof config.deviceLocator);
    memcpy(config.serialNumber, d.serialNumber, sizeof config.serialNumber);
    memcpy(config.manufacturer, d.manufacturer, sizeof config.manufacturer);
    config.interleavePosition = d.interleavePosition;
    config.partitionRowPosition = d.partitionRowPosition;
    if (!_model.boardMode()) {
        const bool boardsOnProcessors = _model.layoutMode == LayoutBoardsOnProcessors;
        config.board = boardsOnProcessors ? d.boardNumber : d.processorNumber;
        // A second location, the processor number, is given only in LayoutBoardsOnProcessors.
        config.secondLocation = boardsOnProcessors ? d.processorNumber : 0;
        config.dimm = d.romNumber;
    }
    return true;
}

// Values the memory adapter takes from SPD bytes, whose places depend on
// the memory technology (the SMBIOS memory type of the first DIMM).
namespace {

struct SpdPlace {
    int offset;   // negative: the value is `mask` itself
    uint8_t mask;
};

struct SpdTechnology {
    uint32_t memoryType;
    SpdPlace items[3];
};

// Rows are keyed by SMBIOS memory type. Each row gives the place of adapter items 0, 1 and 2.
constexpr SpdTechnology SpdTechnologies[] = {
    {18, {{14, 0x7F}, {17, 0xFF}, {18, 0xFF}}},
    {19, {{14, 0x7F}, {17, 0xFF}, {18, 0xFF}}},
    {20, {{7, 0x07}, {4, 0x03}, {13, 0xFF}}},
    {24, {{-1, 8}, {-1, 8}, {16, 0xFF}}},
};

} // namespace

// The row is chosen by firstMemoryType, the type of the first DIMM read, not by this DIMM's type.
// An item outside 0 to 2, or a type with no row, gives 0. Example: for type 20, item 0 is spd[7] &
// 0x07; for type 24, items 0 and 1 are 8.
uint32_t ResMemory::GetSpecificSPDInfo(const DimmRecord& dimm, int item) const
{
    if (item < 0 || item > 2)
        return 0;
    for (const SpdTechnology& technology : SpdTechnologies) {
        if (technology.memoryType != _model.firstMemoryType)
            continue;
        const SpdPlace& place = technology.items[item];
        return place.offset < 0 ? place.mask : (dimm.spd[place.offset] & place.mask);
    }
    return 0;
}
