// The array port: keys from the controller's serial number, PortType by the
// controller's slot, the status by the controller's, and its place in the
// array system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalTestCollection.h"
#include "PhyslocSettings.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemDAPort.h"
#include "QDT_OLDAPort.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// These are location strings fed to BMC_str_to_physloc; the test tables below note which slot or
// sub-kind each one exercises.
constexpr const char* Slot4 = "85-FF-04-FF-FF-FF-FF-FF";
constexpr const char* Embedded = "88-01-FF-FF-FF-FF-FF-FF";
constexpr const char* EmbeddedSubKind0 = "80-01-FF-FF-FF-FF-FF-FF";
constexpr const char* Null = "FF-FF-FF-FF-FF-FF-FF-FF";

class ArrayPort : public ::testing::Test {
protected:
    // The constructor body runs after every member below is initialized, so the BMC identity is
    // set before any test reads data.
    ArrayPort() { host.bmc->setIdentity(0x20, PhyslocSettings::MakerManufacturerId, 0x0100); }

    // Installs one controller snapshot as the controller's last data, and each call replaces it,
    // so a single test can walk several cases. If the location fails to parse, the ASSERT returns
    // from this helper only, and the test goes on with the previous data while being marked
    // failed.
    void setData(const char* serial, const char* location, controllerStatusEnum status = controllerStatusOK)
    {
        OrbalControllerData data;
        data.setControllerSerialNumber(serial);
        physloc_t code;
        ASSERT_EQ(BMC_str_to_physloc(location, &code), 0) << location;
        data.setPhysloc(code);
        data.setControllerStatus(status);
        controller.setLastOLData(data);
    }

    // Fetches the port through the host collection by its own path, so the lookup the provider
    // serves is exercised and not just getInstance. A failed lookup is recorded but not fatal.
    std::map<std::string, std::string> portProperties()
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(port->getPath(), &instance));
        return properties(instance);
    }

    // Members initialize in declaration order: the controller must come before host, which takes
    // it, and system and port must exist before link joins them.
    OrbalController controller;
    OrbalTestCollection host{controller, 3};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLDAPort* port = host.add<QDT_OLDAPort>();
    QDT_OLArraySystemDAPort* link = host.addAssociation<QDT_OLArraySystemDAPort>(system, port);
};

TEST_F(ArrayPort, KeysAndPropertiesFromTheControllersLastData)
{
    setData("P 1234", Slot4);
    const CmpiCpp::CmpiObjectPath path = port->getPath();
    // The blank in "P 1234" is removed in both SystemName and DeviceID.
    EXPECT_EQ(describe(path), "QDT_OLDAPort(QDT_OLDAPort,QDT_OLArraySystem,P1234,P1234)");
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));
    EXPECT_EQ(port->getClassName().str(), "QDT_OLDAPort");

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID", "ElementName",
                            "PortType", "HealthState", "OperationalStatus", "StatusDescriptions", "EnabledDefault",
                            "EnabledState", "RequestedState", "UsageRestriction"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLDAPort"},
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"SystemName", "P1234"},
        {"DeviceID", "P1234"},
        {"ElementName", "Orbal in Slot=4"},
        {"PortType", "82"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Array port is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"UsageRestriction", "2"},
    };
    EXPECT_EQ(properties(instance), expected);
    // Checks the CIM types as well, since the string renderings alone cannot tell uint16 from
    // other integer types.
    for (const char* name : {"PortType", "HealthState", "EnabledDefault", "EnabledState", "RequestedState",
                             "UsageRestriction"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;
    EXPECT_EQ(instance.getProperty("OperationalStatus").getType(), CMPI_uint16A);
    EXPECT_EQ(instance.getProperty("StatusDescriptions").getType(), CMPI_stringA);

    // The adapter's placeholder stays the DeviceID; the system is then named by its slot.
    setData("NoSerialNum", Slot4);
    EXPECT_EQ(describe(port->getPath()), "QDT_OLDAPort(QDT_OLDAPort,QDT_OLArraySystem,PCISLOT-4,NoSerialNum)");
    EXPECT_EQ(portProperties()["SystemName"], "PCISLOT-4");
}

TEST_F(ArrayPort, PortTypeAndElementNameFollowWhereTheControllerSits)
{
    // Each row changes only the location. ElementName is checked with StartsWith, so only its
    // leading text is pinned.
    const struct {
        const char* location;
        const char* portType;
        const char* elementName;
    } cases[] = {
        {Slot4, "82", "Orbal in Slot=4"},                                  // slot number 4
        {Embedded, "81", "Orbal Embedded Controller=1"},                   // slot number 0
        {EmbeddedSubKind0, "81", "Orbal External Embedded Controller=1"},  // sub-kind 0
        {Null, "1", "Orbal "},                                             // slot number -1
    };
    for (const auto& c : cases) {
        // Labels any failure with the location string being tried.
        SCOPED_TRACE(c.location);
        setData("P1", c.location);
        auto p = portProperties();
        EXPECT_EQ(p["PortType"], c.portType);
        EXPECT_THAT(p["ElementName"], StartsWith(c.elementName));
    }
}

TEST_F(ArrayPort, StatusFollowsTheControllersStatus)
{
    // Covers both mapped statuses, the two named unmapped ones, and 9, a value cast into the enum
    // that matches none of them. Every case after the first two expects the unknown triple.
    const struct {
        int controllerStatus;
        const char* operational;
        const char* health;
        const char* description;
    } cases[] = {
        {controllerStatusOK, "{2}", "5", "{Array port is operating properly}"},
        {controllerStatusError, "{6}", "20", "{Array port Failed}"},
        {controllerStatusOther, "{0}", "0", "{Array port Unknown}"},
        {controllerStatusUnknown, "{0}", "0", "{Array port Unknown}"},
        {9, "{0}", "0", "{Array port Unknown}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controllerStatus);
        setData("P1", Slot4, static_cast<controllerStatusEnum>(c.controllerStatus));
        auto p = portProperties();
        EXPECT_EQ(p["OperationalStatus"], c.operational);
        EXPECT_EQ(p["HealthState"], c.health);
        EXPECT_EQ(p["StatusDescriptions"], c.description);
    }
}

// The association must resolve each end to the other and return nothing for a path it does not
// join, here the computer system's.
TEST_F(ArrayPort, ThePortIsPartOfItsArraySystem)
{
    setData("P1", Slot4);
    EXPECT_EQ(describe(link->getPath()),
              "QDT_OLArraySystemDAPort(" + describe(system->getPath()) + "," + describe(port->getPath()) + ")");
    EXPECT_THAT(keyNames(link->getPath()), ElementsAre("GroupComponent", "PartComponent"));
    EXPECT_THAT(propertyNames(link->getInstance()), ElementsAre("GroupComponent", "PartComponent"));
    EXPECT_EQ(describe(link->getAssociatedPath(port->getPath())), describe(system->getPath()));
    EXPECT_EQ(describe(link->getAssociatedPath(system->getPath())), describe(port->getPath()));
    EXPECT_EQ(describe(link->getAssociatedPath(QDTUtil::getComputerSystemPath())), "(empty)");
}

}  // namespace
