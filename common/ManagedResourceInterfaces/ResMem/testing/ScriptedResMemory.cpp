/*
 * Builds test scripts of memory-service records and serves them through a ResMemory subclass. A
 * MemoryScript is filled with whole records by its set* builders, then passed by value to
 * ScriptedResMemory. Its base is built over a service that never loads, and the constructor then
 * marks the service as loaded. Each MemoryGeneric override counts the call, zeroes its output and
 * copies the matching scripted record, failing when none was set. MemoryEventOccured hands out
 * pending events one per call.
 */
#include "ScriptedResMemory.h"

#include <cstring>

namespace ResMemTesting {

namespace {

// A service that is never found: ResMemory then reads nothing of the machine.
class NoService : public ZOZService {
public:
    bool load(const std::vector<DmiQKZCRU64Info*>&) override { return false; }
    // Every request fails: the carry flag is the failure mark, as ScriptedService also sets it on
    // requests it cannot answer.
    void call(_CMN_REGISTERS& registers) override { registers.flags = _CMN_REGISTERS::CarryFlag; }
};

ResMemoryPlatform nothingFound()
{
    ResMemoryPlatform platform;
    platform.root = "/nonexistent/qdt-scripted-resmemory";
    platform.service = std::make_unique<NoService>();
    return platform;
}

// All bytes are cleared, so any field a builder does not set, padding included, reads as 0 in the
// copied record.
template <typename T> T zeroed()
{
    T record;
    memset(&record, 0, sizeof record);
    return record;
}

// Clears the whole field, then copies at most N - 1 bytes so the last byte stays a terminator.
// With N = 8, "DIMM 1" fills six bytes and leaves two zeros, while a 12-character text is cut to
// seven.
template <size_t N> void copyText(char (&field)[N], const std::string& text)
{
    memset(field, 0, N);
    memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

MemoryScript MemoryScript::oneDegradedDimm()
{
    MemoryScript script;
    script.setConfig(2, 1);
    script.setBoard(0, 1, 0);
    for (int dimm = 1; dimm <= 2; ++dimm) {
        script.setDimmStatus(0, dimm, dimm == 2 ? 9 : 2, static_cast<uint32_t>(dimm));
        script.setDimm(0, dimm, 4096, 1333, "DIMM " + std::to_string(dimm));
    }
    return script;
}

void MemoryScript::setConfig(uint32_t dimmsPerBoard, uint32_t boards, uint8_t numberingMode)
{
    config = zeroed<_RESMEM_CONFIG>();
    config->dimmsPerBoard = dimmsPerBoard;
    config->boardCount = boards;
    config->layoutMode = numberingMode;
}

void MemoryScript::setBoard(int board, uint32_t present, uint32_t statusCode, uint32_t hotPlug, uint32_t locked,
                            uint32_t processor, uint32_t available, uint32_t installed)
{
    // Writes both records of the board, replacing any set earlier for it. present goes to state,
    // hotPlug to flagA, locked to flagB, available to moduleBit3Capacity and installed to
    // totalCapacity.
    auto status = zeroed<_RESMEM_CART_STATUS>();
    status.board = static_cast<uint32_t>(board);
    status.state = present;
    status.flagA = hotPlug;
    status.statusCode = statusCode;
    status.flagB = locked;
    boardStatus[board] = status;

    auto configuration = zeroed<_RESMEM_CARTRIDGE_CONFIG>();
    configuration.board = static_cast<uint32_t>(board);
    configuration.processorNumber = processor;
    configuration.moduleBit3Capacity = available;
    configuration.totalCapacity = installed;
    boardConfig[board] = configuration;
}

void MemoryScript::setDimmStatus(int board, int dimm, uint32_t statusCode, uint32_t serviceNumber)
{
    auto status = zeroed<_RESMEM_DIMM_STATUS>();
    status.board = static_cast<uint32_t>(board);
    // The record's dimm field holds serviceNumber while the map key keeps the DIMM's position, so
    // the two may differ.
    status.dimm = serviceNumber;
    status.statusCode = statusCode;
    dimmStatus[{board, dimm}] = status;
}

_RESMEM_DIMM_CONFIG& MemoryScript::setDimm(int board, int dimm, uint32_t sizeMb, uint32_t clockMhz,
                                          const std::string& locator)
{
    auto configuration = zeroed<_RESMEM_DIMM_CONFIG>();
    configuration.board = static_cast<uint32_t>(board);
    configuration.dimm = static_cast<uint32_t>(dimm);
    // present carries the size too, so a size of 0 leaves both fields zero.
    configuration.present = sizeMb;
    configuration.formFactor = 9;
    configuration.memoryType = 24;
    configuration.size = sizeMb;
    configuration.speed = clockMhz;
    configuration.dataWidth = 64;
    configuration.totalWidth = 72;
    copyText(configuration.deviceLocator, locator);
    // The reference is to the map entry, which std::map keeps valid across later inserts of other
    // keys; a later setDimm for the same key overwrites it.
    return dimmConfig[{board, dimm}] = configuration;
}

ScriptedResMemory::ScriptedResMemory(Logger& logger, MemoryScript script)
    : ResMemory(logger, nothingFound()), _script(std::move(script))
{
    // Set after the base constructor has run over the empty platform, so these are the values the
    // base reports.
    m_SystemIsQMG = true;
    m_ZOZLoaded = true;
    m_ProductFamily = _script.family;
}

template <typename Record, typename Key>
bool ScriptedResMemory::_answer(const std::map<Key, Record>& records, const Key& key, Record& out)
{
    // Counted before the lookup, so misses count too; the output is zeroed first so a miss leaves
    // an all-zero record.
    ++_calls;
    memset(&out, 0, sizeof out);
    const auto found = records.find(key);
    if (found == records.end())
        return false;
    out = found->second;
    return true;
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_CONFIG& config)
{
    ++_calls;
    memset(&config, 0, sizeof config);
    if (!_script.config)
        return false;
    config = *_script.config;
    return true;
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_STATUS& status)
{
    ++_calls;
    memset(&status, 0, sizeof status);
    if (!_script.status)
        return false;
    status = *_script.status;
    return true;
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_CART_STATUS& status, int board)
{
    return _answer(_script.boardStatus, board, status);
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& config, int board)
{
    return _answer(_script.boardConfig, board, config);
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_DIMM_STATUS& status, int board, int dimm)
{
    return _answer(_script.dimmStatus, MemoryScript::Dimm(board, dimm), status);
}

bool ScriptedResMemory::MemoryGeneric(_RESMEM_DIMM_CONFIG& config, int board, int dimm)
{
    return _answer(_script.dimmConfig, MemoryScript::Dimm(board, dimm), config);
}

bool ScriptedResMemory::MemoryEventOccured()
{
    // Decrements only while the count is positive, so it never goes below zero; a failed
    // compare_exchange_weak reloads pending and the loop retries. With two events reported, the
    // calls answer true, true, then false.
    int pending = _events.load();
    while (pending > 0)
        if (_events.compare_exchange_weak(pending, pending - 1))
            return true;
    return false;
}

} // namespace ResMemTesting
