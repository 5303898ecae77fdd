// Tests of the board-slot adapter's SMBIOS paths: the x86 path over the
// memory service's scan, the path off x86 over its own reader, the locator
// forms and the SMBIOS sizes.
#include <gtest/gtest.h>

#include "DmiMemoryDevice.h"
#include "MemoryBoardSlotFixture.h"
#include "MemoryDimmLocator.h"
#include "MemoryTextScan.h"
#include "MemoryValueMaps.h"

using namespace MemoryBoardSlotTesting;

namespace {

using Board = MemoryMRAMemBoardSlotObject;
using Socket = MemoryMRAMemModuleSlotObject;

// Reads a board's number through getNumber, handing valueOf 0xFFFF as the fallback. No test below
// expects 0xFFFF, so a board without a number fails the comparison instead of passing as 0.
unsigned short numberOf(const Board& board)
{
    return valueOf(board, &Board::getNumber, static_cast<unsigned short>(0xFFFF));
}

// A memory device of the given locators, as the SMBIOS reader hands it out.
class LocatorDevice {
public:
    // Builds an SMBIOS type 17 structure tied to FirstArray and wraps it as the header the device
    // is read from. It then overwrites the two locator strings, so each case sets only those.
    LocatorDevice(const std::string& locator, const std::string& bank)
        : _bytes(Structure(17, 0x1100).u16(FirstArray).bytes()), _header(_bytes.data(), _bytes.size()),
          device(_header)
    {
        device.deviceLocator = locator;
        device.bankLocator = bank;
    }

private:
    // _bytes and _header are declared before device, so they are built first. device is
    // constructed from _header, which is made over _bytes' storage; moving these members below
    // device would hand it a header that is not yet built.
    Bytes _bytes;
    DmiElement _header;

public:
    DmiMemoryDevice device;
};

} // namespace

// ---- The x86 path ----

TEST_F(BoardSlotPaths, X86LocatorTextsNumberTheDimmsWithoutLocationRecords)
{
    // No location records are set, so the x86 path must place devices from their locator texts.
    // "PROC 1 DIMM 3" reads four fields, processor 1 and DIMM 3, while "DIMM_A1" reads only one.
    tables.devices = {{"PROC 1 DIMM 3", "BANK 1"}, {"PROC 1 DIMM 4", ""}, {"DIMM_A1", ""}};
    MemoryBoardSlotMRA& mra = build("x86_64");

    unsigned int boards = 0, perBoard = 0;
    // One board of three DIMMs: the count covers all three devices, the unreadable "DIMM_A1"
    // included.
    mra._getMemBoardAndDimmCount(boards, perBoard);
    EXPECT_EQ(boards, 1u);
    EXPECT_EQ(perBoard, 3u);
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);

    void* record = nullptr;
    ASSERT_EQ(gResMemMRI->GetSMBIOSRecordByType(17, 0, &record), 1);
    int board = -1, dimm = -1;
    mra._getBoardAndDimmNumber(static_cast<DmiMemoryDevice*>(record), board, dimm, log.logger);
    EXPECT_EQ(board, 1);
    EXPECT_EQ(dimm, 3);
    EXPECT_TRUE(logged("SUCCESS: Got Board and DimmNumber from Type17 rec: PROC 1 DIMM 3 "));
    // Record index 2 is "DIMM_A1". Its failed reading sets board and dimm to 0, overwriting the 1
    // and 3 left by the call before.
    ASSERT_EQ(gResMemMRI->GetSMBIOSRecordByType(17, 2, &record), 1);
    mra._getBoardAndDimmNumber(static_cast<DmiMemoryDevice*>(record), board, dimm, log.logger);
    EXPECT_EQ(board, 0);
    EXPECT_EQ(dimm, 0);
    EXPECT_TRUE(logged("ERROR: Unexpected string format in Type17 deviceLocator! (DIMM_A1)"));

    // One group: its board is numbered by its first DIMM, not hosting.
    ASSERT_EQ(mra.GetCount(), 1u);
    const Board& only = mra[0];
    EXPECT_EQ(numberOf(only), 1);
    EXPECT_FALSE(valueOf(only, &Board::getHostingBoard, true));
    // Each fixture device is 4096 MB unless a test sets its size, as the plain "DIMM 5" of the
    // sizes test shows, so three devices total 3 × 4096.
    EXPECT_EQ(totalOf(only), 3 * 4096);
    EXPECT_EQ(valueOf(only, &Board::getLocked, static_cast<unsigned short>(0)), 1);
    ASSERT_EQ(only.sockets.size(), 3u);
    EXPECT_EQ(labelOf(only.sockets[0]), "PROC 1 DIMM 3 BANK 1");
    EXPECT_EQ(labelOf(only.sockets[1]), "PROC 1 DIMM 4");
    // Socket text: byte 0 is 79 for a socket, byte 2 is the DIMM (03) and byte 3 is the board
    // (01). The unreadable locator still gets a socket, with DIMM and board both 0.
    EXPECT_EQ(slotText(only.sockets[0]), "79-FF-03-01-FF-FF-FF-FF");
    EXPECT_EQ(slotText(only.sockets[2]), "79-FF-00-00-FF-FF-FF-FF");
    EXPECT_EQ(valueOf(only.sockets[0], &Socket::getPositionInRow, 0u), 1u);
    EXPECT_EQ(valueOf(only.sockets[0], &Socket::getInterleavePosition, 0u), 2u);
    EXPECT_EQ(valueOf(only.sockets[0], &Socket::getPartNumber, std::string()), "Part-0");
    EXPECT_EQ(valueOf(only.sockets[0], &Socket::getRemovalConditions, QDT::RemovalConditionsUnknown),
              QDT::RemovalConditionsRemovableWhenOff);
}

