// The disk drive: its keys and properties from the disk of the last snapshot
// (the adapter's enumerations passed unchanged), and "Identify" on the
// simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageExtent.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Every test disk gets the same model and OK status, and one path on port "1E" whose box number is
// the disk's box.
OrbalPhysicalDisk disk(unsigned int id, const std::string& serial, int box, int bay)
{
    OrbalPhysicalDisk d = testDisk(id, serial, box, bay);
    d.setModel("MODEL 146");
    d.setStatus(diskStatusOK);
    d.setPaths({testPath("1E", unsigned(box))});
    return d;
}

// The controller's snapshot carries system serial "P1" and the drive's own disk, so gets find the
// disk unless a test replaces the list.
class DiskDrive : public ::testing::Test {
protected:
    DiskDrive()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
        controller.setLastAllPhysicalDisks({disk(0, "9XK01", 2, 5)});
    }

    // Replaces the snapshot with d alone and reads through the host, so the map shows the
    // properties of d and nothing else.
    std::map<std::string, std::string> propertiesWith(const OrbalPhysicalDisk& d)
    {
        controller.setLastAllPhysicalDisks({d});
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(drive->getPath(), &instance));
        return properties(instance);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLDiskDrive* drive = host.add<QDT_OLDiskDrive>(disk(0, "9XK01", 2, 5));
};

TEST_F(DiskDrive, KeysAndPropertiesFromTheDiskOfTheLastSnapshot)
{
    OrbalPhysicalDisk d = disk(0, "9XK01", 2, 5);
    d.setTotalPowerOnHours(1234);
    d.setConfiguration(diskConfigData);
    d.setHasMNPData(true);
    d.setInterface(diskInterfaceSAS);
    d.setPlacement(diskPlacementExternal);
    d.setDriveRotationalSpeed(15000);
    d.setNegotiatedWidth(diskWidthSerial);
    d.setNegotiatedSpeed(6000000000ull);
    // "OTHER" comes first: since ElementName still shows bay 5, not bay 6, the drive found its own
    // disk by serial rather than by place in the list.
    controller.setLastAllPhysicalDisks({disk(1, "OTHER", 2, 6), d});

    const CmpiCpp::CmpiObjectPath path = drive->getPath();
    // DeviceID is the model without blanks, a dash, then the serial: "MODEL 146" and "9XK01" give
    // "MODEL146-9XK01".
    EXPECT_EQ(describe(path), "QDT_OLDiskDrive(QDT_OLArraySystem,QDT_OLDiskDrive,P1,MODEL146-9XK01)");
    EXPECT_THAT(keyNames(path), ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID", "Name",
                            "ElementName", "HealthState", "OperationalStatus", "StatusDescriptions", "EnabledDefault",
                            "EnabledState", "RequestedState", "TotalPowerOnHours", "DriveConfiguration",
                            "DriveHasMNPData", "DriveInterface", "DrivePlacement", "DriveRotationalSpeed",
                            "NegotiatedDataWidth", "NegotiatedSpeed"));
    const std::map<std::string, std::string> expected{
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"CreationClassName", "QDT_OLDiskDrive"},
        {"SystemName", "P1"},
        {"DeviceID", "MODEL146-9XK01"},
        {"Name", "9XK01"},
        {"ElementName", "Port: 1E Box: 2 Bay: 5"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Physical Disk is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"TotalPowerOnHours", "1234"},
        {"DriveConfiguration", "2"},
        {"DriveHasMNPData", "true"},
        {"DriveInterface", "3"},
        {"DrivePlacement", "2"},
        {"DriveRotationalSpeed", "15000"},
        {"NegotiatedDataWidth", "1"},
        {"NegotiatedSpeed", "6000000000"},
    };
    EXPECT_EQ(properties(instance), expected);
    // properties() compares only text, so a property with the right digits but the wrong CMPI type
    // would still match the map above; the types are checked one by one here.
    const std::map<std::string, CMPIType> types{
        {"TotalPowerOnHours", CMPI_uint64}, {"DriveConfiguration", CMPI_uint16},  {"DriveHasMNPData", CMPI_boolean},
        {"DriveInterface", CMPI_uint16},    {"DrivePlacement", CMPI_uint16},      {"DriveRotationalSpeed", CMPI_uint32},
        {"NegotiatedDataWidth", CMPI_uint32}, {"NegotiatedSpeed", CMPI_uint64},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(instance.getProperty(name).getType(), type) << name;
}

