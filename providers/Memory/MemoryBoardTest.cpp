// The memory board, its slot and the slot's location on board records built
// in memory, with the simulated BMC naming the locations.
#include <gtest/gtest.h>

#include "MemoryTestSupport.h"
#include "QDT_MemoryBoard.h"
#include "QDT_MemoryBoardSlot.h"
#include "QDT_MemoryBoardSlotLocation.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;

namespace {

using MemoryBoards = MemoryTest;

physloc_t code(const char* text)
{
    physloc_t out;
    BMC_str_to_physloc(text, &out);
    return out;
}

MemoryMRAMemBoardSlotObject boardAt(const char* slotCode)
{
    MemoryMRAMemBoardSlotObject record;
    record.setSlotPhysLoc(code(slotCode));
    return record;
}

template <class Element>
std::map<std::string, std::string> propertiesOf(int index, const MemoryMRAMemBoardSlotObject& record)
{
    Logger logger;
    Element element(logger, "root/qkz", index, record);
    return properties(element.getInstance());
}

TEST_F(MemoryBoards, WorkedExampleOfBoardOne)
{
    const MemoryMRAMemBoardSlotObject record = boardAt("7A-FF-FF-01-FF-FF-FF-FF");
    const auto board = propertiesOf<QDT_MemoryBoard>(1, record);
    EXPECT_EQ(valueOf(board, "Tag"), "QKZ:QDT_MemoryBoard:1");
    EXPECT_EQ(valueOf(board, "Name"), "Physical MemoryBoard=1");
    const auto slot = propertiesOf<QDT_MemoryBoardSlot>(1, record);
    EXPECT_EQ(valueOf(slot, "Tag"), "QKZ:QDT_MemoryBoardSlot:1");
    EXPECT_EQ(valueOf(slot, "Number"), "1");
    EXPECT_EQ(valueOf(slot, "Name"), "Memory Board Slot MemoryBoard=1");
    const auto location = propertiesOf<QDT_MemoryBoardSlotLocation>(1, record);
    EXPECT_EQ(valueOf(location, "PhysicalPosition"), "7A-FF-FF-01-FF-FF-FF-FF");
    EXPECT_EQ(valueOf(location, "Name"), "QKZ:QDT_MemoryBoardSlotLocation:1");
    EXPECT_EQ(valueOf(location, "Caption"), "Memory Board Slot Location MemoryBoard=1");
    EXPECT_EQ(valueOf(location, "LocationInformation"), "{1}");
    EXPECT_EQ(valueOf(location, "LocationInfoDesc"), "{5}");
    EXPECT_EQ(valueOf(location, "ElementLocationTagDesc"), "9");
}

}  // namespace
