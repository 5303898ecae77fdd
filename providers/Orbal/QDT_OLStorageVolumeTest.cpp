// The storage volume: its properties from the logical drive of the last
// snapshot (the redundancy and status tables row by row), its two
// associations, a drive that has gone, and "Identify" on the simulated
// controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"
#include "OrbalTestCollection.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemStorageVolume.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIProtocolControllerStorageVolume.h"
#include "QDT_OLStorageVolume.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Builds a logical drive with the given serial, volume number, tolerance and status; status
// defaults to OK, so most tests vary only the tolerance. ElementName shows the number plus one: 0
// gives "Logical Volume 1", 2 gives "Logical Volume 3".
OrbalLogicalDisk drive(const std::string& serial, unsigned int number, OrbalLogicalToleranceEnum tolerance,
                       OrbalLogicalDiskStatusEnum status = logicalStatusOk)
{
    OrbalLogicalDisk d = testLogicalDisk(serial);
    d.setLogicalVolumeNumber(number);
    d.setTolerance(tolerance);
    d.setStatus(status);
    return d;
}

// One controller, serial "P1", whose snapshot holds a single RAID 5 drive "600A". The array
// system, the protocol controller, the volume for "600A" and both its associations are registered
// in a test collection that answers get and enumerate for them.
class StorageVolume : public ::testing::Test {
protected:
    // The controller data is set first, since the volume's SystemName "P1" is the snapshot's
    // controller serial number.
    StorageVolume()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        controller.setLastOLData(data);
        setDrives({drive("600A", 0, toleranceRAID5)});
    }

    // Replaces the controller's last logical-drive list. The volume finds its drive by serial in
    // this list on each request, so the next get sees the change without rebuilding the volume.
    void setDrives(std::vector<OrbalLogicalDisk> drives) { controller.setLastLogicalDisks(std::move(drives)); }
    // The volume's properties with the drive as given, the only one of the snapshot.
    std::map<std::string, std::string> propertiesWith(const OrbalLogicalDisk& d)
    {
        setDrives({d});
        CmpiCpp::CmpiInstance instance;
        // A failed get counts as a test failure but does not stop the function, so the loops below
        // still check their remaining rows.
        EXPECT_TRUE(host.get(volume->getPath(), &instance));
        return properties(instance);
    }

    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLSCSIProtocolController* protocolController = host.add<QDT_OLSCSIProtocolController>();
    // Only the serial "600A" matters afterwards; the number and tolerance given here are never
    // read again, since each request reads the drive from the snapshot.
    QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(drive("600A", 0, toleranceRAID5));
    QDT_OLArraySystemStorageVolume* systemVolume =
        host.addAssociation<QDT_OLArraySystemStorageVolume>(system, volume);
    // Built by hand with device number 0 and registered with createInstance. Members initialise in
    // declaration order, so volume and protocolController already exist when this lambda runs.
    QDT_OLSCSIProtocolControllerStorageVolume* controllerVolume = [this] {
        auto* link = new QDT_OLSCSIProtocolControllerStorageVolume(host.log.logger, protocolController, volume, 0);
        host.collection.createInstance(link);
        return link;
    }();
};

