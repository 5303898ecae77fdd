// Tests of the board-slot adapter's firmware path over a scripted memory
// service, and of the whole load through a ResMemory over the scripted
// firmware service and SMBIOS tables.
#include <gtest/gtest.h>

#include <memory>

#include "MemoryBmcSession.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryPhysloc.h"
#include "MemoryTables.h"
#include "MemoryValueMaps.h"
#include "ScriptedResMemory.h"
#include "ScriptedService.h"
#include "SimulatedBmc.h"

using namespace ResMemTesting;

namespace {

class FirmwarePath : public testing::Test {
protected:
    // Destroys the adapter before the service it reads is unloaded. It then clears the maker and
    // the processor-numbering mode, which a load sets from the scripted layout mode, so no test
    // sees another's state.
    ~FirmwarePath() override
    {
        adapter.reset();
        memoryMRA_UnloadMRI();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        gUseProcessorNumbers = 0;
    }

    // Each call snapshots the script, so later edits to script do not reach a service already
    // made. A test that builds again must reset the adapter and unload first, as the loops below
    // do.
    MemoryBoardSlotMRA& build()
    {
        const MemoryScript copy = script;
        memoryMRA_setResMemoryMakerForTests([copy](Logger& l) { return makeScriptedResMemory(l, copy); });
        EXPECT_EQ(memoryMRA_LoadMRI(), 0);
        adapter = std::make_unique<MemoryBoardSlotMRA>(logger);
        return *adapter;
    }

    // Valid only after build, whose maker is what puts a ScriptedResMemory behind gResMemMRI.
    ScriptedResMemory& service() { return static_cast<ScriptedResMemory&>(*gResMemMRI); }

    // Boards 0 to count - 1 present with status 0, DIMMs 1 to dimms of 4096 MB at 1333 MHz, status 2.
    void populate(int boards, int dimms)
    {
        // setConfig takes the DIMM count per board first, then the board count.
        script.setConfig(static_cast<uint32_t>(dimms), static_cast<uint32_t>(boards));
        for (int b = 0; b < boards; ++b) {
            script.setBoard(b, 1, 0);
            for (int j = 1; j <= dimms; ++j) {
                // The last argument is the DIMM number the service reports, here equal to j, so
                // socket numbering is the same in every layout mode.
                script.setDimmStatus(b, j, 2, static_cast<uint32_t>(j));
                script.setDimm(b, j, 4096, 1333, "DIMM " + std::to_string(j));
            }
        }
    }

    static unsigned short number(const MemoryMRAMemBoardSlotObject& board)
    {
        // 0xFFFF marks a board whose number was never set.
        unsigned short n = 0xFFFF;
        board.getNumber(n);
        return n;
    }

    BmcSimulation bmc;
    Logger logger;
    MemoryScript script;
    std::unique_ptr<MemoryBoardSlotMRA> adapter;
};

}  // namespace

