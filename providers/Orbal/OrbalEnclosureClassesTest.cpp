// The six classes of a SAS enclosure over controllers whose stored enclosure
// list the test sets: keys from the controller and box index, properties from
// the stored enclosure, what is kept from construction, and the failure once
// the enclosure has left the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalTestCollection.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageLocation.h"
#include "QDT_OLEnclosureFirmware.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessor.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// Builds one test path per port text, all on the same box (default 1), in the order given; an
// empty port list gives an empty vector, which the tests use for an enclosure with no paths.
std::vector<OrbalPhysicalPath> pathsThrough(const std::vector<std::string>& ports, unsigned int box = 1)
{
    std::vector<OrbalPhysicalPath> paths;
    for (const std::string& port : ports)
        paths.push_back(testPath(port, box));
    return paths;
}

// An enclosure at box index 0 reached through ports 1I and 2E of box 1, its
// paths both current and stored as its last ones.
OrbalEnclosure enclosure(unsigned int enclosureBoxNumber = 0, const std::vector<std::string>& ports = {"1I", "2E"})
{
    // The serial number "ENC01" and the box index given here are what the getters and keys later
    // show; box number 1 is set apart from the box index, so a key such as "1-0" uses the
    // controller number and the box index, never this box number.
    OrbalEnclosure e = testEnclosure(enclosureBoxNumber, "ENC01");
    e.setBoxNumber(1);
    e.setManufacturer("MAKER");
    e.setModel("D2700");
    e.setFWVersion("1.50");
    e.setDriveBays(25);
    e.setFanStatus(fanStatusOK);
    e.setPowerSupplyStatus(powerSupplyStatusRedundant);
    e.setTempSensorStatus(tempSensorStatusOK);
    // Current and last paths get the same ports: the object keeps the last paths at construction
    // and the instances read the current ones, so enclosure(0, ports) changes both and the tests
    // compare against what the object was built with.
    e.setPaths(pathsThrough(ports));
    e.setLastAllPhysicalPaths(pathsThrough(ports));
    return e;
}

class EnclosureClasses : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the six objects below are built from their
    // own enclosure() copies and do not depend on this list; the list only lets each later get
    // find the enclosure at box index 0.
    EnclosureClasses() { controller.setLastAllEnclosures({enclosure()}); }

    // The instance of object after the stored list became {stored}.
    std::map<std::string, std::string> propertiesWith(CmpiManagedInstance* object, const OrbalEnclosure& stored)
    {
        // Replaces the whole stored list before the get, so the next get reads the new enclosure
        // under the unchanged key while the object keeps what it copied at construction.
        controller.setLastAllEnclosures({stored});
        CmpiCpp::CmpiInstance instance;
        // EXPECT rather than ASSERT because the helper returns a value; on a failed get the
        // default instance yields a map without the expected entries, so the caller's checks also
        // fail.
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    // Declaration order matters: controller is built before host, which holds it, and host before
    // the add calls below, which construct objects through it.
    OrbalController controller;
    OrbalTestCollection host{controller};
    QDT_OLStorageEnclosure* storageEnclosure = host.add<QDT_OLStorageEnclosure>(enclosure());
    QDT_OLStorageEnclosureProcessor* processor = host.add<QDT_OLStorageEnclosureProcessor>(enclosure());
    QDT_OLDriveCage* cage = host.add<QDT_OLDriveCage>(enclosure());
    QDT_OLDriveCageLocation* cageLocation = host.add<QDT_OLDriveCageLocation>(enclosure());
    QDT_OLStorageEnclosureLocation* location = host.add<QDT_OLStorageEnclosureLocation>(enclosure());
    QDT_OLEnclosureFirmware* firmware = host.add<QDT_OLEnclosureFirmware>(enclosure());
    // All six objects in one list, so the gone-enclosure test checks each class the same way.
    const std::vector<CmpiManagedInstance*> everyObject{storageEnclosure, processor, cage,
                                                        cageLocation,     location,  firmware};
};

