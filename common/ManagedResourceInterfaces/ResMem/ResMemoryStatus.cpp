// Reading the memory status: the subsystem, every board or processor, every
// DIMM, the capacities, and the mirror partner of a failing board.
#include "ResMemory.h"

#include <algorithm>

namespace {

// Bits of ModuleData::flags as tested below; bits 3 and 4 also decide which capacity a DIMM's size
// is added to in GetMemoryCapacities.
constexpr uint32_t ModulePresent = 0x01;
constexpr uint32_t ModuleDegraded = 0x02;
constexpr uint32_t ModuleFailed = 0x04;
constexpr uint32_t ModuleBit3 = 0x08;
constexpr uint32_t ModuleBit4 = 0x10;
// An errorCount of 255 marks a processor with a failed DIMM and is also the ceiling of
// saturatedAdd: 254 becomes 255, and 255 stays 255.
constexpr uint32_t FailedCount = 255;

uint32_t saturatedAdd(uint32_t count)
{
    return count == FailedCount ? count : count + 1;
}

} // namespace

// The subsystem status is read first because QMGGetAllCPUDimmStatus and QMGGetError read
// subsystemStatus and rawSubsystemStatus. Capacities come last because they use the present,
// moduleDataRead and moduleFlags fields that the DIMM reads set, and the board present flags.
void ResMemory::GetMemoryStatus()
{
    GetMemorySubsystemStatus();
    if (_model.boardMode()) {
        int first = 0;
        int last = 0;
        // Both loops below cover the same inclusive range, so every board record is refreshed
        // before any DIMM is read.
        _boardStatusRange(first, last);
        for (int board = first; board <= last; ++board)
            GetSingleBoardStatus(board);
        for (int board = first; board <= last; ++board)
            for (DimmRecord& dimm : _model.boards[board].dimms)
                if (dimm.filed)
                    GetSingleDimmStatus(board, dimm);
    } else {
        // DIMMs first: a processor's state follows the presence of its DIMMs.
        QMGGetAllCPUDimmStatus();
        QMGGetAllProcessorStatus();
    }
    GetMemoryCapacities();
}

void ResMemory::GetMemorySubsystemStatus()
{
    // When the service call fails, both rawSubsystemStatus and subsystemStatus keep the values
    // from the previous reading.
    uint32_t raw = 0;
    if (!MemoryZOZGetSubsystemStatus(raw))
        return;
    _model.rawSubsystemStatus = raw;
    const MemoryModeRecord& mode = _model.currentMode;
    uint32_t& status = _model.subsystemStatus;
    switch (raw) {
    case 0:
        // Numeric codes are written as they stand; with raw 0, ClassD gives 13 and any other mode
        // gives 11.
        status = mode.has(MemoryModeRecord::ClassD) ? 13 : 11;
        break;
    case 1:
        if (mode.has(MemoryModeRecord::ClassA))
            status = 7;
        else if (mode.mirrorClass())
            status = MemoryStatus::MirrorFull;
        // Raw 1 with neither ClassA nor a mirror class leaves the previous status in place.
        break;
    case 2:
    case 3:
        if (mode.has(MemoryModeRecord::ClassA)) {
            status = 8;
        } else if (mode.mirrorClass()) {
            _logger.info("MirrorMemEngaged is %d", _model.mirrorEngaged ? 1 : 0);
            // mirrorEngaged is set by QMGMarkBoardError once any record is marked Degraded, so a
            // mirrored raw 2 or 3 then reads as MirrorPartial instead of MirrorFull.
            if (_model.mirrorEngaged) {
                status = MemoryStatus::MirrorPartial;
                _logger.info("MemSubsystemstat is RESMEM_MIRROR_PARTIAL");
            } else {
                status = MemoryStatus::MirrorFull;
                _logger.info("MemSubsystemstat is RESMEM_MIRROR_FULL");
            }
        } else if (mode.has(MemoryModeRecord::ClassD)) {
            status = 14;
        } else if (mode.has(MemoryModeRecord::ClassC)) {
            status = 12;
        }
        break;
    default:
        // Any other raw value leaves subsystemStatus unchanged, although rawSubsystemStatus was
        // already stored above.
        break;
    }
}

// Boards are numbered from 0 when the system board carries memory.
void ResMemory::_boardStatusRange(int& first, int& last) const
{
    const int count = _model.boardCount;
    // With one board, the system board array alone decides; with several, both arrays must be
    // present. Example: count 4 with both arrays gives 0..3, otherwise 1..4, each capped at
    // MaxBoard.
    const bool fromZero =
        count == 1 ? _model.systemBoardArray : (_model.systemBoardArray && _model.otherArray);
    first = fromZero ? 0 : 1;
    last = std::min(fromZero ? count - 1 : count, MemoryModel::MaxBoard);
}

