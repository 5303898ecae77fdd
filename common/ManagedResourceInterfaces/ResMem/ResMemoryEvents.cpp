// The memory event thread: every interval it drains the memory events of
// the server's way (ROM events or the BMC's memory sensor), refreshes the
// model and counts one memory event per pass that found something.
#include "ResMemory.h"

#include <cstring>
#include <system_error>

namespace {

// A service that never stops answering must not keep the thread from its
// stop request.
constexpr int MaxEventsPerPass = 1024;

// Value that marks the board or DIMM number in an event as unknown.
constexpr uint8_t NoBoard = MemoryStatus::UnknownBoard;
// Bit 16 of EBX: when set, the low byte of EBX identifies the DIMM.
constexpr uint32_t DimmIdentified = 1u << 16;
constexpr int SystemBoardLocation = 3;

// Codes that MemoryProcessEvents applies to the model. Any other nonzero code ends the pass
// without being applied.
bool appliedCode(uint32_t code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 8:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns true once per change. The exchange stores the count it saw, so two calls after one
// increment return true and then false. Several increments between calls give a single true.
bool ResMemory::MemoryEventOccured()
{
    _logger.info("MemoryEventOccured Function start:");
    const uint32_t count = m_EventOccured.load();
    if (_lastEventHandedOut.exchange(count) == count)
        return false;
    _logger.info("m_EventOccured is %d", static_cast<int>(count));
    return true;
}

// The stop flag is cleared under the lock before the thread starts, so a stop left over from an
// earlier run does not end the new thread at once. If the thread cannot be created, _running stays
// false and a later call can try again.
void ResMemory::StartEventThread()
{
    if (_running)
        return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopRequested = false;
    }
    try {
        _thread = std::thread(&ResMemory::ResmemPollEvents, this);
    } catch (const std::system_error& e) {
        _logger.error("pthread create error return code: %d", e.code().value());
        return;
    }
    _running = true;
    _logger.info("Memory Event Thread Started");
}

void ResMemory::StopEventThread()
{
    _logger.info("Stopping Memory Event Thread ...");
    if (!_running) {
        _logger.info("Memory Event Thread is not running, does not need to be stopped");
        return;
    }
    _logger.info("Waiting for Memory Event Thread thread to stop...");
    {
        // The flag is set under _lock, so the poll thread either sees it in the wait predicate or
        // is already waiting and is woken by notify_all.
        std::lock_guard<std::mutex> guard(_lock);
        _stopRequested = true;
    }
    _cond.notify_all();
    _thread.join();
    _logger.info("Memory Event thread has stopped");
    _running = false;
}

// Each pass waits up to _eventInterval or until a stop request. Events are processed with _lock
// released, so StopEventThread can set the flag during a pass; MemoryProcessEvents checks that
// flag between events.
void ResMemory::ResmemPollEvents()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_lock);
            // The predicate catches a stop requested before the wait began.
            _cond.wait_for(lock, _eventInterval, [this] { return _stopRequested.load(); });
            if (_stopRequested)
                return;
        }
        if (m_Wave6Reporting)
            processWave6MemEvents_bySDR();
        else
            MemoryProcessEvents();
    }
}

void ResMemory::MemoryProcessEvents()
{
    _logger.info("ResMemory Process Wave5 Events");
    int applied = 0;
    // A pass ends when the service fails, when it returns code 0 or a code outside appliedCode, on
    // a stop request, or after MaxEventsPerPass events.
    for (int fetched = 0; fetched < MaxEventsPerPass && !_stopRequested; ++fetched) {
        _CMN_REGISTERS event{};
        if (!GenZOZGetEvent(&event))
            break;
        const uint32_t code = event.eax & 0xFFFF;
        if (code == 0)
            break;
        _logger.info("ZOZ Memory Event Detected!!!");
        if (!appliedCode(code))
            break;
        {
            // Each event and its status refresh are applied under _modelLock, so MemoryGeneric
            // readers see the model before or after an event, never halfway.
            std::lock_guard<std::mutex> guard(_modelLock);
            ProcessSingleMemoryEvent(event);
            if (_modelReady)
                GetMemoryStatus();
        }
        ++applied;
    }
    // The counter goes up once per pass, however many events were applied.
    if (applied > 0)
        ++m_EventOccured;
}

