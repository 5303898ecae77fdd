// The SAS associations: the eight two-ended classes in one table (each end
// gives the other, nothing else does, keys and references in the class's
// order), and the three-ended path from a controller port to a disk: the
// other ends of each end in order, and its State from the disk as the last
// snapshot has it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OrbalControllerFixture.h"
#include "OrbalRecordBuilders.h"
#include "QDT_OLArraySystemISASPort.h"
#include "QDT_OLArraySystemISASSCSIProtocolEndpoint.h"
#include "QDT_OLArraySystemTSASPort.h"
#include "QDT_OLArraySystemTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskDriveTSASSCSIProtocolEndpoint.h"
#include "QDT_OLISASPortISASSCSIProtocolEndpoint.h"
#include "QDT_OLPortControllerISASPort.h"
#include "QDT_OLSCSIInitiatorTargetLogicalUnitPath.h"
#include "QDT_OLTSASPortTSASSCSIProtocolEndpoint.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A disk in box 1, bay 3 reached through ports 1I and 2I with those path
// statuses, its paths both current and stored as its last ones.
OrbalPhysicalDisk disk(const std::string& serial, OrbalPhysicalPathStatusEnum through1I = pathStatusActive,
                       OrbalPhysicalPathStatusEnum through2I = pathStatusPassive,
                       OrbalPhysicalDiskStatusEnum status = diskStatusOK, int bay = 3)
{
    OrbalPhysicalDisk d = testDisk(unsigned(bay), serial, 1, bay);
    d.setModel("XY 146");
    d.setStatus(status);
    d.setPaths({testPath("1I", 1, through1I), testPath("2I", 1, through2I)});
    // Stores the same paths as the disk's last ones, so the current and last views agree unless a
    // test changes one of them.
    d.setLastAllPhysicalPaths(d.getPaths());
    return d;
}

// Another disk of the same model, in bay 4.
OrbalPhysicalDisk otherDisk()
{
    // Both paths active; apart from serial and bay it matches the main disk.
    return disk("9ZZ", pathStatusActive, pathStatusActive, diskStatusOK, 4);
}

// Keeps the fixture disk's serial, so putting this disk in the snapshot changes what the fixture's
// objects read for that disk; the paths are set as current and last together.
OrbalPhysicalDisk diskThrough(const std::vector<OrbalPhysicalPath>& paths, OrbalPhysicalDiskStatusEnum status)
{
    OrbalPhysicalDisk d = disk("3LQ 0A1", pathStatusActive, pathStatusActive, status);
    d.setPaths(paths);
    d.setLastAllPhysicalPaths(paths);
    return d;
}

// Controller 2 with initiators on 1I and 2I, and the disk 3LQ 0A1 with the
// targets of both its paths; a second disk's objects stand by as strangers.
class SASAssociations : public OrbalControllerFixture {
protected:
    // By C++ rules the members below are initialized before this body runs, so they are built from
    // the disks passed to them, and the snapshot set here is what later reads of their instances
    // see.
    SASAssociations()
    {
        publish(Slot3, "AB 12 CD");
        controller.setLastAllPhysicalDisks({disk("3LQ 0A1"), otherDisk()});
    }

    template <class T>
    T* addInitiator(const std::string& port)
    {
        // Initiator-side objects take the controller and a port name, but no disk.
        T* object = new T(host.log.logger, providerNameSpace, ControllerIndex, &controller, port);
        host.collection.createInstance(object);
        return object;
    }

    template <class T>
    std::pair<T*, T*> targetsOf(const OrbalPhysicalDisk& d)  // on 1I (index 0) and 2I (index 1)
    {
        // The third argument is the target's index, 0 for 1I and 1 for 2I, matching the paths
        // passed with it.
        return {host.add<T>(d, testPath("1I", 1), 0), host.add<T>(d, testPath("2I", 1), 1)};
    }

