// The array controller and its physical package: keys and properties, the
// status the adapter derives from cache and battery, the cache size, every
// enumerated property carrying the adapter's value, and what the provider
// core's change detector reads of the controller object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "OrbalControllerFixture.h"
#include "OrbalControllerReplies.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLArrayControllerPhysicalPackage.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

namespace {

class ArrayController : public OrbalControllerFixture {
protected:
    // Gives every reported field a distinct value so each property can be checked against its own
    // source.
    ArrayController()
    {
        data.setManufacturer("QK");
        data.setModel("Orbal P410");
        data.setKRXSupportedType(KRXYes);
        data.setRebuildPriority(rebuildPriorityHigh);
        data.setExpandPriority(expandPriorityLow);
        data.setBatteryStatus(batteryStatusOK);
        data.setCacheBoardPresent(cacheBoardPresentYes);
        data.setCacheHasBattery(cacheHasBatteryYes);
        data.setCacheParityReadErrors(7);
        data.setCacheParityWriteErrors(70000);
        data.setCacheReadPercent(25);
        data.setCacheWritePercent(75);
        data.setCacheSerialNumber("CSN1");
        // 512 << 20 is 536870912 bytes, the CacheSizeTotal the first test expects.
        data.setCacheSizeInBytes(512u << 20);
        data.setNumberOfSASInternalPorts(2);
        data.setNumberOfSASExternalPorts(1);
        data.setCacheBackupPowerSource(cacheBackupPowerCapacitor);
        data.setCacheStatus(cacheStatusOK);
        data.setCacheState(cacheStateOK);
        data.setControllerStatus(controllerStatusOK);
        // Runs last, so the publish it does for Slot3 carries every setter above in the snapshot
        // the objects read.
        setCacheAndBattery(cacheStatusOK, batteryStatusOK);
    }

    // Cache and battery states with the operational status the adapter derives from them.
    void setCacheAndBattery(cacheStatusEnum cache, batteryStatusEnum battery)
    {
        data.setCacheStatus(cache);
        data.setBatteryStatus(battery);
        // Derives the operational status the same way the adapter does, so the provider sees a
        // consistent combination.
        data.setControllerOperationalStatus(orbalControllerOperationalStatus(cache, battery));
        publish(Slot3);
    }

