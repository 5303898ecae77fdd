// The memory classes over the small CIMOM's broker, on records built in
// memory: system memory, the collection's group status, redundancy sets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MemoryTestSupport.h"
#include "QDT_Memory.h"
#include "QDT_MemoryCollection.h"
#include "QDT_MemoryRedundancySet.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using MemoryClasses = MemoryTest;

// A fully set OS memory record: the path carries the fixed system names and DeviceID index 000,
// and the instance holds its 24 properties in a fixed order.
TEST_F(MemoryClasses, SystemMemoryKeysAndPropertiesInTheirOrder)
{
    MemoryMRAOsMemoryObject record = osMemory(8ul << 30);
    record.setAccess(3);
    record.setConsumableBlocks(8ul << 30);
    record.setStartingAddress(0);
    record.setEndingAddress(8ul << 20);
    record.setPrimordial(false);
    record.setSequentialAccess(false);
    record.setVolatile(true);
    QDT_Memory memory(log.logger, "root/qkz", record);

    EXPECT_EQ(describe(memory.getPath()),
              "QDT_Memory(CreationClassName=QDT_Memory,SystemCreationClassName=QDT_ComputerSystem,"
              "SystemName=memory-host,DeviceID=QKZ:QDT_Memory:000)");
    const CmpiInstance instance = memory.getInstance();
    // ElementsAre checks the order of the properties as well as which ones are present.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "ElementName", "Name",
                            "Caption", "Purpose", "DeviceID", "Description", "EnabledDefault", "EnabledState",
                            "RequestedState", "Access", "BlockSize", "ConsumableBlocks", "NumberOfBlocks",
                            "StartingAddress", "EndingAddress", "Primordial", "SequentialAccess", "Volatile",
                            "HealthState", "OperationalStatus", "StatusDescriptions"));
    const auto values = properties(instance);
    // 8ul << 30 is 8589934592 blocks, which must arrive as a uint64 and not be cut to 32 bits.
    EXPECT_EQ(valueOf(values, "NumberOfBlocks"), std::to_string(8ul << 30));
    EXPECT_EQ(instance.getProperty("NumberOfBlocks").getType(), CMPI_uint64);
    // With status {2}, HealthState is 5 and the description reads OK.
    EXPECT_EQ(valueOf(values, "HealthState"), "5");
    EXPECT_EQ(valueOf(values, "OperationalStatus"), "{2}");
    EXPECT_EQ(valueOf(values, "StatusDescriptions"), "{Memory module status: OK}");
    EXPECT_EQ(memory.getClassName(), CmpiName("QDT_Memory"));
}

// An empty record: each property the record does not deliver is left out, not zeroed, and the
// status falls back to {0} with HealthState 0.
TEST_F(MemoryClasses, SystemMemoryWithoutStatusIsUnknownAndLeavesOutWhatIsNotDelivered)
{
    QDT_Memory memory(log.logger, "root/qkz", MemoryMRAOsMemoryObject());
    const CmpiInstance instance = memory.getInstance();
    const auto values = properties(instance);
    for (const char* absent : {"Access", "BlockSize", "NumberOfBlocks", "Primordial", "Volatile"})
        EXPECT_EQ(valueOf(values, absent), "(absent)") << absent;
    EXPECT_EQ(valueOf(values, "HealthState"), "0");
    EXPECT_EQ(valueOf(values, "OperationalStatus"), "{0}");
    EXPECT_EQ(valueOf(values, "StatusDescriptions"), "{Memory module status: Unknown}");

    // A status list without descriptions counts as no status at all.
    MemoryMRAOsMemoryObject halfRecord;
    halfRecord.setOperationalStatus({3});
    EXPECT_EQ(valueOf(properties(QDT_Memory(log.logger, "root/qkz", halfRecord).getInstance()), "OperationalStatus"),
              "{0}");
}

// Lengths 3 and 2 are both kept as given. The log line names the module record type even for
// system memory.
TEST_F(MemoryClasses, SystemMemoryStatusListsOfTwoLengthsAreLoggedAndKept)
{
    MemoryMRAOsMemoryObject record;
    record.setOperationalStatus({2, 3, 6});
    record.setStatusDescriptions({"first", "second"});
    const auto values = properties(QDT_Memory(log.logger, "root/qkz", record).getInstance());
    EXPECT_EQ(valueOf(values, "OperationalStatus"), "{2, 3, 6}");
    EXPECT_EQ(valueOf(values, "StatusDescriptions"), "{first, second}");
    EXPECT_THAT(log.text(), HasSubstr("MemoryModuleMRADataObject didn't give same number of elements for "
                                      "getOperationStatus (3 elements) does not getStatusDescriptions (2 elements)"));
}