// The snapshot holds two drives with "600A" second, so the volume must find its drive by serial,
// not by position.
TEST_F(StorageVolume, KeysAndPropertiesFromTheDriveOfTheLastSnapshot)
{
    OrbalLogicalDisk d = drive("600A", 0, toleranceRAID5);
    d.setBlockSize(512);
    // 0x123456789 is 4886718345 blocks, above 32 bits, so NumberOfBlocks has to stay a 64-bit
    // value.
    d.setTotalBlocks(0x123456789ull);
    // The low 32 bits of 0x100000040 are 0x40, so StripeSize reads 64.
    d.setStripeSize(0x100000040ull);  // cut to 32 bits
    d.setOSName("/dev/sdb");
    d.setAcceleratorStatus(acceleratorStatusEnabled);
    d.setDeleteable(true);
    d.setPercentComplete(40);
    d.setLastAllPhysicalDisks({testDisk(0), testDisk(1), testDisk(2)});
    setDrives({drive("5FFF", 1, toleranceRAID1), d});

    const CmpiCpp::CmpiObjectPath path = volume->getPath();
    EXPECT_EQ(describe(path), "QDT_OLStorageVolume(QDT_OLArraySystem,QDT_OLStorageVolume,P1,600A)");
    EXPECT_THAT(keyNames(path), ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID"));
    EXPECT_EQ(volume->getSerialNumber(), "600A");

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    // The order of the properties is checked, not just their set.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID", "Name",
                            "NameFormat", "ConsumableBlocks", "BlockSize", "DeltaReservation", "NumberOfBlocks",
                            "IsBasedOnUnderlyingRedundancy", "FaultTolerance", "ElementName",
                            "NoSinglePointOfFailure", "DataRedundancy", "PackageRedundancy", "HealthState",
                            "OperationalStatus", "StatusDescriptions", "EnabledDefault", "EnabledState",
                            "RequestedState", "ExtentStatus", "OSName", "StripeSize", "Accelerator", "Deleteable",
                            "PercentComplete"));
    // For the OK status: HealthState 5, OperationalStatus {2}. RAID 5 gives FaultTolerance 5 and
    // data and package redundancy 1. Volume number 0 reads as "Logical Volume 1". ConsumableBlocks
    // and DeltaReservation are fixed zeros, as are the constant enabled and requested states.
    const std::map<std::string, std::string> expected{
        {"SystemCreationClassName", "QDT_OLArraySystem"},
        {"CreationClassName", "QDT_OLStorageVolume"},
        {"SystemName", "P1"},
        {"DeviceID", "600A"},
        {"Name", "600A"},
        {"NameFormat", "2"},
        {"ConsumableBlocks", "0"},
        {"BlockSize", "512"},
        {"DeltaReservation", "0"},
        {"NumberOfBlocks", "4886718345"},
        {"IsBasedOnUnderlyingRedundancy", "false"},
        {"FaultTolerance", "5"},
        {"ElementName", "Logical Volume 1 (RAID 5)"},
        {"NoSinglePointOfFailure", "true"},
        {"DataRedundancy", "1"},
        {"PackageRedundancy", "1"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Logical Disk is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"ExtentStatus", "{2}"},
        {"OSName", "/dev/sdb"},
        {"StripeSize", "64"},
        {"Accelerator", "1"},
        {"Deleteable", "true"},
        {"PercentComplete", "40"},
    };
    EXPECT_EQ(properties(instance), expected);
    // Types are checked separately because the text map cannot tell, for instance, the uint8
    // DeltaReservation from a uint64.
    const std::map<std::string, CMPIType> types{
        {"NameFormat", CMPI_uint16},
        {"ConsumableBlocks", CMPI_uint64},
        {"BlockSize", CMPI_uint64},
        {"DeltaReservation", CMPI_uint8},
        {"NumberOfBlocks", CMPI_uint64},
        {"IsBasedOnUnderlyingRedundancy", CMPI_boolean},
        {"FaultTolerance", CMPI_uint16},
        {"NoSinglePointOfFailure", CMPI_boolean},
        {"DataRedundancy", CMPI_uint16},
        {"PackageRedundancy", CMPI_uint16},
        {"HealthState", CMPI_uint16},
        {"OperationalStatus", CMPI_uint16A},
        {"StatusDescriptions", CMPI_stringA},
        {"ExtentStatus", CMPI_uint16A},
        {"StripeSize", CMPI_uint32},
        {"Accelerator", CMPI_uint16},
        {"Deleteable", CMPI_boolean},
        {"PercentComplete", CMPI_uint16},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(instance.getProperty(name).getType(), type) << name;
    // The info line shows the same one-based volume number as ElementName and the three disks
    // given through setLastAllPhysicalDisks.
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLStorageVolume][Info] logical volume instance 1 last physicals 3"));
}

TEST_F(StorageVolume, OptionalPropertiesAndFixedZeros)
{
    // Each non-positive percent (0, -1, -40) leaves PercentComplete out. The test drive has no OS
    // name, so OSName is absent too. ConsumableBlocks and DeltaReservation stay 0 even with ~0
    // total blocks of 4096 bytes, so they do not follow the size.
    for (int percent : {0, -1, -40}) {
        OrbalLogicalDisk d = drive("600A", 0, toleranceRAID5);
        d.setPercentComplete(percent);
        d.setTotalBlocks(~0ull);
        d.setBlockSize(4096);
        auto p = propertiesWith(d);
        EXPECT_EQ(p.count("PercentComplete"), 0u) << percent;
        EXPECT_EQ(p.count("OSName"), 0u) << "an empty OS name";
        EXPECT_EQ(p["ConsumableBlocks"], "0");
        EXPECT_EQ(p["DeltaReservation"], "0");
    }
    // 0xFFFFFFFF is 4294967295; ElementName shows 4294967296, so the plus one is done in a type
    // wider than 32 bits.
    OrbalLogicalDisk d = drive("600A", 0xFFFFFFFF, toleranceRAID5);
    EXPECT_EQ(propertiesWith(d)["ElementName"], "Logical Volume 4294967296 (RAID 5)")
        << "the last number does not wrap";
}

