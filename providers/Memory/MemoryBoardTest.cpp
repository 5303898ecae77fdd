// The memory board, its slot and the slot's location on board records built
// in memory, with the simulated BMC naming the locations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MemoryLocations.h"
#include "MemoryMRA.h"
#include "MemoryTestSupport.h"
#include "QDT_MemoryModuleSlotLocation.h"
#include "QDT_MemoryBoard.h"
#include "QDT_MemoryBoardSlot.h"
#include "QDT_MemoryBoardSlotLocation.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;

namespace {

// Builds an element straight from an index and a board record, and returns its properties as text.
class MemoryBoards : public MemoryTest {
protected:
    template <class Element>
    std::map<std::string, std::string> propertiesOf(int index, const MemoryMRAMemBoardSlotObject& record)
    {
        return properties(Element(log.logger, "root/qkz", index, record).getInstance());
    }
};

// Turns dashed hex text into a location code through the simulated BMC.
physloc_t code(const char* text)
{
    physloc_t out;
    BMC_str_to_physloc(text, &out);
    return out;
}

// A board record with only its slot location set.
MemoryMRAMemBoardSlotObject boardAt(const char* slotCode)
{
    MemoryMRAMemBoardSlotObject record;
    record.setSlotPhysLoc(code(slotCode));
    return record;
}


// Board 1 with a location code: the tags and names take the index, and the location gives its code
// back as PhysicalPosition, with its location lists and tag kind.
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

// Without a location code the index names the board: index 0 reads as the mainboard and 7 as an
// unknown instance. Both sizes show -1, and the status is 0, described as Unknown.
TEST_F(MemoryBoards, WithoutLocationCodeTheIndexNamesTheBoard)
{
    const struct {
        int index;
        const char* name;
        const char* tag;
        const char* slotName;
    } cases[] = {
        {0, "Physical MemoryBoard (System Mainboard)", "QKZ:QDT_MemoryBoard:0",
         "Memory Board Slot Unknown [instance id:0]"},
        {7, "Physical MemoryBoard Unknown [instance id:7]", "QKZ:QDT_MemoryBoard:7",
         "Memory Board Slot Unknown [instance id:7]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto board = propertiesOf<QDT_MemoryBoard>(c.index, MemoryMRAMemBoardSlotObject());
        EXPECT_EQ(valueOf(board, "Name"), c.name);
        EXPECT_EQ(valueOf(board, "Tag"), c.tag);
        EXPECT_EQ(valueOf(board, "TotalMemory"), "-1");
        EXPECT_EQ(valueOf(board, "AvailableMemory"), "-1");
        EXPECT_EQ(valueOf(board, "OperationalStatus"), "{0}");
        EXPECT_EQ(valueOf(board, "StatusDescriptions"), "{Memory module status: Unknown}");
        EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryBoardSlot>(c.index, MemoryMRAMemBoardSlotObject()), "Name"),
                  c.slotName);
    }
}

// Processor 2 appends " on Processor 2" to the board, slot and location texts; processor 0 appends
// nothing.
TEST_F(MemoryBoards, ProcessorNumberEndsEveryDisplayText)
{
    for (unsigned char processor : {2, 0}) {
        SCOPED_TRACE(static_cast<int>(processor));
        MemoryMRAMemBoardSlotObject record = boardAt("7A-FF-FF-01-FF-FF-FF-FF");
        record.setProcNumber(processor);
        const std::string suffix = processor ? " on Processor 2" : "";
        EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryBoard>(1, record), "Name"), "Physical MemoryBoard=1" + suffix);
        EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryBoardSlot>(1, record), "Name"),
                  "Memory Board Slot MemoryBoard=1" + suffix);
        EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryBoardSlotLocation>(1, record), "Caption"),
                  "Memory Board Slot Location MemoryBoard=1" + suffix);
    }
}

