// The firmware and driver identities of a controller, over adapter data
// built in the test, and the associations that join them to the controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EthernetAssociations.h"
#include "EthernetClassTesting.h"
#include "QDT_EthernetPortController.h"
#include "QDT_EthernetPortControllerFirmwareIdentity.h"
#include "QDT_EthernetPortControllerSoftwareIdentity.h"

using namespace EthernetClassTesting;
using namespace QDT;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Each test starts from a fresh, fully filled adapter and overrides only the fields it probes.
class EthernetIdentityClasses : public EthernetClassTest {
protected:
    EthernetIdentityClasses()
    {
        adapter.setModel("NetXtreme BCM5719");
        adapter.setManufacturer("Broadcom");
        adapter.setVendorId(0x14E4);
        adapter.setDeviceId(0x1639);
        adapter.setFirmwareVersion("5719-v1.46");
        adapter.setDriverName("tg3");
        adapter.setDriverVersion("3.137");
    }
    // Builds a new identity on every call, so each instance reflects the adapter's fields at that
    // moment. The number becomes the tail of InstanceID.
    CmpiCpp::CmpiInstance firmware(int number = 1)
    {
        return QDT_EthernetPortControllerFirmwareIdentity(log.logger, "root/qkz", number, adapter).getInstance();
    }
    CmpiCpp::CmpiInstance driver(int number = 1)
    {
        return QDT_EthernetPortControllerSoftwareIdentity(log.logger, "root/qkz", number, adapter).getInstance();
    }

    EthernetAdapterDataObject adapter;
};

// ElementName joins the vendor and device IDs in lowercase hex: 0x14E4 and 0x1639 give
// "14e4:1639". IdentityInfoValue prefixes the model with "QKZ:". The firmware identity is
// classified 10 and the driver identity 2.
TEST_F(EthernetIdentityClasses, FirmwareAndDriverOfAFullyKnownAdapter)
{
    const CmpiCpp::CmpiInstance fw = firmware(2);
    EXPECT_EQ(typedValue(fw, "InstanceID"), "string QKZ:QDT_EthernetPortControllerFirmwareIdentity:2");
    EXPECT_EQ(typedValue(fw, "ElementName"), "string 14e4:1639");
    EXPECT_EQ(typedValue(fw, "Name"), "string Ethernet Port Controller Firmware details for NetXtreme BCM5719");
    EXPECT_EQ(typedValue(fw, "Classifications"), "uint16[] {10}");
    EXPECT_EQ(typedValue(fw, "VersionString"), "string 5719-v1.46");
    EXPECT_EQ(typedValue(fw, "IdentityInfoValue"), "string[] {QKZ:NetXtreme BCM5719, NIC}");

    const CmpiCpp::CmpiInstance sw = driver(2);
    EXPECT_EQ(typedValue(sw, "InstanceID"), "string QKZ:QDT_EthernetPortControllerSoftwareIdentity:2");
    EXPECT_EQ(typedValue(sw, "Name"), "string tg3");
    EXPECT_EQ(typedValue(sw, "VersionString"), "string 3.137");
    EXPECT_EQ(typedValue(sw, "Description"), "string NetXtreme BCM5719 Device Driver");
    EXPECT_EQ(typedValue(sw, "Manufacturer"), "string Broadcom");
    EXPECT_EQ(typedValue(sw, "Classifications"), "uint16[] {2}");
    EXPECT_EQ(typedValue(sw, "IdentityInfoType"), "string[] {CIM:SoftwareFamily, QKZ:SoftwareCategory}");
    EXPECT_EQ(typedValue(sw, "IdentityInfoValue"), "string[] {QKZ:NetXtreme BCM5719, Network}");
    // Even with VersionString set, neither identity splits the version into number parts.
    for (const char* absent : {"MajorVersion", "MinorVersion", "RevisionNumber", "BuildNumber"}) {
        EXPECT_THAT(propertyNames(fw), Not(Contains(absent)));
        EXPECT_THAT(propertyNames(sw), Not(Contains(absent)));
    }
}