    CmpiCpp::CmpiInstance pathInstance()
    {
        CmpiCpp::CmpiInstance instance;
        // A failed get is recorded as a test failure but still returns the empty instance, so the
        // checks that follow fail as well.
        EXPECT_TRUE(host.get(path->getPath(), &instance));
        return instance;
    }

    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLPortController* portController = host.add<QDT_OLPortController>();
    // The fixture's initiator side sits on 2I; the 1I objects serve only as objects that are not
    // ends.
    QDT_OLISASPort* initiatorPort = addInitiator<QDT_OLISASPort>("2I");
    QDT_OLISASPort* otherInitiatorPort = addInitiator<QDT_OLISASPort>("1I");
    QDT_OLISASSCSIProtocolEndpoint* initiator = addInitiator<QDT_OLISASSCSIProtocolEndpoint>("2I");
    QDT_OLISASSCSIProtocolEndpoint* otherInitiator = addInitiator<QDT_OLISASSCSIProtocolEndpoint>("1I");
    std::pair<QDT_OLTSASPort*, QDT_OLTSASPort*> targetPorts = targetsOf<QDT_OLTSASPort>(disk("3LQ 0A1"));
    std::pair<QDT_OLTSASSCSIProtocolEndpoint*, QDT_OLTSASSCSIProtocolEndpoint*> targets =
        targetsOf<QDT_OLTSASSCSIProtocolEndpoint>(disk("3LQ 0A1"));
    QDT_OLTSASSCSIProtocolEndpoint* target = targets.second;  // on 2I, whose path is passive
    QDT_OLDiskDrive* drive = host.add<QDT_OLDiskDrive>(disk("3LQ 0A1"));
    QDT_OLDiskDrive* otherDrive = host.add<QDT_OLDiskDrive>(otherDisk());
    QDT_OLStorageExtent* extent = host.add<QDT_OLStorageExtent>(disk("3LQ 0A1"));
    QDT_OLStorageExtent* otherExtent = host.add<QDT_OLStorageExtent>(otherDisk());
    // Joins the 2I initiator and target with the disk's extent; the tests below show its State
    // follows the snapshot at read time.
    QDT_OLSCSIInitiatorTargetLogicalUnitPath* path = add(
        new QDT_OLSCSIInitiatorTargetLogicalUnitPath(host.log.logger, providerNameSpace, initiator, target, extent,
                                                     &controller));

private:
    template <class T>
    T* add(T* object)
    {
        host.collection.createInstance(object);
        return object;
    }
};

// One two-ended association: its keys' roles and ends in key order, and
// objects of its ends' classes that are not its ends.
struct AssociationRow {
    CmpiManagedInstanceAssociation* association;
    const char* className;
    const char* firstKey;
    CmpiManagedInstance* firstKeyEnd;
    const char* secondKey;
    CmpiManagedInstance* secondKeyEnd;
    // Instances of the ends' classes that must get an empty answer; the loop adds otherExtent to
    // every row.
    std::vector<CmpiManagedInstance*> strangers;
};

