// The firmware's memory service as the memory adapter reads it: the records
// the MemoryGeneric calls fill are the test's, any of them can be left out
// (the call then fails), and memory events are reported on demand. It sits on
// a ResMemory that finds nothing of the machine (no SMBIOS, no service, no
// event thread) and then reports the service found, with its system family.
#ifndef QDT_RESMEM_TESTING_SCRIPTED_RESMEMORY_H
#define QDT_RESMEM_TESTING_SCRIPTED_RESMEMORY_H

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "ResMemory.h"

namespace ResMemTesting {

struct MemoryScript {
    using Dimm = std::pair<int, int>; // board, DIMM

    std::string family;
    std::optional<_RESMEM_CONFIG> config;
    std::optional<_RESMEM_STATUS> status;
    std::map<int, _RESMEM_CART_STATUS> boardStatus;
    std::map<int, _RESMEM_CARTRIDGE_CONFIG> boardConfig;
    std::map<Dimm, _RESMEM_DIMM_STATUS> dimmStatus;
    std::map<Dimm, _RESMEM_DIMM_CONFIG> dimmConfig;

    // Builders of whole records, every field the memory adapter reads named.
    void setConfig(uint32_t dimmsPerBoard, uint32_t boards, uint8_t numberingMode = 0);
    void setBoard(int board, uint32_t present, uint32_t statusCode, uint32_t hotPlug = 0, uint32_t locked = 0,
                  uint32_t processor = 0, uint32_t available = 0, uint32_t installed = 0);
    void setDimmStatus(int board, int dimm, uint32_t statusCode, uint32_t serviceNumber);
    // A populated DIMM: form factor 9 (DIMM), type 24, widths 64 and 72; change
    // the rest through the returned record.
    _RESMEM_DIMM_CONFIG& setDimm(int board, int dimm, uint32_t sizeMb, uint32_t clockMhz,
                                 const std::string& locator = std::string());

    // One board 0 with two 4096 MB DIMMs, "DIMM 1" good and "DIMM 2" degraded (status 9).
    static MemoryScript oneDegradedDimm();
};

class ScriptedResMemory : public ResMemory {
public:
    ScriptedResMemory(Logger& logger, MemoryScript script);

    bool MemoryGeneric(_RESMEM_CONFIG& config) override;
    bool MemoryGeneric(_RESMEM_STATUS& status) override;
    bool MemoryGeneric(_RESMEM_CART_STATUS& status, int board) override;
    bool MemoryGeneric(_RESMEM_CARTRIDGE_CONFIG& config, int board) override;
    bool MemoryGeneric(_RESMEM_DIMM_STATUS& status, int board, int dimm) override;
    bool MemoryGeneric(_RESMEM_DIMM_CONFIG& config, int board, int dimm) override;
    bool MemoryEventOccured() override;

    // The next `count` calls of MemoryEventOccured answer true.
    void reportEvents(int count) { _events += count; }
    // MemoryGeneric calls answered so far, failed ones included.
    int calls() const { return _calls; }

private:
    template <typename Record, typename Key>
    bool _answer(const std::map<Key, Record>& records, const Key& key, Record& out);

    MemoryScript _script;
    std::atomic<int> _events{0};
    std::atomic<int> _calls{0};
};

// A maker for memoryMRA_setResMemoryMakerForTests: each load gets a fresh copy of the script.
inline std::unique_ptr<ResMemory> makeScriptedResMemory(Logger& logger, const MemoryScript& script)
{
    return std::make_unique<ScriptedResMemory>(logger, script);
}

} // namespace ResMemTesting

#endif