TEST_F(BoardSlotPaths, X86LocationRecordsWithProcessorsMakeOneGroupPerProcessor)
{
    tables.devices = {{"A"}, {"B"}, {"C"}, {"D"}};
    // The records' third value lands in byte 2 and the fourth in byte 3 of the socket texts. With
    // board 255 the fourth, the processor, decides the group, so devices B and D, DIMM 2 of
    // processors 1 and 2, read 79-FF-02-01 and 79-FF-02-02.
    tables.locations = {{0, 255, 1, 1}, {1, 255, 2, 1}, {2, 255, 1, 2}, {3, 255, 2, 2}};
    MemoryBoardSlotMRA& mra = build("x86_64");
    EXPECT_EQ(gMem_UseProcessorNumbers(), 1);
    ASSERT_EQ(mra.GetCount(), 2u);
    for (unsigned int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numberOf(mra[i]), i + 1);
        ASSERT_EQ(mra[i].sockets.size(), 2u);
        EXPECT_EQ(slotText(mra[i].sockets[1]), "79-FF-02-0" + std::to_string(i + 1) + "-FF-FF-FF-FF");
        EXPECT_EQ(totalOf(mra[i]), 2 * 4096);
    }
}

TEST_F(BoardSlotPaths, X86BoardCountEndsAtABoardlessRecordWithoutProcessor)
{
    tables.devices = {{"A"}, {"B"}, {"C"}, {"D"}};
    // Boards 1 and 2 are counted from the first two records. The third has board 255 and processor
    // 0, and the count stops there, so the fourth record's board 5 never adds a board.
    tables.locations = {{0, 1, 1, 0}, {1, 2, 1, 0}, {2, 255, 1, 0}, {3, 5, 1, 0}};
    MemoryBoardSlotMRA& mra = build("x86_64");
    unsigned int boards = 0, perBoard = 0;
    mra._getMemBoardAndDimmCount(boards, perBoard);
    EXPECT_EQ(boards, 2u);
    EXPECT_EQ(perBoard, 2u);
    // Processor 0 in every record means processor numbers are not used.
    EXPECT_EQ(gMem_UseProcessorNumbers(), 0);
    ASSERT_EQ(mra.GetCount(), 2u);
    EXPECT_EQ(numberOf(mra[0]), 1);
    EXPECT_EQ(numberOf(mra[1]), 0); // board 255 without a processor reads as board 0
}

TEST_F(BoardSlotPaths, X86GroupsWithoutDevicesMakeNoBoard)
{
    // Processors 1 and 3 name three groups over two devices: none holds a whole one.
    tables.devices = {{"A"}, {"B"}};
    tables.locations = {{0, 255, 1, 1}, {1, 255, 1, 3}};
    EXPECT_EQ(build("x86_64").GetCount(), 0u);
}