TEST_F(FirmwarePath, BoardsDimmsAndTheirValues)
{
    populate(2, 2);
    // Status code 4 maps to health 20 and two descriptions. The locked flag makes getLocked report
    // 2 instead of 3, and hot plug makes the board removable when on or off. Processor 2 is kept
    // because only 0 and 255 mean no processor.
    script.setBoard(1, 1, 4, /*hotPlug*/ 1, /*locked*/ 1, /*processor*/ 2, 6000, 8192);
    _RESMEM_DIMM_CONFIG& dimm = script.setDimm(1, 2, 8192, 1333, "PROC 2 DIMM 2");
    // secondLocation becomes the module's processor number; only this DIMM sets spdValid, so
    // socket 0 reports no SPD.
    dimm.secondLocation = 2;
    dimm.interleavePosition = 3;
    dimm.partitionRowPosition = 4;
    dimm.spdValid = 1;
    dimm.spd[0] = 0x92;
    memcpy(dimm.serialNumber, "SER123", 6);
    memcpy(dimm.manufacturer, "Maker", 5);
    MemoryBoardSlotMRA& mra = build();

    ASSERT_EQ(mra.GetCount(), 2u);
    // Board 0 is the hosting board and is never removable, and its processor number is left unset.
    const MemoryMRAMemBoardSlotObject& board0 = mra[0];
    bool hosting = false;
    EXPECT_EQ(board0.getHostingBoard(hosting), 0);
    EXPECT_TRUE(hosting);
    QDT::removalConditions removal;
    board0.getRemovalConditions(removal);
    EXPECT_EQ(removal, QDT::RemovalConditionsNotApplicable);
    unsigned short locked = 0;
    board0.getLocked(locked);
    EXPECT_EQ(locked, 3);
    unsigned char processor = 0;
    EXPECT_EQ(board0.getProcNumber(processor), 0);
    EXPECT_EQ(processor, 0); // the default stays

    const MemoryMRAMemBoardSlotObject& board1 = mra[1];
    EXPECT_EQ(number(board1), 1);
    board1.getHostingBoard(hosting);
    EXPECT_FALSE(hosting);
    board1.getRemovalConditions(removal);
    EXPECT_EQ(removal, QDT::RemovalConditionsRemovableWhenOnOrOff);
    board1.getLocked(locked);
    EXPECT_EQ(locked, 2);
    board1.getProcNumber(processor);
    EXPECT_EQ(processor, 2);
    int memory = 0;
    board1.getAvailableMemory(memory);
    EXPECT_EQ(memory, 6000);
    board1.getTotalMemory(memory);
    EXPECT_EQ(memory, 8192);
    unsigned short health = 0;
    board1.getHealthState(health);
    EXPECT_EQ(health, 20);
    std::vector<std::string> texts;
    board1.getStatusDescriptions(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"Memory board status: Error", "Memory board status: Bus or power error"}));
    QDT::packageType package;
    board1.getPackageType(package);
    EXPECT_EQ(package, QDT::PackageTypeModuleCard);

    ASSERT_EQ(board1.sockets.size(), 2u);
    const MemoryMRAMemModuleSlotObject& module = board1.sockets[1];
    physloc_t code;
    ASSERT_EQ(module.getSlotPhysLoc(code), 0);
    // Bytes 2 and 3 hold DIMM 2 and board 1; the other bytes stay as MemoryLocation::unset leaves
    // them for a socket.
    EXPECT_EQ(MemoryLocation::text(code), "79-FF-02-01-FF-FF-FF-FF");
    std::string text;
    module.getBankLabel(text);
    EXPECT_EQ(text, "PROC 2 DIMM 2");
    module.getSerialNumber(text);
    EXPECT_EQ(text, "SER123");
    module.getManufacturer(text);
    EXPECT_EQ(text, "Maker");
    // The firmware path never fills a part number, so the getter reports 1 for the unset value.
    EXPECT_EQ(module.getPartNumber(text), 1);
    unsigned long capacity = 0;
    module.getCapacity(capacity);
    EXPECT_EQ(capacity, 8192u);
    unsigned short value = 0;
    module.getMemoryType(value);
    EXPECT_EQ(value, 24);
    module.getTotalWidth(value);
    EXPECT_EQ(value, 72);
    unsigned int position = 0;
    module.getInterleavePosition(position);
    EXPECT_EQ(position, 3u);
    module.getPositionInRow(position);
    EXPECT_EQ(position, 4u);
    module.getProcNumber(processor);
    EXPECT_EQ(processor, 2);
    std::vector<unsigned char> spd;
    ASSERT_EQ(module.getSpd(spd), 0);
    // The record's whole SPD array is copied, 256 bytes here.
    ASSERT_EQ(spd.size(), 256u);
    EXPECT_EQ(spd[0], 0x92);
    EXPECT_EQ(board1.sockets[0].getSpd(spd), 1);
}

