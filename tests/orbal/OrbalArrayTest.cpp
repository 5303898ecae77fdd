// The array plug-in as the CIMOM serves it over two simulated controllers
// (FixturePlugin.cpp), beside the base server that serves the computer
// system: how many instances each class has, the associators of an array
// system, the references of a disk, a get by key and "Identify" through the
// CIMOM.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "PluginDirectory.h"

using namespace Cimom;
using QDT::testing::PluginDirectory;
using ::testing::IsEmpty;

namespace {

class OrbalArray : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plugins().emplace(std::vector<std::filesystem::path>{QDT_ORBAL_FIXTURE, QDT_ORBAL_FIXTURE_REGISTRATION,
                                                             QDT_BASESERVER_PLUGIN, QDT_BASESERVER_REGISTRATION},
                          "qdt-orbal-array");
        host() = new Host;
        // A failed ASSERT here returns from SetUpTestSuite at once, so the errors check below runs
        // only after the host has started.
        ASSERT_TRUE(host()->start(plugins()->path()));
        ASSERT_THAT(host()->errors(), IsEmpty());
    }
    // Stops the host before deleting it, and resets the plug-in directory only afterwards, so the
    // directory's files remain while the host still uses them.
    static void TearDownTestSuite()
    {
        host()->stop();
        delete host();
        plugins().reset();
    }

    // The plug-in's providers live as long as the process: one CIMOM for the suite.
    static Host*& host()
    {
        static Host* h = nullptr;
        return h;
    }
    // Held in an optional so the directory is made in SetUpTestSuite and removed in
    // TearDownTestSuite, not when the program starts and exits.
    static std::optional<PluginDirectory>& plugins()
    {
        static std::optional<PluginDirectory> p;
        return p;
    }

    // Gives one class name per returned path, in the answer's order; duplicates are kept.
    static std::vector<std::string> classesOf(const Answer& answer)
    {
        std::vector<std::string> names;
        for (const CimObjectPath* path : answer.paths())
            names.push_back(path->className());
        return names;
    }

    // Uses EXPECT rather than ASSERT so the answer is still returned after a failure; callers then
    // check its size themselves.
    Answer names(const std::string& className)
    {
        Answer answer = host()->enumerateInstanceNames(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << statusText(answer.status);
        EXPECT_THAT(answer.providerFailures, IsEmpty()) << className;
        return answer;
    }
};

TEST_F(OrbalArray, InstancesOfEachClass)
{
    // Expected instance counts of each array class across both simulated controllers, with the
    // base server beside them.
    const std::map<std::string, size_t> counts = {
        {"QDT_OLArraySystem", 2},
        {"QDT_OLArrayController", 2},
        {"QDT_OLISASPort", 6},
        {"QDT_OLStorageEnclosure", 1},
        {"QDT_OLDriveCage", 1},
        {"QDT_OLDriveCageDiskPhysicalPackage", 3},
        {"QDT_OLDiskDrive", 4},
        {"QDT_OLMediaAccessStatData", 4},
        {"QDT_OLTSASPort", 7},
        {"QDT_OLSCSIInitiatorTargetLogicalUnitPath", 7},
        {"QDT_OLStorageVolume", 2},
        {"QDT_OLStorageExtentStorageVolume", 3},
        {"QDT_OLStorageRedundancySet", 1},
        {"QDT_OLSpareExtentStorageRedundancySet", 1},
        {"QDT_OLStorageSpecificCollection", 1},
        {"QDT_OLStorageSpecificCollectionArraySystem", 2},
    };
    // Both the names request and the full-instances request must give the same count, so the two
    // provider paths agree class by class.
    for (const auto& [className, count] : counts) {
        EXPECT_EQ(names(className).paths().size(), count) << className;
        const Answer all = host()->enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(all.ok()) << className << ": " << statusText(all.status);
        EXPECT_EQ(all.instances().size(), count) << className;
    }
}