TEST_F(SASAssociations, EachEndOfATwoEndedClassGivesTheOtherAndNothingElseDoes)
{
    // Each row names its keys in the class's key order, which need not follow the constructor's
    // argument order: for QDT_OLISASPortISASSCSIProtocolEndpoint the port is passed first but
    // Dependent, the endpoint, is the first key.
    const AssociationRow rows[] = {
        {host.addAssociation<QDT_OLArraySystemISASPort>(system, initiatorPort), "QDT_OLArraySystemISASPort",
         "GroupComponent", system, "PartComponent", initiatorPort, {otherInitiatorPort}},
        {host.addAssociation<QDT_OLArraySystemTSASPort>(system, targetPorts.first), "QDT_OLArraySystemTSASPort",
         "GroupComponent", system, "PartComponent", targetPorts.first, {targetPorts.second}},
        {host.addAssociation<QDT_OLISASPortISASSCSIProtocolEndpoint>(initiatorPort, initiator),
         "QDT_OLISASPortISASSCSIProtocolEndpoint", "Dependent", initiator, "Antecedent", initiatorPort,
         {otherInitiatorPort, otherInitiator}},
        {host.addAssociation<QDT_OLPortControllerISASPort>(portController, initiatorPort),
         "QDT_OLPortControllerISASPort", "Dependent", initiatorPort, "Antecedent", portController,
         {otherInitiatorPort}},
        {host.addAssociation<QDT_OLArraySystemTSASSCSIProtocolEndpoint>(system, target),
         "QDT_OLArraySystemTSASSCSIProtocolEndpoint", "Antecedent", system, "Dependent", target, {targets.first}},
        {host.addAssociation<QDT_OLTSASPortTSASSCSIProtocolEndpoint>(targetPorts.first, targets.first),
         "QDT_OLTSASPortTSASSCSIProtocolEndpoint", "Dependent", targets.first, "Antecedent", targetPorts.first,
         {targets.second, targetPorts.second}},
        {host.addAssociation<QDT_OLArraySystemISASSCSIProtocolEndpoint>(system, initiator),
         "QDT_OLArraySystemISASSCSIProtocolEndpoint", "Antecedent", system, "Dependent", initiator,
         {otherInitiator}},
        {host.addAssociation<QDT_OLDiskDriveTSASSCSIProtocolEndpoint>(drive, target),
         "QDT_OLDiskDriveTSASSCSIProtocolEndpoint", "AvailableSAP", target, "ManagedElement", drive,
         {targets.first, otherDrive}},
    };
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        CmpiManagedInstanceAssociation* association = row.association;
        const CmpiCpp::CmpiObjectPath first = row.firstKeyEnd->getPath();
        const CmpiCpp::CmpiObjectPath second = row.secondKeyEnd->getPath();
        EXPECT_EQ(association->getClassName().str(), row.className);
        // Asking with either end must give exactly the other end's path.
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        std::vector<CmpiManagedInstance*> others = row.strangers;
        // otherExtent is of a class none of these associations joins, so every row must refuse it
        // too.
        others.push_back(otherExtent);
        for (CmpiManagedInstance* other : others)
            EXPECT_EQ(describe(association->getAssociatedPath(other->getPath())), "(empty)")
                << describe(other->getPath());

        const CmpiCpp::CmpiObjectPath own = association->getPath();
        EXPECT_EQ(own.getNameSpace().str(), "root/qkz");
        EXPECT_EQ(own.getHost().str(), "array-host");
        // describe gives the class name, then the key values in key order.
        EXPECT_EQ(describe(own), std::string(row.className) + "(" + describe(first) + "," + describe(second) + ")");
        EXPECT_THAT(keyNames(own), ElementsAre(row.firstKey, row.secondKey));

        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(own, &instance));
        EXPECT_THAT(propertyNames(instance), ElementsAre(row.firstKey, row.secondKey));
        // The map ignores order; propertyNames above already checks that the keys come first and
        // in order.
        EXPECT_EQ(properties(instance), (std::map<std::string, std::string>{{row.firstKey, describe(first)},
                                                                            {row.secondKey, describe(second)}}));
        // Through the collection, filtering by this class, each end finds only the other.
        EXPECT_THAT(host.associatorNames(first, row.className), ElementsAre(describe(second)));
        EXPECT_THAT(host.associatorNames(second, row.className), ElementsAre(describe(first)));
    }
}