TEST_F(BoardSlotPaths, X86OnTalvorenABoardNumberBeyondTheDevicesListsNothingWithoutWalkingIt)
{
    tables.family = "QK Talvoren SX9000 Server";
    // 2000000000 fits in 32 bits, so it reads as a number, unlike 99999999999 in the scan test. It
    // becomes the board count logged below, with no DIMMs per board, and the adapter must come
    // back with no boards rather than step through two billion of them.
    tables.devices = {{"PROC 2000000000 DIMM 1"}, {"PROC 1 DIMM 2"}};
    MemoryBoardSlotMRA& mra = build("x86_64");
    EXPECT_TRUE(logged("numProcOrBoards 2000000000, numDimmsPerBoard 0"));
    EXPECT_EQ(mra.GetCount(), 0u);
}

TEST_F(BoardSlotPaths, X86WithoutSmBiosListsNothing)
{
    // The second argument false builds without SMBIOS tables. getFirstData then answers 2 on the
    // empty list, and the log still shows the default of one board.
    MemoryBoardSlotMRA& mra = build("x86_64", false);
    EXPECT_EQ(mra.GetCount(), 0u);
    MemoryMRAMemBoardSlotObject out;
    EXPECT_EQ(mra.getFirstData(false, out), 2);
    EXPECT_TRUE(logged("numProcOrBoards 1, numDimmsPerBoard 0"));
    EXPECT_TRUE(logged("_memBoardSlots.size is 0"));
}

TEST_F(BoardSlotPaths, X86OnTalvorenLocationsComeFromTheSlashedLocators)
{
    tables.family = "QK Talvoren SX9000 Server";
    // Each device locator is four slashed numbers whose last is hexadecimal: 045 splits into bytes
    // 1 and 2 as 05 and 04, and 0A7 as 07 and 0A. The first three numbers fill bytes 7, 4 and 3,
    // and byte 6 holds 04, matching the bank locators' fourth number.
    tables.devices = {{"1/2/3/045", "1/2/3/4"}, {"1/2/3/0A7", "1/2/3/4"}, {"1/2/5/011", "1/2/5/4"},
                      {"1/2/5/012", "1/2/5/4"}};
    MemoryBoardSlotMRA& mra = build("x86_64");
    // There is one gMemBoard entry per distinct bank locator; 1234 and 1254 repeat the digits of
    // "1/2/3/4" and "1/2/5/4".
    EXPECT_EQ(gMemBoard, (std::vector<unsigned int>{1234, 1254}));
    ASSERT_EQ(mra.GetCount(), 2u);
    // The board slot keeps the socket's enclosure, blade, board and byte 6, but not its DIMM
    // bytes.
    EXPECT_EQ(slotText(mra[0]), "7A-FF-FF-03-02-FF-04-01");
    EXPECT_FALSE(valueOf(mra[0], &Board::getHostingBoard, true));
    EXPECT_EQ(slotText(mra[0].sockets[0]), "79-05-04-03-02-FF-04-01");
    EXPECT_EQ(slotText(mra[0].sockets[1]), "79-07-0A-03-02-FF-04-01");
    EXPECT_EQ(slotText(mra[1]), "7A-FF-FF-05-02-FF-04-01");
}

// ---- Both paths ----

TEST_F(BoardSlotPaths, SizesSpeedsAndFormFactorsOnBothPaths)
{
    // A size of 0x7FFF defers to the extended size, which is given in MB.
    Device big{"DIMM 1"};
    big.size = 0x7FFF;
    big.extendedSize = 65536; // 64 GB
    big.speed = 800;
    Device kilobytes{"DIMM 2"};
    // Bit 15 set means kilobytes: 0x2000 is 8192 KB, listed as 8 MB.
    kilobytes.size = 0x8000 | 0x2000; // 8192 KB
    Device unknown{"DIMM 3"};
    // 0xFFFF is an unknown size; its socket is listed empty, with capacity 0.
    unknown.size = 0xFFFF;
    Device sodimm{"DIMM 4"};
    sodimm.formFactor = 13;
    Device fast{"DIMM 5"};
    fast.speed = 1333;
    tables.devices = {big, kilobytes, unknown, sodimm, fast};

    for (const char* machine : {"x86_64", "ia64"}) {
        SCOPED_TRACE(machine);
        const bool x86 = std::string(machine) == "x86_64";
        MemoryBoardSlotMRA& mra = build(machine);
        ASSERT_EQ(mra.GetCount(), 1u);
        const Board& board = mra[0];
        ASSERT_EQ(board.sockets.size(), 5u);
        EXPECT_EQ(capacityOf(board.sockets[0]), 65536u);
        EXPECT_EQ(capacityOf(board.sockets[1]), 8u);
        EXPECT_EQ(capacityOf(board.sockets[2]), 0u);
        EXPECT_EQ(capacityOf(board.sockets[3]), 0u); // a populated SODIMM is listed empty
        EXPECT_EQ(capacityOf(board.sockets[4]), 4096u);
        // On x86 the total is 65536 + 8 + 4096. Off x86 the SODIMM's 4096 MB is added too, though
        // its socket reads 0.
        EXPECT_EQ(totalOf(board), 65536 + 8 + 4096 + (x86 ? 0 : 4096)); // off x86 the array's every size counts
        EXPECT_TRUE(logged("is unknown; it is listed as an empty socket"));
        EXPECT_EQ(valueOf(board.sockets[0], &Socket::getSpeed, 99u), 1u);
        EXPECT_EQ(valueOf(board.sockets[0], &Socket::getMaxMemSpeed, 0u), 800u);
        // At 1333 the two paths differ: speed 1 on x86, 0 off it, while 800 reads 1 on both and is
        // kept as the maximum memory speed.
        EXPECT_EQ(valueOf(board.sockets[4], &Socket::getSpeed, 99u), x86 ? 1u : 0u);
        // The adapter and the loaded memory service are dropped so the next machine's build starts
        // from nothing.
        adapter.reset();
        memoryMRA_UnloadMRI();
    }
}

