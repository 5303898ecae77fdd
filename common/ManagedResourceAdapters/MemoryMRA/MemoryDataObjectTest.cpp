// Tests of the board and socket data objects: numbers from locations,
// empty sockets, copies, socket search and the dump.
#include <gtest/gtest.h>

#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryPhysloc.h"

namespace {

// Starts from the kind's unset code and writes bytes 1 to 4; bytes 5 to 7 stay as unset leaves
// them, FF in every text below.
physloc_t location(unsigned char kind, int byte1, int byte2, int byte3, int byte4)
{
    physloc_t code = MemoryLocation::unset(kind);
    code.byte[1] = static_cast<unsigned char>(byte1);
    code.byte[2] = static_cast<unsigned char>(byte2);
    code.byte[3] = static_cast<unsigned char>(byte3);
    code.byte[4] = static_cast<unsigned char>(byte4);
    return code;
}

// Adds a module at `at` with bank label "DIMM 1" and fixed texts and numbers. The 5 reads back as
// the slot health state, and capacity 0 makes the socket empty.
MemoryMRAMemModuleSlotObject* addModule(MemoryMRAMemBoardSlotObject& board, physloc_t at, unsigned long capacity)
{
    return board._addMemoryModule(at, "DIMM 1", capacity, 24, 8, 64, 72, "Maker", "Part", "Serial", 5, {2},
                                  {"Memory module status: OK"});
}

}  // namespace

TEST(MemoryBoardObject, NumberComesFromBytesThreeAndFour)
{
    const struct {
        int byte3, byte4;
        int result;
        unsigned short number;
    } cases[] = {{5, 255, 0, 5}, {5, 2, 0, 25}, {255, 2, 1, 0}, {0, 255, 0, 0}};
    for (const auto& c : cases) {
        MemoryMRAMemBoardSlotObject board;
        board.setSlotPhysLoc(location(MemoryLocation::BoardSlot, 255, 255, c.byte3, c.byte4));
        unsigned short number = 0;
        EXPECT_EQ(board.getNumber(number), c.result) << c.byte3 << " " << c.byte4;
        EXPECT_EQ(number, c.number);
    }
    MemoryMRAMemBoardSlotObject none;
    unsigned short number = 9;
    EXPECT_EQ(none.getNumber(number), 1);
    EXPECT_EQ(number, 9);
}

TEST(MemoryBoardObject, SetNumberWritesByteThreeAnd255ChangesNothing)
{
    MemoryMRAMemBoardSlotObject board;
    // 255 stands for no number: on a board without a location it creates none, and on a located
    // board it leaves byte 3 as it is.
    board.setNumber(255);
    physloc_t code;
    EXPECT_EQ(board.getSlotPhysLoc(code), 1);

    board.setNumber(3);
    ASSERT_EQ(board.getSlotPhysLoc(code), 0);
    EXPECT_EQ(MemoryLocation::text(code), "7A-FF-FF-03-FF-FF-FF-FF");
    board.setNumber(255);
    board.getSlotPhysLoc(code);
    EXPECT_EQ(code.byte[3], 3);

    std::string text;
    // getPhysLoc gives the same location with first byte 72 instead of the slot's 7A.
    ASSERT_EQ(board.getPhysLoc(text), 0);
    EXPECT_EQ(text, "72-FF-FF-03-FF-FF-FF-FF");
}

TEST(MemorySocketObject, SocketAndSlotNumbers)
{
    const struct {
        int byte1, byte2;
        unsigned short socket;
    } cases[] = {{255, 7, 7}, {3, 1, 19}};
    for (const auto& c : cases) {
        MemoryMRAMemModuleSlotObject socket;
        socket.setSlotPhysLoc(location(MemoryLocation::Socket, c.byte1, c.byte2, 4, 255));
        unsigned short number = 0;
        EXPECT_EQ(socket.getSocketNumber(number), 0);
        EXPECT_EQ(number, c.socket);
        unsigned char slot = 0;
        EXPECT_EQ(socket.getSlotNumber(slot), 0);
        EXPECT_EQ(slot, 4);
    }
    MemoryMRAMemModuleSlotObject fresh;
    // Only 0x107's low byte 07 reaches byte 2, and byte 1 stays FF; the module's own location
    // starts with 74.
    fresh.setSocketNumber(0x107);
    fresh.setSlotNumber(2);
    physloc_t code;
    ASSERT_EQ(fresh.getPhysLoc(code), 0);
    EXPECT_EQ(MemoryLocation::text(code), "74-FF-07-02-FF-FF-FF-FF");
}

TEST(MemorySocketObject, AnEmptySocketHoldsOnlyItsCapacityAndSlotValues)
{
    MemoryMRAMemBoardSlotObject board;
    // Capacity 0 leaves the socket empty: the module values stay absent, while the bank label,
    // capacity and slot health state are still stored.
    MemoryMRAMemModuleSlotObject* socket = addModule(board, location(MemoryLocation::Socket, 255, 1, 0, 255), 0);
    bool populated = true;
    EXPECT_EQ(socket->isPopulated(populated), 0);
    EXPECT_FALSE(populated);
    unsigned short value = 0;
    EXPECT_EQ(socket->getHealthState(value), 1);
    EXPECT_EQ(socket->getMemoryType(value), 1);
    EXPECT_EQ(socket->getFormFactor(value), 1);
    std::string text;
    EXPECT_EQ(socket->getManufacturer(text), 1);
    EXPECT_EQ(socket->getBankLabel(text), 0);
    EXPECT_EQ(socket->getSlotHealthState(value), 0);
    EXPECT_EQ(value, 5);
    unsigned long capacity = 9;
    EXPECT_EQ(socket->getCapacity(capacity), 0);
    EXPECT_EQ(capacity, 0u);

    MemoryMRAMemModuleSlotObject* populatedSocket =
        addModule(board, location(MemoryLocation::Socket, 255, 2, 0, 255), 4096);
    populatedSocket->isPopulated(populated);
    EXPECT_TRUE(populated);
    QDT::removalConditions removal;
    // A populated socket gains removal conditions, removable when off.
    EXPECT_EQ(populatedSocket->getRemovalConditions(removal), 0);
    EXPECT_EQ(removal, QDT::RemovalConditionsRemovableWhenOff);
    // A null location stores none.
    MemoryMRAMemModuleSlotObject* unplaced = addModule(board, BMC_physloc_NULL, 4096);
    physloc_t code;
    EXPECT_EQ(unplaced->getSlotPhysLoc(code), 1);
}