void ResMemory::GetSingleBoardStatus(int board)
{
    BoardRecord& entry = _model.boards[board];
    // A lone board is reported present with fixed values and the service is not asked.
    if (_model.boardCount == 1) {
        entry.present = true;
        entry.state = 2;
        entry.flagA = 0;
        entry.flagB = 0xFFFFFFFF;
        return;
    }
    uint32_t raw = 0;
    uint8_t flags = 0;
    if (!MemoryZOZGetBoardStatus(board, raw, flags))
        return;
    // Raw 0, 4 and 5 mean present with state 2; raw 2 gives state 0 and any other value state 3.
    // present is not cleared on that path, so it keeps its earlier value.
    if (raw == 0 || raw == 4 || raw == 5) {
        entry.state = 2;
        entry.present = true;
    } else {
        entry.state = raw == 2 ? 0 : 3;
    }
    // flagA is 1 only when flag bits 2 and 3 are both clear; flagB is 1 when bit 1 is set or raw
    // is 2.
    entry.flagA = (flags & 0x0C) ? 0 : 1;
    entry.flagB = ((flags & 0x02) || raw == 2) ? 1 : 0;
}

void ResMemory::GetSingleDimmStatus(int record, DimmRecord& dimm)
{
    ModuleData data;
    // On a failed read the DIMM record is left untouched, including a moduleDataRead set by an
    // earlier pass.
    if (!MemoryZOZGetModuleData(_romLocationOf(record, dimm), dimm.romNumber, data))
        return;
    dimm.moduleDataRead = true;
    dimm.moduleFlags = data.flags;
    std::copy(data.bytes, data.bytes + 3, dimm.moduleBytes);

    // The flags and bytes are stored even for an absent DIMM; GetMemoryCapacities skips it through
    // present.
    if (!(data.flags & ModulePresent)) {
        dimm.statusCode = MemoryStatus::DimmNotPresent;
        dimm.present = false;
        return;
    }
    dimm.present = true;
    // Degraded or failed takes precedence over bits 3 and 4. In processor mode a failure sets the
    // processor's errorCount to 255, while a degradation adds one through saturatedAdd.
    if (data.flags & (ModuleDegraded | ModuleFailed)) {
        const bool failed = (data.flags & ModuleFailed) != 0;
        _logger.info(failed ? "ZOZ ModuleData indicates MEMORY_MODULE_DATA_FAILED"
                            : "ZOZ ModuleData indicates MEMORY_MODULE_DATA_DEGRADED");
        dimm.statusCode = MemoryStatus::Degraded;
        if (!_model.boardMode()) {
            uint32_t& count = _model.boards[record].errorCount;
            count = failed ? FailedCount : saturatedAdd(count);
        }
    } else if ((data.flags & ModuleBit3) && (data.flags & ModuleBit4)) {
        // With both bits set, ClassA reports DimmPresent where any other mode reports DimmOk.
        dimm.statusCode = _model.currentMode.has(MemoryModeRecord::ClassA) ? MemoryStatus::DimmPresent
                                                                          : MemoryStatus::DimmOk;
    } else if (data.flags & ModuleBit3) {
        dimm.statusCode = MemoryStatus::DimmOk;
    } else {
        dimm.statusCode = MemoryStatus::DimmPresent;
    }
}

uint32_t ResMemory::_initialStatusCode(const MemoryModeRecord& mode)
{
    // Classes are checked in this order and the first match wins, so ClassA overrides every other
    // class; a mode with none of them gets 6.
    if (mode.has(MemoryModeRecord::ClassA))
        return 7;
    if (mode.has(MemoryModeRecord::ClassB) || mode.has(5) || mode.has(6))
        return 8;
    if (mode.has(10))
        return 10;
    if (mode.has(MemoryModeRecord::ClassD))
        return 12;
    return 6;
}

void ResMemory::InitializeBoardStatus()
{
    const int count = _model.boardCount;
    // This range depends on systemBoardArray alone, unlike _boardStatusRange. Example: 3 boards,
    // system array present and no other array: this loop covers 0..2, _boardStatusRange covers
    // 1..3.
    const int first = _model.systemBoardArray ? 0 : 1;
    const int last = std::min(_model.systemBoardArray ? count - 1 : count, MemoryModel::MaxBoard);
    const uint32_t code = _initialStatusCode(_model.currentMode);
    for (int board = first; board <= last; ++board)
        _model.boards[board].statusCode = code;
}

