// QDT_ComputerSystemChassis and QDT_ComputerSystemPackage: the ordinary form
// from the computer-system data, and the chassis the base server's instance
// table builds over the computer-system adapter reading SMBIOS fixtures of
// ordinary and blade-platform servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseServerInstanceTable.h"
#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "ComputerSystemMRAx86.h"
#include "MakerModels.h"
#include "QDT_ComputerSystemChassis.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace BaseServerTesting;
using namespace SmBiosTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Fed through testHostName, so every expected path begins "//chassis-host/".
const char* const HostName = "chassis-host";
// The PlatformGUID and IdentifyingNumber expected from systemRecord's fixture.
const char SystemUuid[] = "00112233-4455-6677-8899-AABBCCDDEEFF";

// Stands in as the host name source: it writes the name into the buffer, truncated to `length` by
// snprintf, and reports success with 0.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", HostName);
    return 0;
}

// The first family text of each platform, which puts the server built from systemRecord into the
// platform form.
const char* const Talvoren = QDT::MakerModels::TalvorenFamilyTexts[0];
const char* const Brisvale = QDT::MakerModels::BrisvaleFamilyTexts[0];

// The family text is the record's last string, so it is what each test varies to choose the form.
Structure systemRecord(const std::string& family)
{
    Structure s(1, 0x0001);
    s.str("Maker Inc").str("Model 9").str("Rev A").str("SN1");
    s.raw({0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    return s.u8(6).str("SKU-1").str(family);
}

// Chassis type bytes. On a platform server only records of BladeType become chassis: a rack-mount
// or other-type record yields none.
const uint8_t BladeType = 0x1C;
const uint8_t RackMountType = 0x17;

// A chassis record: the blade number is the top byte of the OEM value; the
// version text names the product.
Structure chassisRecord(uint32_t oemDefined, const std::string& serial, uint8_t type = BladeType,
                        const std::string& version = "Blade 460")
{
    // The strings are, in order, the manufacturer, the version (Model and product name), the
    // serial, an asset text, and the SKU (ProductID). The OEM value is written with u32.
    return Structure(3, 0x0300)
        .str("Blade Maker")
        .u8(type)
        .str(version)
        .str(serial)
        .str("Asset")
        .u8(3)
        .u8(3)
        .u8(3)
        .u8(3)
        .u32(oemDefined)
        .u8(0)
        .u8(1)
        .u8(0)
        .u8(0)
        .str("BL-SKU");
}

// The Tag key read back as text.
std::string tagOf(const CmpiCpp::CmpiObjectPath& path)
{
    return static_cast<std::string>(path.getKey("Tag"));
}

class Chassis : public ::testing::Test {
protected:
    Chassis() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        // Every path in these tests uses the test host; the destructor restores the default
        // source.
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~Chassis() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        // Clears the SMBIOS root so that a later test does not read this test's fixture.
        SmBios::setDefaultRootForTests("");
    }

    // Runs the base server's instance table over an adapter reading these structures.
    void buildOn(const std::vector<Structure>& structures)
    {
        // Kept in a member so the fixture stays in place for the rest of the test.
        _firmware = std::make_unique<FirmwareRoot>();
        _firmware->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_firmware->path());
        ComputerSystemMRAx86 adapter(log.logger, interfaces);
        systemData = std::make_unique<ComputerSystemMRADataObject>(log.logger);
        // An ASSERT in a void helper only returns from buildOn, so the test continues and checks
        // an empty collection.
        ASSERT_EQ(adapter.getFirstData(false, *systemData), 0);
        QDT::SystemInstanceBuild build{log.logger, _nameSpace, collection, adapter, *systemData};
        // Every builder runs over the same build and adds its instances, among them the system,
        // chassis and package, to `collection`.
        for (QDT::SystemInstanceBuilder builder : QDT::systemInstanceBuilders())
            builder(build);
    }
    std::vector<CmpiCpp::CmpiInstance> instancesOf(const char* className)
    {
        InstanceSink sink;
        // Instances are enumerated by class name in the test namespace.
        collection.enumInstances(sink, broker.context, CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", className),
                                 nullptr);
        return sink.delivered;
    }
    std::vector<std::string> chassisTags()
    {
        std::vector<std::string> tags;
        for (const CmpiCpp::CmpiInstance& chassis : instancesOf("QDT_ComputerSystemChassis"))
            tags.push_back(tagOf(chassis.getPath()));
        return tags;
    }
    // The chassis tag each package names, in order, after checking its other end.
    std::vector<std::string> packagedTags()
    {
        std::vector<std::string> tags;
        for (const CmpiCpp::CmpiInstance& package : instancesOf("QDT_ComputerSystemPackage")) {
            // Every package must have the computer system as its Dependent.
            EXPECT_TRUE(reference(package, "Dependent") == QDT::QDTUtil::getComputerSystemPath());
            tags.push_back(tagOf(reference(package, "Antecedent")));
        }
        return tags;
    }
    CmpiCpp::CmpiInstance ordinaryChassis(const ComputerSystemMRADataObject& data)
    {
        // An empty chassis data object is passed, since the ordinary form never reads it.
        return QDT::QDT_ComputerSystemChassis(log.logger, "root/qkz", ComputerSystemChassisMRADataObject(log.logger),
                                              data)
            .getInstance();
    }
    ComputerSystemMRADataObject ordinaryData()
    {
        ComputerSystemMRADataObject data(log.logger);
        data.setSystemProductName("Model 9");
        data.setSystemAssetTag("Asset 7");
        data.setManufacturer("Maker Inc");
        data.setSystemProductID("123456-B21");
        data.setChassisSerialNumber("CSN1");
        data.setSystemVirtualSerialNumber("VSN1");
        data.setSystemVirtualUUID("VUUID1");
        data.setTPMStatus(static_cast<TPMStatusEnum>(3));
        data.setSystemHWVersion("Rev A");
        // Both overloads are set: the number becomes ChassisPackageType and the text becomes
        // ChassisTypeDescription.
        data.setChassisType(23);
        data.setChassisType(std::string("Rack Mount Chassis"));
        return data;
    }

    TestBroker broker;
    BmcSimulation bmc;
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;
    QDT::CmpiManagedInstanceCollection collection{log.logger};
    std::unique_ptr<ComputerSystemMRADataObject> systemData;

private:
    const std::string _nameSpace = "root/qkz";
    std::unique_ptr<FirmwareRoot> _firmware;
};