void ResMemory::ProcessSingleMemoryEvent(const _CMN_REGISTERS& event)
{
    _logger.info("Process Single Memory Event Function Start:");
    // EAX holds the code in its low 16 bits and the subcode in the high 16. EBX holds the DIMM in
    // its low byte and the board in the next. Example: EBX 0x00010302 gives DIMM 2, board 3, DIMM
    // identified.
    const uint32_t code = event.eax & 0xFFFF;
    const uint32_t subCode = event.eax >> 16;
    const uint8_t dimm = static_cast<uint8_t>(event.ebx);
    const bool dimmIdentified = (event.ebx & DimmIdentified) != 0;
    const bool namesDimm = dimm != 0 && dimm != NoBoard;
    int board = static_cast<uint8_t>(event.ebx >> 8);

    // Memory on the system board alone: every event is about board 0.
    std::vector<DmiPhysMemoryArray*> arrays;
    _smBios->getPhysMemoryArrays(arrays);
    bool systemBoard = false;
    bool other = false;
    for (const DmiPhysMemoryArray* array : arrays)
        (array->location == SystemBoardLocation ? systemBoard : other) = true;
    if (systemBoard && !other && board != NoBoard)
        board = 0;

    if (code == 1)
        _logger.info("Correctable Threshold Exceeded");
    else if (code == 2)
        _logger.info("Uncorrectable Error Detected");
    // Outside board mode, or before the model is ready, the event is only logged.
    if (!_model.boardMode() || !_modelReady)
        return;
    const bool inModel = board <= MemoryModel::MaxBoard;

    switch (code) {
    case 1:
        // For an identified DIMM the status is set only when the event names one, that is a DIMM
        // other than 0 or unknown.
        if (board != NoBoard && inModel && (!dimmIdentified || namesDimm))
            _model.boards[board].statusCode = 1;
        break;
    case 2:
        // An identified DIMM of 0 turns the board into an unknown board.
        if (dimmIdentified && dimm == 0)
            board = NoBoard;
        if (subCode == 2) {
            _model.mirrorEngaged = true;
            // For an unknown board, _degradeMirrorPartner runs with -1 only when FindBoardMirror
            // also finds no partner.
            const uint8_t partner = FindBoardMirror(board);
            if (board != NoBoard) {
                if (inModel && (!dimmIdentified || namesDimm)) {
                    _model.boards[board].statusCode = MemoryStatus::Degraded;
                    _degradeMirrorPartner(board, partner);
                }
            } else if (partner == NoBoard) {
                _degradeMirrorPartner(-1, partner);
            }
        } else if (subCode == 4 && board != NoBoard && inModel) {
            _model.boards[board].statusCode = MemoryStatus::MirrorPartial;
        }
        break;
    case 8: {
        _EVENT_SPDBYTEUPDATE_DATA update;
        // The bytes of EBX and then ECX are copied in memory order into the update record, so the
        // record's first eight bytes take their layout from those registers.
        memcpy(&update, &event.ebx, 4);
        memcpy(reinterpret_cast<uint8_t*>(&update) + 4, &event.ecx, 4);
        UpdateSPDByte(board, update);
        break;
    }
    default:
        break;
    }
}

void ResMemory::UpdateSPDByte(int board, const _EVENT_SPDBYTEUPDATE_DATA& update)
{
    // Only filed DIMMs inside the model are changed; any other update is dropped.
    if (board < 0 || board > MemoryModel::MaxBoard || update.dimm > BoardRecord::MaxDimm)
        return;
    DimmRecord& dimm = _model.boards[board].dimms[update.dimm];
    if (!dimm.filed)
        return;
    uint8_t& byte = dimm.spd[update.offset];
    const uint8_t value = update.value;
    switch (update.operation) {
    case 1: byte = value; break;
    case 2: byte |= value; break;
    case 3: byte &= value; break;
    // Addition and subtraction wrap around. Example: 0xFF plus 2 gives 0x01.
    case 4: byte = static_cast<uint8_t>(byte + value); break;
    case 5: byte = static_cast<uint8_t>(byte - value); break;
    // Keeps the bits of the byte chosen by value, then ORs in mergeValue. Example: byte 0xF0,
    // value 0x3C and merge 0x01 give 0x31.
    case 6: byte = static_cast<uint8_t>((value & byte) | update.mergeValue); break;
    default: break;
    }
}

void ResMemory::processWave6MemEvents_bySDR()
{
    _logger.info("processWave6MemEvents_bySDR(): start");
    // Unless the sensor read reports an error-counter update, nothing happens, and the counter is
    // not increased either.
    if (!get_memSensor_errorCount(false))
        return;
    _logger.info("Got an error counter update from get_memSensor_errorCount");
    {
        std::lock_guard<std::mutex> guard(_modelLock);
        if (_modelReady)
            GetMemoryStatus();
    }
    ++m_EventOccured;
}

void ResMemory::processSingleWave6MemoryEvent(unsigned short kind, unsigned char* record)
{
    _logger.info("processSingleWave6MemoryEvent(): start");
    // This takes _modelLock itself, so a caller must not hold it; std::mutex is not recursive.
    std::lock_guard<std::mutex> guard(_modelLock);
    switch (kind) {
    case 3:
        _logger.info("EVT_MAIN_MEM_NON_CORR_MULTI");
        break;
    case 9: case 12: case 22: case 23:
        // A null record is logged as board 0, DIMM 0. Kinds not listed here only refresh the
        // status.
        _logger.info("EVT_MAIN_MEM_MIRROR_ENGAGED, NON_CORR_MULTI_PROC, Brd %d, Dimm %d", record ? record[0] : 0,
                     record ? record[1] : 0);
        _model.mirrorEngaged = true;
        break;
    default:
        break;
    }
    if (_modelReady)
        GetMemoryStatus();
}
