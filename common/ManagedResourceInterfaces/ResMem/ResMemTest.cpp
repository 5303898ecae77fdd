// Tests of the firmware memory services and the memory event monitor, over
// SMBIOS fixtures, a scripted memory service and the simulated BMC.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "MemoryTables.h"
#include "ResMemory.h"
#include "ScriptedService.h"
#include "SimulatedBmc.h"
#include "SmBiosImage.h"

using namespace SmBiosTesting;
using namespace ResMemTesting;
using namespace std::chrono_literals;

namespace {

// Packs an event register block. eax holds the code in the low 16 bits and the sub-code in the
// high 16. ebx holds the DIMM in bit 0 to 7, the board in bit 8 to 15 and the flag in bit 16. For
// example, event(2, 2, 3, 0) gives eax 0x00020002 and ebx 0x0300.
_CMN_REGISTERS event(uint16_t code, uint16_t subCode, uint8_t board, uint8_t dimm, bool dimmIdentified = false,
                     uint32_t ecx = 0)
{
    _CMN_REGISTERS r{};
    r.eax = code | static_cast<uint32_t>(subCode) << 16;
    r.ebx = dimm | board << 8 | (dimmIdentified ? 1u << 16 : 0u);
    r.ecx = ecx;
    return r;
}

// Byte i is i ^ seed, so every offset's expected value can be computed. With seed 0x5A, offset
// 0x10 holds 0x4A and offset 0x4A holds 0x10.
Bytes spdPattern(uint8_t seed)
{
    Bytes bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<uint8_t>(i ^ seed);
    return bytes;
}

// ---- A ResMemory over a fixture ----

struct Rig {
    BmcSimulation bmc;
    FirmwareRoot root;
    Logger logger;
    MemoryTables tables;
    std::unique_ptr<ScriptedService> scripted = std::make_unique<ScriptedService>();
    // Kept as a raw pointer because start() moves the owning pointer into the platform. It stays
    // valid as long as memory owns the service.
    ScriptedService* service = scripted.get();
    std::unique_ptr<ResMemory> memory;

    // One service record by default, so ResMemory finds a service unless a test clears the list.
    Rig() { tables.serviceRecords = {serviceRecord(0x100)}; }
    ~Rig()
    {
        // Only a started rig has handed its service to ResMemory. Held passes are let go before
        // memory is destroyed, so the event thread is not left waiting on one.
        if (memory)
            service->stopHolding();
    }

    // Event passes back to back, each let through by completePasses().
    ResMemory& startHeld()
    {
        // Holding starts before the thread does, so even the first pass waits for
        // completePasses().
        service->holdPasses();
        return start(1ms);
    }

    // Can be called only once per rig, because the scripted service is moved out here. The default
    // 120 s interval keeps a second pass from running during a test, and a zero SPD pause keeps
    // start-up fast.
    ResMemory& start(std::chrono::milliseconds interval = 120s)
    {
        place(root, tables);
        ResMemoryPlatform platform;
        platform.root = root.path();
        platform.service = std::move(scripted);
        platform.eventInterval = interval;
        platform.spdBytePause = 0ms;
        memory = std::make_unique<ResMemory>(logger, std::move(platform));
        return *memory;
    }

    // A memory sensor that counts errors: the server reports them that way.
    void addMemorySensor(uint8_t firstCount)
    {
        BMC_SDR_t sdr{};
        sdr.record_type = BMC_SDR_FULL;
        sdr.sensor_type = 0x0C;
        BMC_memory_extension_t extension{};
        sdr.memory_extension = &extension;
        const uint16_t id = bmc->addSensor(sdr);
        // Kept so that later tests can change the reading. The first reading sets the starting
        // error count.
        sensorId = id;
        bmc->setSensorReading(id, {firstCount, 0, 0, 0});
    }
    uint16_t sensorId = 0;
};

// Four memory boards (1 to 4) of two DIMMs on one add-on array, mirrored mode.
void boardModeFixture(Rig& rig)
{
    // The fourth board's two DIMMs are absent. Its second DIMM carries a 100-character locator,
    // which DimmConfiguration expects cut to 63 characters. The 0x7FFF size with 32768 describes
    // an extended size, which is read back as 32768.
    rig.tables.arrayLocations = {AddOnBoard};
    rig.tables.dimms = {
        {1, 1, 0}, {1, 2, 0, 0x7FFF, 32768}, {2, 1, 0}, {2, 2, 0},
        {3, 1, 0}, {3, 2, 0},                {4, 1, 0, 4096, 0, false},
        {4, 2, 0, 4096, 0, false, std::string(100, 'L')},
    };
    ScriptedService& s = *rig.service;
    s.capabilities = 0x95; // bits 0, 2, 4, 7
    s.configuredMode = 7;
    s.currentMode = 7;     // mirrored: boards start at 8
    s.subsystemStatus = 2;
    s.groups = std::array<uint8_t, 4>{0xFF, 0, 0, 0};
    // Per board, a pair of values that BoardStates expects to map to its states and flags.
    s.boards = {{1, {0, 0x0}}, {2, {2, 0x0}}, {3, {4, 0x4}}, {4, {7, 0x2}}};
    // Module data per (board, DIMM). DimmStates checks the resulting statuses, and
    // StatusAndCapacities checks the capacities counted from bits 3 and 4.
    s.modules = {{{1, 1}, 0x19}, {{1, 2}, 0x09}, {{2, 1}, 0x11}, {{2, 2}, 0x00},
                 {{3, 1}, 0x05}, {{3, 2}, 0x01}, {{4, 1}, 0x01}, {{4, 2}, 0x01}};
    // Only DIMM 1/1 has readable SPD. Every other DIMM reports spdValid 0.
    s.spd = {{{1, 1}, spdPattern(0x5A)}};
}

// Two processors of three DIMMs each, errors counted by the BMC's sensor.
void processorModeFixture(Rig& rig)
{
    rig.tables.arrayLocations = {SystemBoard, SystemBoard};
    rig.tables.memoryType = 18;
    // Entries are (board, DIMM, processor): three DIMMs on processor 1 and three on processor 2,
    // with no board.
    rig.tables.dimms = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}};
    ScriptedService& s = *rig.service;
    s.capabilities = 0x0A; // bits 1 and 3
    s.currentMode = 0;     // class A; no configured mode
    s.subsystemStatus = 1;
    s.modules = {{{1, 1}, 0x01}, {{1, 2}, 0x03}, {{1, 3}, 0x00},
                 {{2, 1}, 0x19}, {{2, 2}, 0x05}, {{2, 3}, 0x01}};
    // A usable sensor selects layout 1. Without one, ResMemory falls back to layout 3, the
    // ROM-event layout.
    rig.addMemorySensor(2);
    // SPD bytes over IPMI: byte = processor * 16 + DIMM + offset.
    rig.bmc->setCommandHandler([](const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
        // Any other request is answered with completion code 0xC1, so only this one read form
        // yields SPD bytes.
        if (request.size() != 7 || request[0] != 0xD8 || request[1] != 0x07)
            return 0xC1;
        reply.assign(9, 0);
        for (int i = 0; i < 8; ++i)
            reply[1 + i] = static_cast<uint8_t>(request[3] * 16 + request[4] + request[5] + i);
        return 0;
    });
}

