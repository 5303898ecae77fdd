// The disk's firmware, package and location: keys by serial number or by
// controller, box and bay, the key suffix of a disk two controllers report,
// their properties; and a disk that has left the snapshot, for all five disk
// classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveFirmware.h"
#include "QDT_OLDiskDriveLocation.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLStorageExtent.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Every test disk gets the same model, maker and firmware "3.12", and one path on port "1E" that
// is also its whole list of physical paths.
OrbalPhysicalDisk disk(unsigned int id, const std::string& serial, int box, int bay)
{
    OrbalPhysicalDisk d = testDisk(id, serial, box, bay);
    d.setModel("MODEL 146");
    d.setManufacturer("MAKER");
    d.setFirmWareRevision("3.12");
    d.setPaths({testPath("1E", unsigned(box))});
    d.setLastAllPhysicalPaths(d.getPaths());
    return d;
}

// The controller reports serial "P1" and model "Orbal P400", and its snapshot holds the example
// disk that all three objects are built from.
class DiskPhysical : public ::testing::Test {
protected:
    DiskPhysical()
    {
        OrbalControllerData data;
        data.setControllerSerialNumber("P1");
        data.setModel("Orbal P400");
        controller.setLastOLData(data);
        controller.setLastAllPhysicalDisks({example});
    }

