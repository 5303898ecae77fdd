// The SCSI protocol endpoint and protocol controller of a controller: keys
// from its serial number, the location in ElementName, a status that never
// changes, their four associations, and finding the protocol controller of
// a controller among several.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalTestCollection.h"
#include "PhyslocSettings.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemSCSIProtocolController.h"
#include "QDT_OLArraySystemSCSIProtocolEndpoint.h"
#include "QDT_OLDAPort.h"
#include "QDT_OLDAPortSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIProtocolEndpointSCSIProtocolController.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// The location is parsed into a physloc code; a parse failure counts as a test failure, but the
// data is still returned. The default location gives the "Slot=2" names the tests expect.
OrbalControllerData controllerData(const char* serial, const char* location = "85-FF-02-FF-FF-FF-FF-FF")
{
    OrbalControllerData data;
    data.setControllerSerialNumber(serial);
    physloc_t code;
    EXPECT_EQ(BMC_str_to_physloc(location, &code), 0) << location;
    data.setPhysloc(code);
    return data;
}

class SCSIProtocol : public ::testing::Test {
protected:
    SCSIProtocol()
    {
        // Gives the host's BMC a fixed identity and gives the controller the serial "P 77", whose
        // space is dropped in every key checked below.
        host.bmc->setIdentity(0x20, PhyslocSettings::MakerManufacturerId, 0x0100);
        controller.setLastOLData(controllerData("P 77"));
    }

    // Fetches the object through the host by its path, as a client would, and returns its
    // properties as strings; a failed get counts as a test failure.
    std::map<std::string, std::string> propertiesOf(CmpiManagedInstance* object)
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    // Members are initialised in declaration order: the controller before the host that holds it,
    // and each end before the associations that link it.
    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLDAPort* port = host.add<QDT_OLDAPort>();
    QDT_OLSCSIProtocolEndpoint* endpoint = host.add<QDT_OLSCSIProtocolEndpoint>();
    QDT_OLArraySystemSCSIProtocolEndpoint* systemEndpoint =
        host.addAssociation<QDT_OLArraySystemSCSIProtocolEndpoint>(system, endpoint);
    QDT_OLDAPortSCSIProtocolEndpoint* portEndpoint =
        host.addAssociation<QDT_OLDAPortSCSIProtocolEndpoint>(port, endpoint);
    QDT_OLSCSIProtocolController* protocolController = host.add<QDT_OLSCSIProtocolController>();
    QDT_OLArraySystemSCSIProtocolController* systemController =
        host.addAssociation<QDT_OLArraySystemSCSIProtocolController>(system, protocolController);
    QDT_OLSCSIProtocolEndpointSCSIProtocolController* endpointController =
        host.addAssociation<QDT_OLSCSIProtocolEndpointSCSIProtocolController>(endpoint, protocolController);
};

