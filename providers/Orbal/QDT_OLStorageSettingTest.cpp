// The storage setting: its key from the drive's serial number alone, the
// redundancy of the drive's RAID level as goal, maximum and minimum, a drive
// that has gone, and its association with the volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLStorageVolumeStorageSetting.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A test drive with this serial and tolerance; the setting reads the tolerance from the
// controller's last list, not from the drive it was built with.
OrbalLogicalDisk drive(const std::string& serial, OrbalLogicalToleranceEnum tolerance)
{
    OrbalLogicalDisk d = testLogicalDisk(serial);
    d.setTolerance(tolerance);
    return d;
}

class StorageSetting : public ::testing::Test {
protected:
    StorageSetting()
    {
        // Gives the controller last data; the volume's path reads it through _lastData.
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
    }

    // Swaps the controller's last list for drive 600A at this tolerance before the lookup, since
    // getInstance takes the tolerance from that list.
    std::map<std::string, std::string> propertiesWith(OrbalLogicalToleranceEnum tolerance)
    {
        controller.setLastLogicalDisks({drive("600A", tolerance)});
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(setting->getPath(), &instance));
        return properties(instance);
    }

    OrbalController controller;
    OrbalTestCollection host{controller, 2};
    // The volume and the setting are built from the same drive, 600A, and are linked by the
    // association.
    QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(drive("600A", toleranceRAID51));
    QDT_OLStorageSetting* setting = host.add<QDT_OLStorageSetting>(drive("600A", toleranceRAID51));
    QDT_OLStorageVolumeStorageSetting* link = host.addAssociation<QDT_OLStorageVolumeStorageSetting>(volume, setting);
};

TEST_F(StorageSetting, KeyAndPropertiesOfARaid51Drive)
{
    // The key is the class name and the serial only; the controller's serial P1 plays no part.
    EXPECT_EQ(describe(setting->getPath()), "QDT_OLStorageSetting(QDT_OLStorageSetting-600A)");
    EXPECT_THAT(keyNames(setting->getPath()), ElementsAre("InstanceID"));
    EXPECT_EQ(setting->getSerialNumber(), "600A");

    controller.setLastLogicalDisks({drive("600A", toleranceRAID51)});
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(setting->getPath(), &instance));
    // The order is the order in which getInstance adds them, with each range written Goal, Max,
    // Min.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "ChangeableType", "DeltaReservationGoal", "DeltaReservationMax",
                            "DeltaReservationMin", "ElementName", "NoSinglePointOfFailure", "DataRedundancyGoal",
                            "DataRedundancyMax", "DataRedundancyMin", "PackageRedundancyGoal",
                            "PackageRedundancyMax", "PackageRedundancyMin"));
    // RAID 5 + 1 gives data redundancy 2 and package redundancy 1, each repeated as goal, maximum
    // and minimum.
    const std::map<std::string, std::string> expected{
        {"InstanceID", "QDT_OLStorageSetting-600A"},
        {"ChangeableType", "0"},
        {"DeltaReservationGoal", "0"},
        {"DeltaReservationMax", "0"},
        {"DeltaReservationMin", "0"},
        {"ElementName", "RAID 5 + 1"},
        {"NoSinglePointOfFailure", "true"},
        {"DataRedundancyGoal", "2"},
        {"DataRedundancyMax", "2"},
        {"DataRedundancyMin", "2"},
        {"PackageRedundancyGoal", "1"},
        {"PackageRedundancyMax", "1"},
        {"PackageRedundancyMin", "1"},
    };
    EXPECT_EQ(properties(instance), expected);
    // The types follow the casts in getInstance: uint16_t, uint8_t, bool, and uint16_t from the
    // optional.
    EXPECT_EQ(instance.getProperty("ChangeableType").getType(), CMPI_uint16);
    EXPECT_EQ(instance.getProperty("DeltaReservationGoal").getType(), CMPI_uint8);
    EXPECT_EQ(instance.getProperty("NoSinglePointOfFailure").getType(), CMPI_boolean);
    EXPECT_EQ(instance.getProperty("PackageRedundancyMin").getType(), CMPI_uint16);
}