template <typename T> T filled(ResMemory& memory, bool expected = true)
{
    T structure;
    // The 0xEE fill makes fields that the call leaves untouched visible. Reserved fields that read
    // 0 prove the call cleared them.
    memset(&structure, 0xEE, sizeof structure);
    EXPECT_EQ(memory.MemoryGeneric(structure), expected);
    return structure;
}

_RESMEM_CART_STATUS boardStatus(ResMemory& memory, int board)
{
    _RESMEM_CART_STATUS s;
    // EXPECT rather than ASSERT, so a refused query records a failure and the test carries on with
    // the returned structure.
    EXPECT_TRUE(memory.MemoryGeneric(s, board));
    return s;
}

_RESMEM_DIMM_STATUS dimmStatus(ResMemory& memory, int board, int dimm)
{
    _RESMEM_DIMM_STATUS s;
    EXPECT_TRUE(memory.MemoryGeneric(s, board, dimm));
    return s;
}

_RESMEM_DIMM_CONFIG dimmConfig(ResMemory& memory, int board, int dimm)
{
    _RESMEM_DIMM_CONFIG c;
    EXPECT_TRUE(memory.MemoryGeneric(c, board, dimm));
    return c;
}

// Polls every millisecond for up to 20 s. On timeout it returns false instead of failing, so
// callers wrap it in ASSERT or EXPECT.
bool waitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

// ---- The firmware's own service: found, copied and called ----

namespace {

// add eax,ebx / ecx / edx / esi / edi; mov ebx,0x11223344;
// cmp ecx,1; je fail; clc; ret; fail: stc; ret
const Bytes ServiceCode = {0x01, 0xD8, 0x01, 0xC8, 0x01, 0xD0, 0x01, 0xF0, 0x01, 0xF8, 0xBB, 0x44,
                           0x33, 0x22, 0x11, 0x83, 0xF9, 0x01, 0x74, 0x02, 0xF8, 0xC3, 0xF9, 0xC3};

int privileged()
{
    // Passed to ZOZRomService as its privilege call: 0 grants the privilege.
    return 0;
}

int unprivileged()
{
    // Refuses with -1 and EPERM, which the "no I/O privilege" case expects to stop the load.
    errno = EPERM;
    return -1;
}

struct ServiceImage {
    FirmwareRoot root;
    Logger logger;
    std::unique_ptr<SmBios> smbios;
    std::vector<DmiQKZCRU64Info*> records;

    // Order matters: the tables and the service code must be in the root before SMBIOS is scanned,
    // and the service records exist only after the scan.
    explicit ServiceImage(std::vector<Structure> serviceRecords)
    {
        MemoryTables tables;
        tables.serviceRecords = std::move(serviceRecords);
        place(root, tables);
        root.writeMemory(ServiceBase + ServiceOffset, ServiceCode);
        smbios = std::make_unique<SmBios>(logger, root.path());
        EXPECT_EQ(smbios->scan(), 0);
        smbios->getQKZCRU64Info(records);
    }
};

bool anyMappingWritableAndExecutable()
{
    // Each line starts with the address range, and its first space is followed by the permission
    // field. A line starting "rwx" there is a mapping that is writable and executable at once.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, 3, "rwx") == 0)
            return true;
    }
    return false;
}

} // namespace

TEST(RomService, IsCopiedOutOfMemoryAndCalledWithTheRegisterBlock)
{
    ServiceImage image({serviceRecord(static_cast<uint32_t>(ServiceCode.size()))});
    ZOZRomService service(image.logger, image.root.path(), privileged);
    ASSERT_TRUE(service.load(image.records));
    // The loaded copy must not be writable and executable at the same time.
    EXPECT_FALSE(anyMappingWritableAndExecutable());

    // By the listed instructions, eax 1 plus ebx through edi (2 to 6) gives 21. ebx is
    // overwritten, the other registers and spare come back unchanged, and the carry is clear.
    _CMN_REGISTERS r{1, 2, 3, 4, 5, 6, 0xABCD, 0};
    service.call(r);
    EXPECT_EQ(r.eax, 21u);
    EXPECT_EQ(r.ebx, 0x11223344u);
    EXPECT_EQ(r.ecx, 3u);
    EXPECT_EQ(r.edx, 4u);
    EXPECT_EQ(r.esi, 5u);
    EXPECT_EQ(r.edi, 6u);
    EXPECT_EQ(r.spare, 0xABCDu);
    EXPECT_FALSE(r.failed());

    // With ecx 1 the code takes the branch that sets the carry, which failed() reports.
    r = _CMN_REGISTERS{0, 0, 1, 0, 0, 0, 0, 0};
    service.call(r);
    EXPECT_TRUE(r.failed());
}

