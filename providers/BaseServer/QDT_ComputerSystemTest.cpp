// QDT_ComputerSystem over the computer-system adapter reading SMBIOS fixtures,
// with the chassis LEDs of a simulated BMC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "ComputerSystemMRAx86.h"
#include "MakerModels.h"
#include "QDT_ComputerSystem.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace BaseServerTesting;
using namespace SmBiosTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The test host name, which is expected as Name, ElementName, Description and Caption.
const char* const HostName = "cs-host.example";
const char SystemUuid[] = "00112233-4455-6677-8899-AABBCCDDEEFF";
// The text form of eth3's MAC. It appears as the second OtherIdentifyingInfo element and in the
// CorrelatableID.
const char Mac[] = "0A:BC:DE:F0:12:34";

// Stands in as the host name source: it writes the name truncated to `length` and reports success.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", HostName);
    return 0;
}

// The family text, the last string, decides the platform.
Structure systemRecord(const std::string& family)
{
    Structure s(1, 0x0001);
    s.str("Maker Inc").str("Model 9").str("Rev A").str("SN1");
    s.raw({0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    return s.u8(6).str("SKU-1").str(family);
}

// The product ID is carried as one OEM string after the "Product ID: " prefix; the text after the
// prefix becomes the QKZ:ProductID element.
Structure productId(const std::string& text)
{
    Structure s(11, 0x0B00);
    s.u8(1);
    s.addString("Product ID: " + text);
    return s;
}

// An SDR record that the LED walk treats as a chassis sensor, as the LED tests show.
BMC_SDR_t chassisLedSensor()
{
    BMC_SDR_t record{};
    record.record_type = BMC_SDR_FULL;
    record.sensor_type = 0x18;
    record.event_reading_type = 0x03;
    record.entity_id = 0x17;
    return record;
}

// Masked-state bytes of a chassis sensor: bit 0 gives state 2 (off), bit 1 state 1 (on).
const std::array<uint8_t, 4> SensorOff{0, 0, 0x01, 0};
const std::array<uint8_t, 4> SensorOn{0, 0, 0x02, 0};
// No state bit is set, so the reading gives no state.
const std::array<uint8_t, 4> SensorUnknown{0, 0, 0x00, 0};

class ComputerSystemInstance : public ::testing::Test {
protected:
    ComputerSystemInstance() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        // The single interface whose MAC the identity arrays carry.
        SimulatedInterfaces::Interface eth;
        eth.name = "eth3";
        eth.mac = {0x0A, 0xBC, 0xDE, 0xF0, 0x12, 0x34};
        interfaces->add(eth);
        // The adapter keeps the first partition number it reads for the process.
        bmc->setPartition(5, 0);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~ComputerSystemInstance() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        SmBios::setDefaultRootForTests("");
    }

    // The data the adapter reads from these tables (none: no SMBIOS at all).
    ComputerSystemMRADataObject dataOf(const std::vector<Structure>& structures)
    {
        // A fresh root per call. An empty list places no table, so the adapter finds no SMBIOS at
        // all.
        _root = std::make_unique<FirmwareRoot>();
        if (!structures.empty())
            _root->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_root->path());
        ComputerSystemMRADataObject data(log.logger);
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_EQ(ComputerSystemMRAx86(log.logger, interfaces).getFirstData(false, data), 0);
        return data;
    }
    CmpiCpp::CmpiInstance instanceOf(const ComputerSystemMRADataObject& data)
    {
        // Every call builds a new instance, so each getInstance reads the LEDs again.
        return QDT::QDT_ComputerSystem(log.logger, "root/qkz", data).getInstance();
    }
    CmpiCpp::CmpiInstance instanceOn(const std::vector<Structure>& structures)
    {
        return instanceOf(dataOf(structures));
    }
    std::optional<uint16_t> locationIndicator()
    {
        // A missing LocationIndicator property is reported as nullopt.
        const CmpiCpp::CmpiInstance instance = instanceOn({systemRecord("Rack Server")});
        if (!has(instance, "LocationIndicator"))
            return std::nullopt;
        return static_cast<uint16_t>(instance.getProperty("LocationIndicator"));
    }

    TestBroker broker;
    BmcSimulation bmc;
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;

private:
    std::unique_ptr<FirmwareRoot> _root;
};