TEST_F(FirmwarePath, BoardZeroAbsentStartsAtBoardOne)
{
    // Board 0 marked absent makes the walk run from 1 to boardCount, here 1 to 5. Board 5 has no
    // scripted records and is skipped, which leaves four boards.
    populate(5, 1);
    script.setBoard(0, 0, 0);
    MemoryBoardSlotMRA& mra = build();
    ASSERT_EQ(mra.GetCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(number(mra[i]), i + 1);
        bool hosting = true;
        mra[i].getHostingBoard(hosting);
        EXPECT_FALSE(hosting);
    }
}

TEST_F(FirmwarePath, BoardZeroWithUnreadableDimmsExtendsTheWalkByOneBoard)
{
    populate(3, 2);
    // Board 0 is listed before its DIMM 1 fails to read, and that failure raises the last board
    // from 2 to 3. Board 3 is unscripted and skipped, so boards 0 to 2 are listed.
    script.dimmStatus.erase({0, 1});
    MemoryBoardSlotMRA& mra = build();
    ASSERT_EQ(mra.GetCount(), 3u);
    EXPECT_EQ(number(mra[0]), 0);
    EXPECT_TRUE(mra[0].sockets.empty());
    EXPECT_EQ(number(mra[2]), 2);
    EXPECT_EQ(mra[2].sockets.size(), 2u);
}

TEST_F(FirmwarePath, UnreadableBoardsAndDimmsOfOtherBoards)
{
    populate(3, 3);
    // A board whose configuration cannot be read is not listed at all. A DIMM read failure on a
    // later board ends that board's DIMM walk without dropping the board.
    script.boardConfig.erase(1);
    script.dimmConfig.erase({2, 2});
    MemoryBoardSlotMRA& mra = build();
    ASSERT_EQ(mra.GetCount(), 2u); // board 1 left out
    EXPECT_EQ(number(mra[1]), 2);
    EXPECT_EQ(mra[1].sockets.size(), 1u); // board 2 keeps the DIMM read before
}

TEST_F(FirmwarePath, DimmStatusCodes)
{
    const struct {
        uint32_t code;
        std::vector<unsigned short> status;
        unsigned short health;
    } cases[] = {{0, {0, 0}, 10}, {1, {2, 15}, 5}, {2, {2}, 5},  {3, {2, 15}, 5}, {4, {2, 15}, 5},
                 {5, {0, 0}, 10}, {6, {0, 0}, 10}, {7, {0, 0}, 10}, {8, {0}, 0},   {9, {3, 5}, 10},
                 {10, {0}, 0},    {12, {0}, 0}};
    // One DIMM per case, so socket i carries the status code of cases[i].
    const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
    populate(1, count);
    for (int j = 1; j <= count; ++j)
        script.setDimmStatus(0, j, cases[j - 1].code, static_cast<uint32_t>(j));
    MemoryBoardSlotMRA& mra = build();
    ASSERT_EQ(mra.GetCount(), 1u);
    ASSERT_EQ(mra[0].sockets.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].code);
        const MemoryMRAMemModuleSlotObject& socket = mra[0].sockets[i];
        std::vector<unsigned short> status;
        socket.getOperationalStatus(status);
        EXPECT_EQ(status, cases[i].status);
        unsigned short health = 99;
        socket.getHealthState(health);
        EXPECT_EQ(health, cases[i].health);
        std::vector<std::string> texts;
        socket.getStatusDescriptions(texts);
        EXPECT_EQ(texts.size(), status.size());
    }
    // Index 1 is the second text of code 4, whose status list is {2, 15}.
    EXPECT_EQ(MemoryValueMaps::dimmStatus(4).descriptions[1], "Memory module status: Memory present but not in use");
}