TEST(RomService, LoadsOnlyASignedServiceOfBoundedLengthInsideMemory)
{
    struct Case {
        const char* what;
        std::vector<Structure> records;
        int (*privilege)();
        bool loads;
    };
    // Lengths 0x8000 and below are accepted, while 0 and 0x8001 are refused. A record with another
    // signature is skipped in favour of a later signed one. A base that runs past physical memory
    // or wraps past the top of the address space is refused.
    const Case cases[] = {
        {"length 0x8000", {serviceRecord(0x8000)}, privileged, true},
        {"length 0x8001", {serviceRecord(0x8001)}, privileged, false},
        {"length 0", {serviceRecord(0)}, privileged, false},
        {"second record signed",
         {serviceRecord(0x100, 0x7F000000, 0x12345678), serviceRecord(0x100)}, privileged, true},
        {"no signed record", {serviceRecord(0x100, ServiceBase, 0x12345678)}, privileged, false},
        {"beyond physical memory", {serviceRecord(0x100, 0x7F000000)}, privileged, false},
        {"address wraps", {serviceRecord(0x100, ~0ULL, ZozSignature, 0x1000)}, privileged, false},
        {"no I/O privilege", {serviceRecord(0x100)}, unprivileged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceImage image(c.records);
        ZOZRomService service(image.logger, image.root.path(), c.privilege);
        EXPECT_EQ(service.load(image.records), c.loads);
    }
}

TEST(RomService, ServesResMemoryThroughItsCopy)
{
    BmcSimulation bmc;
    ServiceImage image({serviceRecord(static_cast<uint32_t>(ServiceCode.size()))});
    ResMemoryPlatform platform;
    platform.root = image.root.path();
    // The real service class, run over the copied code instead of the scripted service.
    platform.service = std::make_unique<ZOZRomService>(image.logger, image.root.path(), privileged);
    ResMemory memory(image.logger, std::move(platform));
    EXPECT_TRUE(memory.m_SystemIsQMG);
    EXPECT_TRUE(memory.m_ZOZLoaded);
    EXPECT_EQ(memory.m_ProductFamily, "Test Family");
    _CMN_REGISTERS r{10, 20, 0, 0, 0, 0, 0, 0};
    // 10 plus 20 from eax and ebx gives 30, and the request reports success as 1.
    EXPECT_EQ(memory.ZOZRequest(&r), 1);
    EXPECT_EQ(r.eax, 30u);
    // No DIMM-location records: nothing to model.
    filled<_RESMEM_CONFIG>(memory, false);
}

// ---- Without a service ----

TEST(ResMemory, WithoutAServiceHasNoModelAndNoThread)
{
    Rig rig;
    boardModeFixture(rig);
    // With no service record, no service is loaded and no model is built. Every query fails, and
    // the event thread never starts.
    rig.tables.serviceRecords.clear();
    ResMemory& memory = rig.start();
    EXPECT_TRUE(memory.m_SmBiosScanned);
    EXPECT_EQ(memory.m_ProductFamily, "Test Family");
    EXPECT_FALSE(memory.m_SystemIsQMG);
    EXPECT_FALSE(memory.m_ZOZLoaded);
    EXPECT_FALSE(memory.IsEventThreadRunning());
    EXPECT_FALSE(memory.MemoryEventOccured());
    filled<_RESMEM_CONFIG>(memory, false);
    filled<_RESMEM_STATUS>(memory, false);
    _RESMEM_DIMM_CONFIG dimm;
    EXPECT_FALSE(memory.MemoryGeneric(dimm, 1, 1));
    memory.StopEventThread(); // only logs
    // The scripted service received no request of this function at all.
    EXPECT_EQ(rig.service->requests(0x0209), 0);
}

TEST(ResMemory, WithoutSmbiosLooksForNoService)
{
    Rig rig;
    ResMemoryPlatform platform;
    // The empty tree has no SMBIOS, so the service is never looked for.
    platform.root = rig.root.path(); // an empty tree
    platform.service = std::move(rig.scripted);
    ResMemory memory(rig.logger, std::move(platform));
    EXPECT_FALSE(memory.m_SmBiosScanned);
    EXPECT_FALSE(memory.m_SystemIsQMG);
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(17), 0);
}

// ---- Board mode ----

TEST(BoardMode, Configuration)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();
    ASSERT_TRUE(memory.m_SystemIsQMG);
    EXPECT_TRUE(memory.IsEventThreadRunning());

    // 0x95 has bits 0, 2, 4 and 7. That gives 1 for capabilityBit2Or3 (bit 2), Bit0, Bit6Or4Or1
    // (bit 4) and Bit7, and 0 for Bit3. Mode 7 sets only class B.
    const auto c = filled<_RESMEM_CONFIG>(memory);
    EXPECT_EQ(+c.dimmsPerBoard, 2u);
    EXPECT_EQ(+c.boardCount, 4u);
    EXPECT_EQ(+c.capabilityBit2Or3, 1u);
    EXPECT_EQ(+c.capabilityBit0, 1u);
    EXPECT_EQ(+c.capabilityBit3, 0u);
    EXPECT_EQ(+c.capabilityBit6Or4Or1, 1u);
    EXPECT_EQ(+c.capabilityBit7, 1u);
    EXPECT_EQ(+c.modeClassA, 0u);
    EXPECT_EQ(+c.modeClassB, 1u);
    EXPECT_EQ(+c.modeClassC, 0u);
    EXPECT_EQ(+c.modeClassD, 0u);
    EXPECT_EQ(+c.alwaysOne, 1u);
    EXPECT_EQ(+c.layoutMode, 0u);
    EXPECT_EQ(+c.reserved12, 0u);
    EXPECT_EQ(+c.reserved40[5], 0u);
}

