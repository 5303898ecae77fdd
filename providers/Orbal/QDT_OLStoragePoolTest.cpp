// The pools of a controller and their capabilities: keys, names, the managed
// space of the last stored disk vector and the redundancy its data disks offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "OrbalControllerFixture.h"
#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"
#include "OrbalTestCollection.h"
#include "QDT_OLPrimordialPool.h"
#include "QDT_OLStorageCapabilities.h"
#include "QDT_OLStoragePool.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Builds a test disk with the given role and block counts; the id also forms the serial "SN<id>".
// Block counts default to zero, so disks given only a role add no space.
OrbalPhysicalDisk disk(unsigned int id, OrbalPhysicalDiskConfigEnum configuration, uint64_t totalBlocks = 0,
                       uint64_t remainingBlocks = 0, unsigned int blockSize = 512)
{
    OrbalPhysicalDisk d = testDisk(id, "SN" + std::to_string(id), 1, int(id));
    d.setConfiguration(configuration);
    d.setTotalBlocks(totalBlocks);
    d.setRemainingBlocks(remainingBlocks);
    d.setBlockSize(blockSize);
    return d;
}

// Fetches the object through the host by its path and returns its properties as strings. A failed
// get is recorded as a test failure, and the properties of the empty instance are returned.
std::map<std::string, std::string> propertiesOf(OrbalTestCollection& host, CmpiManagedInstance* object)
{
    CmpiCpp::CmpiInstance instance;
    EXPECT_TRUE(host.get(object->getPath(), &instance));
    return properties(instance);
}

class StoragePool : public ::testing::Test {
protected:
    // The serial number has blanks inside and around it, so the PoolID checks show them dropped: "
    // P 12 34 " becomes "P1234".
    StoragePool()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber(" P 12 34 ");
        controller.setLastOLData(data);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLPrimordialPool* primordial = host.add<QDT_OLPrimordialPool>();
    QDT_OLStoragePool* pool = host.add<QDT_OLStoragePool>(testArray("1"));
    // Capabilities for array "" stand for the primordial pool and those for "1" for the concrete
    // pool, as their keys below show.
    QDT_OLStorageCapabilities* primordialCapabilities = host.add<QDT_OLStorageCapabilities>(testArray(""));
    QDT_OLStorageCapabilities* poolCapabilities = host.add<QDT_OLStorageCapabilities>(testArray("1"));
};

TEST_F(StoragePool, KeysAndPoolIdentifiers)
{
    // The primordial pool and its capabilities carry only the controller number; the concrete pool
    // and its capabilities add "-1" for the array.
    EXPECT_EQ(describe(primordial->getPath()), "QDT_OLPrimordialPool(QDT_OLPrimordialPool-1)");
    EXPECT_EQ(describe(pool->getPath()), "QDT_OLStoragePool(QDT_OLStoragePool-1-1)");
    EXPECT_EQ(describe(primordialCapabilities->getPath()),
              "QDT_OLStorageCapabilities(QDT_OLStorageCapabilities-1)");
    EXPECT_EQ(describe(poolCapabilities->getPath()), "QDT_OLStorageCapabilities(QDT_OLStorageCapabilities-1-1)");
    EXPECT_EQ(pool->getControllerIndex(), 1);
    EXPECT_EQ(pool->getArrayID(), "1");

    EXPECT_EQ(propertiesOf(host, primordial)["PoolID"], "P1234");
    EXPECT_EQ(propertiesOf(host, pool)["PoolID"], "P1234:1");
    EXPECT_EQ(propertiesOf(host, pool)["InstanceID"], "QDT_OLStoragePool-1-1");

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(pool->getPath(), &instance));
    // ElementsAre checks the order in which getInstance adds the properties, not just which ones
    // are present.
    EXPECT_THAT(propertyNames(instance), ElementsAre("InstanceID", "ElementName", "PoolID", "TotalManagedSpace",
                                                     "RemainingManagedSpace"));
    ASSERT_TRUE(host.get(poolCapabilities->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "ElementName", "ElementType", "DeltaReservationDefault",
                            "DeltaReservationMax", "DeltaReservationMin", "DataRedundancyDefault", "DataRedundancyMax",
                            "DataRedundancyMin", "NoSinglePointOfFailure", "NoSinglePointOfFailureDefault",
                            "PackageRedundancyDefault", "PackageRedundancyMax", "PackageRedundancyMin"));
}