// ---- the ordinary form ----

TEST_F(Chassis, OrdinaryServerInOrder)
{
    const CmpiCpp::CmpiInstance instance = ordinaryChassis(ordinaryData());
    EXPECT_EQ(instance.getPath().str(), "//chassis-host/root/qkz:QDT_ComputerSystemChassis.CreationClassName="
                                        "\"QDT_ComputerSystemChassis\",Tag=\"1\"");
    // An ordinary chassis has the same path as the default getChassisPath().
    EXPECT_TRUE(instance.getPath() == QDT::QDTUtil::getChassisPath());
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Caption", "Description", "ElementName", "Name", "OperationalStatus",
                            "StatusDescriptions", "Status", "HealthState", "Tag", "UserTracking", "CreationClassName",
                            "Manufacturer", "Model", "ProductID", "SerialNumber", "VirtualSerialNumber", "VirtualUUID",
                            "TPMModule", "Version", "PoweredOn", "RackMountable", "RemovalConditions", "PackageType",
                            "ChassisPackageType", "ChassisTypeDescription"));
    for (const auto& [property, value] :
         std::vector<std::pair<const char*, const char*>>{{"Caption", "Physical Package for this system"},
                                                          {"Description", "Physical Package for this system"},
                                                          {"ElementName", "Model 9"},
                                                          {"Name", "Model 9"},
                                                          {"Status", "OK"},
                                                          {"Tag", "1"},
                                                          {"UserTracking", "Asset 7"},
                                                          {"CreationClassName", "QDT_ComputerSystemChassis"},
                                                          {"Manufacturer", "Maker Inc"},
                                                          {"Model", "Model 9"},
                                                          {"ProductID", "123456-B21"},
                                                          {"SerialNumber", "CSN1"},
                                                          {"Version", "Rev A"},
                                                          {"ChassisTypeDescription", "Rack Mount Chassis"}})
        EXPECT_EQ(text(instance, property), value) << property;
    EXPECT_THAT(arrayOf<uint16_t>(instance, "OperationalStatus"), ElementsAre(2));
    EXPECT_THAT(arrayOf<std::string>(instance, "StatusDescriptions"), ElementsAre("System is Functional"));
    EXPECT_THAT(arrayOf<std::string>(instance, "VirtualSerialNumber"), ElementsAre("VSN1"));
    EXPECT_THAT(arrayOf<std::string>(instance, "VirtualUUID"), ElementsAre("VUUID1"));
    for (const auto& [property, value] : std::vector<std::pair<const char*, uint16_t>>{{"HealthState", 5},
                                                                                       {"TPMModule", 3},
                                                                                       {"RackMountable", 0},
                                                                                       {"RemovalConditions", 2},
                                                                                       {"PackageType", 3},
                                                                                       {"ChassisPackageType", 23}}) {
        // The type is checked as well as the value, so these must be uint16 and not another
        // integer type.
        EXPECT_EQ(instance.getProperty(property).getType(), static_cast<CMPIType>(CMPI_uint16)) << property;
        EXPECT_EQ(static_cast<uint16_t>(instance.getProperty(property)), value) << property;
    }
    EXPECT_TRUE(static_cast<bool>(instance.getProperty("PoweredOn")));
}