TEST(BoardMode, StatusAndCapacities)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();

    const auto s = filled<_RESMEM_STATUS>(memory);
    // Status 5 is MemoryStatus::MirrorFull. Events below turn it into 6 once a mirror is engaged.
    EXPECT_EQ(s.subsystemStatus, 5u); // mirrored, no mirror engaged
    EXPECT_EQ(s.dimmSpeed, 1333u);
    // Present boards 1 and 3: board 1's first DIMM has bits 3 and 4 and adds
    // half to each sum, its second (extended size) has bit 3.
    EXPECT_EQ(s.moduleBit3Capacity, 2048u + 32768u);
    EXPECT_EQ(s.moduleBit4Capacity, 2048u);
    // Board 1 adds 4096 + 32768 and board 3 adds 4096 + 4096. Board 2 is not usable and board 4's
    // DIMMs are absent, so neither adds anything.
    EXPECT_EQ(s.totalCapacity, 4096u + 32768u + 4096u + 4096u);
    EXPECT_EQ(s.reserved20, 0u);

    _RESMEM_CARTRIDGE_CONFIG b;
    ASSERT_TRUE(memory.MemoryGeneric(b, 1));
    EXPECT_EQ(b.board, 1u);
    EXPECT_EQ(b.dimmCount, 2u);
    EXPECT_EQ(b.processorNumber, 0u);
    EXPECT_EQ(b.moduleBit3Capacity, 2048u + 32768u);
    EXPECT_EQ(b.moduleBit4Capacity, 2048u);
    EXPECT_EQ(b.totalCapacity, 4096u + 32768u);
    ASSERT_TRUE(memory.MemoryGeneric(b, 2));
    EXPECT_EQ(b.totalCapacity, 0u); // not usable: not counted
}

TEST(BoardMode, BoardStates)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();
    struct Expected {
        int board;
        uint32_t state, flagA, statusCode, flagB;
    };
    const Expected expected[] = {
        {1, 2, 1, 8, 0}, // usable
        {2, 0, 1, 8, 1}, // not usable
        {3, 2, 0, 8, 0}, // usable, flag bit 2
        {4, 3, 1, 8, 1}, // other, flag bit 1
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.board);
        const auto s = boardStatus(memory, e.board);
        EXPECT_EQ(s.board, static_cast<uint32_t>(e.board));
        EXPECT_EQ(s.state, e.state);
        EXPECT_EQ(s.flagA, e.flagA);
        EXPECT_EQ(s.statusCode, e.statusCode);
        EXPECT_EQ(s.flagB, e.flagB);
        EXPECT_EQ(s.reserved52, 0u);
        for (uint8_t byte : s.trailer)
            EXPECT_EQ(byte, 255);
    }
}

TEST(BoardMode, DimmStates)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();
    struct Expected {
        int board, dimm;
        uint32_t statusCode;
    };
    const Expected expected[] = {
        {1, 1, 2}, // bits 3 and 4 outside class A
        {1, 2, 2}, // bit 3
        {2, 1, 1}, // bit 4
        {2, 2, 0}, // absent
        {3, 1, 9}, // failed
        {3, 2, 1},
        {2, 5, 0}, // no such slot: absent
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::to_string(e.board) + "/" + std::to_string(e.dimm));
        const auto s = dimmStatus(memory, e.board, e.dimm);
        EXPECT_EQ(s.board, static_cast<uint32_t>(e.board));
        EXPECT_EQ(s.dimm, static_cast<uint32_t>(e.dimm));
        EXPECT_EQ(s.statusCode, e.statusCode);
    }
    EXPECT_EQ(dimmStatus(memory, 3, 1).deviceSet, 5u);
}

TEST(BoardMode, DimmConfiguration)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();

    const auto c = dimmConfig(memory, 1, 1);
    EXPECT_EQ(+c.board, 1u);
    EXPECT_EQ(+c.dimm, 1u);
    EXPECT_EQ(+c.secondLocation, 0u);
    EXPECT_EQ(+c.present, 1u);
    EXPECT_EQ(+c.formFactor, 9u);
    EXPECT_EQ(+c.memoryType, 24u);
    EXPECT_EQ(+c.size, 4096u);
    EXPECT_EQ(+c.speed, 1333u);
    EXPECT_EQ(+c.configuredClockSpeed, 1066u);
    EXPECT_EQ(+c.dataWidth, 64u);
    EXPECT_EQ(+c.totalWidth, 72u);
    EXPECT_EQ(+c.spdValid, 1u);
    EXPECT_EQ(0, memcmp(c.spd, spdPattern(0x5A).data(), 256));
    EXPECT_EQ(+c.spdItem0, 8u); // DDR3
    EXPECT_EQ(+c.spdItem1, 8u);
    // spdItem2 is the SPD byte at offset 16 of the pattern: 16 ^ 0x5A = 0x4A.
    EXPECT_EQ(+c.spdItem2, static_cast<uint32_t>(16 ^ 0x5A));
    EXPECT_STREQ(c.deviceLocator, "B1 P0 DIMM 1");
    EXPECT_STREQ(c.serialNumber, "SN-0");
    EXPECT_STREQ(c.manufacturer, "DimmMaker");
    EXPECT_EQ(+c.interleavePosition, 2u);
    EXPECT_EQ(+c.partitionRowPosition, 1u);
    EXPECT_EQ(+c.reserved78, 0u);
    EXPECT_EQ(+c.reserved102, 0u);
    EXPECT_EQ(+c.reserved20[10], 0);

    const auto extended = dimmConfig(memory, 1, 2);
    EXPECT_EQ(+extended.size, 32768u);
    EXPECT_EQ(+extended.spdValid, 0u); // the service could not read its SPD
    EXPECT_EQ(+extended.spdItem2, 0u);

    // An empty socket maps no addresses; a long locator is cut and terminated.
    const auto unmapped = dimmConfig(memory, 4, 2);
    // An absent DIMM has no mapped-address record: SmbiosRecordsForTheAdapter finds only 6 type-20
    // records for 8 devices. So its interleave position stays 0.
    EXPECT_EQ(+unmapped.interleavePosition, 0u);
    // A 64-byte locator field keeps 63 characters and the terminator.
    EXPECT_EQ(std::string(unmapped.deviceLocator), std::string(63, 'L'));
    EXPECT_EQ(+unmapped.serialNumber[0], 'S');
}