void ResMemory::QMGInitializeCPUStatus()
{
    const uint32_t code = _initialStatusCode(_model.currentMode);
    // The bound is inclusive, so records 0 through min(boardCount, MaxProcessor) are all set.
    for (int record = 0; record <= std::min(_model.boardCount, MemoryModel::MaxProcessor); ++record)
        _model.boards[record].statusCode = code;
}

void ResMemory::QMGGetAllProcessorStatus()
{
    for (int record = 0; record <= std::min(_model.boardCount, MemoryModel::MaxProcessor); ++record) {
        BoardRecord& entry = _model.boards[record];
        const bool populated = std::any_of(entry.dimms.begin(), entry.dimms.end(),
                                           [](const DimmRecord& dimm) { return dimm.filed && dimm.present; });
        // A processor is in state 2 when at least one filed DIMM is present, and in state 1
        // otherwise, including when it has no filed DIMMs.
        entry.state = populated ? 2 : 1;
    }
}

void ResMemory::QMGGetAllCPUDimmStatus()
{
    for (int record = 0; record <= std::min(_model.boardCount, MemoryModel::MaxProcessor); ++record) {
        BoardRecord& entry = _model.boards[record];
        // The count is reset on each pass, so it reflects only this reading's degraded and failed
        // DIMMs.
        entry.errorCount = 0;
        for (DimmRecord& dimm : entry.dimms)
            if (dimm.filed)
                GetSingleDimmStatus(record, dimm);
        if (entry.errorCount == 0)
            continue;
        _logger.info("ucErrorCnt %d detected on ucCpuIndex %d", static_cast<int>(entry.errorCount), record);
        // This must precede QMGGetError: once subsystemStatus is MirrorPartial, a ClassB mode
        // without ClassD yields Degraded, and marking that error sets mirrorEngaged.
        if (entry.errorCount == FailedCount && _model.rawSubsystemStatus == 2 &&
            _model.currentMode.has(MemoryModeRecord::ClassB))
            _model.subsystemStatus = MemoryStatus::MirrorPartial;
        QMGMarkBoardError(record, QMGGetError());
    }
}

uint32_t ResMemory::QMGGetError() const
{
    if (_model.currentMode.has(MemoryModeRecord::ClassD))
        return 13;
    // ClassD is checked first and wins; ClassB gives Degraded unless the subsystem still reads
    // MirrorFull, and anything else gives 1.
    if (_model.currentMode.has(MemoryModeRecord::ClassB) && _model.subsystemStatus != MemoryStatus::MirrorFull)
        return MemoryStatus::Degraded;
    return 1;
}

void ResMemory::QMGMarkBoardError(int record, uint32_t code)
{
    _logger.info("QMGMarkBoardError start: BrdProcNum %d,  ulErr is 0x%x", record, code);
    // Out-of-range records are only logged; nothing is marked and mirrorEngaged is not touched.
    if (record < 0 || record > _model.maxRecord())
        return;
    _model.boards[record].statusCode = code;
    if (code != MemoryStatus::Degraded)
        return;
    // Only a Degraded code engages the mirror, which the next GetMemorySubsystemStatus turns into
    // MirrorPartial. In board mode it also degrades the failing board's mirror partner.
    _model.mirrorEngaged = true;
    if (_model.boardMode())
        _degradeMirrorPartner(record, FindBoardMirror(record));
}

void ResMemory::_degradeMirrorPartner(int board, uint8_t partner)
{
    // A known partner changes only when it lies within MaxBoard and holds status 8. A partner of
    // 0, meaning no mask bit was found, checks board 0's entry.
    if (partner != MemoryStatus::UnknownBoard) {
        if (partner <= MemoryModel::MaxBoard && _model.boards[partner].statusCode == 8)
            _model.boards[partner].statusCode = MemoryStatus::MirrorPartial;
        return;
    }
    int first = 0;
    int last = 0;
    _boardStatusRange(first, last);
    // With no known partner, every other board in the status range becomes MirrorPartial.
    for (int other = first; other <= last; ++other)
        if (other != board)
            _model.boards[other].statusCode = MemoryStatus::MirrorPartial;
}