TEST_F(ComputerSystemInstance, StandaloneServerInOrder)
{
    const CmpiCpp::CmpiInstance instance = instanceOn({systemRecord("Rack Server"), productId("123456-B21")});

    const CmpiCpp::CmpiObjectPath path = instance.getPath();
    EXPECT_EQ(path.str(), QDT::QDTUtil::getComputerSystemPath().str());
    EXPECT_EQ(static_cast<std::string>(path.getKey("Name")), HostName);
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Name", "ElementName", "NameFormat", "PrimaryOwnerName",
                            "PrimaryOwnerContact", "PrimaryOwnerPager", "SecondaryOwnerName", "SecondaryOwnerContact",
                            "SecondaryOwnerPager", "Roles", "EnabledState", "RequestedState", "Status", "Description",
                            "Caption", "TimeOfLastStateChange", "ResetCapability", "Dedicated",
                            "IdentifyingDescriptions", "OtherIdentifyingInfo", "Model", "SerialNumber",
                            "IdentifyingNumber", "IncludedInSolution"));
    for (const char* named : {"Name", "ElementName", "Description", "Caption"})
        EXPECT_EQ(text(instance, named), HostName) << named;
    EXPECT_EQ(text(instance, "CreationClassName"), "QDT_ComputerSystem");
    EXPECT_EQ(text(instance, "NameFormat"), "DNSName");
    EXPECT_EQ(text(instance, "PrimaryOwnerName"), "not set");
    EXPECT_THAT(arrayOf<std::string>(instance, "Roles"), ElementsAre("not set"));
    // The state values are the same fixed ones on every server these tests build.
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("EnabledState")), 5);
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("RequestedState")), 12);
    EXPECT_EQ(text(instance, "Status"), "OK");
    const CmpiCpp::CmpiDateTime changed = instance.getProperty("TimeOfLastStateChange");
    EXPECT_TRUE(changed.isInterval());
    EXPECT_EQ(changed.getBinaryFormat(), 0u);
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("ResetCapability")), 4);
    EXPECT_EQ(instance.getProperty("ResetCapability").getType(), static_cast<CMPIType>(CMPI_uint16));
    // The seven descriptions line up by index with the seven OtherIdentifyingInfo elements below.
    // CorrelatableID joins the UUID and the MAC with "::".
    EXPECT_THAT(arrayOf<std::string>(instance, "IdentifyingDescriptions"),
                ElementsAre("CIM:GUID", "CIM:MAC", "CIM:Model:SerialNumber", "CIM:Tag", "CIM:CorrelatableID",
                            "QKZ:ProductID", "QKZ:QDTTarget"));
    EXPECT_THAT(arrayOf<std::string>(instance, "OtherIdentifyingInfo"),
                ElementsAre(SystemUuid, Mac, "Model 9:SN1", "1", std::string(SystemUuid) + "::" + Mac, "123456-B21",
                            "x86-standalone"));
    EXPECT_EQ(text(instance, "Model"), "Model 9");
    EXPECT_EQ(text(instance, "SerialNumber"), "SN1");
    EXPECT_EQ(text(instance, "IdentifyingNumber"), SystemUuid);
}

TEST_F(ComputerSystemInstance, PlatformDecidesDedicationAndSolution)
{
    // Both platforms are dedicated the same way, but only the Talvoren family is in a solution.
    // Only that family serves PartitionNumber ("5", from setPartition) and SolutionName, which is
    // the family text.
    const struct {
        const char* family;
        std::vector<uint16_t> dedicated;
        bool inSolution;
        const char* partition;  // null: not served
    } cases[] = {
        {"Rack Server", {0}, false, nullptr},
        {QDT::MakerModels::BrisvaleFamilyTexts[1], {2, 32569, 32572}, false, nullptr},
        {QDT::MakerModels::TalvorenFamilyTexts[0], {2, 32569, 32572}, true, "5"},
    };
    for (const auto& c : cases) {
        const CmpiCpp::CmpiInstance instance = instanceOn({systemRecord(c.family)});
        EXPECT_THAT(arrayOf<uint16_t>(instance, "Dedicated"), ElementsAreArray(c.dedicated)) << c.family;
        EXPECT_EQ(static_cast<bool>(instance.getProperty("IncludedInSolution")), c.inSolution) << c.family;
        ASSERT_EQ(has(instance, "PartitionNumber"), c.partition != nullptr) << c.family;
        if (c.partition) {
            EXPECT_EQ(text(instance, "PartitionNumber"), c.partition);
        }
        ASSERT_EQ(has(instance, "SolutionName"), c.inSolution) << c.family;
        if (c.inSolution) {
            EXPECT_EQ(text(instance, "SolutionName"), c.family);
        }
    }
}

