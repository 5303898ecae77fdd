// The memory model ResMemory builds from the firmware's memory service and
// SMBIOS: boards or processors, their DIMMs, modes, status and capacities.
#ifndef QDT_MEMORY_MODEL_H
#define QDT_MEMORY_MODEL_H

#include <array>
#include <cstdint>
#include <vector>

// How DIMMs hang together.
enum MemoryLayout {
    LayoutBoards = 0,           // DIMMs on memory boards (board mode)
    LayoutProcessors = 1,       // DIMMs on processors
    LayoutBoardsOnProcessors = 2,
    LayoutRomEvents = 3,        // any processor layout whose errors come as ROM events
};

// Status codes shared with the memory adapter.
namespace MemoryStatus {
constexpr uint32_t DimmNotPresent = 0;
constexpr uint32_t DimmPresent = 1;
constexpr uint32_t DimmOk = 2;
constexpr uint32_t Degraded = 9;
constexpr uint32_t MirrorFull = 5;    // RESMEM_MIRROR_FULL
constexpr uint32_t MirrorPartial = 6; // RESMEM_MIRROR_PARTIAL
constexpr uint8_t UnknownBoard = 255;
} // namespace MemoryStatus

// A mode of the firmware, as flags at the byte positions the firmware's
// record uses; only some positions are ever set by a mode value.
struct MemoryModeRecord {
    static constexpr int ClassA = 4;
    static constexpr int ClassB = 7;
    static constexpr int ClassC = 8;
    static constexpr int ClassD = 11;

    bool valid = false;
    std::array<bool, 12> flags{};

    void set(uint32_t modeValue)
    {
        valid = true;
        flags = {};
        switch (modeValue) {
        case 0: case 2: case 5: case 8: flags[ClassA] = true; break;
        case 7: flags[ClassB] = true; break;
        case 1: flags[ClassC] = true; break;
        case 9: flags[ClassD] = true; break;
        default: break;
        }
    }
    bool has(int position) const { return flags[position]; }
    bool mirrorClass() const { return flags[5] || flags[6] || flags[7]; }
};

struct DimmRecord {
    static constexpr size_t LocatorSize = 64;
    static constexpr size_t TextSize = 32;
    static constexpr size_t SpdSize = 256;

    bool filed = false;          // a DIMM-location record names this slot
    uint8_t romNumber = 0;
    uint8_t boardNumber = 0;     // from the DIMM-location record
    uint8_t processorNumber = 0; // from the DIMM-location record

    uint32_t size = 0;
    uint32_t speed = 0;
    uint32_t configuredClockSpeed = 0;
    uint32_t formFactor = 0;
    uint32_t deviceSet = 0;
    uint32_t memoryType = 0;
    uint32_t dataWidth = 0;
    uint32_t totalWidth = 0;
    char deviceLocator[LocatorSize] = {};
    char serialNumber[TextSize] = {};
    char manufacturer[TextSize] = {};
    uint32_t interleavePosition = 0;
    uint32_t partitionRowPosition = 0;

    bool moduleDataRead = false;
    uint32_t moduleFlags = 0;
    uint8_t moduleBytes[3] = {};

    bool present = false;
    uint32_t statusCode = 0;
    bool spdComplete = false;
    uint8_t spd[SpdSize] = {};
};

struct Capacities {
    uint64_t moduleBit3 = 0;
    uint64_t moduleBit4 = 0;
    uint64_t total = 0;
};

// A memory board (board mode) or a processor (processor mode).
struct BoardRecord {
    static constexpr int MaxDimm = 32;

    bool present = false;
    uint32_t state = 0;
    uint32_t statusCode = 0;
    uint32_t flagA = 0;
    uint32_t flagB = 0;
    uint32_t dimmCount = 0;
    uint64_t maxCapacity = 0;
    uint8_t processorNumber = 0; // layout 2: the processor the board sits on
    uint32_t errorCount = 0;
    Capacities capacities;
    std::array<DimmRecord, MaxDimm + 1> dimms;
};

struct MemoryModel {
    static constexpr int MaxBoard = 9;
    static constexpr int MaxProcessor = 33;

    int layoutMode = LayoutBoards;
    int boardCount = 0;          // boards or processors
    int dimmsPerBoard = 0;
    int highestProcessor = 0;
    int boardsPerProcessor = 0;

    uint32_t capabilities = 0;   // the firmware's answer; bit n is capability n
    MemoryModeRecord configuredMode;
    MemoryModeRecord currentMode;

    uint32_t rawSubsystemStatus = 0;
    uint32_t subsystemStatus = 0;
    bool mirrorEngaged = false;

    Capacities capacities;
    bool moduleBit3Frozen = false;

    bool systemBoardArray = false; // a type-16 array located on the system board
    bool otherArray = false;

    bool firstDimmSeen = false;
    uint32_t firstMemoryType = 0;
    uint32_t firstSpeed = 0;

    std::vector<BoardRecord> boards = std::vector<BoardRecord>(MaxProcessor + 1);

    bool boardMode() const { return layoutMode == LayoutBoards; }
    int maxRecord() const { return boardMode() ? MaxBoard : MaxProcessor; }
    bool capability(int bit) const { return (capabilities >> bit) & 1; }
    // The mode the setup utility configured, else the current one.
    const MemoryModeRecord& configOrCurrentMode() const
    {
        return configuredMode.valid ? configuredMode : currentMode;
    }
};

#endif