TEST_F(BoardSlotPaths, LabelsJoinTheBankLocatorDifferentlyOnEachPath)
{
    tables.devices = {{"DIMM 2", "BANK 1"}};
    // On x86 the bank locator follows after a blank; off x86 it is appended directly.
    EXPECT_EQ(labelOf(build("x86_64")[0].sockets.at(0)), "DIMM 2 BANK 1");
    adapter.reset();
    memoryMRA_UnloadMRI();
    EXPECT_EQ(labelOf(build("ia64")[0].sockets.at(0)), "DIMM 2BANK 1");
}

// ---- The path off x86 ----

TEST_F(BoardSlotPaths, OffX86LocationRecordsGroupDevicesIntoBoardsPerArray)
{
    // Array uses follow SMBIOS type 16: 3 is system memory and 4 is video memory, so the cache
    // device in the second array makes no board.
    tables.arrayUses = {3, 4, 3};
    Device second{"DIMM 1"};
    second.array = FirstArray + 2;
    Device cache{"Cache"};
    cache.array = FirstArray + 1;
    tables.devices = {{"DIMM 1"}, {"DIMM 2"}, second, cache};
    // Devices 0 and 1 sit on board 255, which this path lists as board 0, the hosting board.
    // Device 2, in the third array, sits on board 1, and the cache device has no record.
    tables.locations = {{0, 255, 1, 0}, {1, 255, 2, 0}, {2, 1, 1, 0}};
    MemoryBoardSlotMRA& mra = build("ia64");
    ASSERT_EQ(mra.GetCount(), 2u);
    EXPECT_EQ(slotText(mra[0]), "7A-FF-FF-00-FF-FF-FF-FF");
    EXPECT_TRUE(valueOf(mra[0], &Board::getHostingBoard, false));
    // Totals follow arrays: the first array's two devices give 2 × 4096 to board 0, and the third
    // array's one device gives 4096 to board 1.
    EXPECT_EQ(totalOf(mra[0]), 2 * 4096);
    ASSERT_EQ(mra[0].sockets.size(), 2u);
    EXPECT_EQ(slotText(mra[0].sockets[1]), "79-FF-02-00-FF-FF-FF-FF");
    EXPECT_EQ(slotText(mra[1]), "7A-FF-FF-01-FF-FF-FF-FF");
    EXPECT_FALSE(valueOf(mra[1], &Board::getHostingBoard, true));
    EXPECT_EQ(totalOf(mra[1]), 4096);
    EXPECT_TRUE(logged("Entering RebuildList (BMC)"));
    EXPECT_TRUE(logged("built from SMBIOS and FRUs"));
}

