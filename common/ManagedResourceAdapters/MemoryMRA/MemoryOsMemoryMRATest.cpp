// Tests of the operating-system memory adapter: the module-status roll-up,
// the firmware path over a scripted memory service, the SMBIOS path, and the
// BMC path off x86 over the simulated BMC's cells and memory FRUs.
#include <gtest/gtest.h>

#include <memory>

#include "MemoryBoardSlotFixture.h"
#include "MemoryMRASettings.h"
#include "MemoryMRAState.h"
#include "MemoryOsMemoryMRA.h"
#include "ScriptedResMemory.h"

using namespace MemoryBoardSlotTesting;
using namespace ResMemTesting;

namespace {

using Memory = MemoryMRAOsMemoryObject;
constexpr uint64_t Megabyte = 1ull << 20;
// The fallback handed to valueOf, a number no test expects, so an unset field fails visibly.
constexpr unsigned long Absent = 0xDEAD;

unsigned long numberOf(const Memory& m, int (Memory::*get)(unsigned long&) const)
{
    return valueOf(m, get, Absent);
}

// The status, its text and the health, as one line.
std::string statusOf(const Memory& m)
{
    std::vector<unsigned short> status;
    std::vector<std::string> texts;
    // 999 lets an unset health show up in the line.
    unsigned short health = 999;
    m.getOperationalStatus(status);
    m.getStatusDescriptions(texts);
    m.getHealthState(health);
    std::string line;
    for (unsigned short s : status)
        line += std::to_string(s) + " ";
    for (const std::string& t : texts)
        line += t + " ";
    return line + std::to_string(health);
}

// A memory device of `size` (the SMBIOS field) in the array at `array`.
Device device(const char* locator, uint16_t size = 4096, uint16_t array = FirstArray)
{
    // size is the raw SMBIOS field, so 4096 means 4096 MB and 0x8000 | n means n KB.
    Device d;
    d.locator = locator;
    d.size = size;
    d.array = array;
    return d;
}

// Four 4096 MB devices in the first array: 16384 MB, 17179869184 bytes.
const std::vector<Device> SixteenGigabytes = {device("DIMM 1"), device("DIMM 2"), device("DIMM 3"), device("DIMM 4")};

// Each reads status, description and health in the order statusOf joins them.
const std::string Ok = "2 System memory status: OK 5";
const std::string Degraded = "3 System memory status: Degraded 10";
const std::string Unknown = "0 System memory status: Unknown 0";

// The values every extent carries, whatever its source.
void expectExtentConstants(const Memory& m)
{
    // Holds on every path because each extent comes from _extent, and the SMBIOS restore keeps
    // block size 1 and equal counts.
    std::string purpose;
    EXPECT_EQ(m.getPurpose(purpose), 0);
    EXPECT_EQ(purpose, "System Memory");
    EXPECT_EQ(valueOf(m, &Memory::getAccess, static_cast<unsigned short>(0)), 3);
    EXPECT_EQ(numberOf(m, &Memory::getBlockSize), 1u);
    EXPECT_EQ(numberOf(m, &Memory::getStartingAddress), 0u);
    EXPECT_EQ(numberOf(m, &Memory::getConsumableBlocks), numberOf(m, &Memory::getNumberOfBlocks));
    EXPECT_TRUE(valueOf(m, &Memory::getPrimordial, false));
    EXPECT_FALSE(valueOf(m, &Memory::getSequentialAccess, true));
    EXPECT_TRUE(valueOf(m, &Memory::getVolatile, false));
}

class OsMemoryFirmwarePath : public testing::Test {
protected:
    // A zeroed status lets the service's status call succeed, so an extent of 0 bytes exists
    // unless a test sets totalCapacity or resets the status.
    OsMemoryFirmwarePath() { script.status = _RESMEM_STATUS{}; }
    ~OsMemoryFirmwarePath() override
    {
        // The adapter goes first, then the service is unloaded, the maker cleared and
        // gUseProcessorNumbers reset, so no later test inherits them.
        adapter.reset();
        memoryMRA_UnloadMRI();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        gUseProcessorNumbers = 0;
    }

