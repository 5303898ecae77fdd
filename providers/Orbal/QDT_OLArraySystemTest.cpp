// The array system: its keys and properties from the controller's last data,
// the status rolled up from the last snapshot, and "Identify" on the
// simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"
#include "OrbalTestCollection.h"
#include "PhyslocSettings.h"
#include "QDT_OLArraySystem.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Serves one array system at controller index 2, fed by setting the controller's last data
// directly.
class ArraySystem : public ::testing::Test {
protected:
    // The BMC identity is set in the constructor, so it is in place before any test body runs.
    ArraySystem() { host.bmc->setIdentity(0x20, PhyslocSettings::MakerManufacturerId, 0x0100); }

    // Replaces the controller's last data with data carrying only a serial number and a physloc
    // code; the default code gives the expected texts "Slot=3" and "PCISLOT-3".
    void setData(const char* serial, const char* location = "85-FF-03-FF-FF-FF-FF-FF")
    {
        OrbalControllerData data;
        data.setControllerSerialNumber(serial);
        physloc_t code;
        BMC_str_to_physloc(location, &code);
        data.setPhysloc(code);
        controller.setLastOLData(data);
    }

    OrbalController controller;
    // The 2 is the controller index, which getControllerIndex reports back.
    OrbalTestCollection host{controller, 2};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
};