TEST_F(EnclosureClasses, KeysCarryControllerAndBoxIndex)
{
    // The storage enclosure's Tag is the plain identity "1-0": controller 1, box index 0; the
    // drive cage below prefixes its class name, and the firmware is keyed by an InstanceID in
    // namespace root/qkz on host "array-host".
    EXPECT_EQ(describe(storageEnclosure->getPath()), "QDT_OLStorageEnclosure(QDT_OLStorageEnclosure,1-0)");
    EXPECT_THAT(keyNames(storageEnclosure->getPath()), ElementsAre("CreationClassName", "Tag"));
    EXPECT_EQ(describe(processor->getPath()),
              "QDT_OLStorageEnclosureProcessor(QDT_OLStorageEnclosureProcessor,1-0)");
    EXPECT_THAT(keyNames(processor->getPath()), ElementsAre("CreationClassName", "Name"));
    EXPECT_EQ(describe(cage->getPath()), "QDT_OLDriveCage(QDT_OLDriveCage,QDT_OLDriveCage-1-0)");
    EXPECT_THAT(keyNames(cage->getPath()), ElementsAre("CreationClassName", "Tag"));
    EXPECT_EQ(describe(cageLocation->getPath()), "QDT_OLDriveCageLocation(QDT_OLDriveCageLocation,1-0)");
    EXPECT_THAT(keyNames(cageLocation->getPath()), ElementsAre("Name", "PhysicalPosition"));
    EXPECT_EQ(describe(location->getPath()),
              "QDT_OLStorageEnclosureLocation(QDT_OLStorageEnclosureLocation,1-0)");
    EXPECT_THAT(keyNames(location->getPath()), ElementsAre("Name", "PhysicalPosition"));
    EXPECT_EQ(describe(firmware->getPath()), "QDT_OLEnclosureFirmware(QKZ:QDT_OLEnclosureFirmware-1-0)");
    EXPECT_EQ(firmware->getPath().getNameSpace().str(), "root/qkz");
    EXPECT_EQ(firmware->getPath().getHost().str(), "array-host");

    // A second controller with an enclosure at the same box index.
    OrbalController second;
    second.setLastAllEnclosures({enclosure(0)});
    // Controller index 2 with the same box index 0 gives key "2-0", distinct from "1-0", so
    // enumeration returns both objects of the class.
    auto* other = new QDT_OLStorageEnclosure(host.log.logger, providerNameSpace, 2, enclosure(0), &second);
    host.collection.createInstance(other);
    EXPECT_EQ(describe(other->getPath()), "QDT_OLStorageEnclosure(QDT_OLStorageEnclosure,2-0)");
    EXPECT_EQ(other->getControllerIndex(), 2);
    EXPECT_EQ(host.enumerate("QDT_OLStorageEnclosure").size(), 2u);

    // These getters return what was copied at construction: serial "ENC01", box 1, box index 0,
    // and the ports of the last paths joined with a comma, "1I,2E".
    EXPECT_EQ(cage->getSerialNumber(), "ENC01");
    EXPECT_EQ(cage->getBoxNumber(), 1u);
    EXPECT_EQ(cage->getEnclosureBoxNumber(), 0u);
    EXPECT_EQ(cage->getPortString(), "1I,2E");
    EXPECT_EQ(cage->getControllerIndex(), 1);
}

TEST_F(EnclosureClasses, StorageEnclosure)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(storageEnclosure->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Tag", "SerialNumber", "ElementName", "Name", "Manufacturer",
                            "Model", "PartNumber", "Version", "Description", "RemovalConditions", "Location"));
    // ElementName and Name join "Port: <port> Box: <box>" for each path with commas, here two
    // paths on box 1; Location "1" comes from port 1I holding an "I".
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLStorageEnclosure"},
        {"Tag", "1-0"},
        {"SerialNumber", "ENC01"},
        {"ElementName", "Port: 1I Box: 1,Port: 2E Box: 1"},
        {"Name", "Port: 1I Box: 1,Port: 2E Box: 1"},
        {"Manufacturer", "MAKER"},
        {"Model", "D2700"},
        {"PartNumber", "N/A"},
        {"Version", "N/A"},
        {"Description", "Orbal Enclosure Physical Package"},
        {"RemovalConditions", "2"},
        {"Location", "1"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("Location").getType(), CMPI_uint16);

    // Empty serial, manufacturer and model become "N/A" in the storage enclosure; the drive cage
    // treats the same blanks differently.
    OrbalEnclosure blank = enclosure();
    blank.setSerialNumber("");
    blank.setManufacturer("");
    blank.setModel("");
    auto p = propertiesWith(storageEnclosure, blank);
    EXPECT_EQ(p["SerialNumber"], "N/A");
    EXPECT_EQ(p["Manufacturer"], "N/A");
    EXPECT_EQ(p["Model"], "N/A");
}