TEST_F(OrbalArray, AssociatorsOfAnArraySystemReachItsDisks)
{
    // The first system in enumeration order is the one whose associations are checked below.
    const Answer systems = names("QDT_OLArraySystem");
    ASSERT_EQ(systems.paths().size(), 2u);
    // Filtered by association class: three of the four disk drives counted in InstancesOfEachClass
    // belong to this system.
    const Answer disks = host()->associatorNames(*systems.paths()[0], "QDT_OLArraySystemDiskDrive");
    ASSERT_TRUE(disks.ok()) << statusText(disks.status);
    ASSERT_EQ(disks.paths().size(), 3u);
    for (const CimObjectPath* disk : disks.paths())
        EXPECT_EQ(disk->className(), "QDT_OLDiskDrive");

    // Every associator of the system, the computer system included, which the base server serves.
    const Answer all = host()->associators(*systems.paths()[0]);
    ASSERT_TRUE(all.ok()) << statusText(all.status);
    const std::vector<std::string> classes = classesOf(host()->associatorNames(*systems.paths()[0]));
    // Only presence is checked; other associator classes and repeated entries are allowed.
    for (const char* expected : {"QDT_ComputerSystem", "QDT_OLDiskDrive", "QDT_OLStorageVolume", "QDT_OLISASPort",
                                 "QDT_OLStorageSpecificCollection", "QDT_OLStorageEnclosureProcessor"})
        EXPECT_NE(std::find(classes.begin(), classes.end(), expected), classes.end()) << expected;
    // The number of full associator instances must equal the number of associator names, so the
    // two requests agree.
    EXPECT_EQ(all.instances().size(), classes.size());
}

TEST_F(OrbalArray, ReferencesOfADiskListItsAssociations)
{
    const Answer disks = names("QDT_OLDiskDrive");
    ASSERT_FALSE(disks.paths().empty());
    // Unfiltered, so every association class that links this disk is returned.
    const Answer references = host()->referenceNames(*disks.paths()[0]);
    ASSERT_TRUE(references.ok()) << statusText(references.status);
    std::vector<std::string> classes = classesOf(references);
    // Sorted so the comparison ignores the provider's order; the expected list is sorted the same
    // way and lists QDT_OLDiskDriveTSASSCSIProtocolEndpoint twice, because two references of that
    // class must come back.
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(classes, (std::vector<std::string>{
                           "QDT_OLArraySystemDiskDrive",
                           "QDT_OLDiskDriveDiskDriveFirmware",
                           "QDT_OLDiskDriveMediaAccessStatData",
                           "QDT_OLDiskDriveStorageExtent",
                           "QDT_OLDiskDriveTSASSCSIProtocolEndpoint",
                           "QDT_OLDiskDriveTSASSCSIProtocolEndpoint",
                           "QDT_OLDiskPhysicalPackageDiskDrive",
                       }));
}

TEST_F(OrbalArray, PrimordialPoolCapabilitiesAreFoundByTheControllersKey)
{
    for (const char* id : {"QDT_OLStorageCapabilities-1", "QDT_OLStorageCapabilities-2"}) {
        // Builds the key by hand rather than taking it from an enumeration, so the get must
        // resolve a key it did not hand out.
        const CimObjectPath path =
            parseObjectPath(std::string("root/qkz:QDT_OLStorageCapabilities.InstanceID=\"") + id + "\"");
        const Answer got = host()->getInstance(path);
        ASSERT_EQ(got.instances().size(), 1u) << id << ": " << statusText(got.status);
        // The returned instance carries exactly the requested path, compared as text.
        EXPECT_EQ(pathText(got.instances()[0]->path()), pathText(path));
    }
}

TEST_F(OrbalArray, IdentifyThroughTheObjectManager)
{
    const Answer disks = names("QDT_OLDiskDrive");
    ASSERT_FALSE(disks.paths().empty());
    CimArgs in;
    // Duration is passed as a uint32; both calls below reuse the same arguments.
    in.set("Duration", CimValue::uint32(3));
    const Answer blink = host()->invokeMethod(*disks.paths()[0], "Identify", in);
    ASSERT_TRUE(blink.ok()) << statusText(blink.status);
    ASSERT_EQ(blink.items.size(), 1u);
    // The disk's return value is 0.
    EXPECT_EQ(blink.items[0].scalar().uint32, 0u);

    const Answer pools = names("QDT_OLStoragePool");
    ASSERT_FALSE(pools.paths().empty());
    const Answer pool = host()->invokeMethod(*pools.paths()[0], "Identify", in);
    ASSERT_TRUE(pool.ok()) << statusText(pool.status);
    // The pool's Identify also succeeds but returns 17; at(0) throws if no item came back, which
    // the test framework reports as a failure.
    EXPECT_EQ(pool.items.at(0).scalar().uint32, 17u);
}

}  // namespace
