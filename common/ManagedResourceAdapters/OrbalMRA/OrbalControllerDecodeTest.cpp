// What a controller update makes of the controller-level replies, on the
// simulated controller: one row per rule of the field table, the cache-state
// table and the operational-status rule; then the texts, the board row and
// the serial number that stands in for a missing one.
#include "OrbalController.h"

#include "OrbalSimController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qkbmic_sim::SimController;

// One field of the controller data, read as a number.
struct Field {
    const char* name;
    // The name printed on a mismatch, and a function that reads the field from a copy of the data.
    long long (*read)(const OrbalControllerData&);
};

// One instantiation per getter. The getter fills a value-initialized T and its return code is
// ignored. The result is widened to long long, so enumerations, percentages and 64-bit sizes can
// all be compared with one number in the case table.
template <typename T, int (OrbalControllerData::*Get)(T&) const>
long long readField(const OrbalControllerData& data)
{
    T value{};
    (data.*Get)(value);
    return static_cast<long long>(value);
}

#define ORBAL_FIELD(T, getter) Field{#getter, &readField<T, &OrbalControllerData::getter>}
const Field CacheStatus = ORBAL_FIELD(cacheStatusEnum, getCacheStatus);
const Field BatteryStatus = ORBAL_FIELD(batteryStatusEnum, getBatteryStatus);
const Field HasBattery = ORBAL_FIELD(cacheHasBatteryEnum, getCacheHasBattery);
const Field OperationalStatus = ORBAL_FIELD(controllerOperationalStatusEnum, getControllerOperationalStatus);
const Field ControllerStatus = ORBAL_FIELD(controllerStatusEnum, getControllerStatus);
const Field CacheState = ORBAL_FIELD(cacheStateEnum, getCacheState);
const Field BackupPower = ORBAL_FIELD(cacheBackupPowerSourceEnum, getCacheBackupPowerSource);
const Field BoardPresent = ORBAL_FIELD(cacheBoardPresentEnum, getCacheBoardPresent);
const Field ReadPercent = ORBAL_FIELD(unsigned short, getCacheReadPercent);
const Field WritePercent = ORBAL_FIELD(unsigned short, getCacheWritePercent);
// The 64-bit getter is used, so the 64 GiB case is checked without the 32-bit saturation.
const Field CacheSize = ORBAL_FIELD(uint64_t, getCacheSizeInBytes64);
const Field ParityReadErrors = ORBAL_FIELD(unsigned int, getCacheParityReadErrors);
const Field ParityWriteErrors = ORBAL_FIELD(unsigned int, getCacheParityWriteErrors);
const Field KRX = ORBAL_FIELD(KRXSupportedTypeEnum, getKRXSupportedType);
const Field RebuildPriority = ORBAL_FIELD(rebuildPriorityEnum, getRebuildPriority);
const Field ExpandPriority = ORBAL_FIELD(expandPriorityEnum, getExpandPriority);
const Field ControllerType = ORBAL_FIELD(controllerTypeEnum, getControllerType);
const Field SCSIBuses = ORBAL_FIELD(unsigned short, getNumberOfSCSIBuses);
const Field ExternalPorts = ORBAL_FIELD(unsigned short, getNumberOfSASExternalPorts);
const Field InternalPorts = ORBAL_FIELD(unsigned short, getNumberOfSASInternalPorts);
#undef ORBAL_FIELD

struct Expected {
    Field field;
    long long value;
};

struct DecodeCase {
    const char* name;
    std::function<void(SimController&)> build;
    std::vector<Expected> expected;
};

// Posted-write status: flags at 32, disable reason at 36, battery count at
// 40, charged batteries at 42, failed ones at 208.
void cache(SimController& c, uint32_t flags, uint16_t batteries = 0, uint16_t charged = 0, uint16_t failed = 0,
           uint16_t reason = 0)
{
    // Each write returns the reply, so the writes chain. Counts that are left at their default of
    // 0 are what the NoBatteries case relies on.
    c.postedWriteStatus.u32(32, flags).u16(36, reason).u16(40, batteries).u16(42, charged).u16(208, failed);
}

