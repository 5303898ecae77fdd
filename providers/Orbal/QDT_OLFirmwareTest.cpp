// The controller firmware: its key by controller number, its fixed
// properties, the version split into major and minor numbers, and the model
// it is meant for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalControllerFixture.h"
#include "QDT_OLFirmware.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// The fixture has a controller reporting a maker, a model and a version but an error status. It is
// published in Slot3, and one firmware object is added to the test host.
class Firmware : public OrbalControllerFixture {
protected:
    Firmware()
    {
        data.setManufacturer("QK");
        data.setModel("Orbal P410");
        data.setFWVersion("5.06");
        data.setControllerOperationalStatus(controllerOpStatusError);
        publish(Slot3);
    }

    // Fetches the firmware instance through the host and flattens it into a name-to-text map. A
    // failed fetch is recorded as a test failure without stopping the test.
    std::map<std::string, std::string> instanceProperties()
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(firmware->getPath(), &instance));
        return properties(instance);
    }

    QDT_OLFirmware* firmware = host.add<QDT_OLFirmware>();
};

// Checks the key, the full property set with its values and types, and that the key ignores later
// controller data.
TEST_F(Firmware, KeyAndProperties)
{
    const CmpiCpp::CmpiObjectPath path = firmware->getPath();
    EXPECT_EQ(describe(path), "QDT_OLFirmware(QKZ:QDT_OLFirmware-2)");
    EXPECT_THAT(keyNames(path), ElementsAre("InstanceID"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    // Order is checked as well, so it must follow the order of the addProperty calls in
    // getInstance.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "Caption", "Name", "Description", "IsEntity", "Manufacturer",
                            "Classifications", "ClassificationDescriptions", "OperationalStatus",
                            "StatusDescriptions", "HealthState", "VersionString", "MajorVersion", "MinorVersion",
                            "ElementName", "TargetTypes", "IdentityInfoType", "IdentityInfoValue"));
    // OK whatever the controller's own status.
    const std::map<std::string, std::string> expected{
        {"InstanceID", "QKZ:QDT_OLFirmware-2"},
        {"Caption", "Array Controller Firmware"},
        {"Name", "Array Controller Firmware"},
        {"Description", "Array Controller Firmware"},
        {"IsEntity", "true"},
        {"Manufacturer", "QK"},
        {"Classifications", "{10}"},
        {"ClassificationDescriptions", "{Array Controller Firmware}"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Array Firmware Status: OK}"},
        {"HealthState", "5"},
        {"VersionString", "5.06"},
        {"MajorVersion", "5"},
        {"MinorVersion", "6"},
        {"ElementName", "Orbal P410"},
        {"TargetTypes", "{Orbal P410}"},
        {"IdentityInfoType", "{CIM:SoftwareFamily, QKZ:SoftwareCategory}"},
        {"IdentityInfoValue", "{QKZ:Orbal P410, Storage Controller}"},
    };
    EXPECT_EQ(properties(instance), expected);
    // Comparing text alone would not catch a wrong CIM type, so the types are checked separately.
    EXPECT_EQ(instance.getProperty("IsEntity").getType(), CMPI_boolean);
    for (const char* name : {"MajorVersion", "MinorVersion", "HealthState"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;

    // The key needs no controller data: a new serial number or place leaves it.
    publish(EmbeddedStorage, "OTHER");
    EXPECT_EQ(describe(firmware->getPath()), "QDT_OLFirmware(QKZ:QDT_OLFirmware-2)");
}

// Each version must be reported whole, with the major and minor numbers appearing only when they
// can be parsed.
TEST_F(Firmware, VersionNumbers)
{
    // "70000.1" shows the major number wrapping to 16 bits, since 70000 - 65536 = 4464. "2.3a"
    // fails validation, so neither number appears.
    const struct {
        const char* version;
        const char* major;  // null: left out
        const char* minor;
    } cases[] = {
        {"5.06", "5", "6"},       {"7", "7", nullptr},      {"T.3.12", "3", "12"},    {"1..2", "1", "2"},
        {"1.50b", "1", "50"},     {"2.3a", nullptr, nullptr}, {"", nullptr, nullptr}, {"70000.1", "4464", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        data.setFWVersion(c.version);
        // Republishes after each new version so the next instance reads it; the cases share one
        // fixture and run in order.
        publish();
        auto p = instanceProperties();
        EXPECT_EQ(p["VersionString"], c.version) << "reported whole";
        // Counting first matters, because the operator[] reads below would otherwise insert
        // missing keys.
        EXPECT_EQ(p.count("MajorVersion"), c.major ? 1u : 0u);
        EXPECT_EQ(p.count("MinorVersion"), c.minor ? 1u : 0u);
        if (c.major) {
            EXPECT_EQ(p["MajorVersion"], c.major);
        }
        if (c.minor) {
            EXPECT_EQ(p["MinorVersion"], c.minor);
        }
    }
}

}  // namespace