    // One board of DIMMs with these firmware status codes; 0 sizes leave the socket empty.
    void dimms(const std::vector<uint32_t>& codes, uint32_t sizeMb = 4096)
    {
        // Socket j, numbered from 1, gets codes[j - 1] and sizeMb.
        script.setConfig(static_cast<uint32_t>(codes.size()), 1);
        script.setBoard(0, 1, 0);
        for (size_t j = 1; j <= codes.size(); ++j) {
            script.setDimmStatus(0, static_cast<int>(j), codes[j - 1], static_cast<uint32_t>(j));
            script.setDimm(0, static_cast<int>(j), sizeMb, 1333);
        }
    }

    MemoryOsMemoryMRA& build()
    {
        // The maker copies the script as it is now; script changes after a build need another
        // build.
        const MemoryScript copy = script;
        memoryMRA_setResMemoryMakerForTests([copy](Logger& l) { return makeScriptedResMemory(l, copy); });
        EXPECT_EQ(memoryMRA_LoadMRI(), 0);
        // The adapter takes the firmware path only if the load marked the service as loaded.
        EXPECT_TRUE(gZOZDriverIsLoaded);
        adapter = std::make_unique<MemoryOsMemoryMRA>(log.logger);
        return *adapter;
    }

    Memory memory()
    {
        // Builds again on every call, so each loop case below sees its own script.
        Memory out;
        EXPECT_EQ(build().getFirstData(false, out), 0);
        return out;
    }

    BmcSimulation bmc;
    MemoryScript script;
    CapturedLog log;
    std::unique_ptr<MemoryOsMemoryMRA> adapter;
};

}  // namespace

TEST(MemoryStatusRollUp, ModuleStatusesInOrder)
{
    const struct {
        std::vector<unsigned short> modules;
        unsigned short result;
    } cases[] = {
        {{}, 2},        {{2, 2, 2}, 2}, {{2, 6, 2}, 0}, {{6, 3}, 0}, {{0, 3}, 3},
        {{2, 3, 0}, 3}, {{3, 6, 2}, 3}, {{0, 2}, 0},    {{2, 0}, 0}, {{0, 3, 6}, 3},
    };
    for (const auto& c : cases) {
        // Each case folds from 2 in order; {6, 3} ends 0 while {0, 3} ends 3, since only an
        // Unknown roll-up can become Degraded.
        unsigned short rollUp = 2;
        std::string name;
        for (unsigned short m : c.modules) {
            rollUp = memoryStatusRollUp(rollUp, m);
            name += std::to_string(m) + " ";
        }
        EXPECT_EQ(rollUp, c.result) << name;
    }
}

// ---- Firmware path ----

TEST_F(OsMemoryFirmwarePath, TotalFromTheServiceEndsAtItsLastKilobyte)
{
    // 16384 MB is 17179869184 one-byte blocks ending at kilobyte 16777215; a zero capacity still
    // gives an extent, with 0 blocks and ending 0 rather than a wrapped value.
    script.status->totalCapacity = 16384;
    const Memory m = memory();
    expectExtentConstants(m);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 17179869184ul);
    EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 16777215ul);
    EXPECT_EQ(statusOf(m), Ok);

    script.status->totalCapacity = 0;
    const Memory empty = memory();
    EXPECT_EQ(numberOf(empty, &Memory::getNumberOfBlocks), 0u);
    EXPECT_EQ(numberOf(empty, &Memory::getEndingAddress), 0u);
}

TEST_F(OsMemoryFirmwarePath, HealthRollsUpTheModuleStatuses)
{
    // Firmware DIMM codes and the module statuses they give: 2 OK, 9 Degraded, 6 Unknown.
    const struct {
        std::vector<uint32_t> codes;
        uint32_t size;
        const std::string& status;
    } cases[] = {
        {{2, 2, 2}, 4096, Ok},    {{2, 6, 2}, 4096, Unknown}, {{6, 9}, 4096, Degraded},
        {{9, 2}, 4096, Degraded}, {{2, 9, 6}, 4096, Degraded}, {{6, 6}, 0, Ok},  // empty sockets count as OK
    };
    for (const auto& c : cases) {
        // {2, 9, 6}: OK, then Degraded, which stays through the Unknown module.
        dimms(c.codes, c.size);
        EXPECT_EQ(statusOf(memory()), c.status) << c.codes.size() << " DIMMs, first code " << c.codes[0];
    }
}

TEST_F(OsMemoryFirmwarePath, NoModuleAtAllIsOk)
{
    // No DIMMs are scripted, so there are no modules and the roll-up stays at OK.
    script.status->totalCapacity = 2048;
    EXPECT_EQ(statusOf(memory()), Ok);
}