TEST_F(FirmwarePath, BoardStatusCodes)
{
    const struct {
        uint32_t code;
        std::vector<unsigned short> status;
        unsigned short health;
    } cases[] = {{0, {2}, 5},     {6, {2}, 5},     {12, {2}, 5},   {1, {3, 5}, 10}, {13, {3, 5}, 10},
                 {2, {3, 3}, 10}, {3, {3, 3}, 10}, {4, {6, 6}, 20}, {5, {6, 6}, 20}, {14, {0}, 0}};
    for (const auto& c : cases) {
        // Checks the board map directly, without a walk: codes 0, 6 and 12 all map to OK, and code
        // 14 maps to {0} with health 0.
        const MemoryValueMaps::Status mapped = MemoryValueMaps::boardStatus(c.code);
        EXPECT_EQ(mapped.operationalStatus, c.status) << c.code;
        EXPECT_EQ(mapped.health, c.health) << c.code;
        EXPECT_EQ(mapped.descriptions.size(), c.status.size()) << c.code;
    }
}

TEST_F(FirmwarePath, SpeedFromTheClock)
{
    // Pairs of scripted clock and expected speed. getMaxMemSpeed returns the clock unchanged,
    // while getSpeed comes from MemoryValueMaps::cycleTime, with a clock of 0 giving 0.
    const std::pair<uint32_t, unsigned int> cases[] = {{0, 0}, {400, 2}, {1333, 1}, {2000, 1}, {100, 10}};
    populate(1, 5);
    for (int j = 1; j <= 5; ++j)
        script.setDimm(0, j, 4096, cases[j - 1].first);
    MemoryBoardSlotMRA& mra = build();
    for (int i = 0; i < 5; ++i) {
        unsigned int speed = 99;
        unsigned int clock = 99;
        EXPECT_EQ(mra[0].sockets[i].getSpeed(speed), 0);
        mra[0].sockets[i].getMaxMemSpeed(clock);
        EXPECT_EQ(speed, cases[i].second) << cases[i].first;
        EXPECT_EQ(clock, cases[i].first);
    }
}

TEST_F(FirmwarePath, FormFactorsAndSizesDecideAModule)
{
    // Form factor 13 maps to 12 and, like a size of 0, leaves the socket empty even with 4096 MB.
    // An empty socket's getFormFactor returns 1, though the map still gives its value.
    const struct {
        uint32_t formFactor, size;
        bool populated;
        unsigned short cim;
    } cases[] = {{9, 4096, true, 8}, {13, 4096, false, 12}, {15, 4096, true, 8},
                 {3, 4096, true, 2}, {12, 4096, true, 11},  {9, 0, false, 8}};
    const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
    populate(1, count);
    for (int j = 1; j <= count; ++j) {
        _RESMEM_DIMM_CONFIG& dimm = script.setDimm(0, j, cases[j - 1].size, 1333);
        dimm.formFactor = cases[j - 1].formFactor;
    }
    MemoryBoardSlotMRA& mra = build();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].formFactor);
        const MemoryMRAMemModuleSlotObject& socket = mra[0].sockets[i];
        bool populated = false;
        socket.isPopulated(populated);
        EXPECT_EQ(populated, cases[i].populated);
        unsigned short formFactor = 0;
        EXPECT_EQ(socket.getFormFactor(formFactor), cases[i].populated ? 0 : 1);
        if (populated) {
            EXPECT_EQ(formFactor, cases[i].cim);
        }
        EXPECT_EQ(MemoryValueMaps::formFactor(cases[i].formFactor), cases[i].cim);
    }
    EXPECT_EQ(MemoryValueMaps::formFactor(0), 1);
    EXPECT_EQ(MemoryValueMaps::formFactor(16), 1);
}