TEST_F(StoragePool, ManagedSpaceOfEveryDiskOfTheLastVector)
{
    // Both pools must report the same sums from the same vector, so each step runs for each pool.
    for (CmpiManagedInstance* object : std::vector<CmpiManagedInstance*>{primordial, pool}) {
        controller.setLastAllPhysicalDisks({});
        auto values = propertiesOf(host, object);
        EXPECT_EQ(values["TotalManagedSpace"], "0");
        EXPECT_EQ(values["RemainingManagedSpace"], "0");

        controller.setLastAllPhysicalDisks({disk(0, diskConfigData, 1000, 400)});
        values = propertiesOf(host, object);
        // 1000 blocks of 512 bytes give 512000; 400 remaining blocks give 204800.
        EXPECT_EQ(values["TotalManagedSpace"], "512000");
        EXPECT_EQ(values["RemainingManagedSpace"], "204800");

        // Spare and unconfigured disks count too; 64-bit products.
        controller.setLastAllPhysicalDisks({disk(0, diskConfigSpare, 1ull << 33, 1ull << 32, 4096),
                                            disk(1, diskConfigUnconfigured, 10, 10, 512)});
        values = propertiesOf(host, object);
        // 2^33 blocks of 4096 bytes give 2^45, plus 10 blocks of 512 give 5120. Remaining is 2^32
        // times 4096, or 2^44, plus 5120; these products exceed 32 bits.
        EXPECT_EQ(values["TotalManagedSpace"], std::to_string((1ull << 45) + 5120));
        EXPECT_EQ(values["RemainingManagedSpace"], std::to_string((1ull << 44) + 5120));
    }
}

TEST_F(StoragePool, RedundancyByTheNumberOfDataDisks)
{
    struct Case {
        unsigned int dataDisks;
        const char *data, *noSinglePointOfFailure, *package;
    };
    // Expected values per data-disk count: DataRedundancy is 2 for even counts and 1 for odd,
    // package redundancy is half the count rounded down, and there is no single point of failure
    // from two disks up. Five disks give "1", "true", "2".
    const Case cases[] = {{0, "2", "false", "0"}, {1, "1", "false", "0"}, {2, "2", "true", "1"},
                          {3, "1", "true", "1"},  {4, "2", "true", "2"},  {5, "1", "true", "2"}};
    for (const Case& c : cases) {
        // Disks of other roles beside the data disks never count.
        std::vector<OrbalPhysicalDisk> disks = {disk(90, diskConfigSpare), disk(91, diskConfigUnconfigured),
                                                disk(92, diskConfigNonRAID), disk(93, diskConfigUnknown)};
        // Data disks get ids from 0, apart from the other roles' 90 to 93, so serials never
        // repeat.
        for (unsigned int i = 0; i < c.dataDisks; ++i)
            disks.push_back(disk(i, diskConfigData));
        controller.setLastAllPhysicalDisks(disks);
        // Primordial and pool capabilities are expected to agree for every case.
        for (QDT_OLStorageCapabilities* capabilities : {primordialCapabilities, poolCapabilities}) {
            auto values = propertiesOf(host, capabilities);
            // Tags any failure with the data-disk count of its case.
            SCOPED_TRACE(c.dataDisks);
            EXPECT_EQ(values["DataRedundancyDefault"], c.data);
            EXPECT_EQ(values["DataRedundancyMax"], c.data);
            EXPECT_EQ(values["DataRedundancyMin"], "1");
            EXPECT_EQ(values["NoSinglePointOfFailure"], c.noSinglePointOfFailure);
            EXPECT_EQ(values["NoSinglePointOfFailureDefault"], c.noSinglePointOfFailure);
            EXPECT_EQ(values["PackageRedundancyDefault"], c.package);
            EXPECT_EQ(values["PackageRedundancyMax"], c.package);
            EXPECT_EQ(values["PackageRedundancyMin"], "0");
            EXPECT_EQ(values["ElementType"], "5");
        }
    }
}