TEST_F(Chassis, EachVirtualIdentityIsDecidedOnItsOwn)
{
    // The four combinations show that each virtual identity is decided only by its own text.
    const struct {
        const char* serial;
        const char* uuid;
        bool serialServed, uuidServed;
    } cases[] = {
        {"VSN1", "VUUID1", true, true},
        {"", "", false, false},
        {"", "VUUID1", false, true},
        {"VSN1", "", true, false},
    };
    for (const auto& c : cases) {
        ComputerSystemMRADataObject data = ordinaryData();
        data.setSystemVirtualSerialNumber(c.serial);
        data.setSystemVirtualUUID(c.uuid);
        const CmpiCpp::CmpiInstance instance = ordinaryChassis(data);
        EXPECT_EQ(has(instance, "VirtualSerialNumber"), c.serialServed) << c.serial << "/" << c.uuid;
        EXPECT_EQ(has(instance, "VirtualUUID"), c.uuidServed) << c.serial << "/" << c.uuid;
        // OrdinaryServerInOrder lists 25 properties with both identities present, so the base
        // count is 23. Each bool adds 0 or 1.
        EXPECT_EQ(propertyNames(instance).size(), 23u + c.serialServed + c.uuidServed);
    }
}

// ---- what the instance table builds ----

TEST_F(Chassis, OrdinaryServerHasOnePackagedChassisNamedByTheSystemUuid)
{
    // Not a platform family, so the chassis record's OEM top byte (7) is ignored and the Tag stays
    // "1".
    buildOn({systemRecord("Rack Server"), chassisRecord(0x07000000, "CSN1", RackMountType)});
    EXPECT_THAT(chassisTags(), ElementsAre("1"));
    EXPECT_THAT(packagedTags(), ElementsAre("1"));

    const std::vector<CmpiCpp::CmpiInstance> packages = instancesOf("QDT_ComputerSystemPackage");
    ASSERT_EQ(packages.size(), 1u);
    EXPECT_THAT(propertyNames(packages[0]), ElementsAre("Antecedent", "Dependent", "PlatformGUID"));
    const std::vector<CmpiCpp::CmpiInstance> systems = instancesOf("QDT_ComputerSystem");
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(text(packages[0], "PlatformGUID"), SystemUuid);
    // PlatformGUID equals the computer system's IdentifyingNumber.
    EXPECT_EQ(text(packages[0], "PlatformGUID"), text(systems[0], "IdentifyingNumber"));
}

TEST_F(Chassis, PlatformServerHasOneChassisPerBladeRecord)
{
    for (const char* family : {Talvoren, Brisvale}) {
        // Clearing lets the second family start from an empty collection.
        collection.clear();
        // The tags follow the top byte: 0x01000000 gives 1, 0x02ABCDEF gives 2 with its lower
        // bytes dropped, and 0x10000001 gives 16. The 0x1D record is skipped.
        buildOn({systemRecord(family), chassisRecord(0x01000000, "BSN1"),
                 chassisRecord(0x05000000, "ENC", 0x1D),  // the enclosure is not a blade
                 chassisRecord(0x02ABCDEF, "BSN2"), chassisRecord(0x10000001, "BSN16")});
        EXPECT_THAT(chassisTags(), ElementsAre("1", "2", "16")) << family;
        EXPECT_THAT(packagedTags(), ElementsAre("1", "2", "16")) << family;
    }

    // Index 1 is the blade with OEM value 0x02ABCDEF and serial BSN2.
    const CmpiCpp::CmpiInstance blade = instancesOf("QDT_ComputerSystemChassis")[1];
    EXPECT_THAT(propertyNames(blade), ElementsAre("ElementName", "Name", "Description", "Manufacturer", "Tag",
                                                  "SerialNumber", "ProductID", "Model"));
    for (const auto& [property, value] : std::vector<std::pair<const char*, const char*>>{
             {"ElementName", "Blade 460"},
             {"Name", "Blade 460"},
             {"Description", "Blade 460"},
             {"Manufacturer", "Blade Maker"},
             {"Tag", "2"},
             {"SerialNumber", "BSN2"},
             {"ProductID", "BL-SKU"},
             {"Model", "Blade 460"}})
        EXPECT_EQ(text(blade, property), value) << property;
    // The log shows the whole OEM value, not only the blade number.
    EXPECT_THAT(log.text(), ::testing::HasSubstr("BladeBay=02abcdef"));
}