TEST_F(FirmwarePath, NumberingModeThreeTakesTheServiceDimmNumber)
{
    // Mode 0 numbers a present socket by j and mode 3 by the service's DIMM number. The numbers
    // 0x21 and 0x22 differ from j so the two can be told apart.
    for (uint8_t mode : {0, 3}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each round starts from a fresh script and unloads at its end, since build loads the
        // service again.
        script = MemoryScript();
        populate(1, 2);
        script.config->layoutMode = mode;
        script.setDimmStatus(0, 1, 2, 0x21);
        script.setDimmStatus(0, 2, 2, 0x22);
        script.setDimm(0, 2, 0, 0); // empty: keeps the service's number in any mode
        MemoryBoardSlotMRA& mra = build();
        // The load takes the low two bits of layoutMode as the numbering mode.
        EXPECT_EQ(gMem_UseProcessorNumbers(), mode);
        unsigned short socket = 0;
        mra[0].sockets[0].getSocketNumber(socket);
        EXPECT_EQ(socket, mode == 3 ? 0x21 : 1);
        mra[0].sockets[1].getSocketNumber(socket);
        EXPECT_EQ(socket, 0x22);
        adapter.reset();
        memoryMRA_UnloadMRI();
    }
}

TEST_F(FirmwarePath, ACorruptCountListsNothingWithoutWalkingIt)
{
    // Pairs of DIMMs per board and board count. Counts above 255 and zero counts are each rejected
    // right after the configuration call, so at most one service call is made.
    const std::pair<uint32_t, uint32_t> cases[] = {{0xFFFFFFFF, 2}, {2, 0xFFFFFFFF}, {256, 1}, {0, 2}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        script = MemoryScript();
        populate(2, 2);
        script.config->dimmsPerBoard = c.first;
        script.config->boardCount = c.second;
        MemoryBoardSlotMRA& mra = build();
        EXPECT_EQ(mra.GetCount(), 0u);
        EXPECT_LE(service().calls(), 1);
        MemoryMRAMemBoardSlotObject out;
        // getFirstData returns 2 on an empty list.
        EXPECT_EQ(mra.getFirstData(false, out), 2);
        adapter.reset();
        memoryMRA_UnloadMRI();
    }
    // 255 of each is a configuration still walked.
    script = MemoryScript();
    script.setConfig(255, 1);
    script.setBoard(0, 1, 0);
    EXPECT_EQ(build().GetCount(), 1u);
}

TEST_F(FirmwarePath, NoConfigurationOrNoBoardZeroStatusGivesAnEmptyList)
{
    populate(2, 1);
    // Without board 0's status the walk cannot choose its first board and lists nothing; without a
    // configuration it stops even earlier.
    script.boardStatus.erase(0);
    EXPECT_EQ(build().GetCount(), 0u);
    adapter.reset();
    memoryMRA_UnloadMRI();
    script.config.reset();
    EXPECT_EQ(build().GetCount(), 0u);
}

TEST_F(FirmwarePath, TheWalkCopiesBoardsInOrderAndStopsAtTheEnd)
{
    populate(2, 1);
    MemoryBoardSlotMRA& mra = build();
    MemoryMRAMemBoardSlotObject out;
    ASSERT_EQ(mra.getNextData(false, out), 0); // before any first: board 0
    EXPECT_EQ(number(out), 0);
    ASSERT_EQ(mra.getNextData(false, out), 0);
    EXPECT_EQ(number(out), 1);
    // Once past the last board every getNextData returns 2, and only getFirstData rewinds the
    // walk.
    EXPECT_EQ(mra.getNextData(false, out), 2);
    EXPECT_EQ(mra.getNextData(false, out), 2);
    EXPECT_EQ(number(out), 1); // untouched
    ASSERT_EQ(mra.getFirstData(false, out), 0);
    EXPECT_EQ(number(out), 0);
}