    std::map<std::string, std::string> propertiesWith(OrbalInstance* object, const OrbalPhysicalDisk& d)
    {
        controller.setLastAllPhysicalDisks({d});
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    // The serial has blanks inside and around it, so the tests can show keys stripping them while
    // SerialNumber keeps them.
    const OrbalPhysicalDisk example = disk(0, " 9XK 01 ", 1, 3);
    OrbalController controller;
    // Controller index 2 is what appears as "2-" in the keys of disks without a serial.
    OrbalTestCollection host{controller, 2};
    QDT_OLDiskDriveFirmware* firmware = host.add<QDT_OLDiskDriveFirmware>(example);
    QDT_OLDiskPhysicalPackage* package = host.add<QDT_OLDiskPhysicalPackage>(example);
    QDT_OLDiskDriveLocation* location = host.add<QDT_OLDiskDriveLocation>(example);
};

TEST_F(DiskPhysical, KeysBySerialNumberWithoutBlanksOrByControllerBoxAndBay)
{
    EXPECT_EQ(describe(firmware->getPath()), "QDT_OLDiskDriveFirmware(QKZ:QDT_OLDiskDriveFirmware-9XK01)");
    EXPECT_EQ(describe(package->getPath()),
              "QDT_OLDiskPhysicalPackage(QDT_OLDiskPhysicalPackage,QDT_OLDiskPhysicalPackage-MODEL146-9XK01)");
    EXPECT_EQ(describe(location->getPath()), "QDT_OLDiskDriveLocation(QDT_OLDiskDriveLocation,9XK01)");
    EXPECT_THAT(keyNames(package->getPath()), ElementsAre("CreationClassName", "Tag"));
    EXPECT_THAT(keyNames(location->getPath()), ElementsAre("Name", "PhysicalPosition"));

    // No serial number: the provider core makes no firmware object.
    auto* blankPackage = host.add<QDT_OLDiskPhysicalPackage>(disk(1, "", 1, 7));
    // Controller 2, box 1, bay 7: with no serial, both keys fall back to "2-1:7".
    auto* blankLocation = host.add<QDT_OLDiskDriveLocation>(disk(1, "", 1, 7));
    EXPECT_EQ(describe(blankPackage->getPath()),
              "QDT_OLDiskPhysicalPackage(QDT_OLDiskPhysicalPackage,QDT_OLDiskPhysicalPackage-2-1:7)");
    EXPECT_EQ(describe(blankLocation->getPath()), "QDT_OLDiskDriveLocation(QDT_OLDiskDriveLocation,2-1:7)");

    // The same disk reported by a second controller, whose objects the
    // provider core asks for the suffix; the key property follows the path.
    controller.setLastAllPhysicalDisks({example});
    // Built from the same disk as the first three objects; without the suffix their keys would
    // collide with the first ones.
    auto* secondFirmware = host.add<QDT_OLDiskDriveFirmware>(example);
    auto* secondPackage = host.add<QDT_OLDiskPhysicalPackage>(example);
    auto* secondLocation = host.add<QDT_OLDiskDriveLocation>(example);
    secondFirmware->addControllerKeySuffix();
    secondPackage->addControllerKeySuffix();
    secondLocation->addControllerKeySuffix();
    EXPECT_EQ(describe(secondFirmware->getPath()), "QDT_OLDiskDriveFirmware(QKZ:QDT_OLDiskDriveFirmware-9XK01-2)");
    EXPECT_EQ(describe(secondPackage->getPath()),
              "QDT_OLDiskPhysicalPackage(QDT_OLDiskPhysicalPackage,QDT_OLDiskPhysicalPackage-MODEL146-9XK01-2)");
    EXPECT_EQ(describe(secondLocation->getPath()), "QDT_OLDiskDriveLocation(QDT_OLDiskDriveLocation,9XK01-2)");
    // getInstance is called directly here, and each key property carries the same "-2" as its
    // path.
    EXPECT_EQ(properties(secondFirmware->getInstance())["InstanceID"], "QKZ:QDT_OLDiskDriveFirmware-9XK01-2");
    EXPECT_EQ(properties(secondPackage->getInstance())["Tag"], "QDT_OLDiskPhysicalPackage-MODEL146-9XK01-2");
    EXPECT_EQ(properties(secondLocation->getInstance())["PhysicalPosition"], "9XK01-2");
    // The suffix belongs to each object, so the first location keeps its plain position.
    EXPECT_EQ(properties(location->getInstance())["PhysicalPosition"], "9XK01");
}

// "3.12" splits at the dot into MajorVersion 3 and MinorVersion 12, typed uint16.
TEST_F(DiskPhysical, Firmware)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(firmware->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "Caption", "ElementName", "Name", "Description", "IsEntity", "Manufacturer",
                            "Classifications", "ClassificationDescriptions", "OperationalStatus",
                            "StatusDescriptions", "HealthState", "VersionString", "MajorVersion", "MinorVersion",
                            "TargetTypes", "IdentityInfoType", "IdentityInfoValue"));
    const std::map<std::string, std::string> expected{
        {"InstanceID", "QKZ:QDT_OLDiskDriveFirmware-9XK01"},
        {"Caption", "Disk Drive Firmware"},
        {"ElementName", "Disk Drive Firmware"},
        {"Name", "Disk Drive Firmware"},
        {"Description", "Disk Drive Firmware"},
        {"IsEntity", "true"},
        {"Manufacturer", "MAKER"},
        {"Classifications", "{10}"},
        {"ClassificationDescriptions", "{Disk Drive Firmware}"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Disk Drive Firmware Status: OK}"},
        {"HealthState", "5"},
        {"VersionString", "3.12"},
        {"MajorVersion", "3"},
        {"MinorVersion", "12"},
        {"TargetTypes", "{MODEL 146}"},
        {"IdentityInfoType", "{CIM:SoftwareFamily, QKZ:SoftwareCategory}"},
        {"IdentityInfoValue", "{QKZ:MODEL 146, Storage Device}"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("MajorVersion").getType(), CMPI_uint16);
    EXPECT_EQ(instance.getProperty("Classifications").getType(), CMPI_uint16A);

    // Versions, and what a disk does not report is left out; a failed disk's firmware still works.
    const struct {
        const char* revision;
        const char* major;  // "absent" when left out
        const char* minor;
    } versions[] = {{"2.05", "2", "5"}, {"HPD4", "absent", "absent"}, {"", "absent", "absent"}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.revision);
        OrbalPhysicalDisk d = disk(0, " 9XK 01 ", 1, 3);
        d.setFirmWareRevision(v.revision);
        d.setManufacturer("");
        d.setModel("");
        // The error status still yields OperationalStatus {2}, checked below.
        d.setStatus(diskStatusError);
        auto p = propertiesWith(firmware, d);
        EXPECT_EQ(p.count("VersionString") ? p["VersionString"] : "absent", *v.revision ? v.revision : "absent");
        EXPECT_EQ(p.count("MajorVersion") ? p["MajorVersion"] : "absent", v.major);
        EXPECT_EQ(p.count("MinorVersion") ? p["MinorVersion"] : "absent", v.minor);
        // With maker and model empty, Manufacturer and both IdentityInfo arrays are left out, but
        // TargetTypes stays as an array of one empty string.
        EXPECT_EQ(p.count("Manufacturer") + p.count("IdentityInfoType") + p.count("IdentityInfoValue"), 0u);
        EXPECT_EQ(p["TargetTypes"], "{}") << "one empty string";
        EXPECT_EQ(p["OperationalStatus"], "{2}");
    }
}