TEST_F(OsMemoryFirmwarePath, NoStatusNoExtent)
{
    // Without a status the service call fails: no extent, RebuildList false, and the error is
    // logged.
    script.status.reset();
    MemoryOsMemoryMRA& mra = build();
    Memory out;
    EXPECT_EQ(mra.getFirstData(false, out), 2);
    EXPECT_FALSE(mra.RebuildList());
    EXPECT_NE(log.text().find("Error in IOCTL call DT_GET_RESILIENT_MEMORY_STATUS"), std::string::npos);
}

TEST_F(OsMemoryFirmwarePath, TheWalkDeliversTheOneExtentOnce)
{
    MemoryOsMemoryMRA& mra = build();
    Memory out;
    // The cursor starts at the one extent, so getNextData returns it first; getFirstData rewinds
    // to it.
    EXPECT_EQ(mra.getNextData(false, out), 0);  // the cursor starts at the extent
    EXPECT_EQ(mra.getNextData(false, out), 2);
    EXPECT_EQ(mra.getFirstData(false, out), 0);
    EXPECT_EQ(mra.getNextData(false, out), 2);
}

// ---- SMBIOS path ----

TEST_F(MemoryPaths, OsMemoryOf16GigabytesFromSmBios)
{
    // Via SMBIOS the ending is (16384 - 1) * 1024 = 16776192, the start of the last megabyte; only
    // one extent is produced.
    tables.devices = SixteenGigabytes;
    load("x86_64");
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    ASSERT_EQ(mra.getFirstData(false, m), 0);
    expectExtentConstants(m);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 17179869184ul);
    EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 16776192ul);
    EXPECT_EQ(statusOf(m), Ok);
    EXPECT_EQ(mra.getNextData(false, m), 2);
}

TEST_F(MemoryPaths, OsMemoryCountsSystemMemoryArraysAndKnownSizesOnly)
{
    // The second array (use 5) is not system memory, so FLASH adds nothing.
    tables.arrayUses = {3, 5, 3};  // system, flash, system
    Device extended = device("DIMM 2", 0x7FFF);
    extended.extendedSize = 0x80002000;  // bit 31 is not part of the size: 8192 MB
    // Counted: 4096 MB, 8192 MB from the extended field, 512 KB and 3072 KB; skipped: FLASH,
    // 0xFFFF and 0.
    tables.devices = {
        device("DIMM 1"),
        device("FLASH", 4096, FirstArray + 1),
        extended,
        device("DIMM 3", 0xFFFF),                      // unknown
        device("DIMM 4", 0x8000 | 512),                // kilobytes
        device("DIMM 5", 0x8000 | 3072, FirstArray + 2),
        device("DIMM 6", 0),                           // empty
    };
    load("x86_64");
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    ASSERT_EQ(mra.getFirstData(false, m), 0);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), (4096 + 8192) * Megabyte + 512 * 1024 + 3072 * 1024);
    // The ending counts the 3 MB of the 3072 KB device but nothing of the 512 KB one, which holds
    // no whole megabyte.
    EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), (4096ul + 8192 + 3 - 1) * 1024);
}

TEST_F(MemoryPaths, OsMemoryWithoutSystemMemoryEndsAtZero)
{
    const struct {
        std::vector<Device> devices;
        unsigned long blocks;
    } cases[] = {{{}, 0}, {{device("DIMM 1", 0x8000 | 512)}, 512 * 1024}};
    // Even with nothing counted an extent exists; 512 KB alone gives 524288 blocks but an ending
    // of 0, because the ending follows whole megabytes.
    for (const auto& c : cases) {
        tables.devices = c.devices;
        load("x86_64");
        MemoryOsMemoryMRA mra(log.logger);
        Memory m;
        ASSERT_EQ(mra.getFirstData(false, m), 0);
        EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), c.blocks);
        EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 0u);
    }
}

TEST_F(MemoryPaths, OsMemoryOnX86NeverTouchesTheBmc)
{
    tables.devices = {device("DIMM 1")};
    load("x86_64");
    {
        MemoryOsMemoryMRA mra(log.logger);
        Memory m;
        EXPECT_EQ(mra.getFirstData(false, m), 0);
    }
    // On x86 no BMC call of any kind is made and no reference is left.
    for (size_t call = 0; call < SimulatedBmc::CallCount; ++call)
        EXPECT_EQ(bmc->calls(static_cast<SimulatedBmc::Call>(call)), 0) << call;
    EXPECT_EQ(memoryBmcSessionReferences(), 0);
}

