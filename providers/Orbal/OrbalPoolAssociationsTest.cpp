// The associations of a controller's pools: their keys and the end each
// tests first, the space they report consumed, and what a pool reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemPrimordialPool.h"
#include "QDT_OLArraySystemStoragePool.h"
#include "QDT_OLPrimordialPool.h"
#include "QDT_OLPrimordialPoolStorageCapabilities.h"
#include "QDT_OLPrimordialPoolStoragePool.h"
#include "QDT_OLStorageCapabilities.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStoragePoolStorageCapabilities.h"
#include "QDT_OLStoragePoolStorageExtent.h"
#include "QDT_OLStoragePoolStorageVolume.h"
#include "QDT_OLStorageVolume.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// The id fills the serial ("SN0") and the bay, and the box is always 1. With 512-byte blocks, a
// disk of 1000 total and 400 remaining blocks accounts for (1000 - 400) * 512 = 307200 bytes.
OrbalPhysicalDisk dataDisk(unsigned int id, uint64_t totalBlocks, uint64_t remainingBlocks)
{
    OrbalPhysicalDisk d = testDisk(id, "SN" + std::to_string(id), 1, int(id));
    d.setConfiguration(diskConfigData);
    d.setBlockSize(512);
    d.setTotalBlocks(totalBlocks);
    d.setRemainingBlocks(remainingBlocks);
    return d;
}

// The consumed size set here is what a pool-to-volume link reports, once the same serial is in the
// controller's last logical disks.
OrbalLogicalDisk drive(const std::string& serial, uint64_t consumedBytes)
{
    OrbalLogicalDisk d = testLogicalDisk(serial);
    d.setConsumedPhysicalBytes(consumedBytes);
    return d;
}

std::string pathOf(CmpiManagedInstance* object)
{
    return describe(object->getPath());
}

// One controller's pools, built as the provider core builds them.
class PoolAssociations : public ::testing::Test {
protected:
    // The controller's last physical disks start as one data disk, 1000 blocks with 400 remaining;
    // the primordial-to-pool test reads its SpaceConsumed from this.
    PoolAssociations()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
        controller.setLastAllPhysicalDisks({dataDisk(0, 1000, 400)});

        system = host.add<QDT_OLArraySystem>();
        primordial = host.add<QDT_OLPrimordialPool>();
        // The primordial pool's capabilities use testArray("") and the pool's use testArray("1"),
        // so the two capabilities instances have different paths.
        primordialCapabilities = host.add<QDT_OLStorageCapabilities>(testArray(""));
        primordialToCapabilities =
            host.addAssociation<QDT_OLPrimordialPoolStorageCapabilities>(primordial, primordialCapabilities);
        systemToPrimordial = host.addAssociation<QDT_OLArraySystemPrimordialPool>(system, primordial);
        pool = host.add<QDT_OLStoragePool>(testArray("1"));
        poolCapabilities = host.add<QDT_OLStorageCapabilities>(testArray("1"));
        poolToCapabilities = host.addAssociation<QDT_OLStoragePoolStorageCapabilities>(pool, poolCapabilities);
        systemToPool = host.addAssociation<QDT_OLArraySystemStoragePool>(system, pool);
        // This association is built by hand because its constructor also takes the controller; the
        // tests below show its SpaceConsumed follows the controller's last physical disks.
        primordialToPool = new QDT_OLPrimordialPoolStoragePool(host.log.logger, primordial, pool, &controller);
        host.collection.createInstance(primordialToPool);
    }

    QDT_OLStoragePoolStorageVolume* addVolume(const OrbalLogicalDisk& d)
    {
        QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(d);
        // Also takes the controller; the volume tests show its SpaceConsumed follows the
        // controller's last logical disks.
        auto* link = new QDT_OLStoragePoolStorageVolume(host.log.logger, pool, volume, &controller);
        host.collection.createInstance(link);
        return link;
    }

    std::string spaceConsumed(CmpiManagedInstance* link)
    {
        CmpiCpp::CmpiInstance instance;
        // The instance is fetched anew through the collection on every call, so a change to the
        // controller's vectors shows in the next reading. EXPECT rather than ASSERT is used
        // because the helper returns a value.
        EXPECT_TRUE(host.get(link->getPath(), &instance));
        return properties(instance)["SpaceConsumed"];
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system;
    QDT_OLPrimordialPool* primordial;
    QDT_OLStorageCapabilities* primordialCapabilities;
    QDT_OLStoragePool* pool;
    QDT_OLStorageCapabilities* poolCapabilities;
    CmpiManagedInstanceAssociation* primordialToCapabilities;
    CmpiManagedInstanceAssociation* systemToPrimordial;
    CmpiManagedInstanceAssociation* poolToCapabilities;
    CmpiManagedInstanceAssociation* systemToPool;
    QDT_OLPrimordialPoolStoragePool* primordialToPool;
};