TEST_F(ArraySystem, KeysAndPropertiesFromTheControllersLastData)
{
    setData("P 1234");
    const CmpiCpp::CmpiObjectPath path = system->getPath();
    // The serial "P 1234" appears in the key without its space, as "P1234".
    EXPECT_EQ(describe(path), "QDT_OLArraySystem(QDT_OLArraySystem,P1234)");
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "Name"));
    EXPECT_EQ(path.getHost().str(), "array-host");
    EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(system->getClassName().str(), "QDT_OLArraySystem");
    EXPECT_EQ(system->getControllerIndex(), 2);

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "ElementName", "Name", "NameFormat", "OtherIdentifyingInfo",
                            "IdentifyingDescriptions", "HealthState", "OperationalStatus", "StatusDescriptions",
                            "EnabledDefault", "EnabledState", "RequestedState", "Dedicated"));
    // ElementName comes from the physloc code, not from the serial number.
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLArraySystem"},
        {"ElementName", "Orbal in Slot=3"},
        {"Name", "P1234"},
        {"NameFormat", "Other"},
        {"OtherIdentifyingInfo", "{P1234}"},
        {"IdentifyingDescriptions", "{Other Vendor Specific Name}"},
        {"HealthState", "5"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Array is operating properly}"},
        {"EnabledDefault", "2"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"Dedicated", "{3, 15}"},
    };
    EXPECT_EQ(properties(instance), expected);
    // Each number is checked for its CIM type as well as its text, scalars and arrays alike.
    for (const char* name : {"HealthState", "EnabledDefault", "EnabledState", "RequestedState"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16) << name;
    for (const char* name : {"OperationalStatus", "Dedicated"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_uint16A) << name;
    for (const char* name : {"OtherIdentifyingInfo", "IdentifyingDescriptions", "StatusDescriptions"})
        EXPECT_EQ(instance.getProperty(name).getType(), CMPI_stringA) << name;

    // Without a serial number the controller is named by its slot, on the instance too.
    setData("NoSerialNum");
    ASSERT_TRUE(host.get(system->getPath(), &instance));
    EXPECT_EQ(properties(instance)["Name"], "PCISLOT-3");
    // OtherIdentifyingInfo follows Name, so it also shows the slot name.
    EXPECT_EQ(properties(instance)["OtherIdentifyingInfo"], "{PCISLOT-3}");
}

// ---- the roll-up ----

// One snapshot of the controller: its operational status, and the states of
// its logical drives, enclosures and physical drives.
struct Snapshot {
    controllerOperationalStatusEnum controller = controllerOpStatusOK;
    // Each entry becomes one logical disk, named LD0, LD1 and so on in order.
    std::vector<OrbalLogicalDiskStatusEnum> logical;
    std::vector<EnclosureFanStatusTypeEnum> enclosureFans;  // the fans make an enclosure's overall status
    // Each entry becomes one physical disk, numbered by its position.
    std::vector<OrbalPhysicalDiskStatusEnum> physical;
};

// Holds one parameter set: the snapshots fed in order, and the status, health and text expected
// after the last of them.
struct RollUpCase {
    const char* name;
    std::vector<Snapshot> passes;  // one manageDynamic each
    int status;
    // Health follows status in every case: 2 gives 5, 3 gives 10, 6 gives 20 and 0 gives 0.
    uint16_t health;
    const char* text;
};

class ArraySystemRollUp : public ArraySystem, public ::testing::WithParamInterface<RollUpCase> {
protected:
    // Each call replaces the data, logical disks, enclosures and physical disks together, so an
    // empty list clears what the previous pass left; the data carries only the operational status.
    void publish(const Snapshot& snapshot)
    {
        OrbalControllerData data;
        data.setControllerOperationalStatus(snapshot.controller);
        controller.setLastOLData(data);
        std::vector<OrbalLogicalDisk> drives;
        for (OrbalLogicalDiskStatusEnum status : snapshot.logical) {
            drives.push_back(testLogicalDisk("LD" + std::to_string(drives.size())));
            drives.back().setStatus(status);
        }
        controller.setLastLogicalDisks(drives);
        std::vector<OrbalEnclosure> enclosures;
        for (EnclosureFanStatusTypeEnum fans : snapshot.enclosureFans) {
            enclosures.push_back(testEnclosure(static_cast<unsigned int>(enclosures.size())));
            enclosures.back().setFanStatus(fans);
        }
        controller.setLastAllEnclosures(enclosures);
        std::vector<OrbalPhysicalDisk> disks;
        for (OrbalPhysicalDiskStatusEnum status : snapshot.physical) {
            disks.push_back(testDisk(static_cast<unsigned int>(disks.size()), "PD" + std::to_string(disks.size())));
            disks.back().setStatus(status);
        }
        controller.setLastAllPhysicalDisks(disks);
    }
};

// Runs manageDynamic once per snapshot with indications off, then checks that the getters and the
// served instance agree.
TEST_P(ArraySystemRollUp, StatusAndTextAfterEachPass)
{
    const RollUpCase& c = GetParam();
    for (const Snapshot& snapshot : c.passes) {
        publish(snapshot);
        system->manageDynamic(false, host.context);
    }
    EXPECT_EQ(system->getOperationalStatus(), c.status);
    EXPECT_EQ(system->getStatusDescription(), c.text);
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(system->getPath(), &instance));
    auto p = properties(instance);
    EXPECT_EQ(p["OperationalStatus"], "{" + std::to_string(c.status) + "}");
    EXPECT_EQ(p["HealthState"], std::to_string(c.health));
    EXPECT_EQ(p["StatusDescriptions"], std::string("{") + c.text + "}");
}

// Short names keep the case table readable.
constexpr auto Failed = logicalStatusFailed;
constexpr auto DriveOK = logicalStatusOk;
constexpr auto Degraded = fanStatusDegraded;
constexpr auto FansOK = fanStatusOK;