TEST_F(MemoryPaths, NoOsMemoryOnX86WithoutFirmwareServiceAndSmBios)
{
    // Loaded this way the SMBIOS scan fails, as the logged error shows; no extent is built, and on
    // x86 the BMC is never opened.
    load("x86_64", false);
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    EXPECT_EQ(mra.getFirstData(false, m), 2);
    EXPECT_FALSE(mra.RebuildList());
    EXPECT_TRUE(logged("Error in reading SMBIOS info"));
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), 0);
}

// ---- BMC path ----

TEST_F(MemoryPaths, OsMemoryOffX86IsRebuiltFromTheMemoryFrus)
{
    tables.devices = SixteenGigabytes;  // what the FRUs replace
    auto fru = [](int kind, uint64_t megabytes) {
        BmcFruData data;
        data.memoryKind = kind;
        data.sizeBytes = megabytes * Megabyte + 4095;  // a part of a megabyte does not count
        return data;
    };
    // Kinds 2 and 3 count: A 4096 + B 2048 = 6144 MB; C's partial read is skipped silently; D's
    // kind 4 is logged and skipped; the riser is a memory-board locator and never read, so four
    // reads happen.
    bmc->setFru(bmc->addSensor(fruLocator("DIMM A", "74-FF-01-01-FF-FF-FF-FF")), fru(2, 4096));
    bmc->setFru(bmc->addSensor(fruLocator("DIMM B", "74-FF-02-01-FF-FF-FF-FF")), fru(3, 2048));
    bmc->setFru(bmc->addSensor(fruLocator("DIMM C", "74-FF-03-01-FF-FF-FF-FF")), fru(3, 8192), BMC_E_FRU_PARTIAL);
    bmc->setFru(bmc->addSensor(fruLocator("DIMM D", "74-FF-04-01-FF-FF-FF-FF")), fru(4, 1024));
    bmc->setFru(bmc->addSensor(fruLocator("RISER", "72-FF-FF-01-FF-FF-FF-FF", MemoryBoardEntity)), fru(2, 512));
    // ia64 is off x86, so the BMC extent replaces the 16 GB SMBIOS one.
    load("ia64");
    {
        MemoryOsMemoryMRA mra(log.logger);
        Memory m;
        ASSERT_EQ(mra.getFirstData(false, m), 0);
        EXPECT_EQ(mra.getNextData(false, m), 2);
        expectExtentConstants(m);
        EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 6144 * Megabyte);
        // The BMC path ends at megabytes * 1024, neither the last kilobyte nor the last megabyte.
        EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 6144ul * 1024);
        EXPECT_EQ(statusOf(m), Ok);
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::FruRead), 4);
        // The adapter holds its BMC reference while it lives and gives it back when destroyed,
        // leaving no open session.
        EXPECT_EQ(memoryBmcSessionReferences(), 1);
    }
    EXPECT_TRUE(logged("built from FRUs"));
    EXPECT_TRUE(logged("FRU [DIMM D]: unexpected memory FRU type 4. Total Memory size may be incorrect."));
    EXPECT_FALSE(logged("DIMM C]"));
    EXPECT_FALSE(logged("cellular platform"));
    EXPECT_EQ(memoryBmcSessionReferences(), 0);
    EXPECT_EQ(bmc->openSessions(), 0);
}