// Names by where the controller sits (controller number 2).
class PoolNames : public OrbalControllerFixture {};

TEST_F(PoolNames, FollowWhereTheControllerSits)
{
    // The objects are added here, and each publish below changes where the controller sits before
    // the names are read again.
    auto* primordial = host.add<QDT_OLPrimordialPool>();
    auto* pool = host.add<QDT_OLStoragePool>(testArray("1"));
    auto* primordialCapabilities = host.add<QDT_OLStorageCapabilities>(testArray(""));
    auto* poolCapabilities = host.add<QDT_OLStorageCapabilities>(testArray("1"));

    publish(Slot3);
    EXPECT_EQ(propertiesOf(host, poolCapabilities)["ElementName"], "Orbal in Slot 3: Array 1");
    EXPECT_EQ(propertiesOf(host, primordialCapabilities)["ElementName"], "Orbal in Slot 3");
    // The pool's name is checked both against the prefix and against getControllerDisplayName of
    // the fixture's data with ": Array 1" added.
    EXPECT_THAT(propertiesOf(host, pool)["ElementName"], StartsWith("Orbal in "));
    EXPECT_EQ(propertiesOf(host, pool)["ElementName"], getControllerDisplayName(data) + ": Array 1");
    EXPECT_EQ(propertiesOf(host, primordial)["ElementName"], getControllerDisplayName(data) + ": Primordial Pool");
    // The key follows the controller number 2, not the slot.
    EXPECT_EQ(describe(primordial->getPath()), "QDT_OLPrimordialPool(QDT_OLPrimordialPool-2)");

    publish(EmbeddedStorage);
    EXPECT_EQ(propertiesOf(host, primordialCapabilities)["ElementName"], "Orbal Embedded 2");

    // With no location, the name falls back to an external one that carries the controller number.
    publish(NullLocation);
    EXPECT_EQ(propertiesOf(host, primordialCapabilities)["ElementName"], "Orbal External 2");
    EXPECT_EQ(propertiesOf(host, poolCapabilities)["ElementName"], "Orbal External 2: Array 1");

    // For this case only the prefix is checked.
    publish(EmbeddedSubKind0);
    EXPECT_THAT(propertiesOf(host, primordial)["ElementName"], StartsWith("Orbal External "));
}

// A disk the adapter's current page already holds but the provider core has
// not yet taken into its last vector changes no space.
class StoragePoolWithPage : public OrbalSimController {};

TEST_F(StoragePoolWithPage, ADiskOnlyInTheCurrentPageChangesNoSpace)
{
    // Adds one physical drive to the simulated adapter; the update then holds it in the current
    // page.
    ctl.addPhysicalDrive(0).identify.u8(103, 0x01).text(52, "SN0", 40, '\0');
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    ASSERT_EQ(controller.getAllPhysicalDisks().size(), 1u);
    // Clears the last vector, so only the current page still holds the disk.
    controller.setLastAllPhysicalDisks({});

    OrbalTestCollection host{controller};
    auto* primordial = host.add<QDT_OLPrimordialPool>();
    auto* pool = host.add<QDT_OLStoragePool>(testArray("1"));
    // Both pools must still report zero, showing that space comes only from the last vector.
    for (CmpiManagedInstance* object : std::vector<CmpiManagedInstance*>{primordial, pool}) {
        auto values = propertiesOf(host, object);
        EXPECT_EQ(values["TotalManagedSpace"], "0");
        EXPECT_EQ(values["RemainingManagedSpace"], "0");
    }
}

}  // namespace
