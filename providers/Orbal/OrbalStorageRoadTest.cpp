// One controller's road from its array system to its logical drives, built in
// the provider core's order and answered through the collection: the port,
// the SCSI protocol endpoint and controller, and a volume with its setting
// per drive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemDAPort.h"
#include "QDT_OLArraySystemSCSIProtocolController.h"
#include "QDT_OLArraySystemSCSIProtocolEndpoint.h"
#include "QDT_OLArraySystemStorageVolume.h"
#include "QDT_OLDAPort.h"
#include "QDT_OLDAPortSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIProtocolControllerStorageVolume.h"
#include "QDT_OLSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIProtocolEndpointSCSIProtocolController.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLStorageVolumeStorageSetting.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::UnorderedElementsAre;

namespace {

// Builds the road in order: each object is in the collection before any association naming it, and
// the protocol controller is added before the per-volume links that find it.
class StorageRoad : public ::testing::Test {
protected:
    StorageRoad()
    {
        // The controller serial P1 and two drives make up the last data. The second drive has
        // logical volume number 1, and the tests expect the first to report 0.
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
        std::vector<OrbalLogicalDisk> drives{testLogicalDisk("600A"), testLogicalDisk("600B")};
        drives[1].setLogicalVolumeNumber(1);
        controller.setLastLogicalDisks(drives);

        system = host.add<QDT_OLArraySystem>();
        port = host.add<QDT_OLDAPort>();
        host.addAssociation<QDT_OLArraySystemDAPort>(system, port);
        endpoint = host.add<QDT_OLSCSIProtocolEndpoint>();
        host.addAssociation<QDT_OLArraySystemSCSIProtocolEndpoint>(system, endpoint);
        host.addAssociation<QDT_OLDAPortSCSIProtocolEndpoint>(port, endpoint);
        protocolController = host.add<QDT_OLSCSIProtocolController>();
        host.addAssociation<QDT_OLArraySystemSCSIProtocolController>(system, protocolController);
        host.addAssociation<QDT_OLSCSIProtocolEndpointSCSIProtocolController>(endpoint, protocolController);
        for (const OrbalLogicalDisk& drive : drives) {
            QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(drive);
            volumes.push_back(volume);
            host.addAssociation<QDT_OLArraySystemStorageVolume>(system, volume);
            // This link is constructed by hand because it takes the protocol controller found in
            // the collection and the drive's volume number, which becomes its DeviceNumber.
            host.collection.createInstance(new QDT_OLSCSIProtocolControllerStorageVolume(
                host.log.logger, QDT_OLSCSIProtocolController::find(host.collection, host.controllerIndex), volume,
                static_cast<int>(drive.getLogicalVolumeNumber())));
            QDT_OLStorageSetting* setting = host.add<QDT_OLStorageSetting>(drive);
            settings.push_back(setting);
            host.addAssociation<QDT_OLStorageVolumeStorageSetting>(volume, setting);
        }
    }