// Both cases still give seven elements in the same positions. Empty product and serial join to
// ":", and with no SMBIOS the UUID element is empty while the MAC and target remain.
TEST_F(ComputerSystemInstance, EmptyIdentityKeepsSevenAlignedElements)
{
    ComputerSystemMRADataObject emptyProduct = dataOf({systemRecord("Rack Server")});
    emptyProduct.setSystemProductName("");
    emptyProduct.setSystemSerialNumber("");
    const struct {
        const char* what;
        ComputerSystemMRADataObject data;
        const char* uuid;
    } cases[] = {
        {"empty product and serial", emptyProduct, SystemUuid},
        {"no SMBIOS", dataOf({}), ""},
    };
    for (const auto& c : cases) {
        const CmpiCpp::CmpiInstance instance = instanceOf(c.data);
        const std::vector<std::string> info = arrayOf<std::string>(instance, "OtherIdentifyingInfo");
        ASSERT_EQ(info.size(), 7u) << c.what;
        EXPECT_EQ(info[0], c.uuid) << c.what;
        EXPECT_EQ(info[1], Mac) << c.what;
        EXPECT_EQ(info[2], ":") << c.what;
        EXPECT_EQ(info[6], "x86-standalone") << c.what;
        EXPECT_EQ(text(instance, "IdentifyingNumber"), c.uuid) << c.what;
        EXPECT_EQ(text(instance, "Model"), "") << c.what;
        EXPECT_EQ(text(instance, "SerialNumber"), "") << c.what;
    }
}

TEST_F(ComputerSystemInstance, ResetCapabilityFollowsTheData)
{
    ComputerSystemMRADataObject data = dataOf({systemRecord("Rack Server")});
    data.setCanSystemBeReset(false);
    // ResetCapability is 3 when the system cannot be reset and 4 otherwise, as
    // StandaloneServerInOrder shows.
    EXPECT_EQ(static_cast<uint16_t>(instanceOf(data).getProperty("ResetCapability")), 3);
}

TEST_F(ComputerSystemInstance, NoLedGivesNoLocationIndicator)
{
    // With no sensor and no LED set, the property is absent. An open failure also leaves it absent
    // and logs no error.
    EXPECT_EQ(locationIndicator(), std::nullopt);
    // Nor does a controller that cannot be opened.
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    EXPECT_EQ(locationIndicator(), std::nullopt);
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

// LED 1's raw state maps 1 to 2, 0 to 3, and both 2 and 3 to 5. State 4 gives no property.
TEST_F(ComputerSystemInstance, LedOneDecidesAndEndsTheWalk)
{
    const uint16_t sensor = bmc->addSensor(chassisLedSensor());
    bmc->setSensorReading(sensor, SensorOn);
    const struct {
        uint8_t raw;  // LED 1's raw state
        std::optional<uint16_t> indicator;
    } cases[] = {{1, 2}, {0, 3}, {2, 5}, {3, 5}, {4, std::nullopt}};
    for (const auto& c : cases) {
        bmc->setLedState(1, c.raw);
        // The sensor read count is taken before the call so the next check can show no read was
        // added.
        const int reads = bmc->calls(SimulatedBmc::Call::SensorRead);
        EXPECT_EQ(locationIndicator(), c.indicator) << int(c.raw);
        // The sensor after it is never read, also when LED 1's state is unknown.
        EXPECT_EQ(bmc->calls(SimulatedBmc::Call::SensorRead), reads) << int(c.raw);
    }
}

// A later known sensor reading overrides an earlier one, and unknown readings are skipped. When
// both are unknown the property is absent.
TEST_F(ComputerSystemInstance, ChassisSensorsLaterOneWinsUnknownSkipped)
{
    const uint16_t first = bmc->addSensor(chassisLedSensor());
    const uint16_t second = bmc->addSensor(chassisLedSensor());
    bmc->setLedState(2, 0);  // a LED of type 2 answers and is passed over
    const struct {
        std::array<uint8_t, 4> first, second;
        std::optional<uint16_t> indicator;
    } cases[] = {
        {SensorOn, SensorOff, 3},
        {SensorOff, SensorOn, 2},
        {SensorOn, SensorUnknown, 2},
        {SensorUnknown, SensorUnknown, std::nullopt},
    };
    for (const auto& c : cases) {
        bmc->setSensorReading(first, c.first);
        bmc->setSensorReading(second, c.second);
        EXPECT_EQ(locationIndicator(), c.indicator);
    }
}

}  // namespace
