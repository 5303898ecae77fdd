// The memory module, its socket and the socket's location on socket records
// built in memory, with the simulated BMC naming the locations.
#include <gtest/gtest.h>

#include <algorithm>

#include "MemoryTestSupport.h"
#include "QDT_MemoryModule.h"
#include "QDT_MemoryModuleSlot.h"
#include "QDT_MemoryModuleSlotLocation.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace MemoryTesting;

namespace {

// Builds each element class straight from a single socket record, with no factory or collection
// involved, and reads its instance back as name-to-text pairs.
class MemoryModules : public MemoryTest {
protected:
    // Constructs the element from the logger, the fixed namespace root/qkz, the index and the
    // record, then flattens the instance that results into a name-to-value map.
    template <class Element>
    std::map<std::string, std::string> propertiesOf(int index, const MemoryMRAMemModuleSlotObject& record)
    {
        return properties(Element(log.logger, "root/qkz", index, record).getInstance());
    }
};

// A socket record that holds only a slot location code parsed from its text form. Every other
// value stays undelivered, so each test sets just what it checks.
MemoryMRAMemModuleSlotObject socketAt(const char* socketCode)
{
    MemoryMRAMemModuleSlotObject record;
    physloc_t code;
    BMC_str_to_physloc(socketCode, &code);
    record.setSlotPhysLoc(code);
    return record;
}

TEST_F(MemoryModules, WorkedExampleOfTheThirdSocketOfBoardOne)
{
    // All three classes get index 2 and this code, yet every key ends in "1-03". The suffix comes
    // from the code's location items, and the index does not appear.
    MemoryMRAMemModuleSlotObject record = socketAt("79-FF-03-01-FF-FF-FF-FF");
    record.setCapacity(4096);
    const auto module = propertiesOf<QDT_MemoryModule>(2, record);
    EXPECT_EQ(valueOf(module, "Tag"), "QKZ:QDT_MemoryModule:1-03");
    EXPECT_EQ(valueOf(module, "Name"), "Physical Memory Module Socket=03 on MemoryBoard=1");
    // The record's 4096 is served as 4096 × 1,048,576 = 4,294,967,296, so the served capacity is
    // the record's value scaled by 1,048,576.
    EXPECT_EQ(valueOf(module, "Capacity"), "4294967296");
    const auto slot = propertiesOf<QDT_MemoryModuleSlot>(2, record);
    EXPECT_EQ(valueOf(slot, "Tag"), "QKZ:QDT_MemoryModuleSlot:1-03");
    // No socket number is set, so the slot number is taken from the location code.
    EXPECT_EQ(valueOf(slot, "Number"), "3");
    EXPECT_EQ(valueOf(slot, "Name"), "Memory Module Socket=03 on MemoryBoard=1");
    const auto location = propertiesOf<QDT_MemoryModuleSlotLocation>(2, record);
    EXPECT_EQ(valueOf(location, "Name"), "QKZ:QDT_MemoryModuleSlotLocation:1-03");
    EXPECT_EQ(valueOf(location, "Caption"), "Memory Module Socket Location Socket=03 on MemoryBoard=1");
    // The two item lists pair by position: the text at index i goes with the kind at index i.
    EXPECT_EQ(valueOf(location, "LocationInformation"), "{03, 1}");
    EXPECT_EQ(valueOf(location, "LocationInfoDesc"), "{4, 5}");
    EXPECT_EQ(valueOf(location, "ElementLocationTagDesc"), "8");
}

// Index 0 names no mainboard here, unlike a board's.
TEST_F(MemoryModules, WithoutLocationCodeTheIndexNamesTheModule)
{
    // Each index goes unchanged into both the key's fallback number and the "[instance id:N]" part
    // of the name.
    for (int index : {0, 7}) {
        SCOPED_TRACE(index);
        const std::string id = std::to_string(index);
        // A default record holds no location code, so both names read "Unknown" and the key falls
        // back to "QKZ:<class>:" plus the index.
        const auto module = propertiesOf<QDT_MemoryModule>(index, MemoryMRAMemModuleSlotObject());
        EXPECT_EQ(valueOf(module, "Name"), "Physical Memory Module Unknown [instance id:" + id + "]");
        EXPECT_EQ(valueOf(module, "Tag"), "QKZ:QDT_MemoryModule:" + id);
        const auto slot = propertiesOf<QDT_MemoryModuleSlot>(index, MemoryMRAMemModuleSlotObject());
        EXPECT_EQ(valueOf(slot, "Name"), "Memory Module Socket Unknown [instance id:" + id + "]");
        EXPECT_EQ(valueOf(slot, "Tag"), "QKZ:QDT_MemoryModuleSlot:" + id);
    }
}

TEST_F(MemoryModules, SpeedGroupInItsThreeForms)
{
    // Each case gives the three properties expected right after FormFactor, in the order they are
    // added, along with their served values.
    const struct {
        int maxSpeed, speed;  // -1: not delivered
        std::vector<std::string> order;
        const char* maxMemorySpeed;
        const char* speedValue;
        const char* inMhz;
    } cases[] = {
        {3200, 5, {"MaxMemorySpeed", "IsSpeedInMhz", "Speed"}, "3200", "0", "true"},
        {-1, 5, {"Speed", "IsSpeedInMhz", "MaxMemorySpeed"}, "0", "5", "false"},
        {-1, -1, {"Speed", "IsSpeedInMhz", "MaxMemorySpeed"}, "0", "0", "false"},
    };
    // With a maximum speed delivered, MaxMemorySpeed comes first, IsSpeedInMhz is true and Speed
    // is served as 0 even though 5 was delivered. Without one, Speed comes first with the
    // delivered value (or 0) and the flag is false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        MemoryMRAMemModuleSlotObject record = socketAt("79-FF-03-01-FF-FF-FF-FF");
        if (c.maxSpeed >= 0)
            record.setMaxMemSpeed(c.maxSpeed);
        if (c.speed >= 0)
            record.setSpeed(c.speed);
        const CmpiInstance instance = QDT_MemoryModule(log.logger, "root/qkz", 0, record).getInstance();
        const std::vector<std::string> names = propertyNames(instance);
        // The check depends on position: the three names directly after FormFactor must match, so
        // a property inserted among them fails the test.
        const auto formFactor = std::find(names.begin(), names.end(), "FormFactor");
        ASSERT_NE(formFactor, names.end());
        EXPECT_EQ(std::vector<std::string>(formFactor + 1, formFactor + 4), c.order);
        const auto values = properties(instance);
        EXPECT_EQ(valueOf(values, "MaxMemorySpeed"), c.maxMemorySpeed);
        EXPECT_EQ(valueOf(values, "Speed"), c.speedValue);
        EXPECT_EQ(valueOf(values, "IsSpeedInMhz"), c.inMhz);
    }
}