TEST_F(BoardSlotPaths, OffX86LocatorFormsPlaceDevicesAndTheirProcessor)
{
    Device other{"Synchronous"};
    other.type = 1;
    // "Mystery" matches no locator form; the Blade form gives blade 1, processor 2 and DIMM 0x01A.
    tables.devices = {{"Mystery"}, {"Blade 1, CPU 2, Slot 01A"}, other};
    Device unsynchronous{"Plain"};
    unsynchronous.type = 1;
    // The two type-1 devices differ only in details. The one keeping the fixture's details reads
    // back memory type 24, while this one keeps 1.
    unsynchronous.details = 0;
    tables.devices.push_back(unsynchronous);
    MemoryBoardSlotMRA& mra = build("ia64");

    // The first device has no location and no board before it: it is left out.
    EXPECT_TRUE(logged("Error in parsing SMBIOS Memory Module Locator: Mystery"));
    EXPECT_TRUE(logged("Memory device Mystery has no known location and no board before it"));
    ASSERT_EQ(mra.GetCount(), 2u);
    // The board slot is taken from the socket before the processor byte is written, so it carries
    // the blade (byte 4) only.
    EXPECT_EQ(slotText(mra[0]), "7A-FF-FF-FF-01-FF-FF-FF");
    ASSERT_EQ(mra[0].sockets.size(), 1u);
    const Socket& blade = mra[0].sockets[0];
    // DIMM 0x01A splits into byte 2 = 01 and byte 1 = 0A; byte 3 holds processor 2, which is also
    // given as the processor number.
    EXPECT_EQ(slotText(blade), "79-0A-01-02-01-FF-FF-FF");
    EXPECT_EQ(valueOf(blade, &Socket::getProcNumber, static_cast<unsigned char>(0)), 2);
    // The unparsed ones share a board without location.
    EXPECT_EQ(slotText(mra[1]), "none");
    ASSERT_EQ(mra[1].sockets.size(), 2u);
    EXPECT_EQ(valueOf(mra[1].sockets[0], &Socket::getMemoryType, static_cast<unsigned short>(0)), 24);
    EXPECT_EQ(valueOf(mra[1].sockets[1], &Socket::getMemoryType, static_cast<unsigned short>(0)), 1);
    // 3 × 4096 is the sum of the three listed devices; Mystery is not among them.
    EXPECT_EQ(totalOf(mra[1]), 3 * 4096); // the array's total goes to its last board
}

TEST_F(BoardSlotPaths, OffX86AnArrayWithoutDevicesLeavesTheBoardsAlone)
{
    // There are two system-memory arrays, but the only device is in the first. The second is
    // logged and adds neither a board nor a total.
    tables.arrayUses = {3, 3};
    tables.devices = {{"DIMM 01"}};
    MemoryBoardSlotMRA& mra = build("ia64");
    ASSERT_EQ(mra.GetCount(), 1u);
    EXPECT_EQ(totalOf(mra[0]), 4096);
    EXPECT_TRUE(logged("System memory array 1 (handle 0x1001) has no memory device on a board"));
}

TEST_F(BoardSlotPaths, OffX86WithoutSmBiosStillAsksTheBmc)
{
    // Without SMBIOS this path logs the read error and still builds boards from FRUs alone, here
    // none.
    MemoryBoardSlotMRA& mra = build("ia64", false);
    EXPECT_EQ(mra.GetCount(), 0u);
    EXPECT_TRUE(logged("Error in reading SMBIOS info"));
    EXPECT_TRUE(logged("built from FRUs"));
}

// ---- Locator forms ----