// Location of the storage enclosure and ElementLocationTag of its location,
// from the current ports; the object was built with other ones.
TEST_F(EnclosureClasses, PlaceFromThePortLetters)
{
    // Each row expects the place portPlaceOf gives: {"1I","2E"} finds "I" first and is Internal
    // (1); "2E" and "1X" are External (2) through "E" or "X"; "12" and no ports are Unknown (0).
    // The objects were built with 1I,2E, so the results come from the current ports.
    const struct {
        std::vector<std::string> ports;
        const char* location;
        const char* tag;
    } cases[] = {
        {{"1I", "2E"}, "1", "Internal"}, {{"2E"}, "2", "External"}, {{"1X"}, "2", "External"},
        {{"12"}, "0", "Unknown"},        {{}, "0", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ports));
        EXPECT_EQ(propertiesWith(storageEnclosure, enclosure(0, c.ports))["Location"], c.location);
        EXPECT_EQ(propertiesWith(location, enclosure(0, c.ports))["ElementLocationTag"], c.tag);
    }
    // An empty path list gives empty texts.
    auto p = propertiesWith(location, enclosure(0, {}));
    EXPECT_EQ(p["Caption"], "");
    EXPECT_EQ(p["ElementName"], "");
    EXPECT_EQ(propertiesWith(storageEnclosure, enclosure(0, {}))["Name"], "");
}

TEST_F(EnclosureClasses, StorageEnclosureLocation)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(location->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("Name", "PhysicalPosition", "Caption", "Description",
                                                     "ElementName", "ElementLocationTag", "ElementLocationTagDesc"));
    // Caption, Description and ElementName all carry the same place text; ElementLocationTag and
    // ElementLocationTagDesc move together, "Internal" with "19" here.
    const std::string place = "Port: 1I Box: 1,Port: 2E Box: 1";
    const std::map<std::string, std::string> expected{
        {"Name", "QDT_OLStorageEnclosureLocation"},
        {"PhysicalPosition", "1-0"},
        {"Caption", place},
        {"Description", place},
        {"ElementName", place},
        {"ElementLocationTag", "Internal"},
        {"ElementLocationTagDesc", "19"},
    };
    EXPECT_EQ(properties(instance), expected);
}

TEST_F(EnclosureClasses, ProcessorHealthFromTheOverallStatus)
{
    // The expected arrays put a fan code second, a power-supply code third and a temperature code
    // fourth: fan NotDetected, OK and Failed give 32768, 32769 and 32771; power NotDetected and
    // Redundant give 32772 and 32774; temperature NotDetected, OK and Warning give 32776, 32777
    // and 32778.
    const struct {
        EnclosureFanStatusTypeEnum fan;
        EnclosurePowerSupplyStatusTypeEnum power;
        EnclosureTempSensorStatusTypeEnum temperature;
        const char* operationalStatus;
        const char* healthState;
    } cases[] = {
        {fanStatusNotDetected, powerSupplyStatusNotDetected, tempSensorStatusNotDetected, "{2, 32768, 32772, 32776}",
         "5"},
        {fanStatusOK, powerSupplyStatusRedundant, tempSensorStatusWarning, "{3, 32769, 32774, 32778}", "10"},
        {fanStatusFailed, powerSupplyStatusRedundant, tempSensorStatusOK, "{6, 32771, 32774, 32777}", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operationalStatus);
        OrbalEnclosure e = enclosure();
        e.setFanStatus(c.fan);
        e.setPowerSupplyStatus(c.power);
        e.setTempSensorStatus(c.temperature);
        auto p = propertiesWith(processor, e);
        EXPECT_EQ(p["OperationalStatus"], c.operationalStatus);
        EXPECT_EQ(p["HealthState"], c.healthState);
    }
    // The adapter rolls every code up to OK, Degraded or Error; any other overall status is unknown.
    for (int status : {0, 1, 4, 7}) {
        // Calls the mapping function directly with raw overall codes cast to the enum, since no
        // enclosure setter exposes them; each listed code gives zero for both fields.
        const Orbal::EnclosureHealth health = Orbal::enclosureHealthOf(static_cast<EnclosureStatusTypeEnum>(status));
        EXPECT_EQ(health.operationalStatus, 0) << status;
        EXPECT_EQ(health.healthState, 0) << status;
    }
}

