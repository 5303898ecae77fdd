// Tests of the board-slot adapter's BMC path off x86, over SMBIOS tables and
// the simulated BMC's cells, FRU locator records and SPD.
#include <gtest/gtest.h>

#include <cstring>

#include "MemoryBoardSlotFixture.h"
#include "MemoryMRASettings.h"
#include "MemoryMRAState.h"

using namespace MemoryBoardSlotTesting;

namespace {

using Board = MemoryMRAMemBoardSlotObject;
using Socket = MemoryMRAMemModuleSlotObject;

// Converts the megabyte sizes the tests pass into the byte counts BmcFruData holds.
constexpr uint64_t Megabyte = 1ull << 20;

// Little-endian: 0x12AB at offset 95 sets bytes 95 to 98 to AB 12 00 00, which the adapter prints
// as serial "00000012ab".
void putLe32(std::vector<uint8_t>& spd, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        spd[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// DDR2 SPD: memory type 21, width 80, cycle 3.75 ns (266 MHz), its part and serial number.
BmcFruData legacyFru(uint64_t megabytes)
{
    BmcFruData fru;
    // Matches MemoryBmc::LegacySpd; ddr3Fru uses 3, Ddr3Spd.
    fru.memoryKind = 2;
    fru.spd.assign(128, 0);
    fru.spd[2] = 8;
    fru.spd[6] = 80;
    fru.spd[9] = 0x3D;
    // Copies 11 bytes with no terminator; the adapter reads back "LEGACY-PART".
    memcpy(&fru.spd[73], "LEGACY-PART", 11);
    putLe32(fru.spd, 95, 0x12AB);
    fru.sizeBytes = megabytes * Megabyte;
    return fru;
}

// DDR3 SPD holding only a serial at byte 122 and a part number at byte 128; its type, speed and
// clock come from SMBIOS instead.
BmcFruData ddr3Fru(uint64_t megabytes)
{
    BmcFruData fru;
    fru.memoryKind = 3;
    fru.spd.assign(256, 0);
    putLe32(fru.spd, 122, 0x12345678);
    memcpy(&fru.spd[128], "DDR3-PART", 9);
    fru.sizeBytes = megabytes * Megabyte;
    return fru;
}

// "none" shows that the getter left the value untouched; the numeric readers use 999 the same way.
std::string textOf(const Socket& socket, int (Socket::*get)(std::string&) const)
{
    return valueOf(socket, get, std::string("none"));
}

unsigned int speedOf(const Socket& socket)
{
    return valueOf(socket, &Socket::getSpeed, 999u);
}

unsigned int clockOf(const Socket& socket)
{
    return valueOf(socket, &Socket::getMaxMemSpeed, 999u);
}

unsigned short memoryTypeOf(const Socket& socket)
{
    return valueOf(socket, &Socket::getMemoryType, static_cast<unsigned short>(999));
}

} // namespace

// Group A gives cells 0 and 1 to partition 2 (cell 1's byte through the low-bit mask) and cell 2
// to partition 3, so only two boards are expected.
TEST_F(BoardSlotPaths, CellsOfThisPartitionBecomeOrMatchBoards)
{
    using namespace MemoryMRASettings;
    bmc->setIdentity(0, MakerManufacturerId, CellularProductIds[0]);
    bmc->setPartition(2, 7);
    std::vector<uint8_t> groupA(CellPropertySize, 0);
    groupA[CellPartitionOffset + 0] = 2;
    groupA[CellPartitionOffset + 1] = 0xC2; // partition 2 in the low 6 bits
    groupA[CellPartitionOffset + 2] = 3;
    bmc->setProperty(7, groupA);
    bmc->addCell(0, cell("72-FF-FF-FF-00-FF-FF-01", {{1, 10, 0, 0}, {2, 11, 3, 0}, {3, 12, 0, 255}}));
    bmc->addCell(1, cell("72-FF-FF-FF-01-FF-FF-01", {{1, 200, 0, 0}, {2, 12, 0, 0}}));
    bmc->addCell(2, cell("72-FF-FF-FF-02-FF-FF-01", {{1, 10, 0, 0}}));
    // SMBIOS knows cell 0's DIMM 01 (DIMM 0 in bank 1), without the cabinet.
    tables.devices = {{"Cell 0 Dimm 00", "1"}};
    // "ia64" is not an x86 name, so the adapter takes the non-ZOZ path through the BMC.
    MemoryBoardSlotMRA& mra = build("ia64");

    ASSERT_EQ(mra.GetCount(), 2u);
    const Board& cell0 = mra[0];
    // The board takes its cell's location with sub-kind 7A in place of 72.
    EXPECT_EQ(slotText(cell0), "7A-FF-FF-FF-00-FF-FF-01");
    // 1024 is 2^10 megabytes from DIMM 01 alone; the DIMM that SMBIOS does not list adds nothing.
    EXPECT_EQ(totalOf(cell0), 1024);
    ASSERT_EQ(cell0.sockets.size(), 2u);
    const Socket& known = cell0.sockets[0];
    EXPECT_EQ(slotText(known), "79-FF-01-FF-00-FF-FF-01");
    EXPECT_EQ(capacityOf(known), 1024u);
    EXPECT_EQ(memoryTypeOf(known), 21);
    EXPECT_EQ(textOf(known, &Socket::getManufacturer), "QK");
    EXPECT_EQ(labelOf(known), "Cell 0 Dimm 001");
    const Socket& unsized = cell0.sockets[1];
    // A DIMM that SMBIOS does not list gets a label built from its cell and DIMM number, and no
    // size.
    EXPECT_EQ(labelOf(unsized), "Cell 0: DIMM 02");
    EXPECT_EQ(capacityOf(unsized), 0u);
    EXPECT_TRUE(logged("Found DIMM FRU at 79-FF-02-FF-00-FF-FF-01 which did not match any of the 1 DIMMs SMBIOS "
                       "reported."));

    const Board& cell1 = mra[1];
    EXPECT_EQ(slotText(cell1), "7A-FF-FF-FF-01-FF-FF-01");
    // Cell 1 matches no SMBIOS board, so it comes from FRUs alone and is reported as a hosting
    // board.
    EXPECT_TRUE(valueOf(cell1, &Board::getHostingBoard, false));
    ASSERT_EQ(cell1.sockets.size(), 1u); // the DIMM of exponent 200 is not listed
    // 4096 is 2^12 megabytes from the second DIMM's exponent.
    EXPECT_EQ(capacityOf(cell1.sockets[0]), 4096u);
    EXPECT_EQ(totalOf(cell1), 4096);
    EXPECT_TRUE(logged("Cell 1: DIMM 01 reports a size of 2^200 megabytes"));
    EXPECT_TRUE(logged("FRUs reported additional memory board ("));
}

TEST_F(BoardSlotPaths, AMissingGroupAPropertyIsLoggedAndTheWalkGoesOn)
{
    using namespace MemoryMRASettings;
    // gCellProperty is global, so it is zeroed here; otherwise an earlier test's Group A bytes
    // would decide the partitions once the read fails.
    memset(gCellProperty, 0, CellPropertySize);
    bmc->setIdentity(0, MakerManufacturerId, CellularProductIds[1]);
    bmc->setPartition(0, 7);
    bmc->addCell(4, cell("72-FF-FF-FF-04-FF-FF-01", {{1, 10, 0, 0}}));
    // The simulation sets no property 7, so the Group A read fails.
    MemoryBoardSlotMRA& mra = build("ia64", false);
    EXPECT_TRUE(logged("Can't get Group A: "));
    ASSERT_EQ(mra.GetCount(), 1u); // every cell reads as partition 0
    EXPECT_EQ(totalOf(mra[0]), 1024);
}

TEST_F(BoardSlotPaths, DimmFrusCompleteTheSmBiosListWithoutOverwritingItsSizes)
{
    Device first{"DIMM 1"};
    first.speed = 800;
    Device second{"DIMM 2"};
    second.speed = 800;
    tables.devices = {first, second};
    // Each location ties device index 0 or 1 to board 1 with DIMM 1 or 2, matching the FRU
    // locations below.
    tables.locations = {{0, 1, 1, 0}, {1, 1, 2, 0}};
    // A blade: the SMBIOS board gets the blade number the FRU locations carry.
    bmc->setEnclosure(BMC_enclosure_t{});
    bmc->setFru(bmc->addSensor(fruLocator("DIMM1", "74-FF-01-01-05-FF-FF-FF")), legacyFru(2048));
    bmc->setFru(bmc->addSensor(fruLocator("DIMM2", "74-FF-02-01-05-FF-FF-FF")), ddr3Fru(8192));
    bmc->setFru(bmc->addSensor(fruLocator("DIMM3", "74-FF-03-01-05-FF-FF-FF")), legacyFru(2048));
    MemoryBoardSlotMRA& mra = build("ia64");

    EXPECT_TRUE(logged("built from SMBIOS and FRUs"));
    ASSERT_EQ(mra.GetCount(), 1u);
    const Board& board = mra[0];
    // The board location carries board 01 and blade 05 from the FRU locations.
    EXPECT_EQ(slotText(board), "7A-FF-FF-01-05-FF-FF-FF");
    EXPECT_FALSE(valueOf(board, &Board::getHostingBoard, true));
    // The board total sums all three FRU sizes, the unlisted DIMM3 included, while socket
    // capacities stay SMBIOS's.
    EXPECT_EQ(totalOf(board), 2048 + 8192 + 2048);
    ASSERT_EQ(board.sockets.size(), 3u);

    const Socket& legacy = board.sockets[0];
    EXPECT_EQ(slotText(legacy), "79-FF-01-01-05-FF-FF-FF");
    // 4096 is the SMBIOS device size, not the FRU's 2048.
    EXPECT_EQ(capacityOf(legacy), 4096u);
    // 72 is the SMBIOS total width; a FRU-only socket reports the SPD's 80.
    EXPECT_EQ(valueOf(legacy, &Socket::getTotalWidth, static_cast<unsigned short>(0)), 72);
    EXPECT_EQ(labelOf(legacy), "DIMM 1");
    EXPECT_EQ(textOf(legacy, &Socket::getPartNumber), "LEGACY-PART");
    EXPECT_EQ(textOf(legacy, &Socket::getSerialNumber), "00000012ab");
    EXPECT_EQ(memoryTypeOf(legacy), 21);
    // Speed and clock come from the legacy SPD cycle time here; the DDR3 socket below takes
    // SMBIOS's 800 MHz.
    EXPECT_EQ(speedOf(legacy), 4u);
    EXPECT_EQ(clockOf(legacy), 266u);

    const Socket& ddr3 = board.sockets[1];
    EXPECT_EQ(capacityOf(ddr3), 4096u);
    EXPECT_EQ(textOf(ddr3, &Socket::getPartNumber), "DDR3-PART");
    EXPECT_EQ(textOf(ddr3, &Socket::getSerialNumber), "0012345678");
    EXPECT_EQ(memoryTypeOf(ddr3), 24);
    EXPECT_EQ(speedOf(ddr3), 1u); // SMBIOS's, from 800 MHz
    EXPECT_EQ(clockOf(ddr3), 800u);

    const Socket& added = board.sockets[2];
    // With no SMBIOS device to match, the label is the FRU record's name.
    EXPECT_EQ(labelOf(added), "DIMM3");
    EXPECT_EQ(slotText(added), "79-FF-03-01-05-FF-FF-FF");
    EXPECT_EQ(capacityOf(added), 0u); // sizes stay SMBIOS's, which has none here
    EXPECT_EQ(textOf(added, &Socket::getPartNumber), "LEGACY-PART");
    EXPECT_EQ(textOf(added, &Socket::getSerialNumber), "00000012ab");
    EXPECT_EQ(memoryTypeOf(added), 21);
    EXPECT_EQ(speedOf(added), 4u);
    EXPECT_EQ(clockOf(added), 266u);
    EXPECT_TRUE(logged("which did not match any of the 2 DIMMs SMBIOS reported."));
}

TEST_F(BoardSlotPaths, FrusAloneBuildBoardsAndAPartialReadIsStillDecoded)
{
    // Without SMBIOS the boards come only from FRU locators, grouped by the board number in the
    // location's fourth byte.
    bmc->setFru(bmc->addSensor(fruLocator("DIMM1", "74-FF-01-02-FF-FF-FF-FF")), legacyFru(2048));
    bmc->setFru(bmc->addSensor(fruLocator("DIMM2", "74-FF-02-02-FF-FF-FF-FF")), legacyFru(1024), BMC_E_FRU_PARTIAL);
    const uint16_t unreadable = bmc->addSensor(fruLocator("DIMM3", "74-FF-03-02-FF-FF-FF-FF"));
    // A timed-out read is dropped, so its 512 megabytes never reach the total.
    bmc->setFru(unreadable, legacyFru(512), BMC_E_TIMEOUT);
    BMC_SDR_t sensor = fruLocator("Temp", "74-FF-04-02-FF-FF-FF-FF");
    // A full sensor record is not a FRU locator and is ignored.
    sensor.record_type = BMC_SDR_FULL;
    bmc->addSensor(sensor);
    BmcFruData riser;
    bmc->setFru(bmc->addSensor(fruLocator("Riser3", "72-FF-FF-03-FF-FF-FF-FF", MemoryBoardEntity)), riser);
    // A memory board locator whose FRU cannot be read yields no board, so only Riser3 adds a
    // second one.
    bmc->addSensor(fruLocator("Riser4", "72-FF-FF-04-FF-FF-FF-FF", MemoryBoardEntity)); // no FRU behind it
    MemoryBoardSlotMRA& mra = build("ia64", false);

    EXPECT_TRUE(logged("built from FRUs"));
    ASSERT_EQ(mra.GetCount(), 2u);
    const Board& board = mra[0];
    EXPECT_EQ(slotText(board), "7A-FF-FF-02-FF-FF-FF-FF");
    EXPECT_FALSE(valueOf(board, &Board::getHostingBoard, true));
    // Counts the partial read's 1024 but not the unreadable DIMM3.
    EXPECT_EQ(totalOf(board), 2048 + 1024);
    EXPECT_TRUE(logged("Found new Memory Board FRU at"));
    ASSERT_EQ(board.sockets.size(), 2u);
    EXPECT_EQ(labelOf(board.sockets[0]), "DIMM1");
    EXPECT_EQ(capacityOf(board.sockets[0]), 2048u);
    EXPECT_EQ(valueOf(board.sockets[0], &Socket::getTotalWidth, static_cast<unsigned short>(0)), 80);
    EXPECT_TRUE(logged("Attempting to parse FRU DIMM2 despite error ("));
    EXPECT_EQ(capacityOf(board.sockets[1]), 1024u);
    EXPECT_EQ(textOf(board.sockets[1], &Socket::getPartNumber), "LEGACY-PART");

    EXPECT_EQ(slotText(mra[1]), "7A-FF-FF-03-FF-FF-FF-FF");
    EXPECT_FALSE(valueOf(mra[1], &Board::getHostingBoard, true));
    // The empty riser FRU has no product name; this is logged, and the board is still added.
    EXPECT_TRUE(logged("Unable to read (Riser3) Memory Riser FRU product name"));
}

TEST_F(BoardSlotPaths, OnTheBladeProductBoardNumbersDoNotSplitGroups)
{
    // Both runs use DIMMs on boards 01 and 02 of blade 05; only the blade product merges them into
    // one group.
    for (const bool bladeProduct : {true, false}) {
        SCOPED_TRACE(bladeProduct);
        // Each run gets a new simulation, and the adapter is reset and the service unloaded at the
        // end, so the second build starts clean.
        BmcSimulation fresh;
        fresh->setIdentity(0, MemoryMRASettings::MakerManufacturerId,
                           bladeProduct ? MemoryMRASettings::MemoryBladeProductId : 0x0001);
        fresh->setFru(fresh->addSensor(fruLocator("DIMM1", "74-FF-01-01-05-FF-FF-FF")), legacyFru(1024));
        fresh->setFru(fresh->addSensor(fruLocator("DIMM2", "74-FF-02-02-05-FF-FF-FF")), legacyFru(2048));
        MemoryBoardSlotMRA& mra = build("ia64", false);
        if (bladeProduct) {
            ASSERT_EQ(mra.GetCount(), 1u);
            // On the blade product the board number becomes FF, and the blade number stays.
            EXPECT_EQ(slotText(mra[0]), "7A-FF-FF-FF-05-FF-FF-FF");
            EXPECT_TRUE(valueOf(mra[0], &Board::getHostingBoard, false));
            EXPECT_EQ(mra[0].sockets.size(), 2u);
            EXPECT_EQ(totalOf(mra[0]), 3072);
        } else {
            // Each group's board gets its own total.
            ASSERT_EQ(mra.GetCount(), 2u);
            EXPECT_EQ(totalOf(mra[0]), 1024);
            EXPECT_EQ(totalOf(mra[1]), 2048);
        }
        adapter.reset();
        memoryMRA_UnloadMRI();
    }
}

TEST_F(BoardSlotPaths, WithoutTheBmcTheSmBiosListStands)
{
    // The open fails, so the adapter keeps the one-device SMBIOS list, and a later BMC rebuild
    // reports false without changing it.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    tables.devices = {{"DIMM 01"}};
    MemoryBoardSlotMRA& mra = build("ia64");
    EXPECT_EQ(mra.GetCount(), 1u);
    EXPECT_TRUE(logged("Can't initialize BMC.\tTry /etc/init.d/qkmgmtbase reconfigure"));
    EXPECT_FALSE(mra.RebuildListBMC());
    EXPECT_EQ(mra.GetCount(), 1u);
}