TEST(MemoryDimmLocator, FormsGiveSocketAndSlotLocations)
{
    // Each case gives the locator and bank texts, whether a form matched, and the expected socket
    // and board-slot texts, with 4 as the default board.
    const struct {
        const char* locator;
        const char* bank;
        bool parsed;
        const char* socket;
        const char* slot;
    } cases[] = {
        {"DIMM 0A", "", true, "79-FF-0A-04-FF-FF-FF-FF", "7A-FF-FF-04-FF-FF-FF-FF"},
        {"Board 2, DIMM 0A", "", true, "79-FF-0A-02-FF-FF-FF-FF", "7A-FF-FF-02-FF-FF-FF-FF"},
        {"BOARD 7, DIMM 01", "", true, "79-FF-01-07-FF-FF-FF-FF", "7A-FF-FF-07-FF-FF-FF-FF"},
        {"CPU 1, Riser 2, Slot 01A", "", true, "79-0A-01-02-FF-FF-FF-FF", "7A-FF-FF-02-FF-FF-FF-FF"},
        {"Riser 3, CPU 1,Slot 002", "", true, "79-02-00-03-FF-FF-FF-FF", "7A-FF-FF-03-FF-FF-FF-FF"},
        {"Blade 1, CPU 2, Slot 01A", "", true, "79-0A-01-02-01-FF-FF-FF", "7A-FF-FF-FF-01-FF-FF-FF"},
        {"Cell 3 Dimm 04", "B", true, "79-FF-4B-FF-03-FF-FF-FF", "7A-FF-FF-FF-03-FF-FF-FF"},
        {"Cell 3 Dimm 04", "Z", false, "79-FF-FF-FF-03-FF-FF-FF", "7A-FF-FF-FF-03-FF-FF-FF"},
        {"DIMM_A1", "", false, "FF-FF-FF-FF-FF-FF-FF-FF", "FF-FF-FF-FF-FF-FF-FF-FF"},
        {"Board x, DIMM 01", "", false, "FF-FF-FF-FF-FF-FF-FF-FF", "FF-FF-FF-FF-FF-FF-FF-FF"},
    };
    // The "Z" case fails after the socket kind, cell number and board slot are already written, so
    // both texts keep them. A case that matches no form leaves both all FF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locator);
        LocatorDevice d(c.locator, c.bank);
        physloc_t socket, slot;
        socket.byte[0] = 0x12; // overwritten in every case
        // Board 4 reaches the output only in the "DIMM 0A" form, the one form without a board,
        // blade or cell number.
        EXPECT_EQ(parseDimmLocator(4, d.device, socket, slot), c.parsed);
        EXPECT_EQ(MemoryLocation::text(socket), c.socket);
        EXPECT_EQ(MemoryLocation::text(slot), c.slot);
    }
}

TEST(MemoryTextScan, ReadsAsSscanfWithBoundedFields)
{
    // Each case gives the input text, the format, the expected count of conversions and the number
    // of the last one. "DIMM 0AB" stops after two characters at 0x0A, and in "DIMM  0a" the blanks
    // do not count toward %02X's width. "FFFFFFFFF" is nine hex digits, beyond 32 bits, so %X
    // converts nothing.
    const struct {
        const char* text;
        const char* format;
        int converted;
        long long last;
    } cases[] = {
        {"PROC 1 DIMM 3", "%s %d %s %d", 4, 3},
        {"PROC -2 DIMM", "%s %d %s %d", 3, 0},
        {"DIMM_A1", "%s %d %s %d", 1, 0},
        {"PROC 99999999999 DIMM 1", "%s %d %s %d", 1, 0}, // beyond 32 bits: no number
        {"DIMM 0AB", "DIMM %02X", 1, 0x0A},
        {"DIMM  0a", "DIMM%02X", 1, 0x0A},
        {"Slot FFFFFFFFF", "Slot %X", 0, 0},
        {"", "%X", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<MemoryTextScan::Value> values;
        EXPECT_EQ(MemoryTextScan::scan(c.text, c.format, values), c.converted);
        // A last of 0 skips the check: those cases end on a word or convert nothing.
        if (c.converted > 0 && c.last != 0) {
            EXPECT_EQ(values.back().number, c.last);
        }
    }
    std::vector<MemoryTextScan::Value> values;
    // %s keeps all 5000 characters of the word, and the number after it still converts.
    const std::string longWord(5000, 'W');
    ASSERT_EQ(MemoryTextScan::scan(longWord + " 1", "%s %d", values), 2);
    EXPECT_EQ(values[0].word.size(), 5000u);
}

TEST(MemoryValueMaps, SmBiosSizesDecodeByTheStandard)
{
    // Each case gives the size word, the extended size, whether the size is known, and the
    // megabytes. 0x7FFF with 0x80000001 gives 1, as bit 31 of the extended size is dropped.
    // 0x8000|0x400 is 1024 KB, or 1 MB, and 0x8000|0x200 is 512 KB, which rounds down to 0.
    const struct {
        uint16_t size;
        uint32_t extended;
        bool known;
        unsigned long megabytes;
    } cases[] = {{4096, 0, true, 4096},           {0x7FFF, 65536, true, 65536}, {0x7FFF, 0x80000001, true, 1},
                 {0x8000 | 0x400, 0, true, 1},    {0x8000 | 0x200, 0, true, 0}, {0xFFFF, 0, false, 77},
                 {0, 0, true, 0}};
    for (const auto& c : cases) {
        // 77 is a sentinel: the unknown 0xFFFF case expects it untouched.
        unsigned long megabytes = 77;
        EXPECT_EQ(MemoryValueMaps::smbiosSizeMb(c.size, c.extended, megabytes), c.known) << c.size;
        EXPECT_EQ(megabytes, c.megabytes) << c.size;
    }
}
