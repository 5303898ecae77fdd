// The worker's removal lists and the sweep of the associations that point at
// what a run removes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrbalRemovalSweep.h"
#include "OrbalTestCollection.h"
#include "TestInstances.h"

using namespace QDT;
using namespace OrbalTesting;
using QDT::testing::EndId;
using QDT::testing::TestAssociation;
using QDT::testing::TestElement;
using QDT::testing::TestMultiAssociation;
using QDT::testing::elementPath;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// add hands each new instance to the collection, and sweep returns the class names of what a sweep
// listed, in listing order.
class RemovalSweep : public ::testing::Test {
protected:
    template <class T, class... Args>
    T* add(Args&&... args)
    {
        T* instance = new T(std::forward<Args>(args)...);
        host.collection.createInstance(instance);
        return instance;
    }

    // The Name keys, or the class names, of what the sweep found.
    std::vector<std::string> sweep(const std::vector<OrbalSweepRule>& rules)
    {
        OrbalRemovals found;
        // No failed callback is passed, so an association whose ends cannot be read makes the test
        // throw.
        sweepAssociations(host.collection, rules, found);
        std::vector<std::string> classes;
        for (const OrbalRemovals::Entry& entry : found.entries())
            classes.push_back(entry.path.getClassName().str());
        return classes;
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    // Each EndId gives a class and a Name key; disk and otherDisk share a class and differ only in
    // key.
    const EndId disk{"Disk", "1"}, extent{"Extent", "1"}, otherDisk{"Disk", "2"}, volume{"Volume", "V"};
};

TEST_F(RemovalSweep, PathSetKeysLikeTheIndexAndKeepsFirstOrder)
{
    OrbalPathSet set;
    EXPECT_TRUE(set.add(elementPath(disk)));
    EXPECT_TRUE(set.add(elementPath(volume)));
    // Same class and key as the first add, so it is refused and the order stays disk, volume.
    EXPECT_FALSE(set.add(elementPath(disk)));
    // Another namespace is the same index key: the collection does not compare it either.
    EXPECT_TRUE(set.contains(elementPath(disk, "root/other")));
    EXPECT_FALSE(set.contains(elementPath(otherDisk)));
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set.paths()[1].getClassName().str(), "Volume");

    OrbalRemovals removals;
    TestElement element("Disk", "1");
    EXPECT_TRUE(removals.add(&element, element.getPath()));
    // Refused by pointer identity, although the path is the same.
    EXPECT_FALSE(removals.add(&element, element.getPath()));
    EXPECT_TRUE(removals.contains(&element));
    EXPECT_EQ(removals.size(), 1u);
}

TEST_F(RemovalSweep, FindsEveryAssociationWithAnEndRemovedOnce)
{
    // A plain element is no association, so the sweep skips it.
    add<TestElement>("Disk", "1");
    add<TestAssociation>("DiskExtent", disk, extent);        // both ends removed: listed once
    // Caught through its extent end alone.
    add<TestAssociation>("OtherDiskExtent", otherDisk, extent);
    add<TestAssociation>("Unrelated", otherDisk, volume);
    // Caught through its last end; where the removed end sits among the ends does not matter.
    add<TestMultiAssociation>("ThreeWay", std::vector<EndId>{otherDisk, volume, disk});
    auto* asked = add<TestAssociation>("Asked", volume, disk);
    // With listsEnds false the sweep has to ask the association about each removed path.
    asked->listsEnds = false;
    auto* askedMulti = add<TestMultiAssociation>("AskedThreeWay", std::vector<EndId>{disk, otherDisk, volume});
    askedMulti->listsEnds = false;
    add<TestAssociation>("AskedUnrelated", otherDisk, volume)->listsEnds = false;

    OrbalPathSet removed;
    removed.add(elementPath(disk));
    removed.add(elementPath(extent));
    // One rule with no class test takes every association; the expected names follow the
    // collection's order, each once.
    EXPECT_THAT(sweep({{{}, &removed}}),
                ElementsAre("DiskExtent", "OtherDiskExtent", "ThreeWay", "Asked", "AskedThreeWay"));
}

TEST_F(RemovalSweep, RulesTakeOnlyTheirClassesAndEachAssociationOnce)
{
    add<TestAssociation>("SpareToData", extent, EndId{"Extent", "2"});
    add<TestAssociation>("ExtentVolume", extent, volume);
    add<TestAssociation>("DiskExtent", disk, extent);

    // nothing stays empty, so any rule built on it is inactive.
    OrbalPathSet passive, leaving, nothing;
    passive.add(elementPath(extent));
    leaving.add(elementPath(extent));
    const auto named = [](const char* name) {
        return [name](CmpiManagedInstance& instance) { return instance.getClassName().str() == name; };
    };
    // SpareToData is taken by two rules but listed once; DiskExtent has the extent as an end, yet
    // no active rule's class test takes it.
    EXPECT_THAT(sweep({{named("SpareToData"), &passive},
                       {named("ExtentVolume"), &leaving},
                       {named("SpareToData"), &leaving},
                       {{}, &nothing}}),
                ElementsAre("SpareToData", "ExtentVolume"));
    // With only an inactive rule the sweep returns before walking the collection.
    EXPECT_THAT(sweep({{{}, &nothing}}), IsEmpty());
}

}  // namespace
