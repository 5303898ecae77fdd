// The storage extent: its keys and properties from the disk of the last
// snapshot, and the disk status mapping row by row as the extent and the
// disk drive both show it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageExtent.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// Model "MODEL 146", status OK, one path on port 1E, and two entries in the list of all physical
// paths, 1E and 2E.
OrbalPhysicalDisk disk(unsigned int id, const std::string& serial, int box, int bay)
{
    OrbalPhysicalDisk d = testDisk(id, serial, box, bay);
    d.setModel("MODEL 146");
    d.setStatus(diskStatusOK);
    d.setPaths({testPath("1E", unsigned(box))});
    d.setLastAllPhysicalPaths({testPath("1E", unsigned(box)), testPath("2E", unsigned(box))});
    return d;
}

class StorageExtent : public ::testing::Test {
protected:
    // "P1" becomes SystemName. The one snapshot disk matches the extent built below.
    StorageExtent()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
        controller.setLastAllPhysicalDisks({disk(0, " 9XK 01 ", 1, 3)});
    }

    // The properties of object with the disk as given, the only one of the snapshot.
    std::map<std::string, std::string> propertiesWith(OrbalInstance* object, const OrbalPhysicalDisk& d)
    {
        // Replaces the whole snapshot, so d is the only disk the lookup can find.
        controller.setLastAllPhysicalDisks({d});
        CmpiCpp::CmpiInstance instance;
        // EXPECT rather than ASSERT because ASSERT_* can only return from a void function; a
        // failed get yields the empty instance's properties.
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    // Built from the same disk as the snapshot: id 0, serial " 9XK 01 ", box 1, bay 3.
    QDT_OLStorageExtent* extent = host.add<QDT_OLStorageExtent>(disk(0, " 9XK 01 ", 1, 3));
};

TEST_F(StorageExtent, KeysAndPropertiesFromTheDiskOfTheLastSnapshot)
{
    // Same key as the extent, now at bay 6, so the instance shows the current bay.
    OrbalPhysicalDisk d = disk(0, " 9XK 01 ", 1, 3);
    d.setBay(6);  // moved: the instance shows where it is now
    d.setPaths({testPath("1E", 1), testPath("2E", 1)});
    d.setBlockSize(512);
    // 0x123456789 is 4886718345, beyond 32 bits, so the expected value proves the blocks stay
    // 64-bit.
    d.setTotalBlocks(0x123456789ull);
    d.setTotalPowerOnHours(40000);
    // The other disk comes first, so the lookup must match by key, not by position.
    controller.setLastAllPhysicalDisks({disk(1, "OTHER", 1, 4), d});

    const CmpiCpp::CmpiObjectPath path = extent->getPath();
    // describe prints the class and then the key values in order.
    EXPECT_EQ(describe(path), "QDT_OLStorageExtent(QDT_OLArraySystem,QDT_OLStorageExtent,P1,MODEL146-9XK01)");
    EXPECT_THAT(keyNames(path), ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID", "Name",
                            "ElementName", "HealthState", "OperationalStatus", "StatusDescriptions", "ExtentStatus",
                            "EnabledDefault", "EnabledState", "RequestedState", "BlockSize", "ConsumableBlocks",
                            "NumberOfBlocks", "Primordial", "TotalPowerOnHours"));
    // Name keeps the blanks that DeviceID drops, and ElementName lists both of d's paths at bay 6.
    const std::map<std::string, std::string> expected{
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"CreationClassName", "QDT_OLStorageExtent"},
        {"SystemName", "P1"},
        {"DeviceID", "MODEL146-9XK01"},
        {"Name", " 9XK 01 "},
        {"ElementName", "Port: 1E Box: 1 Bay: 6,Port: 2E Box: 1 Bay: 6"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Physical Disk is operating properly}"},
        {"ExtentStatus", "{2}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"BlockSize", "512"},
        {"ConsumableBlocks", "4886718345"},
        {"NumberOfBlocks", "4886718345"},
        {"Primordial", "true"},
        {"TotalPowerOnHours", "40000"},
    };
    EXPECT_EQ(properties(instance), expected);
    // BlockSize is uint64 because getInstance widens the disk's value.
    const std::map<std::string, CMPIType> types{
        {"HealthState", CMPI_uint16},  {"OperationalStatus", CMPI_uint16A}, {"StatusDescriptions", CMPI_stringA},
        {"ExtentStatus", CMPI_uint16A}, {"EnabledDefault", CMPI_uint16},    {"BlockSize", CMPI_uint64},
        {"ConsumableBlocks", CMPI_uint64}, {"NumberOfBlocks", CMPI_uint64}, {"Primordial", CMPI_boolean},
        {"TotalPowerOnHours", CMPI_uint64},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(instance.getProperty(name).getType(), type) << name;

    // What the provider core reads: the disk as it was at construction.
    EXPECT_EQ(extent->getControllerIndex(), 1);
    // These come from the disk at construction: bay 3, not the snapshot's 6.
    EXPECT_EQ(extent->getSerialNumber(), " 9XK 01 ");
    EXPECT_EQ(extent->getEnclosureBoxNumber(), 1);
    EXPECT_EQ(extent->getBay(), 3);
    // Two, though the constructing disk's paths hold only 1E: the count matches its list of all
    // physical paths.
    EXPECT_EQ(extent->getPaths().size(), 2u);
    EXPECT_EQ(extent->getPortString(), "1E,2E");
}