    // Fetches through the host by the object's own path, so it also checks that the path resolves.
    std::map<std::string, std::string> instanceProperties(OrbalInstance* object)
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    // Member initialisers run before the constructor body, so both objects are on the host before
    // the first publish.
    QDT_OLArrayController* arrayController = host.add<QDT_OLArrayController>();
    QDT_OLArrayControllerPhysicalPackage* package = host.add<QDT_OLArrayControllerPhysicalPackage>();
};

TEST_F(ArrayController, KeysAndProperties)
{
    const CmpiCpp::CmpiObjectPath path = arrayController->getPath();
    // ElementName "Orbal in Slot=3" below follows from the Slot3 publish; Name is the identifier
    // the fixture publishes.
    EXPECT_EQ(describe(path), "QDT_OLArrayController(QDT_OLArrayController,P1234)");
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "Name"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "ElementName", "Name", "NameFormat", "OtherIdentifyingInfo",
                            "IdentifyingDescriptions", "HealthState", "OperationalStatus", "StatusDescriptions",
                            "EnabledDefault", "EnabledState", "RequestedState", "Dedicated", "KRXSupported",
                            "RebuildPriority", "BatteryStatus", "CacheBoardPresent", "CacheHasBattery",
                            "CacheParityReadErrors", "CacheParityWriteErrors", "CacheReadPercent",
                            "CacheWritePercent", "CacheSerialNumber", "CacheSizeTotal", "ExpandPriority",
                            "NumberOfPorts", "NumberOfInternalPorts", "NumberOfExternalPorts",
                            "AcceleratorBackupPowerSource", "CacheStatus", "CacheState", "ControllerStatus"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLArrayController"},
        {"ElementName", "Orbal in Slot=3"},
        {"Name", "P1234"},
        {"NameFormat", "Other"},
        {"OtherIdentifyingInfo", "{Orbal in Slot=3}"},
        {"IdentifyingDescriptions", "{Other Vendor Specific Name}"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Array controller is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"Dedicated", "{0}"},
        {"KRXSupported", "1"},
        {"RebuildPriority", "3"},
        {"BatteryStatus", "1"},
        {"CacheBoardPresent", "1"},
        {"CacheHasBattery", "1"},
        {"CacheParityReadErrors", "7"},
        {"CacheParityWriteErrors", "70000"},
        {"CacheReadPercent", "25"},
        {"CacheWritePercent", "75"},
        {"CacheSerialNumber", "CSN1"},
        {"CacheSizeTotal", "536870912"},
        {"ExpandPriority", "1"},
        {"NumberOfPorts", "3"},
        {"NumberOfInternalPorts", "2"},
        {"NumberOfExternalPorts", "1"},
        {"AcceleratorBackupPowerSource", "2"},
        {"CacheStatus", "1"},
        {"CacheState", "1"},
        {"ControllerStatus", "2"},
    };
    EXPECT_EQ(properties(instance), expected);
    // properties() compares text only, so the CMPI types are checked separately; 70000 parity
    // write errors would not fit a uint16.
    for (const char* name : {"CacheParityReadErrors", "CacheParityWriteErrors", "CacheSizeTotal"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint32) << name;
    // Enumerations, percentages, counts and HealthState are all typed uint16.
    for (const char* name : {"KRXSupported", "RebuildPriority", "BatteryStatus", "CacheReadPercent", "NumberOfPorts",
                             "AcceleratorBackupPowerSource", "CacheState", "ControllerStatus", "HealthState"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;
}

// Each row goes through setCacheAndBattery. For example, cache OK with battery failed gives
// OperationalStatus {6}, HealthState 20 and "Failed". A battery only not fully charged gives {3},
// HealthState 10 and "Degraded".
TEST_F(ArrayController, StatusFollowsTheCacheAndBatteryAsTheAdapterRatesThem)
{
    const struct {
        cacheStatusEnum cache;
        batteryStatusEnum battery;
        const char* operational;
        const char* health;
        const char* text;
    } cases[] = {
        {cacheStatusOK, batteryStatusNotFullyCharged, "{3}", "10", "{Array controller Degraded}"},
        {cacheStatusPermanentlyDisabled, batteryStatusOK, "{6}", "20", "{Array controller Failed}"},
        {cacheStatusTemporarilyDisabled, batteryStatusOK, "{3}", "10", "{Array controller Degraded}"},
        {cacheStatusOK, batteryStatusFailed, "{6}", "20", "{Array controller Failed}"},
        {cacheStatusOK, batteryStatusOK, "{2}", "5", "{Array controller is operating properly}"},
    };
    // The last row restores OK, so the loop below starts from a healthy controller.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cache) + "/" + std::to_string(c.battery));
        setCacheAndBattery(c.cache, c.battery);
        auto p = instanceProperties(arrayController);
        EXPECT_EQ(p["OperationalStatus"], c.operational);
        EXPECT_EQ(p["HealthState"], c.health);
        EXPECT_EQ(p["StatusDescriptions"], c.text);
        EXPECT_EQ(p["BatteryStatus"], std::to_string(c.battery));
        EXPECT_EQ(p["CacheStatus"], std::to_string(c.cache));
    }
    // Removed, Unknown and 17, which no enumerator in the loop names, all report OperationalStatus
    // {0}, HealthState 0 and "Unknown".
    for (int status : {int(controllerOpStatusRemoved), int(controllerOpStatusUnknown), 17}) {
        data.setControllerOperationalStatus(static_cast<controllerOperationalStatusEnum>(status));
        publish();
        auto p = instanceProperties(arrayController);
        EXPECT_EQ(p["OperationalStatus"], "{0}") << status;
        EXPECT_EQ(p["HealthState"], "0") << status;
        EXPECT_EQ(p["StatusDescriptions"], "{Array controller Unknown}") << status;
    }
}

// 4 << 30 is 4294967296, one past the uint32 range, so it and 8 GiB both report 4294967295; one
// byte less passes unchanged, and 0 stays 0.
TEST_F(ArrayController, CacheSizeSaturatesAt4GiB)
{
    const struct {
        uint64_t bytes;
        const char* total;
    } cases[] = {
        {512ull << 20, "536870912"},
        {(4ull << 30) - 1, "4294967295"},
        {4ull << 30, "4294967295"},
        {8ull << 30, "4294967295"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        // Uses the 64-bit setter so sizes beyond 32 bits reach the provider.
        data.setCacheSizeInBytes64(c.bytes);
        publish();
        EXPECT_EQ(instanceProperties(arrayController)["CacheSizeTotal"], c.total) << c.bytes;
    }
}

// Moves every enumerated field away from the fixture's value, so each property must follow its own
// field; IsSupersetOf checks only the listed keys.
TEST_F(ArrayController, EveryEnumeratedPropertyCarriesTheAdaptersValue)
{
    data.setKRXSupportedType(KRXNotAvailable);
    data.setRebuildPriority(rebuildPriorityNotAvailable);
    data.setExpandPriority(expandPriorityNotAvailable);
    data.setBatteryStatus(batteryStatusNotPresent);
    data.setCacheBoardPresent(cacheBoardPresentNo);
    data.setCacheHasBattery(cacheHasBatteryNotAvailable);
    data.setCacheBackupPowerSource(cacheBackupPowerNotApplicable);
    data.setCacheStatus(cacheStatusNotConfigured);
    data.setCacheState(cacheStateCapacitorChargeFailed);
    data.setControllerStatus(controllerStatusError);
    publish();
    const std::map<std::string, std::string> expected{
        {"KRXSupported", "3"},       {"RebuildPriority", "4"},  {"ExpandPriority", "4"},
        {"BatteryStatus", "4"},      {"CacheBoardPresent", "2"}, {"CacheHasBattery", "3"},
        {"AcceleratorBackupPowerSource", "3"}, {"CacheStatus", "4"}, {"CacheState", "20"},
        {"ControllerStatus", "3"},
    };
    EXPECT_THAT(instanceProperties(arrayController), IsSupersetOf(expected));
}

// Checks the controller pointer, its index (2 in the fixture), and the first-pass flag, which
// starts set and stays cleared after endFirstPass.
TEST_F(ArrayController, TheChangeDetectorsHandleOnTheController)
{
    EXPECT_EQ(arrayController->getController(), &controller);
    EXPECT_EQ(arrayController->getControllerIndex(), 2);
    EXPECT_TRUE(arrayController->isFirstPass());
    arrayController->endFirstPass();
    EXPECT_FALSE(arrayController->isFirstPass());
}

// With a serial number present, Tag, SerialNumber and Name are all "P1234".
TEST_F(ArrayController, PackageKeysAndProperties)
{
    EXPECT_EQ(describe(package->getPath()),
              "QDT_OLArrayControllerPhysicalPackage(QDT_OLArrayControllerPhysicalPackage,P1234)");
    EXPECT_THAT(keyNames(package->getPath()), ElementsAre("CreationClassName", "Tag"));
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(package->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Tag", "SerialNumber", "Name", "ElementName", "Manufacturer",
                            "Model", "PartNumber", "Version", "Description", "RemovalConditions"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLArrayControllerPhysicalPackage"},
        {"Tag", "P1234"},
        {"SerialNumber", "P1234"},
        {"Name", "P1234"},
        {"ElementName", "Orbal in Slot=3"},
        {"Manufacturer", "QK"},
        {"Model", "Orbal P410"},
        {"PartNumber", "N/A"},
        {"Version", "N/A"},
        {"Description", "Host Based RAID Controller"},
        {"RemovalConditions", "2"},
    };
    EXPECT_EQ(properties(instance), expected);
}

// With the placeholder serial, both objects switch to the location-based "EMBEDDED-1" key.
TEST_F(ArrayController, WithThePlaceholderTheControllerAndPackageAreNamedByTheLocation)
{
    // The package's Name keeps the raw placeholder text while SerialNumber is left out.
    publish(EmbeddedSubKind0, "NoSerialNum");
    EXPECT_EQ(describe(arrayController->getPath()), "QDT_OLArrayController(QDT_OLArrayController,EMBEDDED-1)");
    auto p = instanceProperties(package);
    EXPECT_EQ(p["Tag"], "EMBEDDED-1");
    EXPECT_EQ(p["Name"], "NoSerialNum");
    EXPECT_EQ(p.count("SerialNumber"), 0u);
    // No external form is appended here, even though the package places it after the name.
    EXPECT_EQ(p["ElementName"], "Orbal Embedded Controller=1") << "no external form";
    EXPECT_EQ(instanceProperties(arrayController)["ElementName"], "Orbal Embedded Controller=1");
}

}  // namespace