// A failure outranks a non-failure problem, as when a failed logical drive beats a degraded
// enclosure. An unknown drive gives 0 until a later pass reports a degraded enclosure, and a
// removed controller counts as OK. After one failure, a later failure of another kind keeps the
// first text, and a good pass returns the status to 2.
INSTANTIATE_TEST_SUITE_P(
    Passes, ArraySystemRollUp,
    ::testing::Values(
        RollUpCase{"AllOK",
                   {{controllerOpStatusOK, {DriveOK, DriveOK}, {FansOK}, {diskStatusOK, diskStatusOK}}},
                   2, 5, "Array is operating properly"},
        RollUpCase{"FailedDriveOverDegradedEnclosure",
                   {{controllerOpStatusOK, {DriveOK, Failed}, {Degraded}, {diskStatusOK}}},
                   6, 20, "Logical Drive Failure"},
        RollUpCase{"DegradedControllerWithARebuildingDisk",
                   {{controllerOpStatusDegraded, {DriveOK}, {FansOK}, {diskStatusRebuilding}}},
                   3, 10, "Controller Non-Failure Problem"},
        RollUpCase{"LogicalDriveInStateUnknown",
                   {{controllerOpStatusOK, {logicalStatusUnknown}, {FansOK}, {}}},
                   0, 0, "Array status is Unknown"},
        RollUpCase{"ThenADegradedEnclosure",
                   {{controllerOpStatusOK, {logicalStatusUnknown}, {FansOK}, {}},
                    {controllerOpStatusOK, {logicalStatusUnknown}, {Degraded}, {}}},
                   3, 10, "Storage Enclosure Non-Failure Problem"},
        RollUpCase{"LogicalDriveThatLostAllPathsIsAFailure",
                   {{controllerOpStatusDegraded, {logicalStatusFailedAllPaths}, {}, {}}},
                   6, 20, "Logical Drive Failure"},
        RollUpCase{"ExpandingDrive", {{controllerOpStatusOK, {logicalStatusCurrentlyExpanding}, {}, {}}},
                   3, 10, "Logical Drive Non-Failure Problem"},
        RollUpCase{"RemovedControllerHasNoEffect", {{controllerOpStatusRemoved, {DriveOK}, {FansOK}, {diskStatusOK}}},
                   2, 5, "Array is operating properly"},
        RollUpCase{"ControllerInError", {{controllerOpStatusError, {}, {}, {}}}, 6, 20, "Controller Failure"},
        RollUpCase{"ControllerStatusUnknown", {{controllerOpStatusUnknown, {}, {}, {}}}, 6, 20,
                   "Controller Failure"},
        RollUpCase{"FailedEnclosure", {{controllerOpStatusDegraded, {}, {fanStatusFailed}, {}}}, 6, 20,
                   "Storage Enclosure Failure"},
        RollUpCase{"PhysicalDriveInError", {{controllerOpStatusOK, {DriveOK}, {}, {diskStatusError}}}, 3, 10,
                   "Physical Drive Non-Failure Problem"},
        RollUpCase{"AFailureKeepsItsFirstText",
                   {{controllerOpStatusError, {}, {FansOK}, {}},
                    {controllerOpStatusOK, {}, {fanStatusFailed}, {}}},
                   6, 20, "Controller Failure"},
        RollUpCase{"BackToOK",
                   {{controllerOpStatusOK, {Failed}, {}, {}}, {controllerOpStatusOK, {DriveOK}, {}, {}}},
                   2, 5, "Array is operating properly"}),
    [](const ::testing::TestParamInfo<RollUpCase>& info) { return std::string(info.param.name); });

// Checks the log over three passes: OK with indications on, then an unknown logical drive, then
// the same state with indications off.
TEST_F(ArraySystem, AChangeIsLoggedOnceAndNoIndicationIsSent)
{
    OrbalControllerData data;
    data.setControllerOperationalStatus(controllerOpStatusOK);
    controller.setLastOLData(data);
    system->manageDynamic(true, host.context);
    EXPECT_THAT(host.log.text(), HasSubstr("manageDynamic()"));
    EXPECT_THAT(host.log.text(), HasSubstr("indications enabled"));
    EXPECT_THAT(host.log.text(), Not(HasSubstr("status changed"))) << "still OK";

    controller.setLastLogicalDisks({testLogicalDisk("LD0")});  // state unknown
    system->manageDynamic(true, host.context);
    system->manageDynamic(false, host.context);
    const std::string text = host.log.text();
    EXPECT_THAT(text, HasSubstr("Array System status changed. Old: 2 New 0"));
    EXPECT_THAT(text, HasSubstr("Send Array System Status changed indication"));
    // find and rfind meet only when the change text appears exactly once.
    EXPECT_EQ(text.find("status changed"), text.rfind("status changed")) << "an unchanged status is not logged again";
}

// ---- Identify ----

class ArraySystemIdentify : public OrbalSimController {
protected:
    // Gives two drives their identify data and runs one update, then clears the blink log so each
    // test sees only its own requests.
    void SetUp() override
    {
        for (unsigned index : {0u, 1u})
            ctl.addPhysicalDrive(index).identify.u8(103, 0x01).text(52, "SN" + std::to_string(index), 40, '\0');
        ASSERT_EQ(update(), OrbalController::UpdateDone);
        ctl.blinkRequests.clear();
    }