TEST_F(SASAssociations, EachEndOfThePathGivesTheOtherTwoInTheirOrder)
{
    const std::string initiatorPath = describe(initiator->getPath());
    const std::string targetPath = describe(target->getPath());
    const std::string extentPath = describe(extent->getPath());
    // Gives the other ends that the three-ended path returns for one end, in the order it returns
    // them.
    const auto othersOf = [&](CmpiManagedInstance* end) {
        std::vector<std::string> described;
        for (const CmpiCpp::CmpiObjectPath& other : path->getAssociatedPaths(end->getPath()))
            described.push_back(describe(other));
        return described;
    };
    // The other two keep the Initiator, Target, LogicalUnit order, with the asked end left out.
    EXPECT_THAT(othersOf(target), ElementsAre(initiatorPath, extentPath));
    EXPECT_THAT(othersOf(initiator), ElementsAre(targetPath, extentPath));
    EXPECT_THAT(othersOf(extent), ElementsAre(initiatorPath, targetPath));
    // targets.first belongs to the fixture's disk but sits on 1I, so it is not an end of this
    // path; drive and system belong to classes the path does not join.
    for (CmpiManagedInstance* stranger : std::vector<CmpiManagedInstance*>{
             otherInitiator, targets.first, otherExtent, drive, system})
        EXPECT_THAT(othersOf(stranger), IsEmpty()) << describe(stranger->getPath());

    const CmpiCpp::CmpiObjectPath own = path->getPath();
    EXPECT_EQ(own.getHost().str(), "array-host");
    EXPECT_EQ(describe(own), "QDT_OLSCSIInitiatorTargetLogicalUnitPath(" + initiatorPath + "," + targetPath + "," +
                                 extentPath + ")");
    EXPECT_THAT(keyNames(own), ElementsAre("Initiator", "Target", "LogicalUnit"));
    const CmpiCpp::CmpiInstance instance = pathInstance();
    // State is a property but not a key, and it comes after the three references.
    EXPECT_THAT(propertyNames(instance), ElementsAre("Initiator", "Target", "LogicalUnit", "State"));
    EXPECT_EQ(properties(instance), (std::map<std::string, std::string>{{"Initiator", initiatorPath},
                                                                        {"Target", targetPath},
                                                                        {"LogicalUnit", extentPath},
                                                                        {"State", "3"}}));
    // State is typed uint32 even though properties renders it as text.
    EXPECT_EQ(instance.getProperty("State").getType(), CMPI_uint32);

    // Through the collection, from the disk's extent.
    EXPECT_THAT(host.associatorNames(extent->getPath(), "QDT_OLSCSIInitiatorTargetLogicalUnitPath"),
                ElementsAre(initiatorPath, targetPath));
    // From the target, the collection returns the association's own path.
    EXPECT_THAT(host.referenceNames(target->getPath(), "QDT_OLSCSIInitiatorTargetLogicalUnitPath"),
                ElementsAre(describe(own)));
}