// Checks the endpoint's key order, its full property list in order, every value as a string, and
// the CIM types of the numeric and array properties.
TEST_F(SCSIProtocol, EndpointKeysAndProperties)
{
    EXPECT_EQ(describe(endpoint->getPath()),
              "QDT_OLSCSIProtocolEndpoint(QDT_OLSCSIProtocolEndpoint,QDT_OLArraySystem,P77,P77)");
    EXPECT_THAT(keyNames(endpoint->getPath()),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "Name"));
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(endpoint->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "Name", "ElementName",
                            "ProtocolIFType", "OtherTypeDescription", "ConnectionType", "OtherConnectionType",
                            "Role", "HealthState", "OperationalStatus", "StatusDescriptions", "EnabledDefault",
                            "EnabledState", "RequestedState"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLSCSIProtocolEndpoint"},
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"SystemName", "P77"},
        {"Name", "P77"},
        {"ElementName", "Orbal in Slot=2"},
        {"ProtocolIFType", "1"},
        {"OtherTypeDescription", "SCSI"},
        {"ConnectionType", "1"},
        {"OtherConnectionType", "PCI"},
        {"Role", "3"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Endpoint is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
    };
    EXPECT_EQ(properties(instance), expected);
    // Types are checked apart from values because the string map cannot tell a uint16 from other
    // integer types.
    for (const char* name : {"ProtocolIFType", "ConnectionType", "Role", "HealthState", "EnabledDefault",
                             "EnabledState", "RequestedState"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;
    EXPECT_EQ(instance.getProperty("OperationalStatus").getType(), CMPI_uint16A);
    EXPECT_EQ(instance.getProperty("StatusDescriptions").getType(), CMPI_stringA);
}

// Same checks for the protocol controller, whose MaxUnitsControlled is the one uint32.
TEST_F(SCSIProtocol, ProtocolControllerKeysAndProperties)
{
    EXPECT_EQ(describe(protocolController->getPath()),
              "QDT_OLSCSIProtocolController(QDT_OLSCSIProtocolController,QDT_OLArraySystem,P77,P77)");
    EXPECT_THAT(keyNames(protocolController->getPath()),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(protocolController->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID", "ElementName",
                            "MaxUnitsControlled", "HealthState", "OperationalStatus", "StatusDescriptions",
                            "EnabledDefault", "EnabledState", "RequestedState"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLSCSIProtocolController"},
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"SystemName", "P77"},
        {"DeviceID", "P77"},
        {"ElementName", "Orbal in Slot=2"},
        {"MaxUnitsControlled", "32"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Array protocol controller is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("MaxUnitsControlled").getType(), CMPI_uint32);
    EXPECT_EQ(instance.getProperty("HealthState").getType(), CMPI_uint16);
}

// The endpoint passes WithoutExternal and the protocol controller uses the default, so with this
// location only the protocol controller's name carries External.
TEST_F(SCSIProtocol, OnlyTheProtocolControllerNamesAnExternalLocation)
{
    controller.setLastOLData(controllerData("P77", "80-01-FF-FF-FF-FF-FF-FF"));  // sub-kind 0
    EXPECT_EQ(propertiesOf(endpoint)["ElementName"], "Orbal Embedded Controller=1");
    EXPECT_EQ(propertiesOf(protocolController)["ElementName"], "Orbal External Embedded Controller=1");
}

// Puts the controller in error. Both protocol objects must still report working, while the port's
// {6} shows the error did reach the data.
TEST_F(SCSIProtocol, StatusIsFixedEvenForAControllerInError)
{
    OrbalControllerData data = controllerData("P77");
    data.setControllerStatus(controllerStatusError);
    data.setControllerOperationalStatus(controllerOpStatusError);
    controller.setLastOLData(data);
    for (CmpiManagedInstance* object : {static_cast<CmpiManagedInstance*>(endpoint),
                                        static_cast<CmpiManagedInstance*>(protocolController)}) {
        auto p = propertiesOf(object);
        EXPECT_EQ(p["OperationalStatus"], "{2}") << p["CreationClassName"];
        EXPECT_EQ(p["HealthState"], "5") << p["CreationClassName"];
    }
    EXPECT_EQ(propertiesOf(port)["OperationalStatus"], "{6}") << "the port does follow the controller";
}

TEST_F(SCSIProtocol, AssociationsKeyTheirEndsInTheirOwnOrderAndAnswerBothEnds)
{
    // Each case lists an association, its class name, and its two key names with the end each
    // holds, in key order; the order differs between associations.
    const struct {
        CmpiManagedInstanceAssociation* association;
        const char* className;
        const char* firstKey;
        CmpiManagedInstance* firstEnd;
        const char* secondKey;
        CmpiManagedInstance* secondEnd;
    } cases[] = {
        {portEndpoint, "QDT_OLDAPortSCSIProtocolEndpoint", "Dependent", endpoint, "Antecedent", port},
        {systemEndpoint, "QDT_OLArraySystemSCSIProtocolEndpoint", "Antecedent", system, "Dependent", endpoint},
        {systemController, "QDT_OLArraySystemSCSIProtocolController", "GroupComponent", system, "PartComponent",
         protocolController},
        {endpointController, "QDT_OLSCSIProtocolEndpointSCSIProtocolController", "AvailableSAP", endpoint,
         "ManagedElement", protocolController},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const CmpiCpp::CmpiObjectPath first = c.firstEnd->getPath();
        const CmpiCpp::CmpiObjectPath second = c.secondEnd->getPath();
        // The path must name the ends in the same order as the keys.
        EXPECT_EQ(describe(c.association->getPath()),
                  std::string(c.className) + "(" + describe(first) + "," + describe(second) + ")");
        EXPECT_THAT(keyNames(c.association->getPath()), ElementsAre(c.firstKey, c.secondKey));
        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(c.association->getPath(), &instance));
        EXPECT_THAT(propertyNames(instance), ElementsAre(c.firstKey, c.secondKey));
        // Either end must lead to the other.
        EXPECT_EQ(describe(c.association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(c.association->getAssociatedPath(second)), describe(first));
    }
}

// Creates objects for two controllers by hand. Controller 2's protocol controller comes first and
// an endpoint sits in between, so find must skip other classes and must not rely on order.
TEST(SCSIProtocolControllers, TheLookUpByControllerNumberPicksTheRightOneWhateverTheOrder)
{
    OrbalController first, second;
    first.setLastOLData(controllerData("FIRST"));
    second.setLastOLData(controllerData("SECOND"));
    OrbalTestCollection host(first);
    host.add<QDT_OLArraySystem>();
    // The second controller's objects come first in the collection.
    host.collection.createInstance(
        new QDT_OLSCSIProtocolController(host.log.logger, providerNameSpace, 2, &second));
    host.collection.createInstance(new QDT_OLSCSIProtocolEndpoint(host.log.logger, providerNameSpace, 1, &first));
    host.collection.createInstance(new QDT_OLSCSIProtocolController(host.log.logger, providerNameSpace, 1, &first));

    // The DeviceID check ties each found object to its own controller's data, not only to the
    // index.
    for (const auto& [index, serial] : {std::pair{1, "FIRST"}, std::pair{2, "SECOND"}}) {
        QDT_OLSCSIProtocolController* found = QDT_OLSCSIProtocolController::find(host.collection, index);
        ASSERT_NE(found, nullptr) << index;
        EXPECT_EQ(found->getControllerIndex(), index);
        EXPECT_EQ(found->getPath().getKey("DeviceID").str(), serial);
    }
    // No protocol controller has number 3, so find returns null.
    EXPECT_EQ(QDT_OLSCSIProtocolController::find(host.collection, 3), nullptr);
}

}  // namespace