TEST_F(MemoryPaths, OsMemoryOnACellularPlatformCountsThisPartitionsCellsAndItsFrus)
{
    using namespace MemoryMRASettings;
    // A cellular product makes the BMC path count the cells first; groupA below is served as
    // property 7.
    bmc->setIdentity(0, MakerManufacturerId, CellularProductIds[1]);
    bmc->setPartition(2, 7);
    std::vector<uint8_t> groupA(CellPropertySize, 0);
    // Cells 0 and 1 belong to partition 2 (0xC2 keeps 2 in its low 6 bits); cell 2 belongs to
    // partition 3 and is not counted.
    groupA[CellPartitionOffset + 0] = 2;
    groupA[CellPartitionOffset + 1] = 0xC2;  // partition 2 in the low 6 bits
    groupA[CellPartitionOffset + 2] = 3;     // another partition's
    bmc->setProperty(7, groupA);
    // Cell 0: 1024 + 2048 MB, one entry without a size, one empty, one beyond any count.
    bmc->addCell(0, cell("72-FF-FF-FF-00-FF-FF-01", {{1, 10, 0, 0}, {2, 11, 0, 0}, {3, 12, 3, 0}, {4, 12, 0, 255},
                                                       {5, 200, 0, 0}}));
    // Cell 1 adds 2^12 = 4096 MB and cell 2 adds nothing, so the total is 1024 + 2048 + 4096 from
    // cells plus 512 from the FRU, which is also warned about.
    bmc->addCell(1, cell("72-FF-FF-FF-01-FF-FF-01", {{1, 12, 0, 0}}));
    bmc->addCell(2, cell("72-FF-FF-FF-02-FF-FF-01", {{1, 13, 0, 0}}));
    BmcFruData fru;
    fru.memoryKind = 3;
    fru.sizeBytes = 512 * Megabyte;
    bmc->setFru(bmc->addSensor(fruLocator("DIMM X", "74-FF-01-01-FF-FF-FF-FF")), fru);
    load("ia64", false);
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    ASSERT_EQ(mra.getFirstData(false, m), 0);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), (1024 + 2048 + 4096 + 512) * Megabyte);
    EXPECT_TRUE(logged("DIMM FRU[DIMM X] found on cellular platform OSMemoryMRA may be incorrect"));
    // The 2^200 entry is logged with its cell byte and DIMM number and left out.
    EXPECT_TRUE(logged("Cell 0: DIMM 05 reports a size of 2^200 megabytes"));
}

TEST_F(MemoryPaths, OsMemoryOnACellularPlatformWithoutGroupAGoesOnWithTheLastOne)
{
    using namespace MemoryMRASettings;
    bmc->setIdentity(0, MakerManufacturerId, CellularProductIds[0]);
    bmc->setPartition(0, 7);
    // Group A cannot be read, so cells are judged by gCellProperty as last filled, here all zero,
    // placing cell 3 in partition 0 and adding 2^11 = 2048 MB.
    bmc->failCall(SimulatedBmc::Call::PropertyGet, BMC_E_TIMEOUT);
    memset(gCellProperty, 0, sizeof gCellProperty);  // every cell is partition 0's
    bmc->addCell(3, cell("72-FF-FF-FF-03-FF-FF-01", {{1, 11, 0, 0}}));
    load("ia64", false);
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    ASSERT_EQ(mra.getFirstData(false, m), 0);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 2048 * Megabyte);
    EXPECT_TRUE(logged("Can't get Group A: "));
}

TEST_F(MemoryPaths, OsMemoryOffX86WithoutTheBmcKeepsSmBiosCount)
{
    tables.devices = SixteenGigabytes;
    // With the open failing, RebuildListBMC returns false and the SMBIOS extent stands unchanged,
    // ending at 16776192; the failed acquisition's reference is given back on destruction.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    load("ia64");
    {
        MemoryOsMemoryMRA mra(log.logger);
        Memory m;
        ASSERT_EQ(mra.getFirstData(false, m), 0);
        EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 17179869184ul);
        EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 16776192ul);
    }
    EXPECT_TRUE(logged("Can't initialize BMC.\tTry /etc/init.d/qkmgmtbase reconfigure"));
    EXPECT_EQ(memoryBmcSessionReferences(), 0);
}

TEST_F(MemoryPaths, OsMemoryOffX86WithoutMemoryFrusTakesSmBiosBytes)
{
    // Without memory FRUs the BMC counts 0 MB, so the SMBIOS bytes are put back and the ending
    // becomes 17179869184 / 1024 = 16777216, one megabyte past the untouched SMBIOS extent's.
    tables.devices = SixteenGigabytes;
    load("ia64");
    MemoryOsMemoryMRA mra(log.logger);
    Memory m;
    ASSERT_EQ(mra.getFirstData(false, m), 0);
    EXPECT_EQ(numberOf(m, &Memory::getNumberOfBlocks), 17179869184ul);
    EXPECT_EQ(numberOf(m, &Memory::getConsumableBlocks), 17179869184ul);
    EXPECT_EQ(numberOf(m, &Memory::getEndingAddress), 16777216ul);
}