TEST_F(FirmwarePath, OnTalvorenLocationsComeFromTheLocatorTexts)
{
    // Under this family the adapter takes locations from the locator texts.
    script.family = "QK Talvoren SX9000 Server";
    populate(1, 2);
    script.setDimm(0, 1, 4096, 1333, "1/2/3/045");
    script.setDimm(0, 2, 0, 0, "1/2/3/0A7");
    MemoryBoardSlotMRA& mra = build();
    physloc_t code;
    ASSERT_EQ(mra[0].getSlotPhysLoc(code), 0);
    // The board takes bytes 7 and 4 from DIMM 1's locator, here 1 and 2.
    EXPECT_EQ(MemoryLocation::text(code), "7A-FF-FF-00-02-FF-FF-01");
    mra[0].sockets[0].getSlotPhysLoc(code);
    EXPECT_EQ(MemoryLocation::text(code), "79-05-01-03-02-FF-FF-01"); // a module takes j in byte 2
    mra[0].sockets[1].getSlotPhysLoc(code);
    // The empty socket keeps the locator's high nibble 0A in byte 2, since only a present module
    // has byte 2 replaced by j; byte 1 takes the low nibble 7.
    EXPECT_EQ(MemoryLocation::text(code), "79-07-0A-03-02-FF-FF-01");
}

TEST_F(FirmwarePath, AnAdapterThatNeverAcquiredLeavesAnotherSessionOpen)
{
    populate(1, 1);
    // Another holder's reference keeps the BMC session open. The firmware-path adapter takes no
    // reference, so destroying it must not close that session.
    MemoryBmcReference other;
    ASSERT_EQ(other.acquire(), 0);
    build();
    adapter.reset();
    EXPECT_NE(memoryBmcSession(), nullptr);
    EXPECT_EQ(memoryBmcSessionReferences(), 1);
}

// ---- The whole load over the firmware's service ----

TEST(MemoryLoad, AResMemoryOverTheScriptedServiceFeedsTheFirmwarePathAndStopsOnUnload)
{
    BmcSimulation bmc;
    FirmwareRoot root;
    MemoryTables tables;
    // Scripted SMBIOS tables are placed under the firmware root that the ResMemory reads.
    tables.arrayLocations = {AddOnBoard};
    tables.dimms = {{1, 1, 0}, {1, 2, 0}, {2, 1, 0}, {2, 2, 0}};
    tables.serviceRecords = {serviceRecord(0x100)};
    place(root, tables);
    const std::string rootPath = root.path();
    memoryMRA_setResMemoryMakerForTests([rootPath](Logger& logger) {
        auto service = std::make_unique<ScriptedService>();
        // The scripted service reports boards 1 and 2 with four modules and no board 0, so the
        // listing starts at number 1.
        service->capabilities = 0x95;
        service->currentMode = 7;
        service->subsystemStatus = 2;
        service->boards = {{1, {0, 0x0}}, {2, {0, 0x0}}};
        service->modules = {{{1, 1}, 0x19}, {{1, 2}, 0x09}, {{2, 1}, 0x11}, {{2, 2}, 0x00}};
        ResMemoryPlatform platform;
        platform.root = rootPath;
        platform.service = std::move(service);
        // A 1 ms event interval and no pause between SPD bytes keep the load and unload fast.
        platform.eventInterval = std::chrono::milliseconds(1);
        platform.spdBytePause = std::chrono::milliseconds(0);
        return std::make_unique<ResMemory>(logger, std::move(platform));
    });
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    EXPECT_TRUE(gZOZDriverIsLoaded);
    EXPECT_TRUE(gSystemIsQMG);
    ASSERT_NE(gResMemMRI, nullptr);
    EXPECT_TRUE(gResMemMRI->IsEventThreadRunning());
    {
        Logger logger;
        // The adapter lives in this scope so it is gone before the unload below.
        MemoryBoardSlotMRA mra(logger);
        ASSERT_EQ(mra.GetCount(), 2u);
        unsigned short number = 0;
        mra[0].getNumber(number);
        EXPECT_EQ(number, 1);
        ASSERT_EQ(mra[1].sockets.size(), 2u);
        bool populated = true;
        mra[1].sockets[1].isPopulated(populated);
        EXPECT_FALSE(populated);
        mra[1].sockets[0].isPopulated(populated);
        EXPECT_TRUE(populated);
    }
    memoryMRA_UnloadMRI(); // joins the event thread before the service goes
    EXPECT_EQ(gResMemMRI, nullptr);
    memoryMRA_setResMemoryMakerForTests(nullptr);
}