TEST_F(MemoryModules, MissingValuesAndFullSpd)
{
    // Only the location is delivered. Each string property falls back to "unavailable", the three
    // optional ones are expected as "(absent)", and capacity reads 0.
    MemoryMRAMemModuleSlotObject record = socketAt("79-FF-07-01-FF-FF-FF-FF");
    auto module = propertiesOf<QDT_MemoryModule>(0, record);
    for (const char* name : {"BankLabel", "Model", "SerialNumber", "PartNumber", "Manufacturer", "SKU"})
        EXPECT_EQ(valueOf(module, name), "unavailable") << name;
    for (const char* name : {"Spd", "InterleavePosition", "PositionInRow"})
        EXPECT_EQ(valueOf(module, name), "(absent)") << name;
    EXPECT_EQ(valueOf(module, "Capacity"), "0");
    // Without a socket number the slot number comes from the location code, here 7.
    EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryModuleSlot>(0, record), "Number"), "7");

    // A full 256-byte SPD holding 0 to 255 in order, served as one array with 255 separators that
    // ends in the last byte.
    std::vector<unsigned char> spd(256);
    for (size_t i = 0; i < spd.size(); ++i)
        spd[i] = static_cast<unsigned char>(i);
    record.setSpd(spd);
    // Once a socket number is set it takes precedence over the code, so the slot number becomes
    // 18.
    record.setSocketNumber(18);
    module = propertiesOf<QDT_MemoryModule>(0, record);
    const std::string bytes = valueOf(module, "Spd");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 255);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "255}");
    EXPECT_EQ(valueOf(propertiesOf<QDT_MemoryModuleSlot>(0, record), "Number"), "18");
}

// An empty socket's slot shows the socket's own health and status pair,
// never the values the adapter gives for the absent module.
TEST_F(MemoryModules, EmptySocketShowsItsOwnStatuses)
{
    // The record carries the module's values (health 10, statuses {0, 0}) as well as the socket's
    // own (health 5, {2}). The slot must take only the socket ones.
    MemoryMRAMemModuleSlotObject record = socketAt("79-FF-03-01-FF-FF-FF-FF");
    record.setCapacity(0);
    record.setHealthState(10);
    record.setOperationalStatus({0, 0});
    record.setStatusDescriptions({"Memory module status: Unknown", "Memory module status: Memory not present"});
    record.setSlotHealthState(5);
    record.setSlotOperationalStatus({2});
    record.setSlotStatusDescriptions({"Memory module slot status: OK"});
    const auto slot = propertiesOf<QDT_MemoryModuleSlot>(2, record);
    EXPECT_EQ(valueOf(slot, "HealthState"), "5");
    EXPECT_EQ(valueOf(slot, "OperationalStatus"), "{2}");
    EXPECT_EQ(valueOf(slot, "StatusDescriptions"), "{Memory module slot status: OK}");
    EXPECT_EQ(valueOf(slot, "Tag"), "QKZ:QDT_MemoryModuleSlot:1-03");

    // Without socket values: "unknown", health 0.
    MemoryMRAMemModuleSlotObject bare = socketAt("79-FF-03-01-FF-FF-FF-FF");
    // Only module statuses are given. The slot ignores them and falls back to health 0 and the
    // single unknown status.
    bare.setOperationalStatus({2});
    bare.setStatusDescriptions({"Memory module status: OK"});
    const auto bareSlot = propertiesOf<QDT_MemoryModuleSlot>(2, bare);
    EXPECT_EQ(valueOf(bareSlot, "HealthState"), "0");
    EXPECT_EQ(valueOf(bareSlot, "OperationalStatus"), "{0}");
    EXPECT_EQ(valueOf(bareSlot, "StatusDescriptions"), "{Memory module status: Unknown}");
}

}  // namespace