    // Declared before host because host is constructed with a reference to it, and members are
    // initialised in declaration order.
    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system;
    QDT_OLDAPort* port;
    QDT_OLSCSIProtocolEndpoint* endpoint;
    QDT_OLSCSIProtocolController* protocolController;
    std::vector<QDT_OLStorageVolume*> volumes;
    std::vector<QDT_OLStorageSetting*> settings;
};

// Paths are compared as their describe text.
std::string pathOf(CmpiManagedInstance* object)
{
    return describe(object->getPath());
}

TEST_F(StorageRoad, FromTheArraySystemToEveryDevice)
{
    const CmpiCpp::CmpiObjectPath systemPath = system->getPath();
    // From the system the road reaches its port, endpoint, protocol controller and both volumes,
    // through five references of which two are QDT_OLArraySystemStorageVolume.
    EXPECT_THAT(host.associatorNames(systemPath),
                UnorderedElementsAre(pathOf(port), pathOf(endpoint), pathOf(protocolController), pathOf(volumes[0]),
                                     pathOf(volumes[1])));
    std::vector<std::string> classes;
    // The class name is the text before the first '(' of each described reference.
    for (const std::string& reference : host.references(systemPath))
        classes.push_back(reference.substr(0, reference.find('(')));
    EXPECT_THAT(classes, UnorderedElementsAre("QDT_OLArraySystemDAPort", "QDT_OLArraySystemSCSIProtocolEndpoint",
                                              "QDT_OLArraySystemSCSIProtocolController",
                                              "QDT_OLArraySystemStorageVolume", "QDT_OLArraySystemStorageVolume"));
    EXPECT_EQ(host.referenceNames(systemPath).size(), 5u);

    EXPECT_THAT(host.associatorNames(protocolController->getPath()),
                UnorderedElementsAre(pathOf(system), pathOf(endpoint), pathOf(volumes[0]), pathOf(volumes[1])));
    // The second volume reaches only its own setting, settings[1], not the first drive's.
    EXPECT_THAT(host.associatorNames(volumes[1]->getPath()),
                UnorderedElementsAre(pathOf(system), pathOf(protocolController), pathOf(settings[1])));
    EXPECT_THAT(host.associatorNames(endpoint->getPath(), "QDT_OLDAPortSCSIProtocolEndpoint"),
                UnorderedElementsAre(pathOf(port)));

    // Each volume sits behind the protocol controller with its own drive's number.
    std::vector<std::string> numbers;
    // DeviceNumber is the drive's logical volume number, 0 and 1 for the two drives.
    for (const CmpiCpp::CmpiInstance& link : host.enumerate("QDT_OLSCSIProtocolControllerStorageVolume"))
        numbers.push_back(link.getProperty("DeviceNumber").str());
    EXPECT_THAT(numbers, UnorderedElementsAre("0", "1"));
}

TEST_F(StorageRoad, EveryAssociationAnswersItsTwoEndsAndNothingElse)
{
    // The collection is split by dynamic_cast into associations and plain instances, so only plain
    // instances are tried as ends.
    std::vector<CmpiManagedInstance*> instances;
    std::vector<CmpiManagedInstanceAssociation*> associations;
    for (unsigned int i = 0; i < host.collection.size(); ++i) {
        CmpiManagedInstance* object = host.collection.getManagedInstance(i);
        if (auto* association = dynamic_cast<CmpiManagedInstanceAssociation*>(object))
            associations.push_back(association);
        else
            instances.push_back(object);
    }
    // Five associations on the shared road, plus three per drive (system, protocol controller and
    // setting) for two drives, make 11.
    ASSERT_EQ(associations.size(), 11u);
    for (CmpiManagedInstanceAssociation* association : associations) {
        SCOPED_TRACE(pathOf(association));
        std::vector<std::string> answered;  // "end -> other end"
        for (CmpiManagedInstance* object : instances) {
            // An empty path means the object is not an end of this association.
            const CmpiCpp::CmpiObjectPath other = association->getAssociatedPath(object->getPath());
            if (!other.empty())
                answered.push_back(pathOf(object) + " -> " + describe(other));
        }
        // Exactly two instances may answer, so the association links nothing beyond its two ends.
        ASSERT_EQ(answered.size(), 2u);
        // Each answer is cut at " -> " to get its end, and the two answers must point at each
        // other.
        const std::string first = answered[0].substr(0, answered[0].find(" -> "));
        const std::string second = answered[1].substr(0, answered[1].find(" -> "));
        EXPECT_EQ(answered[0], first + " -> " + second);
        EXPECT_EQ(answered[1], second + " -> " + first);
        CmpiCpp::CmpiInstance instance;
        // The association itself must also be retrievable by its path.
        EXPECT_TRUE(host.get(association->getPath(), &instance));
    }
}

}  // namespace