TEST_F(DiskPhysical, Package)
{
    OrbalPhysicalDisk d = example;
    // Two paths make the place text two comma-joined entries, used for both ElementName and Name.
    d.setPaths({testPath("1E", 1), testPath("2E", 1)});
    CmpiCpp::CmpiInstance instance;
    controller.setLastAllPhysicalDisks({d});
    ASSERT_TRUE(host.get(package->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Tag", "SerialNumber", "ElementName", "Name", "Manufacturer",
                            "Model", "HotSwappable", "RemovalConditions", "PartNumber", "Version", "Description"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLDiskPhysicalPackage"},
        {"Tag", "QDT_OLDiskPhysicalPackage-MODEL146-9XK01"},
        {"SerialNumber", " 9XK 01 "},
        {"ElementName", "Port: 1E Box: 1 Bay: 3,Port: 2E Box: 1 Bay: 3"},
        {"Name", "Port: 1E Box: 1 Bay: 3,Port: 2E Box: 1 Bay: 3"},
        {"Manufacturer", "MAKER"},
        {"Model", "MODEL 146"},
        {"HotSwappable", "true"},
        {"RemovalConditions", "4"},
        {"PartNumber", "N/A"},
        {"Version", "N/A"},
        {"Description", "Orbal Disk Drive Physical Package"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("RemovalConditions").getType(), CMPI_uint16);
    // The test disk's box lands in the enclosure box number; getBox stays 0.
    EXPECT_EQ(package->getBox(), 0);
    EXPECT_EQ(package->getEnclosureBoxNumber(), 1);
    EXPECT_EQ(package->getBay(), 3);

    // A disk that is not hot-swappable reports RemovalConditions 3; its empty maker and model are
    // left out.
    d.setIsHotSwappable(false);
    d.setManufacturer("");
    d.setModel("");
    auto p = propertiesWith(package, d);
    EXPECT_EQ(p["HotSwappable"], "false");
    EXPECT_EQ(p["RemovalConditions"], "3");
    EXPECT_EQ(p.count("Manufacturer") + p.count("Model"), 0u);

    auto* blank = host.add<QDT_OLDiskPhysicalPackage>(disk(1, "", 1, 7));
    // An empty serial drops the SerialNumber property rather than adding an empty one.
    EXPECT_EQ(propertiesWith(blank, disk(1, "", 1, 7)).count("SerialNumber"), 0u);
}

TEST_F(DiskPhysical, LocationShowsTheNewBayWhileItsPositionKeepsTheSerialNumber)
{
    // The disk moves to bay 9 on port 2E but keeps its serial, so the location is still found and
    // keyed as before.
    OrbalPhysicalDisk moved = example;
    moved.setBay(9);
    moved.setPaths({testPath("2E", 1)});
    CmpiCpp::CmpiInstance instance;
    controller.setLastAllPhysicalDisks({moved});
    ASSERT_TRUE(host.get(location->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("Name", "PhysicalPosition", "Caption", "Description",
                                                     "ElementName", "ElementLocationTag", "ElementLocationTagDesc"));
    // The caption joins the controller model with the place text of the current snapshot, not of
    // construction.
    const std::string text = "Orbal P400 Physical Drive - Port: 2E Box: 1 Bay: 9";
    const std::map<std::string, std::string> expected{
        {"Name", "QDT_OLDiskDriveLocation"},
        {"PhysicalPosition", "9XK01"},
        {"Caption", text},
        {"Description", text},
        {"ElementName", text},
        {"ElementLocationTag", "9"},
        {"ElementLocationTagDesc", "20"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("ElementLocationTag").getType(), CMPI_string);
    EXPECT_EQ(instance.getProperty("ElementLocationTagDesc").getType(), CMPI_uint16);
    EXPECT_EQ(location->getBay(), 3) << "as it was built";
    EXPECT_EQ(location->getPortString(), "1E");
}

// A disk that left the snapshot: a get of each of its five objects throws
// status 100 with the class's text; an enumeration delivers the other disk.
TEST_F(DiskPhysical, ADiskThatLeftTheSnapshotFailsOnlyItsObjects)
{
    const OrbalPhysicalDisk other = disk(1, "OTHER", 1, 4);
    struct Gone {
        const char* className;
        OrbalInstance* goneObject;
        OrbalInstance* otherObject;
        const char* text;
    };
    const std::vector<Gone> classes{
        {"QDT_OLStorageExtent", host.add<QDT_OLStorageExtent>(example), host.add<QDT_OLStorageExtent>(other),
         "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location"},
        {"QDT_OLDiskDrive", host.add<QDT_OLDiskDrive>(example), host.add<QDT_OLDiskDrive>(other),
         "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location"},
        {"QDT_OLDiskDriveFirmware", firmware, host.add<QDT_OLDiskDriveFirmware>(other),
         "getInstance, findPhysicalDiskInVector could not find drive based on serial #"},
        {"QDT_OLDiskPhysicalPackage", package, host.add<QDT_OLDiskPhysicalPackage>(other),
         "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location"},
        {"QDT_OLDiskDriveLocation", location, host.add<QDT_OLDiskDriveLocation>(other),
         "getInstance, findPhysicalDiskInVector could not find drive based on serial # or location"},
    };
    // Only the other disk remains, so each example-built object is now gone while each other-built
    // object is not.
    controller.setLastAllPhysicalDisks({other});
    for (const Gone& c : classes) {
        SCOPED_TRACE(c.className);
        std::string message;
        // A get of a gone object throws status 100, carrying the class's text as its message.
        EXPECT_EQ(statusOf([&] { host.get(c.goneObject->getPath()); }, &message), 100);
        EXPECT_EQ(message, c.text);
        // The error log line is tagged with the class name in brackets before the text.
        EXPECT_THAT(host.log.text(), HasSubstr(std::string("[:") + c.className + "][Error] " + c.text));
        std::vector<std::string> delivered;
        // Enumeration skips the gone object instead of failing, and delivers exactly the other
        // disk's object.
        for (const CmpiCpp::CmpiInstance& instance : host.enumerate(c.className))
            delivered.push_back(describe(instance.getPath()));
        EXPECT_THAT(delivered, ElementsAre(describe(c.otherObject->getPath())));
    }
}

}  // namespace