TEST_F(Chassis, BladeNumberIsTheWholeTopByte)
{
    // 0xFF123456 shifted right by 24 gives 255, the full top byte.
    buildOn({systemRecord(Talvoren), chassisRecord(0xFF123456, "BSN255")});
    EXPECT_THAT(chassisTags(), ElementsAre("255"));
    EXPECT_TRUE(instancesOf("QDT_ComputerSystemChassis")[0].getPath() == QDT::QDTUtil::getChassisPath(255));
}

TEST_F(Chassis, RecordsSharingABladeNumberKeepPathsOfTheirOwn)
{
    // The blade numbers are 2, 3 and 2 again. The third record is the third blade record, so its
    // Tag is "2-3", and the first keeps the plain "2".
    buildOn({systemRecord(Talvoren), chassisRecord(0x02000001, "FIRST"), chassisRecord(0x03000000, "OTHER"),
             chassisRecord(0x02000002, "SECOND")});
    EXPECT_THAT(chassisTags(), ElementsAre("2", "3", "2-3"));
    EXPECT_THAT(packagedTags(), ElementsAre("2", "3", "2-3"));

    InstanceSink got;
    // The plain Tag "2" path finds the first record, not the repeat.
    ASSERT_EQ(collection.getInstance(got, broker.context, QDT::QDTUtil::getChassisPath(2), nullptr), 1);
    EXPECT_EQ(text(got.delivered[0], "SerialNumber"), "FIRST");

    // Each package answers its own chassis for the computer system.
    std::vector<std::string> answered;
    // The collection is walked directly so that each package association can be asked for its
    // other end.
    for (unsigned i = 0; i < collection.size(); ++i) {
        QDT::CmpiManagedInstance* instance = collection.getManagedInstance(i);
        if (instance->getClassName().str() != "QDT_ComputerSystemPackage")
            continue;
        auto* package = dynamic_cast<QDT::CmpiManagedInstanceAssociation*>(instance);
        ASSERT_NE(package, nullptr);
        answered.push_back(tagOf(package->getAssociatedPath(QDT::QDTUtil::getComputerSystemPath())));
        const bool ofChassis3 = answered.back() == "3";
        // From chassis 3's end, only chassis 3's own package answers; every other package gives an
        // empty path.
        EXPECT_EQ(package->getAssociatedPath(QDT::QDTUtil::getChassisPath(3)).empty(), !ofChassis3);
    }
    EXPECT_THAT(answered, ElementsAre("2", "3", "2-3"));
}

TEST_F(Chassis, EmptyBladeProductNameStaysEmpty)
{
    // A blank version text leaves ElementName, Name and Description empty instead of falling back
    // to the class name.
    buildOn({systemRecord(Brisvale), chassisRecord(0x04000000, "BSN4", BladeType, "   ")});
    const std::vector<CmpiCpp::CmpiInstance> chassis = instancesOf("QDT_ComputerSystemChassis");
    ASSERT_EQ(chassis.size(), 1u);
    for (const char* property : {"ElementName", "Name", "Description"})
        EXPECT_EQ(text(chassis[0], property), "") << property;
}

TEST_F(Chassis, PlatformServerWithoutBladeRecordsHasNoChassis)
{
    // The only chassis record is rack-mount, so there is no chassis and no package, yet the
    // computer system is still built.
    buildOn({systemRecord(Talvoren), chassisRecord(0x01000000, "RSN", RackMountType)});
    EXPECT_TRUE(instancesOf("QDT_ComputerSystemChassis").empty());
    EXPECT_TRUE(instancesOf("QDT_ComputerSystemPackage").empty());
    EXPECT_EQ(instancesOf("QDT_ComputerSystem").size(), 1u);
}

}  // namespace