// Each case builds replies on the simulated controller and then lists only the fields it checks,
// as enumeration numbers. Fields that are not listed are ignored.
const DecodeCase kCases[] = {
    {"ReadPercent255IsZero", [](SimController& c) { c.postedWriteStatus.u8(224, 255).u8(225, 40); },
     {{ReadPercent, 0}, {WritePercent, 40}}},
    {"CacheSizeInMiB", [](SimController& c) { c.postedWriteStatus.u16(222, 64); }, {{CacheSize, 67108864}}},
    {"CacheOf64GiBNeedsMoreThan32Bits", [](SimController& c) { c.postedWriteStatus.u16(222, 0xFFFF); },
     {{CacheSize, 0xFFFFull * 0x100000}}},
    {"ParityErrors", [](SimController& c) { c.postedWriteStatus.u16(44, 7).u16(46, 0xFFFF); },
     {{ParityReadErrors, 7}, {ParityWriteErrors, 0xFFFF}}},
    {"CacheBoardPresent", [](SimController& c) { c.postedWriteStatus.u8(210, 1); }, {{BoardPresent, 1}}},
    {"NoCacheBoard", [](SimController&) {}, {{BoardPresent, 2}}},
    {"CacheNotConfiguredByte8",
     [](SimController& c) {
         // Here, 0x7 marks three of the four batteries as charged, which on its own gives battery
         // status OK. Byte 8 set to 1 turns that into Not Present, has-battery Unknown and cache
         // Not Configured.
         cache(c, 0x1, 4, 0x7);
         c.postedWriteStatus.u8(8, 1);
     },
     {{CacheStatus, 4}, {BatteryStatus, 4}, {HasBattery, 0}, {OperationalStatus, 1}, {ControllerStatus, 2}}},
    {"NoCacheFlagsIsNotConfigured", [](SimController& c) { cache(c, 0x0, 2, 0x3); },
     {{CacheStatus, 4}, {HasBattery, 1}}},
    {"CacheOK", [](SimController& c) { cache(c, 0x1 | 0x2 | 0x4); }, {{CacheStatus, 1}, {OperationalStatus, 1}}},
    {"NoBatteries", [](SimController& c) { cache(c, 0x1); },
     {{BatteryStatus, 4}, {HasBattery, 2}, {BackupPower, 3}, {OperationalStatus, 1}}},
    {"FourBatteries75PercentCharged", [](SimController& c) { cache(c, 0x1, 4, 0x7); },
     {{BatteryStatus, 1}, {HasBattery, 1}, {OperationalStatus, 1}}},
    {"Bit15IsNoBattery", [](SimController& c) { cache(c, 0x1, 4, 0x8007, 0x8000); }, {{BatteryStatus, 1}}},
    {"FourBatteries25PercentFailed", [](SimController& c) { cache(c, 0x1, 4, 0x7, 0x8); },
     {{BatteryStatus, 0}, {OperationalStatus, 1}}},
    {"FourBatteries50PercentFailed", [](SimController& c) { cache(c, 0x1, 4, 0xF, 0x3); },
     {{BatteryStatus, 2}, {OperationalStatus, 3}}},
    {"FourBatteries50PercentCharged", [](SimController& c) { cache(c, 0x1, 4, 0x3); },
     {{BatteryStatus, 3}, {OperationalStatus, 2}}},
    {"CacheTemporarilyDisabled", [](SimController& c) { cache(c, 0x2, 4, 0xF); },
     {{CacheStatus, 2}, {OperationalStatus, 2}}},
    {"CachePermanentlyDisabled", [](SimController& c) { cache(c, 0x4, 4, 0xF); },
     {{CacheStatus, 3}, {OperationalStatus, 3}}},
    {"CacheTemporarilyDisabledBatteriesFailed", [](SimController& c) { cache(c, 0x2, 2, 0x3, 0x3); },
     {{CacheStatus, 2}, {BatteryStatus, 2}, {OperationalStatus, 3}}},
    {"CacheStateOK", [](SimController& c) { cache(c, 0x1, 0, 0, 0, 3); }, {{CacheState, 1}}},
    {"CacheStateLowResources", [](SimController& c) { cache(c, 0x2, 0, 0, 0, 3); }, {{CacheState, 5}}},
    {"CacheStatePossibleDataLossOverReason", [](SimController& c) { cache(c, 0x2 | 0x10, 0, 0, 0, 3); },
     {{CacheState, 12}}},
    {"CacheStateWrongBoard", [](SimController& c) { cache(c, 0x4, 0, 0, 0, 0); }, {{CacheState, 11}}},
    {"CacheStateLowBatteries", [](SimController& c) { cache(c, 0x2, 0, 0, 0, 22); }, {{CacheState, 4}}},
    {"CacheStateCapacitorRestoreFailed", [](SimController& c) { cache(c, 0x2, 0, 0, 0, 28); }, {{CacheState, 18}}},
    {"CacheStateUnlistedReason", [](SimController& c) { cache(c, 0x2, 0, 0, 0, 99); }, {{CacheState, 8}}},
    {"CacheStateValidData", [](SimController& c) { cache(c, 0x1 | 0x8); }, {{CacheState, 14}}},
    {"CacheStateErrorRunTVQWinsOverEveryFlag", [](SimController& c) { cache(c, 0x1 | 0x8 | 0x10 | 0x800); },
     {{CacheState, 13}}},
    {"KRXYes", [](SimController& c) { c.identifyController.u8(117, 0xC0); }, {{KRX, 1}}},
    {"KRXNotAvailable", [](SimController& c) { c.identifyController.u8(117, 0x40); }, {{KRX, 3}}},
    {"KRXNo", [](SimController& c) { c.identifyController.u8(117, 0x80); }, {{KRX, 2}}},
    {"PriorityLow", [](SimController& c) { c.controllerParameters.u8(14, 0); },
     {{RebuildPriority, 1}, {ExpandPriority, 1}}},
    {"PriorityMedium", [](SimController& c) { c.controllerParameters.u8(14, 127); },
     {{RebuildPriority, 2}, {ExpandPriority, 2}}},
    {"PriorityHigh", [](SimController& c) { c.controllerParameters.u8(14, 128); },
     {{RebuildPriority, 3}, {ExpandPriority, 3}}},
    {"BackupPowerBattery", [](SimController& c) { cache(c, 0x1 | 0x10000, 2, 0x3); }, {{BackupPower, 1}}},
    {"BackupPowerCapacitor",
     [](SimController& c) {
         // With flag 0x10000 set and two charged batteries, the backup power source is Battery
         // (1).
         cache(c, 0x1 | 0x10000, 2, 0x3);
         // Bit 31 at identify offset 184 adds the capacitor, so together with flag 0x10000 the
         // result is Capacitor (2).
         c.identifyController.u32(184, 0x80000000);
     },
     {{BackupPower, 2}}},
    {"BackupPowerNotBatteryWithoutCapacitorFlag",
     [](SimController& c) {
         // Without flag 0x10000 the capacitor bit alone still gives Battery (1), as the next line
         // shows.
         cache(c, 0x1, 2, 0x3);
         c.identifyController.u32(184, 0x80000000);
     },
     {{BackupPower, 1}}},
    {"SasPortsFromSubsystemInfo",
     [](SimController& c) {
         // Subsystem bytes 492 and 493 become 5 internal and 3 external ports on this SAS board,
         // and the SCSI bus count stays 0.
         c.subsystemInfo.u8(492, 5).u8(493, 3);
         c.identifyController.u8(44, 2);
     },
     {{ControllerType, 2}, {InternalPorts, 5}, {ExternalPorts, 3}, {SCSIBuses, 0}}},
    {"ParallelScsiBuses",
     [](SimController& c) {
         // On the parallel SCSI board the same bytes are ignored: both port counts read 0, and
         // byte 44 of the identify reply gives 2 SCSI buses.
         c.setBoardId(kParallelScsiBoardId);
         c.subsystemInfo.u8(492, 5).u8(493, 3);
         c.identifyController.u8(44, 2);
     },
     {{ControllerType, 1}, {InternalPorts, 0}, {ExternalPorts, 0}, {SCSIBuses, 2}}},
};