TEST_F(DiskDrive, EnumerationsPassUnchanged)
{
    // Each raw value, 0 to 5 (and 0 to 20 in steps of 4 for the width), must come out as the same
    // number, with no translation table in between.
    for (int value : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(value);
        OrbalPhysicalDisk d = disk(0, "9XK01", 2, 5);
        d.setConfiguration(static_cast<OrbalPhysicalDiskConfigEnum>(value));
        d.setInterface(static_cast<OrbalPhysicalDiskInterfaceEnum>(value));
        d.setPlacement(static_cast<OrbalPhysicalDiskPlacementEnum>(value));
        d.setNegotiatedWidth(static_cast<OrbalPhysicalDiskNegotiatedDataWidthEnum>(value * 4));
        auto p = propertiesWith(d);
        EXPECT_EQ(p["DriveConfiguration"], std::to_string(value));
        EXPECT_EQ(p["DriveInterface"], std::to_string(value));
        EXPECT_EQ(p["DrivePlacement"], std::to_string(value));
        EXPECT_EQ(p["NegotiatedDataWidth"], std::to_string(value * 4));
    }
    // disk() never calls setHasMNPData, so DriveHasMNPData reads false here.
    OrbalPhysicalDisk spare = disk(0, "9XK01", 2, 5);
    spare.setConfiguration(diskConfigSpare);
    auto p = propertiesWith(spare);
    EXPECT_EQ(p["DriveConfiguration"], "3") << "a spare";
    EXPECT_EQ(p["DriveHasMNPData"], "false") << "no statistics";
}

// With an empty serial, the drive key holds controller, box and bay, while the storage extent key
// holds only box and bay.
TEST_F(DiskDrive, ADiskWithoutSerialNumberIsKeyedByControllerBoxAndBay)
{
    QDT_OLDiskDrive* blank = host.add<QDT_OLDiskDrive>(disk(1, "", 2, 5));
    QDT_OLStorageExtent* extent = host.add<QDT_OLStorageExtent>(disk(1, "", 2, 5));
    controller.setLastAllPhysicalDisks({disk(1, "", 2, 5)});

    EXPECT_EQ(describe(blank->getPath()), "QDT_OLDiskDrive(QDT_OLArraySystem,QDT_OLDiskDrive,P1,1-2:5)");
    EXPECT_EQ(describe(extent->getPath()), "QDT_OLStorageExtent(QDT_OLArraySystem,QDT_OLStorageExtent,P1,2:5)");
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(blank->getPath(), &instance));
    // Name is the serial as reported, so it stays empty rather than falling back to the location
    // key.
    EXPECT_EQ(properties(instance)["Name"], "");
    EXPECT_EQ(blank->getSerialNumber(), "");
    EXPECT_EQ(blank->getEnclosureBoxNumber(), 2);
    EXPECT_EQ(blank->getBay(), 5);
}

// ---- Identify ----

class DiskDriveIdentify : public OrbalSimController {
protected:
    void SetUp() override
    {
        // Each of the three simulated drives, at indices 0 to 2, reports "SN" plus its index as
        // text.
        for (unsigned index : {0u, 1u, 2u})
            ctl.addPhysicalDrive(index).identify.u8(103, 0x01).text(52, "SN" + std::to_string(index), 40, '\0');
        // update() must finish so the controller knows the drives before any blink. Clearing
        // blinkRequests afterwards leaves only what a test itself sends.
        ASSERT_EQ(update(), OrbalController::UpdateDone);
        ctl.blinkRequests.clear();
        // Index 300 is in the snapshot but not on the simulated controller; the unmarkable case
        // uses it.
        controller.setLastAllPhysicalDisks({disk(0, "SN0", 1, 1), disk(1, "SN1", 1, 2), disk(300, "SN300", 1, 3)});
    }