    // Builds the method arguments; an empty optional leaves Duration out entirely.
    CmpiCpp::CmpiArgs args(std::optional<CmpiCpp::CmpiData> duration)
    {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(host.broker);
        if (duration)
            in.addArg("Duration", *duration);
        return in;
    }

    // The duration of the blink request sent after the stop request.
    uint32_t blinkedFor() const
    {
        // Any other count fails the test, and 0 is returned so the caller's comparison fails too.
        EXPECT_EQ(ctl.blinkRequests.size(), 2u);
        if (ctl.blinkRequests.size() != 2)
            return 0;
        const std::vector<uint8_t>& request = ctl.blinkRequests[1];
        // The duration is the first four bytes, lowest first; byte 3 is widened before its shift
        // so a high bit lands in the unsigned result rather than in a signed int. For 50 tenths
        // the bytes are 0x32, 0, 0, 0.
        return request[0] | request[1] << 8 | request[2] << 16 | static_cast<uint32_t>(request[3]) << 24;
    }

    OrbalTestCollection host{controller};
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
};

TEST_F(ArraySystemIdentify, DurationInSecondsBlinksEveryDiskInTenths)
{
    // 5 seconds reaches the controller as 50 tenths.
    EXPECT_EQ(system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 0u);
    EXPECT_EQ(blinkedFor(), 50u);
    EXPECT_EQ(ctl.blinkRequests[1][8], 1);
    EXPECT_EQ(ctl.blinkRequests[1][9], 1);

    ctl.blinkRequests.clear();
    // 500000000 seconds is 5000000000 tenths, above the 32-bit maximum, so the duration is
    // expected to be held at 4294967295 rather than wrapping to 705032704.
    EXPECT_EQ(system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(500000000)))), 0u);
    EXPECT_EQ(blinkedFor(), 4294967295u) << "a long duration stays long";

    // The simulated controller answers every Blink with status 4, which Identify reports as 2.
    ctl.fail(qkbmic_sim::SimCommand::Blink, qkbmic_sim::kAnyIndex,
             qkbmic_sim::SimFailure{qkbmic_sim::SimFailure::Kind::Status, 4});
    EXPECT_EQ(system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 2u) << "refused";
}

// With both drives removed and updated away, Identify returns 2 before sending any request.
TEST_F(ArraySystemIdentify, AControllerWithoutDisksIs2WithoutACommand)
{
    ctl.removePhysicalDrive(0);
    ctl.removePhysicalDrive(1);
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    ctl.blinkRequests.clear();
    EXPECT_EQ(system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5)))), 2u);
    EXPECT_TRUE(ctl.blinkRequests.empty()) << "no stop and no empty blink set";
}

TEST_F(ArraySystemIdentify, AnythingElseIs17WithoutACommand)
{
    const std::string warning = ":invokeMethod Identify, failed to extract Duration arg";
    // A Duration of the wrong type, like an unknown method name, returns 17 without a warning;
    // only a missing Duration logs one.
    EXPECT_EQ(system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint16_t(5)))), 17u);
    EXPECT_EQ(system->invokeMethod("Blink", args(CmpiCpp::CmpiData(uint32_t(5)))), 17u);
    EXPECT_THAT(host.log.text(), Not(HasSubstr(warning))) << "a mistyped Duration is silent";
    EXPECT_EQ(system->invokeMethod("Identify", args(std::nullopt)), 17u);
    EXPECT_THAT(host.log.text(), HasSubstr(warning));
    EXPECT_TRUE(ctl.blinkRequests.empty());

    // The method of the object manager's own call is not served by the class's base.
    CmpiCpp::CmpiMethodResult result;
    // statusOf captures the CMPI status raised by the overload that takes a result.
    EXPECT_EQ(statusOf([&] { system->invokeMethod("Identify", args(CmpiCpp::CmpiData(uint32_t(5))), result); }),
              CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_TRUE(ctl.blinkRequests.empty());
}

}  // namespace