// The fixture provides ctl, whose replies the update reads, together with update() and current().
class OrbalControllerDecodeTest : public OrbalSimController, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(OrbalControllerDecodeTest, FieldFromReplies)
{
    // The case must build its replies before update(), which reads them.
    GetParam().build(ctl);
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    const OrbalControllerData data = current();
    for (const Expected& expected : GetParam().expected)
        EXPECT_EQ(expected.field.read(data), expected.value) << expected.field.name;
}

// Each case name becomes the test's name, so names must be unique and made of identifier
// characters.
INSTANTIATE_TEST_SUITE_P(Fields, OrbalControllerDecodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Texts, board row and identity

using OrbalControllerIdentityTest = OrbalSimController;

TEST_F(OrbalControllerIdentityTest, TextsBoardRowAndAddressFromTheUpdate)
{
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    const OrbalControllerData data = current();
    std::string text;
    data.getModel(text);
    EXPECT_EQ(text, "Test SAS Array Controller");
    std::vector<std::string> ports;
    data.getOLPorts(ports);
    EXPECT_EQ(ports, (std::vector<std::string>{"1I", "2I", "1E"}));
    data.getFWVersion(text);
    EXPECT_EQ(text, "1.00");
    data.getManufacturer(text);
    // Unlike the serial number, the vendor text keeps the controller's trailing blanks.
    EXPECT_EQ(text, "QK      ") << "the vendor field as the controller pads it";
    data.getControllerSerialNumber(text);
    EXPECT_EQ(text, "SIMCTRL0");
    data.getCacheSerialNumber(text);
    EXPECT_EQ(text, "") << "the simulated controller leaves it zero";
    OrbalControllerPCIInfo pci = {};
    data.getPCIInfo(pci);
    EXPECT_EQ(pci.bus, 5);
    EXPECT_EQ(pci.board_id, qkbmic_sim::kSimBoardId);
    // The address is the one the update was given, not one decoded from a reply.
    EXPECT_EQ(data.get_controller_address(), address()) << "the identity the update was given";
    EXPECT_EQ(data.getInstanceID(), 0u);
}

TEST_F(OrbalControllerIdentityTest, MissingSerialNumberNamedByThePciAddress)
{
    struct {
        const char* field;
        char pad;
        uint16_t domain;
        uint8_t bus, deviceFunction;
        const char* expected;
    } const cases[] = {
        {"", '\0', 0, 5, 0, "NoSerialNum0000050000"},
        {"", ' ', 0, 5, 0, "NoSerialNum0000050000"},  // blanks only count as empty
        {"", '\0', 0x1a, 0x83, (3 << 3) | 2, "NoSerialNum001a830302"},
        {" AB 12", ' ', 0, 5, 0, "AB12"},
    };
    // A blank or empty serial field is replaced by "NoSerialNum" followed by the domain in four
    // hex digits, the bus in two, then the device and function in two each. For example, domain
    // 0x1a, bus 0x83 and device-function (3 << 3) | 2 give "NoSerialNum001a830302".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The PCI address is read once per controller: a fresh object each time.
        OrbalController fresh;
        // Writes the 32-byte serial field at offset 44, filled out with the case's pad character.
        ctl.subsystemInfo.text(44, c.field, 32, c.pad);
        ctl.pci.domain = c.domain;
        ctl.pci.bus = c.bus;
        ctl.pci.deviceFunction = c.deviceFunction;
        // The fresh controller's update reads the replies just set up, including this case's PCI
        // address.
        ASSERT_EQ(fresh.updateAll(nullptr, firstData(), nullptr), OrbalController::UpdateDone);
        std::string serial;
        fresh.getOLData().getControllerSerialNumber(serial);
        EXPECT_EQ(serial, c.expected);
    }
}

}  // namespace