// Two blank-serial disks sit in box 1; the neighbour at bay 5 is listed first.
TEST_F(StorageExtent, ADiskWithoutSerialNumberIsKeyedAndFoundByBoxAndBay)
{
    QDT_OLStorageExtent* blank = host.add<QDT_OLStorageExtent>(disk(1, "", 1, 4));
    OrbalPhysicalDisk d = disk(1, "", 1, 4);
    d.setStatus(diskStatusError);
    // Only the bay-4 disk has the error status, so a wrong match would show OK health.
    controller.setLastAllPhysicalDisks({disk(2, "", 1, 5), d});

    // With no serial number the DeviceID is box and bay.
    EXPECT_EQ(describe(blank->getPath()), "QDT_OLStorageExtent(QDT_OLArraySystem,QDT_OLStorageExtent,P1,1:4)");
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(blank->getPath(), &instance));
    EXPECT_EQ(properties(instance)["Name"], "");
    // 25 is the failed-disk health; the neighbour at bay 5, still OK, would give 5.
    EXPECT_EQ(properties(instance)["HealthState"], "25") << "the disk in box 1, bay 4, not its neighbour";
}

// One table checks that the extent and the drive map each status the same way.
TEST_F(StorageExtent, DiskStatusMappingRowByRowForTheExtentAndTheDrive)
{
    // Made from the same disk as the extent, so both find d in each row's snapshot.
    QDT_OLDiskDrive* drive = host.add<QDT_OLDiskDrive>(disk(0, " 9XK 01 ", 1, 3));
    // Status 4 and 0x8003 share second element 32771 but differ in health. 0x18006 appears as
    // 32774, its low 16 bits.
    const struct {
        int status;
        const char* health;
        const char* operational;
        const char* descriptions;
    } cases[] = {
        {4, "25", "{6, 32771}", "{Physical Disk has failed., Physical Disk has had a failure on all of its paths.}"},
        {0x8005, "5", "{2, 32773}", "{Physical Disk is operating properly, Physical Disk data is being rebuilt.}"},
        {1, "5", "{2}", "{Physical Disk is operating properly}"},
        {2, "10", "{5}", "{Physical Disk is predicted to fail.}"},
        {3, "25", "{6}", "{Physical Disk has failed.}"},
        {0, "0", "{0}", "{Physical Disk Unknown}"},
        {7, "0", "{0}", "{Physical Disk Unknown}"},
        {0x7FFF, "0", "{0}", "{Physical Disk Unknown}"},
        {-1, "0", "{0}", "{Physical Disk Unknown}"},
        {0x8000, "10", "{3, 32768}", "{Physical Disk is degraded., Physical Disk has secure erase queued.}"},
        {0x8001, "10", "{3, 32769}", "{Physical Disk is degraded., Physical Disk has secure erase in progress.}"},
        {0x8002, "10", "{3, 32770}", "{Physical Disk is degraded., Physical Disk has completed secure erase.}"},
        {0x8003, "10", "{3, 32771}",
         "{Physical Disk is degraded., Physical Disk has had a failure on one of its paths.}"},
        {0x8004, "10", "{3, 32772}", "{Physical Disk is degraded., Physical Disk has unknown extended status.}"},
        {0x18006, "10", "{3, 32774}", "{Physical Disk is degraded., Physical Disk has unknown extended status.}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        OrbalPhysicalDisk d = disk(0, " 9XK 01 ", 1, 3);
        d.setStatus(static_cast<OrbalPhysicalDiskStatusEnum>(c.status));
        // Each row gets its own block count, 999 for the -1 row, so the extent must read the row's
        // snapshot.
        d.setTotalBlocks(1000 + c.status);
        // propertiesWith replaces the snapshot each time, so both objects see the same d.
        for (OrbalInstance* object : std::vector<OrbalInstance*>{extent, drive}) {
            auto p = propertiesWith(object, d);
            EXPECT_EQ(p["HealthState"], c.health);
            EXPECT_EQ(p["OperationalStatus"], c.operational);
            EXPECT_EQ(p["StatusDescriptions"], c.descriptions);
        }
        auto p = propertiesWith(extent, d);
        // Only the 0x8005 rebuilding row shows 11; even failed rows keep 2.
        EXPECT_EQ(p["ExtentStatus"], c.status == 0x8005 ? "{11}" : "{2}");
        // Both stay equal to the row's total blocks whatever the status.
        EXPECT_EQ(p["ConsumableBlocks"], p["NumberOfBlocks"]);
    }
}

}  // namespace