// One code gives no slot number, so Number is 0 and ConnectorType is {1}. The other gives Number
// 21 and leaves ConnectorType out. OtherTypeDescription is present exactly when ConnectorType is.
TEST_F(MemoryBoards, SlotNumberOrOtherConnectorType)
{
    const struct {
        const char* slotCode;
        const char* number;
        const char* connectorType;
    } cases[] = {
        {"7A-FF-FF-FF-03-FF-FF-FF", "0", "{1}"},
        {"7A-FF-FF-01-02-FF-FF-FF", "21", "(absent)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotCode);
        const auto slot = propertiesOf<QDT_MemoryBoardSlot>(1, boardAt(c.slotCode));
        EXPECT_EQ(valueOf(slot, "Number"), c.number);
        EXPECT_EQ(valueOf(slot, "ConnectorType"), c.connectorType);
        EXPECT_EQ(valueOf(slot, "OtherTypeDescription") == "(absent)", std::string(c.connectorType) == "(absent)");
    }
}

// Three statuses against two descriptions: both lists are kept whole, and the mismatch line names
// the board's record type.
TEST_F(MemoryBoards, StatusListsOfTwoLengthsAreLoggedAndKept)
{
    MemoryMRAMemBoardSlotObject record = boardAt("7A-FF-FF-01-FF-FF-FF-FF");
    record.setOperationalStatus({2, 3, 6});
    record.setStatusDescriptions({"OK", "Degraded"});
    const auto board = propertiesOf<QDT_MemoryBoard>(1, record);
    EXPECT_EQ(valueOf(board, "OperationalStatus"), "{2, 3, 6}");
    EXPECT_EQ(valueOf(board, "StatusDescriptions"), "{OK, Degraded}");
    EXPECT_THAT(log.text(), ::testing::HasSubstr("MemoryBoardMRADataObject didn't give same number of elements for "
                                                 "getOperationStatus (3 elements) does not getStatusDescriptions "
                                                 "(2 elements)"));
}

// Boards numbered by processor say so in their slot location's tag kind;
// a socket's location keeps its own kind whatever the numbering.
TEST_F(MemoryBoards, LocationTagKindFollowsTheBoardNumbering)
{
    // Numbering 0 gives the board location kind 9; 1 and 3 both give 13.
    const struct {
        unsigned char numbering;
        const char* boardKind;
    } cases[] = {{0, "9"}, {1, "13"}, {3, "13"}};
    MemoryMRAMemModuleSlotObject socket;
    socket.setSlotPhysLoc(code("79-FF-03-01-FF-FF-FF-FF"));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.numbering));
        // gUseProcessorNumbers is global and is read while each location is built, so it is set
        // before each build.
        gUseProcessorNumbers = c.numbering;
        EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryBoardSlotLocation>(1, boardAt("7A-FF-FF-01-FF-FF-FF-FF")),
                          "ElementLocationTagDesc"),
                  c.boardKind);
        // The socket's location keeps kind 8 under every numbering in the table.
        EXPECT_EQ(valueOf(properties(QDT_MemoryModuleSlotLocation(log.logger, "root/qkz", 3, socket).getInstance()),
                          "ElementLocationTagDesc"),
                  "8");
    }
    // Puts the global back to 0 so that later tests see the default numbering.
    gUseProcessorNumbers = 0;
}

// Succeeds, but with two texts and one kind, so the lists cannot be paired.
int unpairedItems(const physloc_t&, std::vector<std::string>* texts, std::vector<unsigned short>* kinds)
{
    *texts = {"03", "1"};
    *kinds = {4};
    return 0;
}

// Fails outright and fills neither list.
int failedItems(const physloc_t&, std::vector<std::string>*, std::vector<unsigned short>*)
{
    return 1;
}

// Item lists that cannot be paired leave out both arrays, with one error
// line; the location's other properties are all there.
TEST_F(MemoryBoards, UnpairedLocationItemsLeaveBothArraysOut)
{
    // Both readers must end the same way: no location lists, the seven other properties in order,
    // and exactly one log line.
    for (const Memory::LocationItemReader reader : {unpairedItems, failedItems}) {
        CapturedLog captured;
        // A bare instance, so the only properties on it are those that addLocationProperties adds.
        CmpiCpp::CmpiInstance instance =
            makeCmpiInstance(broker, makeCmpiObjectPath(broker, "root/qkz", "QDT_MemoryModuleSlotLocation"));
        Memory::addLocationProperties(instance, captured.logger, code("79-FF-03-01-FF-FF-FF-FF"), "name", "text", 8,
                                      reader);
        EXPECT_EQ(propertyNames(instance),
                  (std::vector<std::string>{"PhysicalPosition", "Name", "Caption", "ElementName", "Description",
                                            "ElementLocationTag", "ElementLocationTagDesc"}));
        const std::string text = captured.text();
        // Counting newlines makes a second error line fail the test, not just a missing one.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_THAT(text, ::testing::HasSubstr("lengths do not match for indexed arrays"));
    }
}

}  // namespace
