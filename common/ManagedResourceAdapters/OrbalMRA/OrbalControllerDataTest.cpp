// The controller data record: initial values, getters, texts and the change mask.
#include "OrbalControllerData.h"

#include "CapturedLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Data = OrbalControllerData;

// Every initial value is checked in one place, so a changed default in the header fails here with
// the getter's name.
TEST(OrbalControllerData, StartsWithItsInitialValues)
{
    const Data data;
    std::string text;
    data.getControllerSerialNumber(text);
    EXPECT_EQ(text, "notset") << "blanks removed from \"not set\"";
    // All five getters have the signature int (std::string&) const, so one list of member pointers
    // can hold them and the loop calls each through .*.
    for (auto getter : {&Data::getFWVersion, &Data::getManufacturer, &Data::getModel, &Data::getCacheSerialNumber,
                        &Data::getControllerOperationalStatusDescr}) {
        (data.*getter)(text);
        EXPECT_EQ(text, "not set");
    }
    data.getpartNumber(text);
    EXPECT_EQ(text, "");
    // This starts at Unknown, so the check proves the getter actually wrote OK.
    controllerStatusEnum status = controllerStatusUnknown;
    data.getControllerStatus(status);
    EXPECT_EQ(status, controllerStatusOK);
    physloc_t physloc = {};
    data.getPhysloc(physloc);
    // physloc_t is compared byte by byte with memcmp against the null location.
    EXPECT_EQ(std::memcmp(&physloc, &BMC_physloc_NULL, sizeof physloc), 0);
    EXPECT_EQ(data.getInstanceID(), 0u);
    EXPECT_EQ(data.get_controller_address(), OrbalControllerAddress());
    // The "stale" entry shows that getOLPorts replaces the vector rather than appending to it.
    std::vector<std::string> ports = {"stale"};
    EXPECT_EQ(data.getOLPorts(ports), 0);
    EXPECT_TRUE(ports.empty());
    EXPECT_EQ(data.compare(Data()), 0u);
}