TEST(BoardMode, NumbersOutOfRangeAreRefused)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();
    _RESMEM_CART_STATUS board;
    _RESMEM_CARTRIDGE_CONFIG boardConfig;
    _RESMEM_DIMM_STATUS dimm;
    _RESMEM_DIMM_CONFIG dimmConfig;
    // Limits come from the model, not from the fixture: board mode allows boards 0 to 9 (MaxBoard)
    // and DIMMs up to 32 (MaxDimm). So board 10 and DIMM 33 are refused, while 9/32 is accepted
    // with nothing filed there.
    EXPECT_FALSE(memory.MemoryGeneric(board, 10));
    EXPECT_FALSE(memory.MemoryGeneric(board, -1));
    EXPECT_FALSE(memory.MemoryGeneric(boardConfig, 10));
    EXPECT_FALSE(memory.MemoryGeneric(dimm, 1, 33));
    EXPECT_FALSE(memory.MemoryGeneric(dimm, 10, 1));
    EXPECT_FALSE(memory.MemoryGeneric(dimmConfig, 1, -1));
    EXPECT_FALSE(memory.MemoryGeneric(dimmConfig, 1, 33));
    EXPECT_TRUE(memory.MemoryGeneric(dimmConfig, 9, 32));
}

TEST(BoardMode, SmbiosRecordsForTheAdapter)
{
    Rig rig;
    boardModeFixture(rig);
    ResMemory& memory = rig.start();
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(17), 8);
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(202), 8);
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(20), 6);
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(16), 1);
    EXPECT_EQ(memory.CountSMBIOSRecordsByType(212), 0);

    void* found = nullptr;
    // Index 7 is the eighth device, handle 0x1107. Index 8 is past the end and returns 0.
    ASSERT_EQ(memory.GetSMBIOSRecordByType(17, 7, &found), 1);
    EXPECT_EQ(static_cast<DmiMemoryDevice*>(found)->handle, 0x1107);
    EXPECT_EQ(memory.GetSMBIOSRecordByType(17, 8, &found), 0);
    EXPECT_EQ(memory.GetSMBIOSRecordByType(1, 0, &found), 0);
    // The type argument picks the record type: 0x1102 has a type-20 record. 0x1106 is board 4's
    // absent first DIMM, so it has only its type-17 record, with size 4096.
    ASSERT_EQ(memory.GetSMBIOSRecordByHandle(0x1102, &found, 20), 1);
    EXPECT_EQ(static_cast<DmiMemoryDeviceMappedAddress*>(found)->handle, 0x1402);
    EXPECT_EQ(memory.GetSMBIOSRecordByHandle(0x1106, &found, 20), 0);
    ASSERT_EQ(memory.GetSMBIOSRecordByHandle(0x1106, &found, 17), 1);
    EXPECT_EQ(static_cast<DmiMemoryDevice*>(found)->size, 4096);
}

// ---- Processor modes ----