// One row of the redundancy table, as the volume shows it.
struct RedundancyCase {
    // The raw value cast to the tolerance enum, including the out-of-range 12 and -1.
    int tolerance;
    const char* text;
    const char* noSinglePointOfFailure;
    const char* data;  // null: absent
    // Null means absent, as for data.
    const char* package;
};

// Each row uses volume number 2, so every ElementName reads "Logical Volume 3 (...)". Only 0, 1
// and -1 give NoSinglePointOfFailure false; every other value, even the illegal 12, gives true.
// Both redundancy properties appear only for tolerances 1 through 9.
TEST_F(StorageVolume, RedundancyTableRowByRow)
{
    const RedundancyCase cases[] = {
        {0, "Unknown", "false", nullptr, nullptr},
        {1, "RAID 0", "false", "1", "0"},
        {2, "RAID 1", "true", "2", "1"},
        {3, "RAID 1 + 0", "true", "2", "1"},
        {4, "RAID 4", "true", "1", "1"},
        {5, "RAID 5", "true", "1", "1"},
        {6, "RAID 5 + 1", "true", "2", "1"},
        {7, "RAID 6", "true", "1", "2"},
        {8, "RAID 50", "true", "1", "2"},
        {9, "RAID 60", "true", "1", "2"},
        {10, "RAID RAM", "true", nullptr, nullptr},
        {11, "No RAID", "true", nullptr, nullptr},
        {12, "illegal tolerance value", "true", nullptr, nullptr},
        {-1, "illegal tolerance value", "false", nullptr, nullptr},
    };
    for (const RedundancyCase& c : cases) {
        SCOPED_TRACE(c.tolerance);
        auto p = propertiesWith(drive("600A", 2, static_cast<OrbalLogicalToleranceEnum>(c.tolerance)));
        EXPECT_EQ(p["ElementName"], std::string("Logical Volume 3 (") + c.text + ")");
        // FaultTolerance is the raw value as uint16, so -1 shows 65535.
        EXPECT_EQ(p["FaultTolerance"], std::to_string(static_cast<uint16_t>(c.tolerance)));
        EXPECT_EQ(p["NoSinglePointOfFailure"], c.noSinglePointOfFailure);
        // Absence maps to the word "absent", so presence and value are compared in one check.
        EXPECT_EQ(p.count("DataRedundancy") ? p["DataRedundancy"] : "absent", c.data ? c.data : "absent");
        EXPECT_EQ(p.count("PackageRedundancy") ? p["PackageRedundancy"] : "absent", c.package ? c.package : "absent");
    }
}

