// The server's storage-specific collection: the consolidated status of the
// array systems, what its refresh logs, and its two associations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStorageGroupHostedCollection.h"
#include "QDT_OLStorageSpecificCollection.h"
#include "QDT_OLStorageSpecificCollectionArraySystem.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One array system over a controller of its own, brought to a status by
// its own refresh: 2 OK, 3 Degraded, 6 Error, 0 Unknown.
struct ArrayWithStatus {
    // Builds the array system's own controller data and refreshes it once, so its status comes
    // from the array system's own rules rather than being set.
    ArrayWithStatus(Logger& logger, int index, int status)
    {
        OrbalControllerData data;
        // 3 and 6 set the controller's status; 0 keeps it OK and adds a logical drive at Unknown
        // instead.
        data.setControllerOperationalStatus(status == 3   ? controllerOpStatusDegraded
                                            : status == 6 ? controllerOpStatusError
                                                          : controllerOpStatusOK);
        controller.setLastOLData(data);
        if (status == 0) {
            OrbalLogicalDisk drive = testLogicalDisk("LD");
            drive.setStatus(logicalStatusUnknown);
            controller.setLastLogicalDisks({drive});
        }
        system = std::make_unique<QDT_OLArraySystem>(logger, providerNameSpace, index, &controller);
        system->manageDynamic(false, CmpiCpp::CmpiContext());
        // Checks that the array system really reached the status, so a failed roll-up case points
        // at the collection.
        EXPECT_EQ(system->getOperationalStatus(), status);
    }

    // The system keeps a pointer to this controller, so the struct is held by unique_ptr and never
    // moves.
    OrbalController controller;
    std::unique_ptr<QDT_OLArraySystem> system;
};

class StorageSpecificCollection : public ::testing::Test {
protected:
    // The array systems with these statuses, rolled up once.
    void rollUp(const std::vector<int>& statuses, bool indicationsEnabled = false)
    {
        // manageDynamic only iterates the systems it is given, so the arrays of the last roll-up
        // can go.
        arrays.clear();
        std::vector<QDT_OLArraySystem*> systems;
        for (int status : statuses) {
            // Indexes start at 1.
            arrays.push_back(std::make_unique<ArrayWithStatus>(host.log.logger, int(arrays.size()) + 1, status));
            systems.push_back(arrays.back()->system.get());
        }
        collection->manageDynamic(indicationsEnabled, host.context, systems);
    }

    std::map<std::string, std::string> values()
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(collection->getPath(), &instance));
        return properties(instance);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    // Created once per test and registered with the host, so host.get finds it by its path.
    QDT_OLStorageSpecificCollection* collection = [this] {
        auto* object = new QDT_OLStorageSpecificCollection(host.log.logger, providerNameSpace);
        host.collection.createInstance(object);
        return object;
    }();
    std::vector<std::unique_ptr<ArrayWithStatus>> arrays;
};

TEST_F(StorageSpecificCollection, TheWorstArrayStatusUnknownCountingAsFailed)
{
    struct Case {
        std::vector<int> statuses;
        int consolidated;
    };
    // Each case pairs array statuses with the expected roll-up: Unknown alone gives 6, and no
    // arrays gives 2.
    const Case cases[] = {{{2, 3}, 3}, {{3, 6}, 6}, {{0}, 6}, {{}, 2}, {{2, 2}, 2}, {{6, 2, 3}, 6}};
    for (const Case& c : cases) {
        // The same collection rolls up every case; its result depends only on the statuses of that
        // call.
        rollUp(c.statuses);
        EXPECT_EQ(collection->getConsolidatedStatus(), c.consolidated) << ::testing::PrintToString(c.statuses);
    }
}

TEST_F(StorageSpecificCollection, InstanceByConsolidatedStatus)
{
    const CmpiCpp::CmpiObjectPath path = collection->getPath();
    // The key is the constant "-1" ID.
    EXPECT_EQ(describe(path), "QDT_OLStorageSpecificCollection(QDT_OLStorageSpecificCollection-1)");
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("InstanceID", "Caption", "Description", "ElementName",
                                                     "GroupOperationalStatus", "GroupStatusDescriptions"));
    auto p = values();
    EXPECT_EQ(p["InstanceID"], "QDT_OLStorageSpecificCollection-1");
    for (const char* name : {"Caption", "Description", "ElementName"})
        EXPECT_EQ(p[name], "Storage Array Consolidated Status");
    // Before any roll-up the status is the initial 2.
    EXPECT_EQ(p["GroupOperationalStatus"], "{2}");
    EXPECT_EQ(p["GroupStatusDescriptions"], "{Storage Arrays are operating properly}");

    // A single degraded array makes the status 3 and picks that row's text.
    rollUp({3});
    p = values();
    EXPECT_EQ(p["GroupOperationalStatus"], "{3}");
    EXPECT_EQ(p["GroupStatusDescriptions"],
              "{One or more of the Array Controllers are not OK but not failed, one or more of the Storage "
              "Enclosures are not OK but not failed, one or more of the physical drives are not OK or one or more "
              "of the logical drives are not OK but not failed}");

    rollUp({6});
    p = values();
    EXPECT_EQ(p["GroupOperationalStatus"], "{6}");
    EXPECT_EQ(p["GroupStatusDescriptions"],
              "{One or more of the Array Controllers have failed, one or more of the Storage Enclosures have failed, "
              "one or more of the logical drives have failed}");
}