TEST_F(EnclosureClasses, StorageEnclosureProcessor)
{
    // Set directly rather than through propertiesWith; the ports 1I,2I differ from the 1I,2E the
    // object was built with, so ElementName and OtherIdentifyingInfo show that the current paths
    // are read.
    controller.setLastAllEnclosures({enclosure(0, {"1I", "2I"})});
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(processor->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Name", "NameFormat", "ElementName", "IdentifyingDescriptions",
                            "OtherIdentifyingInfo", "HealthState", "OperationalStatus", "EnabledDefault",
                            "EnabledState", "RequestedState", "Dedicated", "OtherDedicatedDescriptions"));
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLStorageEnclosureProcessor"},
        {"Name", "1-0"},
        {"NameFormat", "Other"},
        {"ElementName", "Port: 1I Box: 1,Port: 2I Box: 1"},
        {"IdentifyingDescriptions", "{Other Vendor Specific Name}"},
        {"OtherIdentifyingInfo", "{1I,2I:1}"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2, 32769, 32774, 32777}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"Dedicated", "{2}"},
        {"OtherDedicatedDescriptions", "{SDE}"},
    };
    EXPECT_EQ(properties(instance), expected);
}

TEST_F(EnclosureClasses, DriveCage)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(cage->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Tag", "SerialNumber", "Name", "ElementName", "Manufacturer", "Model",
                            "PartNumber", "Version", "Description", "RemovalConditions", "BackplaneSpeed",
                            "DriveBays", "DuplexLocation"));
    // Tag prefixes the class name to the identity; Name repeats the serial number, and ElementName
    // is "Port: " followed by the comma-joined ports.
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLDriveCage"},
        {"Tag", "QDT_OLDriveCage-1-0"},
        {"SerialNumber", "ENC01"},
        {"Name", "ENC01"},
        {"ElementName", "Port: 1I,2E"},
        {"Manufacturer", "MAKER"},
        {"Model", "D2700"},
        {"PartNumber", "N/A"},
        {"Version", "N/A"},
        {"Description", "Orbal Drive Cage"},
        {"RemovalConditions", "2"},
        {"BackplaneSpeed", "0"},
        {"DriveBays", "25"},
        {"DuplexLocation", "0"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("DriveBays").getType(), CMPI_uint32);

    OrbalEnclosure blank = enclosure();
    blank.setSerialNumber("");
    blank.setManufacturer("");
    blank.setModel("");
    // Unlike the storage enclosure, the drive cage gives "N/A" only for SerialNumber and Name and
    // leaves out Manufacturer and Model when they are empty.
    auto p = propertiesWith(cage, blank);
    EXPECT_EQ(p["SerialNumber"], "N/A");
    EXPECT_EQ(p["Name"], "N/A");
    EXPECT_EQ(p.count("Manufacturer"), 0u);
    EXPECT_EQ(p.count("Model"), 0u);
}

TEST_F(EnclosureClasses, DriveCageLocationKeepsThePortsItWasFoundThrough)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(cageLocation->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Name", "PhysicalPosition", "Caption", "Description", "ElementName", "ElementLocationTag",
                            "ElementLocationTagDesc", "LocationInformation", "LocationInfoDesc"));
    // LocationInformation lists each port of the stored paths, and LocationInfoDesc repeats "13"
    // once per port, so both arrays have the same length.
    const std::map<std::string, std::string> expected{
        {"Name", "QDT_OLDriveCageLocation"},
        {"PhysicalPosition", "1-0"},
        {"Caption", "Drive Cage"},
        {"Description", "Drive Cage"},
        {"ElementName", "Drive Cage"},
        {"ElementLocationTag", "Non Duplex"},
        {"ElementLocationTagDesc", "22"},
        {"LocationInformation", "{1I, 2E}"},
        {"LocationInfoDesc", "{13, 13}"},
    };
    EXPECT_EQ(properties(instance), expected);

    // Current ports 3E do not change the arrays: they come from the paths copied at construction.
    auto p = propertiesWith(cageLocation, enclosure(0, {"3E"}));
    EXPECT_EQ(p["LocationInformation"], "{1I, 2E}");
    EXPECT_EQ(p["LocationInfoDesc"], "{13, 13}");

    const struct {
        int duplex;
        const char* tag;  // nullptr: left out
    } duplexCases[] = {{1, "Duplex Top"}, {2, "Duplex Bottom"}, {0, "Non Duplex"}, {3, nullptr}};
    for (const auto& c : duplexCases) {
        SCOPED_TRACE(c.duplex);
        OrbalEnclosure e = enclosure();
        e.setDuplexLocation(static_cast<CageDuplexLocationTypeEnum>(c.duplex));
        auto q = propertiesWith(cageLocation, e);
        if (c.tag) {
            EXPECT_EQ(q["ElementLocationTag"], c.tag);
        } else {
            EXPECT_EQ(q.count("ElementLocationTag"), 0u);
        }
    }

    // Built while the enclosure had no paths: two empty arrays.
    auto* bare = host.add<QDT_OLDriveCageLocation>(enclosure(1, {}));
    controller.setLastAllEnclosures({enclosure(1, {"1I"})});
    CmpiCpp::CmpiInstance bareInstance;
    ASSERT_TRUE(host.get(bare->getPath(), &bareInstance));
    EXPECT_EQ(properties(bareInstance)["LocationInformation"], "{}");
    EXPECT_EQ(properties(bareInstance)["LocationInfoDesc"], "{}");
    // The empty array keeps its string-array type, as with listed ports.
    EXPECT_EQ(bareInstance.getProperty("LocationInformation").getType(), CMPI_stringA);
}