TEST(MemoryBoardObject, CopiesKeepPresenceAndTheirOwnSockets)
{
    Logger logger;
    MemoryMRAMemBoardSlotObject board(logger);
    // Total 0 is set and so present, while available memory and the status list are never set;
    // copies must keep both states apart.
    board.setTotalMemory(0);
    addModule(board, location(MemoryLocation::Socket, 255, 1, 0, 255), 0);

    MemoryMRAMemBoardSlotObject copy(board);
    MemoryMRAMemBoardSlotObject copyOfCopy;
    copyOfCopy = copy;
    // Self-assignment must leave the object intact.
    copyOfCopy = copyOfCopy;
    for (const MemoryMRAMemBoardSlotObject* b : {&copy, &copyOfCopy}) {
        int total = 7;
        EXPECT_EQ(b->getTotalMemory(total), 0);
        EXPECT_EQ(total, 0);
        int available = 7;
        EXPECT_EQ(b->getAvailableMemory(available), 1);
        std::vector<unsigned short> status;
        EXPECT_EQ(b->getOperationalStatus(status), 1);
        ASSERT_EQ(b->sockets.size(), 1u);
        bool populated = true;
        b->sockets[0].isPopulated(populated);
        EXPECT_FALSE(populated);
        unsigned short health;
        EXPECT_EQ(b->sockets[0].getHealthState(health), 1);
    }
    // Each copy owns its socket list: clearing the copy's leaves the original's one socket.
    copy.sockets.clear();
    EXPECT_EQ(board.sockets.size(), 1u);
}

TEST(MemoryBoardObject, FindsASocketWhoseUnsetNumbersReadAsZero)
{
    MemoryMRAMemBoardSlotObject board;
    addModule(board, location(MemoryLocation::Socket, 255, 1, 0, 255), 4096);
    addModule(board, location(MemoryLocation::Socket, 255, 2, 0, 255), 4096);
    // The search reads unset bytes as 0, so byte 4 = 0 matches the stored FF, and a module
    // location finds a socket location.
    MemoryMRAMemModuleSlotObject* found = nullptr;
    // A module's location (sub-kind 4) searched with 0 for the unset blade number.
    ASSERT_TRUE(board._getDIMMSocketPtr(location(MemoryLocation::Module, 255, 2, 0, 0), &found));
    EXPECT_EQ(found, &board.sockets[1]);
    EXPECT_FALSE(board._getDIMMSocketPtr(location(MemoryLocation::Socket, 255, 3, 0, 0), &found));
}

TEST(MemoryBoardObject, BladeAndCabinetNumbersGoWhereThereIsALocation)
{
    MemoryMRAMemBoardSlotObject board;
    addModule(board, location(MemoryLocation::Socket, 255, 1, 0, 255), 4096);
    addModule(board, BMC_physloc_NULL, 4096);
    // Blade number 6 goes to byte 4 of each socket that has a location. The board, still without
    // one, and the unplaced socket gain none.
    board._physlocAddBladeOrCabInfo(true, 6);
    physloc_t code;
    EXPECT_EQ(board.getSlotPhysLoc(code), 1); // still none
    ASSERT_EQ(board.sockets[0].getSlotPhysLoc(code), 0);
    EXPECT_EQ(code.byte[4], 6);
    EXPECT_EQ(board.sockets[1].getSlotPhysLoc(code), 1);

    board.setNumber(1);
    // Once the board has a location, a cabinet number (false) goes to byte 7 of the board and of
    // its sockets.
    board._physlocAddBladeOrCabInfo(false, 9);
    board.getSlotPhysLoc(code);
    EXPECT_EQ(code.byte[7], 9);
    board.sockets[0].getSlotPhysLoc(code);
    EXPECT_EQ(code.byte[7], 9);
}

TEST(MemoryBoardObject, DumpsItsOwnLinesAndThenEachSocket)
{
    MemoryMRAMemBoardSlotObject board;
    board.setHostingBoard(true);
    board.setNumber(0);
    board.setOperationalStatus({3, 5});
    // The board dumps only present values, one per line with its label, and each list item is
    // followed by a blank; sockets follow, indented by a tab.
    testing::internal::CaptureStdout();
    board.logData();
    const std::string alone = testing::internal::GetCapturedStdout();
    EXPECT_EQ(alone, "BoardSlot =================\n"
                     "  Hosting Board     : 1\n"
                     "  Slot Physloc      : 7A-FF-FF-00-FF-FF-FF-FF\n"
                     "  NumberOfSockets   : 0\n"
                     "  OperationalStatus : 3 5 \n");

    addModule(board, location(MemoryLocation::Socket, 255, 1, 0, 255), 0);
    testing::internal::CaptureStdout();
    board.logData();
    const std::string withSocket = testing::internal::GetCapturedStdout();
    EXPECT_NE(withSocket.find("\tMemorySlot =================\n\tBank Label        : DIMM 1\n"), std::string::npos);
    EXPECT_NE(withSocket.find("\t No DIMM installed\n"), std::string::npos);
}