TEST(ProcessorMode, DimmsOnProcessorsWithTheBmcSensor)
{
    Rig rig;
    processorModeFixture(rig);
    ResMemory& memory = rig.start();

    // Bits 1 and 3 of 0x0A feed capabilityBit6Or4Or1 and capabilityBit2Or3. The mode comes from
    // the current mode, because no configured mode is set.
    const auto c = filled<_RESMEM_CONFIG>(memory);
    EXPECT_EQ(+c.boardCount, 2u);
    EXPECT_EQ(+c.dimmsPerBoard, 3u);
    EXPECT_EQ(+c.layoutMode, 1u);
    EXPECT_EQ(+c.modeClassA, 1u); // from the current mode: no configured mode
    EXPECT_EQ(+c.capabilityBit2Or3, 1u);
    EXPECT_EQ(+c.capabilityBit6Or4Or1, 1u);

    const auto s = filled<_RESMEM_STATUS>(memory);
    EXPECT_EQ(s.subsystemStatus, 7u);
    // Five modules are present, since 1/3 has no module data bits set, at 4096 each. DIMM 2/1
    // carries bits 3 and 4 and adds half of 4096 to each sum.
    EXPECT_EQ(s.totalCapacity, 5u * 4096u);
    EXPECT_EQ(s.moduleBit3Capacity, 2048u);
    EXPECT_EQ(s.moduleBit4Capacity, 2048u);

    // Both processors carry a DIMM error: their error code replaces the
    // initial one of class A (7).
    for (int processor : {1, 2}) {
        const auto p = boardStatus(memory, processor);
        EXPECT_EQ(p.state, 2u);
        EXPECT_EQ(p.statusCode, 1u);
        EXPECT_EQ(p.flagA, 0u);
        EXPECT_EQ(p.flagB, 0u);
    }
    EXPECT_EQ(boardStatus(memory, 0).state, 1u); // no DIMMs
    EXPECT_EQ(boardStatus(memory, 0).statusCode, 7u);
    _RESMEM_CART_STATUS outside;
    // In processor mode the limit is MaxProcessor, 33, so 33 is accepted and 34 refused.
    EXPECT_TRUE(memory.MemoryGeneric(outside, 33));
    EXPECT_FALSE(memory.MemoryGeneric(outside, 34));

    _RESMEM_CARTRIDGE_CONFIG p2;
    ASSERT_TRUE(memory.MemoryGeneric(p2, 2));
    EXPECT_EQ(p2.dimmCount, 3u);
    EXPECT_EQ(p2.totalCapacity, 3u * 4096u);

    EXPECT_EQ(dimmStatus(memory, 1, 2).statusCode, 9u); // degraded
    EXPECT_EQ(dimmStatus(memory, 1, 3).statusCode, 0u); // absent
    EXPECT_EQ(dimmStatus(memory, 2, 1).statusCode, 1u); // bits 3 and 4 in class A

    // SPD bytes came over IPMI in 32 requests per present DIMM.
    const auto d = dimmConfig(memory, 2, 1);
    ASSERT_EQ(+d.spdValid, 1u);
    for (int offset : {0, 7, 8, 255})
        EXPECT_EQ(+d.spd[offset], static_cast<uint8_t>(2 * 16 + 1 + (offset & ~7) + (offset & 7)));
    EXPECT_EQ(+d.spdItem0, static_cast<uint32_t>((2 * 16 + 1 + 14) & 0x7F)); // DDR
    EXPECT_EQ(+d.spdItem1, static_cast<uint32_t>(2 * 16 + 1 + 17));
    // 5 present DIMMs times 32 eight-byte reads. With the sensor present, no SPD is asked of the
    // service.
    EXPECT_EQ(rig.bmc->commandsSent().size(), 5u * 32u);
    EXPECT_EQ(rig.service->requests(0x0206), 0);
    EXPECT_EQ(rig.bmc->lastOpenOption(), 98u);
}