// The target's port is 2I; the extent was made with 2I passive.
TEST_F(SASAssociations, StateFollowsThePathAndANotConfiguredPathTheDisk)
{
    struct Case {
        OrbalPhysicalPathStatusEnum pathStatus;
        OrbalPhysicalDiskStatusEnum diskStatus;
        const char* state;
    };
    // A configured path status decides alone whatever the disk says: active gives 2, passive 3,
    // error 5. Only a not-configured path lets the disk decide: OK, predictive failure, erase in
    // progress or completed, and rebuilding give 2, and the three error statuses give 5.
    const Case cases[] = {
        {pathStatusActive, diskStatusError, "2"},
        {pathStatusPassive, diskStatusError, "3"},
        {pathStatusError, diskStatusOK, "5"},
        {pathStatusNotConfigured, diskStatusOK, "2"},
        {pathStatusNotConfigured, diskStatusPredictiveFailure, "2"},
        {pathStatusNotConfigured, diskStatusEraseInProgress, "2"},
        {pathStatusNotConfigured, diskStatusEraseCompleted, "2"},
        {pathStatusNotConfigured, diskStatusRebuilding, "2"},
        {pathStatusNotConfigured, diskStatusError, "5"},
        {pathStatusNotConfigured, diskStatusErrorWithPath, "5"},
        {pathStatusNotConfigured, diskStatusPathInError, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path " + std::to_string(c.pathStatus) + ", disk " + std::to_string(c.diskStatus));
        // Only 2I varies and 1I stays active; the target sits on 2I, so the row with an active
        // path and a disk error gives 2 from the path.
        controller.setLastAllPhysicalDisks({diskThrough({testPath("1I", 1), testPath("2I", 1, c.pathStatus)},
                                                        c.diskStatus)});
        // A missing State would read as an empty string through operator[] and fail the
        // comparison.
        EXPECT_EQ(properties(pathInstance())["State"], c.state);
    }
}

TEST_F(SASAssociations, StateFallsBackToTheExtentsPathsAndFailsWithoutThePort)
{
    // The disk no longer lists 2I: the extent's path (passive) answers.
    controller.setLastAllPhysicalDisks({diskThrough({testPath("1I", 1, pathStatusError)}, diskStatusOK)});
    // The disk no longer lists 2I, so the error on 1I plays no part; the extent still holds 2I as
    // passive from its construction, giving 3.
    EXPECT_EQ(properties(pathInstance())["State"], "3");
    // The disk has left the snapshot: the same.
    controller.setLastAllPhysicalDisks({});
    EXPECT_EQ(properties(pathInstance())["State"], "3");

    // A target on a port that neither the disk nor the extent lists.
    auto* stray = host.add<QDT_OLTSASSCSIProtocolEndpoint>(disk("3LQ 0A1"), testPath("1E", 1), 2);
    auto* strayPath = new QDT_OLSCSIInitiatorTargetLogicalUnitPath(host.log.logger, providerNameSpace,
                                                                   otherInitiator, stray, extent, &controller);
    host.collection.createInstance(strayPath);
    // The disk is back in the snapshot, so only the lookup by port can fail.
    controller.setLastAllPhysicalDisks({disk("3LQ 0A1")});
    std::string message;
    // statusOf returns the status the read failed with, 100 here, and fills message.
    EXPECT_EQ(statusOf([&] { strayPath->getInstance(); }, &message), 100);
    EXPECT_EQ(message, "getInstance,findPathInPathsList could not find path based on port");
    // The log line names the port lookup, while the returned message names the path lookup.
    EXPECT_THAT(host.log.text(), HasSubstr("getInstance,findPortInPathsList could not find path based on port"));
    // Its path still answers, so the worker can remove it.
    EXPECT_THAT(path->getAssociatedPaths(stray->getPath()), IsEmpty());
    // strayPath still gives its two other ends for stray, so a sweep that asks it can find and
    // remove it although getInstance fails.
    EXPECT_EQ(strayPath->getAssociatedPaths(stray->getPath()).size(), 2u);
}

// An extent made while its disk reported no per-path state; the disk gains
// nothing later and then leaves the snapshot.
TEST_F(SASAssociations, ANotConfiguredPathOfAGoneDiskFails)
{
    const OrbalPhysicalDisk unmapped =
        diskThrough({testPath("2I", 1, pathStatusNotConfigured)}, diskStatusOK);
    // The extent is built while 2I is reported as not configured and keeps that path.
    auto* unmappedExtent = host.add<QDT_OLStorageExtent>(unmapped);
    auto* unmappedPath = new QDT_OLSCSIInitiatorTargetLogicalUnitPath(host.log.logger, providerNameSpace,
                                                                      initiator, target, unmappedExtent, &controller);
    host.collection.createInstance(unmappedPath);
    controller.setLastAllPhysicalDisks({unmapped});
    // While the disk is in the snapshot, State can come from the disk's status, so reading
    // succeeds.
    EXPECT_EQ(statusOf([&] { unmappedPath->getInstance(); }), 0);

    controller.setLastAllPhysicalDisks({});
    std::string message;
    // With the disk gone and the extent's only path not configured, the disk lookup fails, and the
    // read fails with status 100.
    EXPECT_EQ(statusOf([&] { unmappedPath->getInstance(); }, &message), 100);
    EXPECT_EQ(message, "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location");
}

// The extent keeps the paths it was made with; the path's State does not.
TEST_F(SASAssociations, APathThatChangesAfterConstructionShowsTheNewState)
{
    // Initial snapshot: 2I passive, so State is 3.
    EXPECT_EQ(properties(pathInstance())["State"], "3");
    controller.setLastAllPhysicalDisks({disk("3LQ 0A1", pathStatusPassive, pathStatusError)});
    // The disk now reports 2I in error, giving 5, while the extent still holds passive: the
    // snapshot decides whenever the disk lists the port.
    EXPECT_EQ(properties(pathInstance())["State"], "5");
    controller.setLastAllPhysicalDisks({disk("3LQ 0A1", pathStatusPassive, pathStatusActive)});
    // 2I active again gives 2.
    EXPECT_EQ(properties(pathInstance())["State"], "2");
}

}  // namespace