TEST_F(EnclosureClasses, EnclosureFirmware)
{
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(firmware->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "Caption", "Name", "Description", "Manufacturer", "Classifications",
                            "ClassificationDescriptions", "VersionString", "MajorVersion", "MinorVersion", "IsEntity",
                            "ElementName", "TargetTypes", "IdentityInfoType", "IdentityInfoValue"));
    const std::string text = "Storage Enclosure Processor Firmware";
    // Caption, Name, Description and ClassificationDescriptions share one fixed text; ElementName,
    // TargetTypes and IdentityInfoValue are built from the model "D2700".
    const std::map<std::string, std::string> expected{
        {"InstanceID", "QKZ:QDT_OLEnclosureFirmware-1-0"},
        {"Caption", text},
        {"Name", text},
        {"Description", text},
        {"Manufacturer", "MAKER"},
        {"Classifications", "{10}"},
        {"ClassificationDescriptions", "{" + text + "}"},
        {"VersionString", "1.50"},
        {"MajorVersion", "1"},
        {"MinorVersion", "50"},
        {"IsEntity", "true"},
        {"ElementName", "D2700"},
        {"TargetTypes", "{D2700}"},
        {"IdentityInfoType", "{CIM:SoftwareFamily, QKZ:SoftwareCategory}"},
        {"IdentityInfoValue", "{QKZ:D2700, Storage Device}"},
    };
    EXPECT_EQ(properties(instance), expected);

    const struct {
        const char* version;
        const char* major;  // nullptr: left out
        const char* minor;
    } versions[] = {{"1.50", "1", "50"}, {"0126", "126", nullptr}, {"1.5a", nullptr, nullptr}};
    for (const auto& c : versions) {
        SCOPED_TRACE(c.version);
        OrbalEnclosure e = enclosure();
        e.setFWVersion(c.version);
        auto p = propertiesWith(firmware, e);
        EXPECT_EQ(p["VersionString"], c.version);
        // count is checked before operator[], which would insert an empty string and hide an
        // absent property; "(none)" lets one comparison check presence and value.
        EXPECT_EQ(p.count("MajorVersion") ? p["MajorVersion"] : "(none)", c.major ? c.major : "(none)");
        EXPECT_EQ(p.count("MinorVersion") ? p["MinorVersion"] : "(none)", c.minor ? c.minor : "(none)");
    }

    OrbalEnclosure bare = enclosure();
    bare.setModel("");
    bare.setManufacturer("");
    bare.setFWVersion("");
    auto p = propertiesWith(firmware, bare);
    // With empty model, manufacturer and firmware version, every property built from them is left
    // out, while IsEntity still appears.
    for (const char* name : {"Manufacturer", "VersionString", "MajorVersion", "ElementName", "TargetTypes",
                             "IdentityInfoType", "IdentityInfoValue"})
        EXPECT_EQ(p.count(name), 0u) << name;
    EXPECT_EQ(p["IsEntity"], "true");
}

TEST_F(EnclosureClasses, AGoneEnclosureKeepsItsPathsAndFailsItsInstances)
{
    // The list now holds only box index 3, so each object's lookup at box index 0 fails with
    // status 100 and the shared text, while its path, made from the stored controller number and
    // box index, stays the same.
    controller.setLastAllEnclosures({enclosure(3)});
    for (CmpiManagedInstance* object : everyObject) {
        SCOPED_TRACE(object->getClassName().str());
        const std::string before = describe(object->getPath());
        EXPECT_THAT(before, ::testing::HasSubstr("1-0"));
        std::string message;
        EXPECT_EQ(statusOf([&] { object->getInstance(); }, &message), 100);
        EXPECT_EQ(message, "getInstance, findEnclosureInVector could not find enclosure");
        EXPECT_EQ(describe(object->getPath()), before);
    }
}

}  // namespace