// The slot is read from byte 2. With first byte 0x85 the result is that byte, up to 255. With
// first byte 0x81 the result is 0 even though byte 2 holds 3.
TEST(OrbalControllerData, PciSlotNumberFromThePhysicalLocation)
{
    struct Case {
        const char* what;
        physloc_t code;
        int slot;
    };
    const Case cases[] = {
        {"no location", BMC_physloc_NULL, -1},
        {"a card in slot 7", {{0x85, 0xFF, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 7},
        {"slot 255", {{0x85, 0xFF, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 255},
        {"an embedded controller", {{0x81, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, 0},
    };
    for (const Case& c : cases) {
        Data data;
        data.setPhysloc(c.code);
        // Starting at 1000, which no case expects, proves each call wrote its result.
        int slot = 1000;
        EXPECT_EQ(data.getPCISlotNumber(slot), 0) << c.what;
        EXPECT_EQ(slot, c.slot) << c.what;
    }
}

TEST(OrbalControllerData, SerialNumberIsReportedWithoutBlanksButComparedAsStored)
{
    Data stored;
    stored.setControllerSerialNumber("  PAC 1234  XYZ ");
    std::string serial;
    EXPECT_EQ(stored.getControllerSerialNumber(serial), 0);
    EXPECT_EQ(serial, "PAC1234XYZ");

    Data joined;
    joined.setControllerSerialNumber("PAC1234XYZ");
    // compare() uses the stored string with its blanks, so the two objects differ in exactly this
    // one bit even though both report the same serial number.
    EXPECT_EQ(stored.compare(joined), Data::ControllerSerialNumberChanged);
}

TEST(OrbalControllerData, CacheSizeKeepsAllItsBits)
{
    // 4096 MiB is 4294967296 bytes, one more than the largest unsigned int.
    constexpr uint64_t fourGiB = 4096ull * 0x100000;
    Data big;
    big.setCacheSizeInBytes64(fourGiB);
    unsigned int narrow = 0;
    uint64_t wide = 0;
    big.getCacheSizeInBytes(narrow);
    big.getCacheSizeInBytes64(wide);
    EXPECT_EQ(narrow, 4294967295u) << "saturated, not wrapped to 0";
    EXPECT_EQ(wide, fourGiB);
    EXPECT_EQ(big.compare(Data()), Data::CacheSizeChanged);

    Data bigger;
    bigger.setCacheSizeInBytes64(2 * fourGiB);
    // Both sizes read 4294967295 through the 32-bit getter, but compare() uses all 64 bits and
    // still sees a difference.
    EXPECT_EQ(big.compare(bigger), Data::CacheSizeChanged);

    Data small;
    // 512 MiB is 536870912 bytes, below 2^32, so the 32-bit getter returns it unchanged.
    small.setCacheSizeInBytes(512u * 0x100000);
    small.getCacheSizeInBytes(narrow);
    EXPECT_EQ(narrow, 512u * 0x100000);
}

TEST(OrbalControllerData, TextsInsideAndOutsideTheirTables)
{
    struct Case {
        const char* function;
        // std::function taking an int lets one array hold text functions for twelve different
        // enumerations and feed them values outside each enumeration's range.
        std::function<const char*(int)> text;
        int last;
        const char* first;
        const char* lastText;
        const char* outside;
    };
    // Each text function of an enumeration E, called with an int.
#define ORBAL_TEXT(fn, E) #fn, [](int v) { return Data::fn(static_cast<E>(v)); }
    const Case cases[] = {
        {ORBAL_TEXT(controllerTypeToStr, controllerTypeEnum), 3, "Unknown", "Serial ATA", "illegal controllerType value"},
        {ORBAL_TEXT(operationalStatusToStr, controllerOperationalStatusEnum), 4, "Unknown", "Removed",
         "illegal operational status value"},
        {ORBAL_TEXT(controllerStatusToStr, controllerStatusEnum), 3, "Unknown", "Error", "illegal controller status value"},
        {ORBAL_TEXT(krxToStr, KRXSupportedTypeEnum), 3, "Unknown", "Not Available", "illegal KRX value"},
        {ORBAL_TEXT(batteryStatusToStr, batteryStatusEnum), 4, "Unknown", "Not Present", "illegal battery status value"},
        {ORBAL_TEXT(cacheBackupPowerSourceToStr, cacheBackupPowerSourceEnum), 3, "Unknown", "N/A",
         "illegal cache backup power source value"},
        {ORBAL_TEXT(cacheBoardPresentToStr, cacheBoardPresentEnum), 3, "Unknown", "Not Available",
         "illegal cache board present value"},
        {ORBAL_TEXT(cacheHasBatteryToStr, cacheHasBatteryEnum), 3, "Unknown", "Not Available",
         "illegal cache has battery value"},
        {ORBAL_TEXT(rebuildPriorityToStr, rebuildPriorityEnum), 4, "Unknown", "Not Available",
         "illegal rebuild priority value"},
        {ORBAL_TEXT(expandPriorityToStr, expandPriorityEnum), 4, "Unknown", "Not Available",
         "illegal expand priority value"},
        {ORBAL_TEXT(cacheStatusToStr, cacheStatusEnum), 4, "Unknown", "Not Configured", "illegal cache status value"},
        {ORBAL_TEXT(cacheStateToStr, cacheStateEnum), 20, "None",
         "Capacitor-based cache module capacitor failed to charge", "illegal cache state value"},
    };
#undef ORBAL_TEXT
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_STREQ(c.text(0), c.first);
        EXPECT_STREQ(c.text(c.last), c.lastText);
        // These values are checked: -1, one past the last entry, and the largest int. Each must
        // give the table's "illegal" text rather than index out of the array.
        for (int outside : {-1, c.last + 1, 0x7FFFFFFF})
            EXPECT_STREQ(c.text(outside), c.outside) << outside;
    }
    // Middle entries are spot-checked as well, because a table shifted by one could still match
    // its first and last texts.
    EXPECT_STREQ(Data::controllerTypeToStr(controllerTypeSAS), "Serial Attached SCSI");
    EXPECT_STREQ(Data::batteryStatusToStr(batteryStatusNotFullyCharged), "Not Fully Charged");
    EXPECT_STREQ(Data::cacheStateToStr(cacheStateRequiresReboot), "Requires Reboot To EnableCache");
    EXPECT_STREQ(Data::cacheStatusToStr(cacheStatusTemporarilyDisabled), "Temporarily Disabled");
    EXPECT_STREQ(Data::rebuildPriorityToStr(rebuildPriorityMedium), "Medium");
}

TEST(OrbalControllerData, CompareSetsOneBitPerChangedMember)
{
    OrbalControllerAddress elsewhere;
    elsewhere.set_device_node("/dev/sg1");
    // slot4 differs from the null location only in byte 2. otherKind changes bytes 0 and 7 but
    // keeps byte 2, so it must give a mask of 0.
    physloc_t slot4 = BMC_physloc_NULL;
    slot4.byte[2] = 4;
    physloc_t otherKind = BMC_physloc_NULL;
    otherKind.byte[0] = 0x85;
    otherKind.byte[7] = 1;

    struct Case {
        const char* change;
        std::function<void(Data&)> apply;
        unsigned int mask;
    };
    // Each case changes one thing on a default object, and the expected mask lists the bits that
    // change should set.
    const Case cases[] = {
        {"InstanceID", [](Data& d) { d.setInstanceID(1, OrbalControllerAddress()); }, 0x1},
        {"slot byte", [&](Data& d) { d.setPhysloc(slot4); }, 0x2},
        {"serial number", [](Data& d) { d.setControllerSerialNumber("S1"); }, 0x4},
        {"address", [&](Data& d) { d.setInstanceID(0, elsewhere); }, 0x8},
        {"type", [](Data& d) { d.setControllerType(controllerTypeSAS); }, 0x10},
        {"operational status", [](Data& d) { d.setControllerOperationalStatus(controllerOpStatusError); }, 0x20},
        {"firmware", [](Data& d) { d.setFWVersion("1.00"); }, 0x40},
        {"manufacturer", [](Data& d) { d.setManufacturer("QK"); }, 0x80},
        {"model", [](Data& d) { d.setModel("Test"); }, 0x100},
        {"KRX", [](Data& d) { d.setKRXSupportedType(KRXYes); }, 0x200},
        {"battery", [](Data& d) { d.setBatteryStatus(batteryStatusFailed); }, 0x400},
        {"cache board", [](Data& d) { d.setCacheBoardPresent(cacheBoardPresentYes); }, 0x800},
        {"cache battery", [](Data& d) { d.setCacheHasBattery(cacheHasBatteryNo); }, 0x1000},
        {"cache state", [](Data& d) { d.setCacheState(cacheStateOK); }, 0x2000},
        {"read errors", [](Data& d) { d.setCacheParityReadErrors(1); }, 0x4000},
        {"write errors", [](Data& d) { d.setCacheParityWriteErrors(1); }, 0x8000},
        {"read percent", [](Data& d) { d.setCacheReadPercent(25); }, 0x10000},
        {"write percent", [](Data& d) { d.setCacheWritePercent(75); }, 0x20000},
        {"cache serial", [](Data& d) { d.setCacheSerialNumber("C1"); }, 0x40000},
        {"cache size", [](Data& d) { d.setCacheSizeInBytes(0x100000); }, 0x80000},
        {"rebuild priority", [](Data& d) { d.setRebuildPriority(rebuildPriorityHigh); }, 0x100000},
        {"expand priority", [](Data& d) { d.setExpandPriority(expandPriorityLow); }, 0x200000},
        {"internal ports", [](Data& d) { d.setNumberOfSASInternalPorts(2); }, 0x400000},
        {"external ports", [](Data& d) { d.setNumberOfSASExternalPorts(1); }, 0x400000},
        {"both port counts",
         [](Data& d) {
             d.setNumberOfSASInternalPorts(2);
             d.setNumberOfSASExternalPorts(1);
         },
         0x400000},
        {"SCSI buses", [](Data& d) { d.setNumberOfSCSIBuses(1); }, 0x800000},
        {"cache status", [](Data& d) { d.setCacheStatus(cacheStatusPermanentlyDisabled); }, 0x800000},
        {"buses and cache status",
         [](Data& d) {
             // Both members behind the shared bit change together, and the mask is still the
             // single bit 0x800000.
             d.setNumberOfSCSIBuses(1);
             d.setCacheStatus(cacheStatusOK);
         },
         0x800000},
        // Members that are not compared.
        {"part number", [](Data& d) { d.setpartNumber("123456-001"); }, 0},
        {"controller status", [](Data& d) { d.setControllerStatus(controllerStatusError); }, 0},
        {"backup power source", [](Data& d) { d.setCacheBackupPowerSource(cacheBackupPowerCapacitor); }, 0},
        {"PCI information", [](Data& d) { d.setPCIInfo({0x12345678, 1, 2, 3, 4}); }, 0},
        {"ports", [](Data& d) { d.setOLPorts({"1I", "2I", "1E"}); }, 0},
        {"physloc beyond the slot byte", [&](Data& d) { d.setPhysloc(otherKind); }, 0},
    };
    for (const Case& c : cases) {
        Data changed;
        c.apply(changed);
        EXPECT_EQ(changed.compare(Data()), c.mask) << c.change;
        // Comparing in both directions checks that the mask does not depend on which object
        // compare() is called on.
        EXPECT_EQ(Data().compare(changed), c.mask) << c.change;
        const Data copy = changed;
        // A copy must compare to 0, including for members that compare() ignores.
        EXPECT_EQ(copy.compare(changed), 0u) << c.change << ": a copy carries every member";
    }

    Data many;
    many.setInstanceID(3, elsewhere);
    many.setCacheStatus(cacheStatusOK);
    many.setModel("Other");
    // 0x1 for the ID, 0x8 for the address, 0x100 for the model and 0x800000 for the cache status
    // add up to 0x800109.
    EXPECT_EQ(many.compare(Data()), 0x1u | 0x8u | 0x100u | 0x800000u);

    unsigned int mask = 0x1;
    Data::setBits(mask, 0x30);
    EXPECT_EQ(mask, 0x31u);
}

TEST(OrbalControllerData, CopiesKeepEveryValue)
{
    OrbalControllerAddress address;
    address.set_device_node("/dev/glnss/c0d0");
    Data data;
    data.setInstanceID(2, address);
    data.setOLPorts({"1I", "1E"});
    data.setPCIInfo({0x3A105A11, 0, 5, 0, 1});
    data.setNumberOfSASInternalPorts(1);
    data.setNumberOfSASExternalPorts(1);

    // Default construction followed by assignment exercises operator=, not the copy constructor.
    Data copy;
    copy = data;
    EXPECT_EQ(copy.getInstanceID(), 2u);
    EXPECT_EQ(copy.get_controller_address(), address);
    std::vector<std::string> ports;
    copy.getOLPorts(ports);
    EXPECT_EQ(ports, (std::vector<std::string>{"1I", "1E"}));
    OrbalControllerPCIInfo pci = {};
    copy.getPCIInfo(pci);
    EXPECT_EQ(pci.board_id, 0x3A105A11u);
    EXPECT_EQ(pci.function, 1);
    unsigned short total = 0;
    copy.getNumberOfSASPorts(total);
    EXPECT_EQ(total, 2);
}

TEST(OrbalControllerData, LogsUnderItsOwnSource)
{
    CapturedLog log;
    log.logger.setLogSource("Test");
    {
        Data data(log.logger);
        Data copy(data);
    }
    const std::string text = log.text();
    EXPECT_NE(text.find("Test:OrbalControllerData"), std::string::npos) << text;
    EXPECT_NE(text.find("cxtor()"), std::string::npos) << text;
    EXPECT_NE(text.find("dxtor()"), std::string::npos) << text;
}

}  // namespace
