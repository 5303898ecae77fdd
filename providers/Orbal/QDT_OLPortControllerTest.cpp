// The port controller: its keys (DeviceID the serial number as read), the
// controller's status in the port controller's words, the controller type
// and the three-way name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalControllerFixture.h"
#include "QDT_OLPortController.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// The fixture publishes an OK SAS controller at Slot3 with a blank-padded serial, and each test
// reads the port controller back through the host.
class PortController : public OrbalControllerFixture {
protected:
    PortController()
    {
        data.setControllerOperationalStatus(controllerOpStatusOK);
        data.setControllerType(controllerTypeSAS);
        // Leading, inner and trailing blanks in the serial exercise the stripping seen in the
        // keys.
        publish(Slot3, " P 1234 ");
    }

    // Fetches the instance by the current path; EXPECT_TRUE rather than ASSERT lets the loops keep
    // running and report every failing case.
    std::map<std::string, std::string> instanceProperties()
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(portController->getPath(), &instance));
        return properties(instance);
    }

    QDT_OLPortController* portController = host.add<QDT_OLPortController>();
};

TEST_F(PortController, KeysAndProperties)
{
    const CmpiCpp::CmpiObjectPath path = portController->getPath();
    // With a real serial, both SystemName and DeviceID are the blank-stripped serial P1234.
    EXPECT_EQ(describe(path), "QDT_OLPortController(QDT_OLPortController,QDT_OLArraySystem,P1234,P1234)");
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "ElementName", "DeviceID",
                            "HealthState", "OperationalStatus", "StatusDescriptions", "EnabledDefault",
                            "EnabledState", "RequestedState", "ControllerType", "OtherControllerType"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLPortController"},
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"SystemName", "P1234"},
        {"ElementName", "Orbal in Slot=3"},
        {"DeviceID", "P1234"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Port controller is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"ControllerType", "1"},
        {"OtherControllerType", "SAS/SATA"},
    };
    EXPECT_EQ(properties(instance), expected);
    // The status and state numbers must be uint16, and OperationalStatus a uint16 array, not
    // merely the right text.
    for (const char* name : {"HealthState", "EnabledDefault", "EnabledState", "RequestedState", "ControllerType"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;
    EXPECT_EQ(instance.getProperty("OperationalStatus").getType(), CMPI_uint16A);
}

// The placeholder serial still fills DeviceID, but the system name switches to the location form,
// so the two keys differ.
TEST_F(PortController, ThePlaceholderIsTheDeviceIDWhileTheLocationNamesTheSystem)
{
    publish(Slot3, "NoSerialNum");
    EXPECT_EQ(describe(portController->getPath()),
              "QDT_OLPortController(QDT_OLPortController,QDT_OLArraySystem,PCISLOT-3,NoSerialNum)");
    auto p = instanceProperties();
    EXPECT_EQ(p["DeviceID"], "NoSerialNum");
    EXPECT_EQ(p["SystemName"], "PCISLOT-3");
}

// Only OK, degraded and error get their own codes and texts; removed, unknown and the out-of-range
// value 99 all share HealthState 0, OperationalStatus 0 and the Unknown text.
TEST_F(PortController, StatusByTheControllersOperationalStatus)
{
    const struct {
        int status;
        const char* operational;
        const char* health;
        const char* text;
    } cases[] = {
        {controllerOpStatusOK, "{2}", "5", "{Port controller is operating properly}"},
        {controllerOpStatusDegraded, "{3}", "10", "{Port controller Degraded}"},
        {controllerOpStatusError, "{6}", "20", "{Port controller Failed}"},
        {controllerOpStatusRemoved, "{0}", "0", "{Port controller Unknown}"},
        {controllerOpStatusUnknown, "{0}", "0", "{Port controller Unknown}"},
        {99, "{0}", "0", "{Port controller Unknown}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Casting 99 into the enum feeds in a value outside the named statuses.
        data.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(c.status));
        publish();
        auto p = instanceProperties();
        EXPECT_EQ(p["OperationalStatus"], c.operational);
        EXPECT_EQ(p["HealthState"], c.health);
        EXPECT_EQ(p["StatusDescriptions"], c.text);
    }
}

// SAS and SATA share one text, while 4, just past the table, and -1 both fall back to Unknown.
TEST_F(PortController, OtherControllerTypeByTheControllerType)
{
    const struct {
        int type;
        const char* text;
    } cases[] = {
        {controllerTypeUnknown, "Unknown"}, {controllerTypeParallelSCSI, "SCSI"}, {controllerTypeSAS, "SAS/SATA"},
        {controllerTypeSATA, "SAS/SATA"},   {4, "Unknown"},                       {-1, "Unknown"},
    };
    for (const auto& c : cases) {
        data.setControllerType(static_cast<controllerTypeEnum>(c.type));
        publish();
        // The type goes into the failure message because this loop has no SCOPED_TRACE.
        EXPECT_EQ(instanceProperties()["OtherControllerType"], c.text) << c.type;
    }
}

// Port controller names always use the form without External, so both embedded locations give the
// same Embedded Controller=1 name.
TEST_F(PortController, ElementNameHasNoExternalForm)
{
    const struct {
        const char* location;
        const char* name;
    } cases[] = {
        {Slot3, "Orbal in Slot=3"},
        {EmbeddedStorage, "Orbal Embedded Controller=1"},
        {EmbeddedSubKind0, "Orbal Embedded Controller=1"},
    };
    for (const auto& c : cases) {
        publish(c.location);
        EXPECT_EQ(instanceProperties()["ElementName"], c.name) << c.location;
    }
}

}  // namespace