    // A nullopt duration leaves Duration out of the in-args entirely, which is the case that logs
    // the extraction warning.
    CmpiCpp::CmpiArgs args(std::optional<CmpiCpp::CmpiData> duration)
    {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(host.broker);
        if (duration)
            in.addArg("Duration", *duration);
        return in;
    }

    OrbalTestCollection host{controller};
    QDT_OLDiskDrive* drive = host.add<QDT_OLDiskDrive>(disk(1, "SN1", 1, 2));
};

TEST_F(DiskDriveIdentify, BlinksThisDiskAloneInTenths)
{
    // A Duration of 30 is sent as 300 in the first four bytes, low byte first. From byte 8 there
    // is one byte per drive index, and only index 1, this drive, is set.
    EXPECT_EQ(drive->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(30)))), 0u);
    ASSERT_EQ(ctl.blinkRequests.size(), 2u) << "a stop, then the blink";
    const std::vector<uint8_t>& request = ctl.blinkRequests[1];
    EXPECT_EQ(request[0] | request[1] << 8 | request[2] << 16 | request[3] << 24, 300);
    EXPECT_THAT(std::vector<uint8_t>(request.begin() + 8, request.begin() + 11), ElementsAre(0, 1, 0));

    ctl.blinkRequests.clear();
    // Every blink now fails with a controller status; Identify reports this as 2, not as an
    // exception.
    ctl.fail(qkbmic_sim::SimCommand::Blink, qkbmic_sim::kAnyIndex, {qkbmic_sim::SimFailure::Kind::Status, 4, 2});
    EXPECT_EQ(drive->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(30)))), 2u) << "the controller refused";

    // Index 300 returns 2 before anything is sent, not even the stop request, so blinkRequests
    // stays empty.
    QDT_OLDiskDrive* unmarkable = host.add<QDT_OLDiskDrive>(disk(300, "SN300", 1, 3));
    ctl.clearFailures();
    ctl.blinkRequests.clear();
    EXPECT_EQ(unmarkable->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(30)))), 2u)
        << "index 300 has no place on the blink page";
    EXPECT_TRUE(ctl.blinkRequests.empty());
}

TEST_F(DiskDriveIdentify, AnythingElseIs17AndAGoneDiskThrows100)
{
    const std::string warning = ":invokeMethod Identify, failed to extract Duration arg";
    // A uint16 Duration, a string Duration and an unknown method name all return 17 without
    // logging. Only an absent Duration writes the warning.
    EXPECT_EQ(drive->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint16_t(30)))), 17u);
    EXPECT_EQ(drive->invokeMethod("Identify", args(CmpiCpp::CmpiData(std::string("30")))), 17u);
    EXPECT_EQ(drive->invokeMethod("Blink", args(CmpiCpp::CmpiData(uint32_t(30)))), 17u);
    EXPECT_THAT(host.log.text(), Not(HasSubstr(warning)));
    EXPECT_EQ(drive->invokeMethod("Identify", args(std::nullopt)), 17u);
    EXPECT_THAT(host.log.text(), HasSubstr(warning));
    EXPECT_TRUE(ctl.blinkRequests.empty());

    // SN1 leaves the snapshot. Identify then throws status 100 with the lookup message, logs it as
    // an error, and sends no blink.
    controller.setLastAllPhysicalDisks({disk(0, "SN0", 1, 1)});
    std::string message;
    EXPECT_EQ(statusOf([&] { drive->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(30)))); }, &message),
              100);
    EXPECT_EQ(message, "invokeMethod,findPhysicalDiskInVector could not find drive based on serial # or location");
    EXPECT_THAT(host.log.text(),
                HasSubstr("[:QDT_OLDiskDrive][Error] invokeMethod,findPhysicalDiskInVector could not find drive"));
    EXPECT_TRUE(ctl.blinkRequests.empty()) << "nothing is sent for a disk that has gone";
}

}  // namespace