// The model "Unavailable" removes Name and Description and makes IdentityInfoValue read
// "QKZ:Unknown". An empty model also reads "QKZ:Unknown" there, but Description stays, built
// around the empty text; hence the double space in "string  Device Driver".
TEST_F(EthernetIdentityClasses, UnavailableAndEmptyModel)
{
    adapter.setModel("Unavailable");
    EXPECT_THAT(propertyNames(firmware()), Not(Contains("Name")));
    EXPECT_THAT(propertyNames(firmware()), Not(Contains("Description")));
    EXPECT_THAT(propertyNames(driver()), Not(Contains("Description")));
    EXPECT_EQ(typedValue(firmware(), "IdentityInfoValue"), "string[] {QKZ:Unknown, NIC}");
    EXPECT_EQ(typedValue(driver(), "IdentityInfoValue"), "string[] {QKZ:Unknown, Network}");

    adapter.setModel("");
    EXPECT_EQ(typedValue(firmware(), "Description"), "string Ethernet Port Controller Firmware details for ");
    EXPECT_EQ(typedValue(driver(), "Description"), "string  Device Driver");
    EXPECT_EQ(typedValue(firmware(), "IdentityInfoValue"), "string[] {QKZ:Unknown, NIC}");
    EXPECT_EQ(typedValue(driver(), "IdentityInfoValue"), "string[] {QKZ:Unknown, Network}");
}

// Each "Unavailable" field removes only its own property. The driver's VersionString comes from
// the driver version, which stays set here.
TEST_F(EthernetIdentityClasses, MissingVersionsAndNamesLeaveTheirPropertiesOut)
{
    adapter.setFirmwareVersion("Unavailable");
    adapter.setDriverName("Unavailable");
    adapter.setManufacturer("Unavailable");
    EXPECT_THAT(propertyNames(firmware()), Not(Contains("VersionString")));
    EXPECT_THAT(propertyNames(firmware()), Not(Contains("Manufacturer")));
    EXPECT_THAT(propertyNames(driver()), Not(Contains("Name")));
    EXPECT_EQ(typedValue(driver(), "VersionString"), "string 3.137");  // the driver's own version stays
}

// Both associations key on Dependent before Antecedent and report ElementSoftwareStatus {2, 6}.
// Each links the controller with its own identity in both directions.
TEST_F(EthernetIdentityClasses, AssociationsJoinTheControllerWithCurrentInstalledStatus)
{
    QDT_EthernetPortController controller(log.logger, "root/qkz", 1, adapter);
    QDT_EthernetPortControllerFirmwareIdentity fw(log.logger, "root/qkz", 1, adapter);
    QDT_EthernetPortControllerSoftwareIdentity sw(log.logger, "root/qkz", 1, adapter);
    // Same adapter but instance number 2, so its path differs and the associations must not match
    // it.
    QDT_EthernetPortControllerFirmwareIdentity stranger(log.logger, "root/qkz", 2, adapter);
    QDT_EthernetElementFirmwareIdentity firmwareLink(&controller, &fw);
    QDT_EthernetElementSoftwareIdentity driverLink(&controller, &sw);
    const struct {
        CmpiManagedInstanceAssociation* association;
        const char* className;
        CmpiManagedInstance* identity;
    } cases[] = {
        {&firmwareLink, "QDT_EthernetElementFirmwareIdentity", &fw},
        {&driverLink, "QDT_EthernetElementSoftwareIdentity", &sw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const CmpiCpp::CmpiObjectPath path = c.association->getPath();
        EXPECT_EQ(path.getClassName().str(), c.className);
        EXPECT_THAT(keyNames(path), ElementsAre("Dependent", "Antecedent"));
        const CmpiCpp::CmpiInstance instance = c.association->getInstance();
        EXPECT_EQ(typedValue(instance, "ElementSoftwareStatus"), "uint16[] {2, 6}");
        EXPECT_EQ(c.association->getAssociatedPath(controller.getPath()).str(), c.identity->getPath().str());
        EXPECT_EQ(c.association->getAssociatedPath(c.identity->getPath()).str(), controller.getPath().str());
        EXPECT_TRUE(c.association->getAssociatedPath(stranger.getPath()).empty());
    }
}

}  // namespace