TEST(ProcessorMode, LocationsOfEachLayout)
{
    struct Case {
        const char* what;
        std::vector<FixtureDimm> dimms;
        bool sensor;
        int layout;
        int board, dimm;                 // asked for
        uint32_t first, second, rom;     // DIMM_CONFIG locations
        uint32_t processorNumber;        // CARTRIDGE_CONFIG of `board`
        std::pair<int, int> romLocation; // where the service was asked
    };
    const std::vector<FixtureDimm> onProcessors = {{0, 1, 1}, {0, 2, 1}, {0, 1, 2}, {0, 2, 2}};
    const std::vector<FixtureDimm> onBoards = {{1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1},
                                            {3, 1, 2}, {3, 2, 2}, {4, 1, 2}, {4, 2, 2}};
    // Fields per case: the expected layout, the locations reported for the asked DIMM, the
    // processor of the asked board, and the one service location whose module data marks the DIMM
    // present. Layout 3 arises without a sensor, and layout 2 when DIMMs sit on boards.
    const Case cases[] = {
        {"on processors", onProcessors, true, 1, 2, 1, 2, 0, 1, 0, {2, 1}},
        {"ROM events: all under processor 0", onProcessors, false, 3, 0, 3, 2, 0, 2, 0, {0, 2}},
        {"on boards on processors", onBoards, true, 2, 3, 2, 3, 2, 2, 2, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.tables.arrayLocations = {SystemBoard, SystemBoard};
        rig.tables.dimms = c.dimms;
        if (c.sensor)
            rig.addMemorySensor(0);
        rig.service->modules = {{c.romLocation, 1}}; // only there is the asked DIMM present
        ResMemory& memory = rig.start();
        EXPECT_EQ(+filled<_RESMEM_CONFIG>(memory).layoutMode, c.layout);
        const auto d = dimmConfig(memory, c.board, c.dimm);
        EXPECT_EQ(+d.present, 1u);
        EXPECT_EQ(+d.board, c.first);
        EXPECT_EQ(+d.secondLocation, c.second);
        EXPECT_EQ(+d.dimm, c.rom);
        const auto s = dimmStatus(memory, c.board, c.dimm);
        EXPECT_EQ(s.board, c.first);
        EXPECT_EQ(s.dimm, c.rom);
        _RESMEM_CARTRIDGE_CONFIG b;
        ASSERT_TRUE(memory.MemoryGeneric(b, c.board));
        EXPECT_EQ(b.processorNumber, c.processorNumber);
        EXPECT_EQ(rig.service->requests(0x0206) > 0, !c.sensor); // SPD through the service
    }
}

// ---- Memory events ----

TEST(Events, OnePassCountsAsOneEvent)
{
    Rig rig;
    boardModeFixture(rig);
    // Three events in one pass set the flag once. Reading the flag clears it, which the second
    // check shows.
    rig.service->events = {event(3, 0, 1, 1), event(4, 0, 1, 1), event(5, 0, 1, 1)};
    ResMemory& memory = rig.startHeld();
    EXPECT_FALSE(memory.MemoryEventOccured());
    rig.service->completePasses();
    EXPECT_TRUE(memory.MemoryEventOccured());
    EXPECT_FALSE(memory.MemoryEventOccured());
    rig.service->completePasses(3);
    EXPECT_FALSE(memory.MemoryEventOccured()); // quiet passes count nothing

    // A DIMM whose module data cannot be read keeps its status.
    rig.service->edit([](ScriptedService& s) {
        s.modules.erase({3, 1});
        s.modules[{1, 2}] = 0x00;
        s.events = {event(7, 0, 1, 1)};
    });
    rig.service->completePasses();
    EXPECT_TRUE(memory.MemoryEventOccured());
    EXPECT_EQ(dimmStatus(memory, 3, 1).statusCode, 9u);
    EXPECT_EQ(dimmStatus(memory, 1, 2).statusCode, 0u);
}

TEST(Events, AnUnknownCodeEndsTheDrain)
{
    Rig rig;
    boardModeFixture(rig);
    rig.service->events = {event(1, 0, 1, 0), event(6, 0, 0, 0), event(1, 0, 2, 0)};
    ResMemory& memory = rig.startHeld();
    rig.service->completePasses();
    // The drain stopped at code 6; the event before it counts.
    EXPECT_EQ(boardStatus(memory, 1).statusCode, 1u);
    EXPECT_EQ(boardStatus(memory, 2).statusCode, 8u);
    EXPECT_TRUE(memory.MemoryEventOccured());
    // The event after it comes with the next pass.
    rig.service->completePasses();
    EXPECT_EQ(boardStatus(memory, 2).statusCode, 1u);
    EXPECT_TRUE(memory.MemoryEventOccured());
}

TEST(Events, UncorrectableErrorsDegradeTheMirror)
{
    using Statuses = std::map<int, uint32_t>;
    struct Case {
        const char* what;
        std::function<void(ScriptedService&)> firmware;
        _CMN_REGISTERS event;
        Statuses boards;
    };
    const auto groups = [](std::array<uint8_t, 4> g) { return [g](ScriptedService& s) { s.groups = g; }; };
    const auto noGroups = [](std::map<int, ScriptedService::GroupAnswer> answers) {
        return [answers](ScriptedService& s) {
            s.groups.reset();
            s.groupAnswers = answers;
        };
    };
    // Each row gives the expected status per board. 9 marks the degraded board, 6 a board whose
    // mirror became partial, and 8 a board that was left alone. Every row still raises the event
    // flag, even where no status changes.
    const Case cases[] = {
        {"no partner", groups({0xFF, 0, 0, 0}), event(2, 2, 2, 1), {{1, 6}, {2, 9}, {3, 6}, {4, 6}}},
        {"partner from the groups", groups({0x02, 0x05, 0, 0}), event(2, 2, 1, 0),
         {{1, 9}, {2, 8}, {3, 6}, {4, 8}}},
        {"partner by group request", noGroups({{1, {0x3, 2, 2}}, {2, {0x6, 2, 2}}}), event(2, 2, 2, 0),
         {{1, 8}, {2, 9}, {3, 6}, {4, 8}}},
        {"no partner by group request", noGroups({{1, {0xFFFFFFFF, 1, 1}}}), event(2, 2, 3, 0),
         {{1, 6}, {2, 6}, {3, 9}, {4, 6}}},
        {"group requests fail", noGroups({}), event(2, 2, 4, 0), {{1, 8}, {2, 8}, {3, 8}, {4, 9}}},
        {"unknown board, no partner", groups({0xFF, 0, 0, 0}), event(2, 2, 3, 0, true),
         {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
        {"DIMM not identified", groups({0xFF, 0, 0, 0}), event(2, 2, 3, 255, true),
         {{1, 8}, {2, 8}, {3, 8}, {4, 8}}},
        {"sub-code 4", groups({0xFF, 0, 0, 0}), event(2, 4, 4, 1), {{1, 8}, {2, 8}, {3, 8}, {4, 6}}},
        {"correctable threshold", groups({0xFF, 0, 0, 0}), event(1, 0, 3, 2, true),
         {{1, 8}, {2, 8}, {3, 1}, {4, 8}}},
        {"correctable, no DIMM named", groups({0xFF, 0, 0, 0}), event(1, 0, 3, 0, true),
         {{1, 8}, {2, 8}, {3, 8}, {4, 8}}},
        {"board outside the model", groups({0xFF, 0, 0, 0}), event(2, 2, 12, 1),
         {{1, 8}, {2, 8}, {3, 8}, {4, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        boardModeFixture(rig);
        c.firmware(*rig.service);
        rig.service->events = {c.event};
        ResMemory& memory = rig.startHeld();
        rig.service->completePasses();
        for (const auto& [board, status] : c.boards)
            EXPECT_EQ(boardStatus(memory, board).statusCode, status) << "board " << board;
        EXPECT_TRUE(memory.MemoryEventOccured());
    }
}

TEST(Events, AnEngagedMirrorMakesTheSubsystemPartial)
{
    Rig rig;
    boardModeFixture(rig);
    rig.service->events = {event(2, 2, 2, 1)};
    ResMemory& memory = rig.startHeld();
    rig.service->completePasses();
    // The uncorrectable event with no partner engages the mirror, turning 5 (MirrorFull) into 6
    // (MirrorPartial).
    EXPECT_EQ(filled<_RESMEM_STATUS>(memory).subsystemStatus, 6u);
}

TEST(Events, TheSystemBoardsOwnMemoryHasAMirrorBit)
{
    Rig rig;
    rig.tables.arrayLocations = {SystemBoard};
    rig.tables.dimms = {{0, 1, 0}, {0, 2, 0}};
    rig.service->currentMode = 7;
    rig.service->modules = {{{0, 1}, 1}, {{0, 2}, 1}};
    rig.service->groups = std::array<uint8_t, 4>{0x03, 0x0C, 0, 0};
    rig.service->events = {event(2, 2, 5, 1)}; // any board names the system board
    ResMemory& memory = rig.startHeld();
    rig.service->completePasses();
    const auto board = boardStatus(memory, 0);
    EXPECT_EQ(board.statusCode, 9u);
    EXPECT_EQ(board.state, 2u); // the only board is not asked
    // Only the system board's own array exists here, and its status carries the mirror bit in
    // flagB, all ones.
    EXPECT_EQ(board.flagB, 0xFFFFFFFFu);
}

TEST(Events, SpdUpdatesChangeTheKeptBytes)
{
    struct Case {
        uint8_t offset, operation, value, merge;
        uint8_t expected; // the byte was offset ^ 0x5A
    };
    const auto was = [](uint8_t offset) { return static_cast<uint8_t>(offset ^ 0x5A); };
    const Case cases[] = {
        {0x4A, 5, 3, 0, 0x0D},                      // 0x10 - 3
        {0x01, 1, 0x77, 0, 0x77},                   // replace
        {0x02, 2, 0x81, 0, static_cast<uint8_t>(was(0x02) | 0x81)},
        {0x03, 3, 0x0F, 0, static_cast<uint8_t>(was(0x03) & 0x0F)},
        {0x04, 4, 0xF0, 0, static_cast<uint8_t>(was(0x04) + 0xF0)}, // wraps
        {0x05, 6, 0xF0, 0x03, static_cast<uint8_t>((was(0x05) & 0xF0) | 0x03)},
        {0x06, 0, 0x11, 0, was(0x06)},              // no operation
        {0x07, 7, 0x11, 0, was(0x07)},              // unknown operation
    };
    Rig rig;
    boardModeFixture(rig);
    for (const Case& c : cases) {
        // Offset in bits 0 to 7, operation in bits 8 to 15, value in bits 16 to 23, merge mask in
        // bits 24 to 31. The first case gives 0x0003054A: operation 5 subtracts, so 0x10 - 3 =
        // 0x0D.
        const uint32_t ecx = c.offset | c.operation << 8 | c.value << 16 | static_cast<uint32_t>(c.merge) << 24;
        rig.service->events.push_back(event(8, 0, 1, 1, false, ecx));
    }
    // Updates naming no DIMM of the model change nothing.
    rig.service->events.push_back(event(8, 0, 12, 1, false, 0x10 | 1 << 8 | 0xEE << 16));
    rig.service->events.push_back(event(8, 0, 1, 40, false, 0x10 | 1 << 8 | 0xEE << 16));
    // All updates are queued before start, so a single held pass applies them in order.
    ResMemory& memory = rig.startHeld();
    rig.service->completePasses();
    const auto d = dimmConfig(memory, 1, 1);
    for (const Case& c : cases)
        EXPECT_EQ(+d.spd[c.offset], c.expected) << "offset " << int(c.offset) << " operation " << int(c.operation);
    // Offset 0x10 keeps 0x10 ^ 0x5A = 0x4A, because both updates naming board 12 or DIMM 40 were
    // dropped.
    EXPECT_EQ(+d.spd[0x10], was(0x10));
}

TEST(Events, TheBmcSensorCountsErrors)
{
    Rig rig;
    processorModeFixture(rig); // first reading 2
    rig.service->modules[{1, 2}] = 0x01;
    // A 5 ms interval makes passes frequent. The fixture's first reading of 2 sets the starting
    // count.
    ResMemory& memory = rig.start(5ms);
    const auto readings = [&] { return rig.bmc->calls(SimulatedBmc::Call::SensorRead); };
    const auto passWith = [&](uint8_t count) {
        rig.bmc->setSensorReading(rig.sensorId, {count, 0, 0, 0});
        const int seen = readings();
        // Waiting for two more sensor reads ensures at least one whole pass ran with the new
        // value.
        ASSERT_TRUE(waitUntil([&] { return readings() >= seen + 2; }));
    };
    passWith(2);
    EXPECT_FALSE(memory.MemoryEventOccured()); // the first reading set the count
    rig.service->edit([](ScriptedService& s) { s.modules[{1, 1}] = 0x05; });
    // A count rising from 2 to 4 raises an event and reads the statuses again. DIMM 1/1's new
    // module data then gives 9.
    passWith(4);
    EXPECT_TRUE(memory.MemoryEventOccured());
    EXPECT_EQ(dimmStatus(memory, 1, 1).statusCode, 9u); // the status was read again
    passWith(0);
    EXPECT_FALSE(memory.MemoryEventOccured()); // 0 is no change
    // The next three reads fail. The count of 7 must still raise the event once reads succeed
    // again.
    rig.bmc->failCall(SimulatedBmc::Call::SensorRead, BMC_E_AGAIN, 3);
    passWith(7);
    EXPECT_TRUE(waitUntil([&] { return memory.MemoryEventOccured(); }));
}

TEST(Events, WithoutAnUsableSensorTheRomReportsEvents)
{
    Rig rig;
    processorModeFixture(rig);
    BMC_SDR_t plain{};
    plain.record_type = BMC_SDR_COMPACT;
    plain.sensor_type = 0x0C; // a memory sensor without the maker's extension, last in the table
    rig.bmc->addSensor(plain);
    ResMemory& memory = rig.start();
    // The fixture's full sensor is still present, yet layout 3 shows that the later compact
    // record, which lacks the extension, is the one considered.
    EXPECT_EQ(+filled<_RESMEM_CONFIG>(memory).layoutMode, 3);
}

TEST(EventThread, StopsPromptlyAndJoins)
{
    for (int round = 0; round < 5; ++round) {
        Rig rig;
        boardModeFixture(rig);
        rig.service->spd.clear();
        // Stopping must end the 120 s wait instead of sleeping it out: the check allows 30 s.
        ResMemory& memory = rig.start(); // a pass every 120 s
        ASSERT_TRUE(memory.IsEventThreadRunning());
        const auto before = std::chrono::steady_clock::now();
        memory.StopEventThread();
        EXPECT_LT(std::chrono::steady_clock::now() - before, 30s);
        EXPECT_FALSE(memory.IsEventThreadRunning());
        memory.StopEventThread(); // stopping again only logs
        // Each round also ends with the thread running, so destroying the rig must stop it.
        memory.StartEventThread(); // and it starts again on its own lock
        EXPECT_TRUE(memory.IsEventThreadRunning());
    }
}