void ResMemory::GetMemoryCapacities()
{
    // Once frozen, the moduleBit3 totals keep their earlier values. Freezing happens at the end of
    // any pass in a ClassA mode, so after the first such pass only total and moduleBit4 are
    // recomputed.
    const bool frozen = _model.moduleBit3Frozen;
    Capacities& all = _model.capacities;
    all.total = 0;
    all.moduleBit4 = 0;
    if (!frozen)
        all.moduleBit3 = 0;

    int first = 0;
    int last = std::min(_model.boardCount, MemoryModel::MaxProcessor);
    if (_model.boardMode()) {
        const int count = _model.boardCount;
        if (_model.systemBoardArray && !_model.otherArray) {
            // When the system board array is the only array, only board 0 is summed.
            first = last = 0;
        } else {
            first = _model.systemBoardArray ? 0 : 1;
            last = std::min(_model.systemBoardArray ? count - 1 : count, MemoryModel::MaxBoard);
        }
    }
    for (int record = first; record <= last; ++record) {
        BoardRecord& entry = _model.boards[record];
        Capacities& own = entry.capacities;
        own.total = 0;
        own.moduleBit4 = 0;
        if (!frozen)
            own.moduleBit3 = 0;
        // An absent board in board mode still has its own figures zeroed above, so it contributes
        // 0.
        if (_model.boardMode() && !entry.present)
            continue;
        for (const DimmRecord& dimm : entry.dimms) {
            if (!dimm.filed || !dimm.present || !dimm.moduleDataRead)
                continue;
            const bool bit3 = (dimm.moduleFlags & ModuleBit3) != 0;
            const bool bit4 = (dimm.moduleFlags & ModuleBit4) != 0;
            own.total += dimm.size;
            if (bit3 && bit4) {
                // A DIMM with both bits splits its size between the two capacities, while total
                // gets the full size. Example: a size of 8193 adds 8193 to total and 4096 to each
                // half, because the division truncates.
                own.moduleBit4 += dimm.size / 2;
                if (!frozen)
                    own.moduleBit3 += dimm.size / 2;
            } else if (bit4) {
                own.moduleBit4 += dimm.size;
            } else if (bit3 && !frozen) {
                own.moduleBit3 += dimm.size;
            }
        }
        all.total += own.total;
        all.moduleBit4 += own.moduleBit4;
        if (!frozen)
            all.moduleBit3 += own.moduleBit3;
    }
    if (_model.currentMode.has(MemoryModeRecord::ClassA))
        _model.moduleBit3Frozen = true;
}

// The bit for the board is looked up in the service's resiliency groups, and the other bits of the
// group that holds it form the mask. The single call returns four group bytes, and the first byte
// that holds the bit wins. A first byte of 0xFF means the board has no partner, which yields
// UnknownBoard. When that call fails, groups are queried one at a time from 1 while the reported
// highest group raises the limit. The first group whose returned id matches the requested one ends
// the search, whether or not it holds the board.
uint8_t ResMemory::FindBoardMirror(int board)
{
    // Group masks hold board n in bit n - 1; board 0 wraps to bit 31, which
    // no group byte can hold.
    const uint32_t bit = board == MemoryStatus::UnknownBoard ? 0 : 1u << (static_cast<unsigned>(board - 1) % 32u);
    bool noPartner = false;
    uint32_t mask = 0;
    uint8_t groups[4] = {};
    if (MemoryZOZGetBoardResiliencyGroups(groups)) {
        _logger.info("ZOZ Call 214 on Non-Quarzel server Success!");
        if (groups[0] == 0xFF) {
            noPartner = true;
        } else {
            for (uint8_t group : groups)
                if (group & bit) {
                    mask = group - bit;
                    break;
                }
        }
    } else {
        _logger.info("Quarzel server:");
        int maxGroup = 1;
        for (int group = 1; group <= maxGroup && group <= 0xFF; ++group) {
            _logger.info("ucGroup %d, ucMaxGroup %d:  issuing ZOZ call 218...", group, maxGroup);
            uint32_t groupMask = 0;
            uint8_t groupId = 0;
            uint8_t highest = 0;
            if (!MemoryZOZGetBoardResiliencyGroups(static_cast<uint8_t>(group), groupMask, groupId, highest))
                break;
            maxGroup = std::max<int>(maxGroup, highest);
            if (groupId != group)
                continue;
            if (groupMask == 0xFFFFFFFF)
                noPartner = true;
            else
                mask = (groupMask & bit) ? groupMask - bit : 0;
            break;
        }
    }
    // A mask with no bits gives a partner of 0.
    uint8_t partner = MemoryStatus::UnknownBoard;
    if (!noPartner) {
        partner = 0;
        // The highest set bit wins. Example: board 3 has bit 0x04; a group of 0x0C leaves mask
        // 0x08, found at position 3, so the partner is board 4.
        for (int position = 31; position >= 0; --position)
            if (mask & (1u << position)) {
                partner = static_cast<uint8_t>(position + 1);
                break;
            }
    }
    _logger.info("ucBoardNumber %d, ucBoardMirror %d", board, partner);
    return partner;
}