TEST_F(PoolAssociations, KeysInTheirOrderAndTheEndTestedFirst)
{
    const OrbalPhysicalDisk d = dataDisk(0, 1000, 400);
    QDT_OLStorageExtent* extent = host.add<QDT_OLStorageExtent>(d);
    auto* poolToExtent = host.addAssociation<QDT_OLStoragePoolStorageExtent>(pool, extent);
    controller.setLastLogicalDisks({drive("600A", 100)});
    QDT_OLStoragePoolStorageVolume* poolToVolume = addVolume(drive("600A", 100));
    // addVolume adds the volume and then its link, so the volume sits two from the end of the
    // collection.
    CmpiManagedInstance* volume = host.collection.getManagedInstance(host.collection.size() - 2);

    struct Case {
        CmpiManagedInstanceAssociation* link;
        std::vector<std::string> keys;
        CmpiManagedInstance* firstKeyEnd;
        CmpiManagedInstance* secondKeyEnd;
        CmpiManagedInstance* testedFirst;
        CmpiManagedInstance* other;
    };
    // firstKeyEnd and secondKeyEnd give the ends in key order. testedFirst and other give the ends
    // in the order the test feeds them to getAssociatedPath. For the two capabilities links these
    // orders differ: ManagedElement is keyed first, but the capabilities end is tested first.
    const Case cases[] = {
        {systemToPrimordial, {"GroupComponent", "PartComponent"}, system, primordial, system, primordial},
        {systemToPool, {"GroupComponent", "PartComponent"}, system, pool, system, pool},
        {primordialToPool, {"Dependent", "Antecedent"}, pool, primordial, pool, primordial},
        {poolToVolume, {"Antecedent", "Dependent"}, pool, volume, pool, volume},
        {poolToExtent, {"GroupComponent", "PartComponent"}, pool, extent, pool, extent},
        {primordialToCapabilities,
         {"ManagedElement", "Capabilities"},
         primordial,
         primordialCapabilities,
         primordialCapabilities,
         primordial},
        {poolToCapabilities, {"ManagedElement", "Capabilities"}, pool, poolCapabilities, poolCapabilities, pool},
    };
    // A third path: the primordial pool of a second controller.
    QDT_OLPrimordialPool secondControllersPool(host.log.logger, providerNameSpace, 2, &controller);
    // Controller index 2 gives the suffix "-2", a path that matches neither end of any link on
    // this controller.
    EXPECT_EQ(pathOf(&secondControllersPool), "QDT_OLPrimordialPool(QDT_OLPrimordialPool-2)");
    for (const Case& c : cases) {
        const CmpiCpp::CmpiObjectPath path = c.link->getPath();
        SCOPED_TRACE(describe(path));
        EXPECT_EQ(keyNames(path), c.keys);
        // An association's text is its class followed by the two end paths in key order.
        EXPECT_EQ(describe(path), path.getClassName().str() + "(" + pathOf(c.firstKeyEnd) + "," +
                                      pathOf(c.secondKeyEnd) + ")");
        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(path, &instance));
        const std::vector<std::string> names = propertyNames(instance);
        // The instance's first two properties repeat the keys in the same order.
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2), c.keys);

        // Either end gives back the other one, and a path of neither end gives an empty path,
        // shown as "(empty)".
        EXPECT_EQ(describe(c.link->getAssociatedPath(c.testedFirst->getPath())), pathOf(c.other));
        EXPECT_EQ(describe(c.link->getAssociatedPath(c.other->getPath())), pathOf(c.testedFirst));
        EXPECT_EQ(describe(c.link->getAssociatedPath(secondControllersPool.getPath())), "(empty)");
    }
    // The two that carry consumed space name it last.
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(primordialToPool->getPath(), &instance));
    // In both links SpaceConsumed follows the two keys.
    EXPECT_THAT(propertyNames(instance), ElementsAre("Dependent", "Antecedent", "SpaceConsumed"));
    ASSERT_TRUE(host.get(poolToVolume->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("Antecedent", "Dependent", "SpaceConsumed"));
}

TEST_F(PoolAssociations, PrimordialToPoolConsumesWhatTheLastVectorHasNoLongerFree)
{
    // 307200 = (1000 - 400) blocks * 512 bytes, from the single data disk set in the fixture.
    EXPECT_EQ(spaceConsumed(primordialToPool), "307200");

    controller.setLastAllPhysicalDisks({});
    // With no disks in the last vector, nothing counts as consumed.
    EXPECT_EQ(spaceConsumed(primordialToPool), "0");

    // A drive reporting more remaining than total never drives it below 0.
    controller.setLastAllPhysicalDisks({dataDisk(0, 100, 400)});
    // Here 100 total minus 400 remaining is negative, and the reported value is 0.
    EXPECT_EQ(spaceConsumed(primordialToPool), "0");
}

TEST_F(PoolAssociations, EachVolumeReportsItsOwnDrivesConsumption)
{
    // Each link finds its drive by serial in the controller's last logical disks, not in the drive
    // it was built from.
    controller.setLastLogicalDisks({drive("600A", 100), drive("600B", 200)});
    QDT_OLStoragePoolStorageVolume* first = addVolume(drive("600A", 100));
    QDT_OLStoragePoolStorageVolume* second = addVolume(drive("600B", 200));
    EXPECT_EQ(spaceConsumed(first), "100");
    EXPECT_EQ(spaceConsumed(second), "200");

    // The drive has just left the snapshot.
    controller.setLastLogicalDisks({drive("600B", 200)});
    // The link for 600A still exists but no longer finds its drive, so it reports 0.
    EXPECT_EQ(spaceConsumed(first), "0");
    EXPECT_EQ(spaceConsumed(second), "200");
}

TEST_F(PoolAssociations, APoolWithoutVolumesKeepsItsOtherAssociations)
{
    // With no volume links the pool keeps exactly three associators: the system, the primordial
    // pool and its own capabilities.
    EXPECT_TRUE(host.enumerateNames("QDT_OLStoragePoolStorageVolume").empty());
    EXPECT_THAT(host.associatorNames(pool->getPath()),
                UnorderedElementsAre(pathOf(system), pathOf(primordial), pathOf(poolCapabilities)));
    EXPECT_THAT(host.associatorNames(primordial->getPath()),
                UnorderedElementsAre(pathOf(system), pathOf(pool), pathOf(primordialCapabilities)));
}

}  // namespace
