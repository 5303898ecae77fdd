// Fixed-layout blocks exchanged with the firmware's memory service and with
// the memory adapter. Every block is little-endian; the offsets are a
// contract, checked below. The two blocks with fields off their natural
// alignment are packed: read their fields by value, never by reference.
#ifndef QDT_RESMEMORY_TYPES_H
#define QDT_RESMEMORY_TYPES_H

#include <cstddef>
#include <cstdint>

// The processor registers a service request passes in and gets back.
struct _CMN_REGISTERS {
    uint32_t eax;   // in: AL function, AH class; out: result word
    uint32_t ebx;   // in: BL, BH and byte 6 arguments; out: result bytes
    uint32_t ecx;
    uint32_t edx;
    uint32_t esi;
    uint32_t edi;
    uint32_t spare; // never loaded or stored
    uint32_t flags; // out: processor flags after the call

    static constexpr uint32_t CarryFlag = 0x1;
    bool failed() const { return (flags & CarryFlag) != 0; }
};

// Subsystem status and capacities.
struct _RESMEM_STATUS {
    uint32_t subsystemStatus;
    uint32_t dimmSpeed;
    uint32_t moduleBit3Capacity;
    uint32_t moduleBit4Capacity;
    uint32_t totalCapacity;
    uint32_t reserved20;
};

#pragma pack(push, 1)

// Layout and modes of the whole memory subsystem.
struct _RESMEM_CONFIG {
    uint32_t dimmsPerBoard;
    uint32_t boardCount;          // boards or processors
    uint32_t capabilityBit2Or3;
    uint32_t reserved12;
    uint32_t capabilityBit0;
    uint32_t reserved20[2];
    uint32_t modeClassA;
    uint32_t reserved32;
    uint32_t capabilityBit3;
    uint32_t reserved40[11];
    uint32_t alwaysOne;
    uint32_t modeClassC;
    uint32_t reserved92[2];
    uint32_t capabilityBit6Or4Or1;
    uint32_t modeClassB;
    uint32_t capabilityBit7;
    uint32_t modeClassD;
    uint8_t layoutMode;           // low two bits
};

#pragma pack(pop)

// State of one board or processor.
struct _RESMEM_CART_STATUS {
    uint32_t board;               // input
    uint32_t state;
    uint32_t flagA;
    uint32_t statusCode;          // the processor's error code in processor mode
    uint32_t flagB;
    uint32_t reserved20[8];
    uint32_t reserved52;
    uint8_t trailer[4];           // all 255
};

// Configuration of one board or processor.
struct _RESMEM_CARTRIDGE_CONFIG {
    uint32_t board;               // input
    uint32_t processorNumber;     // processor mode, layout 2
    uint32_t dimmCount;
    uint32_t reserved12;
    uint32_t reserved16;
    uint32_t reserved20[31];
    uint32_t moduleBit3Capacity;
    uint32_t moduleBit4Capacity;
    uint32_t totalCapacity;
};

// State of one DIMM.
struct _RESMEM_DIMM_STATUS {
    uint32_t board;               // input; in processor mode the first location number
    uint32_t dimm;                // input; in processor mode the DIMM's ROM number
    uint32_t deviceSet;
    uint32_t statusCode;
    uint32_t reserved16[8];
    uint32_t reserved48;
    uint32_t reserved52;
};

#pragma pack(push, 1)

// Configuration of one DIMM, with its SPD bytes.
struct _RESMEM_DIMM_CONFIG {
    uint32_t board;               // input; in processor mode the first location number
    uint32_t secondLocation;      // processor mode: the processor in layout 2
    uint32_t dimm;                // input; in processor mode the DIMM's ROM number
    uint32_t reserved12;
    uint32_t present;
    uint8_t reserved20[38];
    uint32_t formFactor;          // 58
    uint32_t memoryType;          // 62
    uint32_t size;                // 66
    uint32_t speed;               // 70
    uint32_t configuredClockSpeed; // 74
    uint32_t reserved78;
    uint32_t spdItem1;            // 82
    uint32_t dataWidth;           // 86
    uint32_t totalWidth;          // 90
    uint32_t spdItem0;            // 94
    uint32_t spdItem2;            // 98
    uint32_t reserved102;
    uint8_t reserved106[28];
    uint32_t spdValid;            // 134
    uint8_t spd[256];             // 138
    char deviceLocator[64];       // 394
    char serialNumber[32];        // 458
    char manufacturer[32];        // 490
    uint32_t interleavePosition;  // 522
    uint32_t partitionRowPosition; // 526
};

// A ROM event's SPD update: EBX then ECX of the event block.
struct _EVENT_SPDBYTEUPDATE_DATA {
    uint8_t dimm;                 // BL
    uint8_t board;                // BH
    uint8_t ebxByte2;
    uint8_t ebxByte3;
    uint8_t offset;               // CL
    uint8_t operation;            // CH
    uint8_t value;                // ECX byte 2
    uint8_t mergeValue;           // ECX byte 3
};

#pragma pack(pop)

static_assert(sizeof(_CMN_REGISTERS) == 32, "register block");
static_assert(offsetof(_CMN_REGISTERS, flags) == 28, "register block");
static_assert(sizeof(_RESMEM_STATUS) == 24, "status block");
static_assert(sizeof(_RESMEM_CONFIG) == 117, "config block");
static_assert(offsetof(_RESMEM_CONFIG, capabilityBit0) == 16, "config block");
static_assert(offsetof(_RESMEM_CONFIG, modeClassA) == 28, "config block");
static_assert(offsetof(_RESMEM_CONFIG, capabilityBit3) == 36, "config block");
static_assert(offsetof(_RESMEM_CONFIG, alwaysOne) == 84, "config block");
static_assert(offsetof(_RESMEM_CONFIG, capabilityBit6Or4Or1) == 100, "config block");
static_assert(offsetof(_RESMEM_CONFIG, modeClassD) == 112, "config block");
static_assert(offsetof(_RESMEM_CONFIG, layoutMode) == 116, "config block");
static_assert(sizeof(_RESMEM_CART_STATUS) == 60, "board status block");
static_assert(offsetof(_RESMEM_CART_STATUS, reserved52) == 52, "board status block");
static_assert(sizeof(_RESMEM_CARTRIDGE_CONFIG) == 156, "board config block");
static_assert(offsetof(_RESMEM_CARTRIDGE_CONFIG, moduleBit3Capacity) == 144, "board config block");
static_assert(sizeof(_RESMEM_DIMM_STATUS) == 56, "DIMM status block");
static_assert(offsetof(_RESMEM_DIMM_STATUS, reserved48) == 48, "DIMM status block");
static_assert(sizeof(_RESMEM_DIMM_CONFIG) == 530, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, formFactor) == 58, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, spdItem1) == 82, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, spdItem2) == 98, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, spdValid) == 134, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, deviceLocator) == 394, "DIMM config block");
static_assert(offsetof(_RESMEM_DIMM_CONFIG, interleavePosition) == 522, "DIMM config block");
static_assert(sizeof(_EVENT_SPDBYTEUPDATE_DATA) == 8, "SPD update");

#endif