TEST_F(StorageSetting, RedundancyRows)
{
    // A null data or package means redundancyOf gave no value, so none of its three properties
    // appears; the cast 12 still gets an ElementName and NoSinglePointOfFailure true.
    const struct {
        OrbalLogicalToleranceEnum tolerance;
        const char* elementName;
        const char* noSinglePointOfFailure;
        const char* data;  // null: the three properties absent
        const char* package;
    } cases[] = {
        {toleranceRAID6, "RAID 6", "true", "1", "2"},
        {toleranceRAID0, "RAID 0", "false", "1", "0"},
        {toleranceNoRAID, "No RAID", "true", nullptr, nullptr},
        {static_cast<OrbalLogicalToleranceEnum>(12), "illegal tolerance value", "true", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elementName);
        // Each row sets its own tolerance through the fixture, so the rows do not depend on one
        // another.
        auto p = propertiesWith(c.tolerance);
        EXPECT_EQ(p["ElementName"], c.elementName);
        EXPECT_EQ(p["NoSinglePointOfFailure"], c.noSinglePointOfFailure);
        for (const char* bound : {"Goal", "Max", "Min"}) {
            const std::string data = std::string("DataRedundancy") + bound;
            const std::string package = std::string("PackageRedundancy") + bound;
            // count is checked before operator[], so a missing key maps to "absent" instead of
            // being inserted empty.
            EXPECT_EQ(p.count(data) ? p[data] : "absent", c.data ? c.data : "absent") << bound;
            EXPECT_EQ(p.count(package) ? p[package] : "absent", c.package ? c.package : "absent") << bound;
        }
    }
}

TEST_F(StorageSetting, ADriveThatLeftTheSnapshotFailsTheSettingNotItsPath)
{
    // Only 600B is left in the list, so 600A's lookup fails while its path still builds.
    controller.setLastLogicalDisks({drive("600B", toleranceRAID5)});
    std::string message;
    // The failure reaches the caller as status 100 with the lookup's message, and it is logged
    // under the class's source.
    EXPECT_EQ(statusOf([&] { host.get(setting->getPath()); }, &message), 100);
    EXPECT_EQ(message, "getInstance, findLogicalDiskInVector could not find logical based on serial #");
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLStorageSetting][Error] getInstance, findLogicalDiskInVector"));
    // The setting stays in the collection and still enumerates by name.
    EXPECT_EQ(host.enumerateNames("QDT_OLStorageSetting").size(), 1u);
}

TEST_F(StorageSetting, TheVolumesCurrentAndDefaultSetting)
{
    controller.setLastLogicalDisks({drive("600A", toleranceRAID51)});
    const CmpiCpp::CmpiObjectPath volumePath = volume->getPath();
    const CmpiCpp::CmpiObjectPath settingPath = setting->getPath();
    // The association's key lists the volume, then the setting.
    EXPECT_EQ(describe(link->getPath()),
              "QDT_OLStorageVolumeStorageSetting(" + describe(volumePath) + "," + describe(settingPath) + ")");
    EXPECT_THAT(keyNames(link->getPath()), ElementsAre("ManagedElement", "SettingData"));
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(link->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("ManagedElement", "SettingData", "IsCurrent", "IsDefault"));
    // The setting is both the volume's current and its default one, as uint16 1.
    EXPECT_EQ(properties(instance)["IsCurrent"], "1");
    EXPECT_EQ(properties(instance)["IsDefault"], "1");
    EXPECT_EQ(instance.getProperty("IsCurrent").getType(), CMPI_uint16);

    // Either end gives back the other; a path of neither gives an empty path.
    EXPECT_EQ(describe(link->getAssociatedPath(settingPath)), describe(volumePath));
    EXPECT_EQ(describe(link->getAssociatedPath(volumePath)), describe(settingPath));
    EXPECT_EQ(describe(link->getAssociatedPath(QDTUtil::getComputerSystemPath())), "(empty)");
}

}  // namespace