// OK (2) gives health 5; failed (3) and 4 give 25. The 0x8000-flagged statuses give 10 with a
// second OperationalStatus code equal to the status itself, e.g. 0x8004 gives 32772. ExtentStatus
// is 11 for 0x8004, 0x8008 and 0x8009 but 2 for 0x8001. Values 0, 1, 5 and -1 fall back to Unknown
// with health 0.
TEST_F(StorageVolume, StatusTableRowByRow)
{
    const struct {
        int status;
        const char* health;
        const char* operational;
        const char* descriptions;
        const char* extent;
    } cases[] = {
        {4, "25", "{6, 32781}",
         "{Logical Disk has failed., Logical Disk has had a failure on all of the paths to its physical drives.}",
         "{2}"},
        {0x8004, "10", "{3, 32772}", "{Logical Disk is degraded, Logical Disk Extended Status: Interim Recovery}",
         "{11}"},
        {0x8008, "10", "{3, 32776}", "{Logical Disk is degraded, Logical Disk Extended Status: Ready for Recovery}",
         "{11}"},
        {0x8009, "10", "{3, 32777}",
         "{Logical Disk is degraded, Logical Disk Extended Status: Currently Recovering}", "{11}"},
        {0x8001, "10", "{3, 32769}", "{Logical Disk is degraded, Logical Disk Extended Status: Currently Expanding}",
         "{2}"},
        {2, "5", "{2}", "{Logical Disk is operating properly}", "{2}"},
        {3, "25", "{6}", "{Logical Disk has failed.}", "{2}"},
        {0, "0", "{0}", "{Logical Disk Unknown}", "{2}"},
        {1, "0", "{0}", "{Logical Disk Unknown}", "{2}"},
        {5, "0", "{0}", "{Logical Disk Unknown}", "{2}"},
        {-1, "0", "{0}", "{Logical Disk Unknown}", "{2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto p = propertiesWith(drive("600A", 0, toleranceRAID5, static_cast<OrbalLogicalDiskStatusEnum>(c.status)));
        EXPECT_EQ(p["HealthState"], c.health);
        EXPECT_EQ(p["OperationalStatus"], c.operational);
        EXPECT_EQ(p["StatusDescriptions"], c.descriptions);
        EXPECT_EQ(p["ExtentStatus"], c.extent);
    }
}

// Only "600B" is left in the snapshot. The "600A" volume's get fails with status 100, an error
// message and an error log line, while enumeration still delivers the "600B" volume, so one gone
// drive does not break the listing.
TEST_F(StorageVolume, ADriveThatLeftTheSnapshotFailsOnlyItsVolume)
{
    QDT_OLStorageVolume* other = host.add<QDT_OLStorageVolume>(drive("600B", 1, toleranceRAID1));
    setDrives({drive("600B", 1, toleranceRAID1)});

    std::string message;
    // statusOf runs the call and gives the status and message of the error it raised.
    EXPECT_EQ(statusOf([&] { host.get(volume->getPath()); }, &message), 100);
    EXPECT_EQ(message, "getInstance, findLogicalDiskInVector could not find logical based on serial #");
    EXPECT_THAT(host.log.text(), HasSubstr("[:QDT_OLStorageVolume][Error] getInstance, findLogicalDiskInVector"));

    std::vector<std::string> delivered;
    for (const CmpiCpp::CmpiInstance& instance : host.enumerate("QDT_OLStorageVolume"))
        delivered.push_back(describe(instance.getPath()));
    EXPECT_THAT(delivered, ElementsAre(describe(other->getPath())));
}

// The system link keys GroupComponent then PartComponent. The protocol-controller link puts
// Dependent (the volume) before Antecedent and adds DeviceAccess 2 as uint16 and DeviceNumber as a
// string.
TEST_F(StorageVolume, AssociationsWithTheArraySystemAndTheProtocolController)
{
    const std::string systemPath = describe(system->getPath());
    const std::string volumePath = describe(volume->getPath());
    const std::string controllerPath = describe(protocolController->getPath());

    EXPECT_EQ(describe(systemVolume->getPath()),
              "QDT_OLArraySystemStorageVolume(" + systemPath + "," + volumePath + ")");
    EXPECT_THAT(keyNames(systemVolume->getPath()), ElementsAre("GroupComponent", "PartComponent"));
    EXPECT_THAT(propertyNames(systemVolume->getInstance()), ElementsAre("GroupComponent", "PartComponent"));

    EXPECT_EQ(describe(controllerVolume->getPath()),
              "QDT_OLSCSIProtocolControllerStorageVolume(" + volumePath + "," + controllerPath + ")");
    EXPECT_THAT(keyNames(controllerVolume->getPath()), ElementsAre("Dependent", "Antecedent"));
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(controllerVolume->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("Dependent", "Antecedent", "DeviceAccess", "DeviceNumber"));
    EXPECT_EQ(properties(instance)["DeviceNumber"], "0");
    EXPECT_EQ(instance.getProperty("DeviceNumber").getType(), CMPI_string);
    EXPECT_EQ(properties(instance)["DeviceAccess"], "2");
    EXPECT_EQ(instance.getProperty("DeviceAccess").getType(), CMPI_uint16);

    // A link built on the stack and never registered still builds its instance, so DeviceNumber
    // comes straight from the constructor argument.
    QDT_OLSCSIProtocolControllerStorageVolume numbered(host.log.logger, protocolController, volume, 17);
    EXPECT_EQ(properties(numbered.getInstance())["DeviceNumber"], "17");

    // Each end gives the other, a third object nothing.
    const struct {
        CmpiManagedInstanceAssociation* link;
        CmpiCpp::CmpiObjectPath first, second;
    } ends[] = {{systemVolume, system->getPath(), volume->getPath()},
                {controllerVolume, volume->getPath(), protocolController->getPath()}};
    // From either end, getAssociatedPath gives the other end; the host computer system's path,
    // which is neither end, gives an empty path.
    for (const auto& e : ends) {
        EXPECT_EQ(describe(e.link->getAssociatedPath(e.first)), describe(e.second));
        EXPECT_EQ(describe(e.link->getAssociatedPath(e.second)), describe(e.first));
        EXPECT_EQ(describe(e.link->getAssociatedPath(QDTUtil::getComputerSystemPath())), "(empty)");
    }
}

// ---- Identify ----

class StorageVolumeIdentify : public OrbalSimController {
protected:
    // Adds physical drives 0, 1 and 2 with serials SN0 to SN2 and runs one update so the
    // controller knows them. The blink requests left by the update are cleared, so each test
    // counts only its own.
    void SetUp() override
    {
        for (unsigned index : {0u, 1u, 2u})
            ctl.addPhysicalDrive(index).identify.u8(103, 0x01).text(52, "SN" + std::to_string(index), 40, '\0');
        ASSERT_EQ(update(), OrbalController::UpdateDone);
        ctl.blinkRequests.clear();
        // Disk 0 holds the data, disk 2 is its spare; disk 1 belongs to no drive.
        OrbalLogicalDisk d = testLogicalDisk("600A");
        d.addDataDiskId(0);
        d.addSpareDiskId(2, 0);
        controller.setLastLogicalDisks({d});
    }

    // Duration can be left out, or given a CMPI type of the caller's choice, so the
    // missing-argument and wrong-type paths can both be reached.
    CmpiCpp::CmpiArgs args(std::optional<CmpiCpp::CmpiData> duration)
    {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(host.broker);
        if (duration)
            in.addArg("Duration", *duration);
        return in;
    }

    OrbalTestCollection host{controller};
    // The volume is made before SetUp fills the snapshot, which works because it holds only the
    // serial.
    QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(testLogicalDisk("600A"));
};

// A Duration of 5 becomes 50 tenths, stored little-endian in bytes 0 to 3 of the second request.
// Bytes 8 to 10 are per-disk flags: disks 0 and 2 are set, and disk 1, which belongs to no drive,
// is not.
TEST_F(StorageVolumeIdentify, BlinksTheDrivesDataAndSpareDisksInTenths)
{
    EXPECT_EQ(volume->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 0u);
    ASSERT_EQ(ctl.blinkRequests.size(), 2u) << "a stop, then the blink";
    const std::vector<uint8_t>& request = ctl.blinkRequests[1];
    EXPECT_EQ(request[0] | request[1] << 8 | request[2] << 16 | request[3] << 24, 50);
    EXPECT_THAT(std::vector<uint8_t>(request.begin() + 8, request.begin() + 11), ElementsAre(1, 0, 1));
}

// A uint16 Duration, an unknown method name and a missing Duration each return 17 with nothing
// sent; only the missing argument logs the warning. Once the snapshot lacks "600A", the result is
// 2.
TEST_F(StorageVolumeIdentify, AnythingElseIs17AndAGoneDriveIs2)
{
    const std::string warning = ":invokeMethod Identify, failed to extract Duration arg";
    EXPECT_EQ(volume->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint16_t(5)))), 17u);
    EXPECT_EQ(volume->invokeMethod("Blink", args(CmpiCpp::CmpiData(uint32_t(5)))), 17u);
    EXPECT_THAT(host.log.text(), Not(HasSubstr(warning)));
    EXPECT_EQ(volume->invokeMethod("Identify", args(std::nullopt)), 17u);
    EXPECT_THAT(host.log.text(), HasSubstr(warning));
    EXPECT_TRUE(ctl.blinkRequests.empty());

    controller.setLastLogicalDisks({testLogicalDisk("600B")});
    EXPECT_EQ(volume->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 2u);
    EXPECT_TRUE(ctl.blinkRequests.empty()) << "nothing is sent for a drive that has gone";
}

// After both disks are pulled and the controller updated, the drive is still in the snapshot but
// none of its disks is on the controller, so Identify returns 2 and sends nothing.
TEST_F(StorageVolumeIdentify, ADriveWhoseDisksAreAllPulledIs2WithoutACommand)
{
    ctl.removePhysicalDrive(0);
    ctl.removePhysicalDrive(2);
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    ctl.blinkRequests.clear();
    EXPECT_EQ(volume->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 2u);
    EXPECT_TRUE(ctl.blinkRequests.empty()) << "no stop and no empty blink set";
}

}  // namespace