// Traces rollUp through table rows. A board in error (6) drops to Degraded only under Memory Guard
// with exactly one redundancy set at 2 or 3. With no set, two sets, a set at 4, or no Memory
// Guard, it stays Error. Among sockets, a degraded one keeps the group Degraded even if a later
// socket errs. A socket in error with none degraded before it gives Unknown. A first board at 5
// gives Unknown unless a later board is in error or a socket is degraded.
TEST_F(MemoryClasses, CollectionGroupStatusTable)
{
    using Boards = std::vector<MemoryMRAMemBoardSlotObject>;
    using Sets = std::vector<MemoryMRARedundancySetObject>;
    // Passed as a board status in the "socket without status counts nothing" row, which still
    // rolls up to OK.
    const unsigned short None = 0xFFFF;
    const struct {
        const char* name;
        Boards boards;
        Sets sets;
        bool qmg;
        uint16_t value;
        const char* word;
    } cases[] = {
        {"no board", {}, {}, false, 2, "OK"},
        {"boards OK, one socket degraded", {board(2, {2, 3, 2}), board(2, {2})}, {}, false, 3, "Degraded"},
        {"degraded socket stays", {board(2, {3, 6, 2})}, {}, false, 3, "Degraded"},
        {"last socket in error", {board(2, {2, 2, 6})}, {}, false, 0, "Unknown"},
        {"socket in error, then another", {board(2, {6, 2})}, {}, false, 0, "Unknown"},
        {"socket without status counts nothing", {board(2, {2}), board(None)}, {}, false, 2, "OK"},
        {"board in error, redundancy degraded", {board(6, {2})}, {redundancySet(3)}, true, 3, "Degraded"},
        {"board in error, fully redundant", {board(6)}, {redundancySet(2)}, true, 3, "Degraded"},
        {"board in error, no redundancy record", {board(6)}, {}, true, 6, "Error"},
        {"board in error, not Memory Guard", {board(6)}, {redundancySet(3)}, false, 6, "Error"},
        {"board in error, two redundancy records", {board(6)}, {redundancySet(3), redundancySet(3)}, true, 6,
         "Error"},
        {"board in error, redundancy lost", {board(6)}, {redundancySet(4)}, true, 6, "Error"},
        {"board degraded", {board(3, {2})}, {}, false, 3, "Degraded"},
        {"degraded then error", {board(3), board(6)}, {}, false, 6, "Error"},
        {"first board 5 then 3", {board(5), board(3)}, {}, false, 0, "Unknown"},
        {"first board 5 then 3 then 6", {board(5), board(3), board(6)}, {}, false, 6, "Error"},
        {"first board 5 then 3 then 2", {board(5), board(3), board(2)}, {}, false, 0, "Unknown"},
        {"first board 5 then 2, sockets degraded", {board(5, {3}), board(2)}, {}, false, 3, "Degraded"},
        {"first board 5 alone", {board(5)}, {}, false, 0, "Unknown"},
    };
    for (const auto& c : cases) {
        // Called without an instance: the result depends only on the boards, the sets and the
        // Memory Guard flag.
        const QDT_MemoryCollection::GroupStatus status = QDT_MemoryCollection::rollUp(c.boards, c.sets, c.qmg);
        EXPECT_EQ(status.value, c.value) << c.name;
        // In every row the text is the fixed prefix followed by the word for the value.
        EXPECT_EQ(status.text, std::string("Memory collection status: ") + c.word) << c.name;
    }
}

// A board at 2 with sockets {2, 3} rolls up to {3} Degraded, and index 1 appears in the path as
// 001.
TEST_F(MemoryClasses, CollectionInstanceCarriesTheStatusOfItsRecords)
{
    MemoryRecords records;
    records.boards = {board(2, {2, 3})};
    QDT_MemoryCollection collection(log.logger, "root/qkz", 1, records);
    records.boards = {board(2)};  // the collection keeps its own copies
    EXPECT_EQ(describe(collection.getPath()), "QDT_MemoryCollection(InstanceID=QKZ:QDT_MemoryCollection:001)");
    const CmpiInstance instance = collection.getInstance();
    // The two group properties come last, after the four descriptive ones.
    EXPECT_THAT(propertyNames(instance), ElementsAre("Caption", "Description", "ElementName", "InstanceID",
                                                     "GroupOperationalStatus", "GroupStatusDescriptions"));
    const auto values = properties(instance);
    EXPECT_EQ(valueOf(values, "GroupOperationalStatus"), "{3}");
    EXPECT_EQ(valueOf(values, "GroupStatusDescriptions"), "{Memory collection status: Degraded}");
    EXPECT_EQ(valueOf(values, "Description"), "Physical memory collection");
}

// Two sets made from one record differ only in their InstanceID, 001 and 002. Properties left
// unset on the record are absent, and the ones that are set keep a fixed order.
TEST_F(MemoryClasses, RedundancySetLeavesOutWhatIsNotDeliveredAndIsNumbered)
{
    MemoryMRARedundancySetObject record;
    record.setTargetConfiguration("Mirrored");
    record.setRedundancyStatus(2);
    record.setConfigurationsAvailable({"Advanced ECC", "Mirrored"});
    record.setTypeOfSet({3});
    record.setTotalMemory(16384);
    QDT_MemoryRedundancySet first(log.logger, "root/qkz", 1, record);
    QDT_MemoryRedundancySet second(log.logger, "root/qkz", 2, record);

    EXPECT_EQ(describe(first.getPath()), "QDT_MemoryRedundancySet(InstanceID=QKZ:QDT_MemoryRedundancySet:001)");
    EXPECT_EQ(describe(second.getPath()), "QDT_MemoryRedundancySet(InstanceID=QKZ:QDT_MemoryRedundancySet:002)");
    const CmpiInstance instance = first.getInstance();
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Caption", "Description", "ElementName", "InstanceID", "TotalMemory",
                            "ConfigurationsAvailable", "TargetConfiguration", "RedundancyStatus", "TypeOfSet"));
    const auto values = properties(instance);
    EXPECT_EQ(valueOf(values, "Description"), "Memory Redundancy Set for Quorvel Memory Guard");
    EXPECT_EQ(valueOf(values, "ConfigurationsAvailable"), "{Advanced ECC, Mirrored}");
    EXPECT_EQ(valueOf(values, "TypeOfSet"), "{3}");
    // TotalMemory is checked as a uint32 and RedundancyStatus as a uint16, so their CIM types must
    // not widen.
    EXPECT_EQ(instance.getProperty("TotalMemory").getType(), CMPI_uint32);
    EXPECT_EQ(instance.getProperty("RedundancyStatus").getType(), CMPI_uint16);
}

}  // namespace