TEST_F(StorageSpecificCollection, ChangesAreLoggedSendLinesOnlyWithIndications)
{
    // Status 2 matches the initial value, so only the manageDynamic and indications lines appear.
    rollUp({2}, true);
    std::string log = host.log.text();
    EXPECT_THAT(log, HasSubstr("manageDynamic()"));
    EXPECT_THAT(log, HasSubstr("indications enabled"));
    EXPECT_THAT(log, Not(HasSubstr("Controller Operational Status")));

    // The first change, logged as "bad" with no Send line since indications are off.
    rollUp({3}, false);
    log = host.log.text();
    EXPECT_THAT(log, HasSubstr("Controller Operational Status bad, 3"));
    EXPECT_THAT(log, Not(HasSubstr("Send")));

    // No arrays roll up to 2; a later change logs old and new, plus a Send line because
    // indications are on.
    rollUp({}, true);
    log = host.log.text();
    EXPECT_THAT(log, HasSubstr("Controller Operational Status change, Old: 3 New: 2"));
    EXPECT_THAT(log, HasSubstr("Send Controller Operational Status change, Old: 3 New: 2"));
    EXPECT_THAT(log, Not(HasSubstr("Send Controller Operational Status bad")));

    // Unchanged: nothing more.
    const size_t changes = log.size();
    rollUp({2}, true);
    EXPECT_THAT(host.log.text().substr(changes), Not(HasSubstr("Controller Operational Status")));
}

TEST_F(StorageSpecificCollection, TheFirstChangeWithIndicationsLogsItsSendLine)
{
    // From the initial 2 to 6 is a first change, so it gets the bad text, here with its Send line.
    rollUp({6}, true);
    EXPECT_THAT(host.log.text(), HasSubstr("Send Controller Operational Status bad, 6"));
}

TEST_F(StorageSpecificCollection, AssociationsToTheArraySystemsAndTheComputerSystem)
{
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    // The shape puts Member first, so the key and the path's text start with the array system.
    auto* member = host.addAssociation<QDT_OLStorageSpecificCollectionArraySystem>(collection, system);
    auto* hosted = host.addAssociation<QDT_OLStorageGroupHostedCollection>(Orbal::computerSystem, collection);
    const std::string collectionPath = describe(collection->getPath());
    const std::string systemPath = describe(system->getPath());

    EXPECT_THAT(keyNames(member->getPath()), ElementsAre("Member", "Collection"));
    EXPECT_EQ(describe(member->getPath()),
              "QDT_OLStorageSpecificCollectionArraySystem(" + systemPath + "," + collectionPath + ")");
    // From either end the association gives the other.
    EXPECT_EQ(describe(member->getAssociatedPath(system->getPath())), collectionPath);
    EXPECT_EQ(describe(member->getAssociatedPath(collection->getPath())), systemPath);

    EXPECT_THAT(keyNames(hosted->getPath()), ElementsAre("Antecedent", "Dependent"));
    // The computer system is the antecedent and the collection the dependent.
    EXPECT_EQ(describe(hosted->getAssociatedPath(QDTUtil::getComputerSystemPath())), collectionPath);
    EXPECT_EQ(describe(hosted->getAssociatedPath(collection->getPath())),
              describe(QDTUtil::getComputerSystemPath()));

    // The computer system's path of the moment: a renamed host is followed.
    QDTUtil::setHostNameSourceForTests([](char* name, size_t length) {
        std::strncpy(name, "renamed-host", length);
        return 0;
    });
    const CmpiCpp::CmpiObjectPath renamed = QDTUtil::getComputerSystemPath();
    EXPECT_THAT(describe(renamed), HasSubstr("renamed-host"));
    // The hosted association's end follows the renamed host without being rebuilt.
    EXPECT_EQ(describe(hosted->getAssociatedPath(collection->getPath())), describe(renamed));
    EXPECT_EQ(describe(hosted->getAssociatedPath(renamed)), describe(collection->getPath()));
    QDTUtil::setHostNameSourceForTests(&testHostName);

    // A third path.
    EXPECT_EQ(describe(hosted->getAssociatedPath(system->getPath())), "(empty)");
    EXPECT_EQ(describe(member->getAssociatedPath(QDTUtil::getComputerSystemPath())), "(empty)");
    // The collection's associators are the array system and the computer system, in any order.
    EXPECT_THAT(host.associatorNames(collection->getPath()), ::testing::UnorderedElementsAre(
                                                                 systemPath, describe(QDTUtil::getComputerSystemPath())));
}

}  // namespace
