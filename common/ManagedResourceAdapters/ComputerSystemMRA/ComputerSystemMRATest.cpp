/*
 * Tests the x86 computer-system adapter against three simulated sources: SMBIOS tables built
 * record by record into a FirmwareRoot, a simulated BMC, and simulated network interfaces. The
 * Adapter fixture installs a table as the default SmBios root and injects the interfaces. Its
 * fill() runs getFirstData on a fresh adapter into a new data object. The RxlEvents fixture adds a
 * HostTree with a utmp boot time so that _checkRXLEvent can be tested against the stamp stored on
 * the BMC. Captured log lines confirm each warning.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <net/if.h>
#include <sys/utsname.h>

#include "CapturedLog.h"
#include "ComputerSystemMRA.h"
#include "ComputerSystemMRAx86.h"
#include "ComputerSystemTexts.h"
#include "MakerModels.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SmBios.h"
#include "SmBiosImage.h"
#include "testing/HostTree.h"

using namespace SmBiosTesting;

namespace {

// Entries from the MakerModels family text tables, used as system family strings.
const char* const Talvoren = QDT::MakerModels::TalvorenFamilyTexts[0];
const char* const Brisvale = QDT::MakerModels::BrisvaleFamilyTexts[1];

// UUID bytes as SMBIOS stores them, and their text.
Bytes uuidBytes(uint8_t first)
{
    // The first three UUID fields are stored low byte first, so uuidBytes(0x33) reads as
    // SystemUuid and uuidBytes(0x99) reads as VirtualUuid.
    return {first, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
}
const char SystemUuid[] = "00112233-4455-6677-8899-AABBCCDDEEFF";
const char VirtualUuid[] = "00112299-4455-6677-8899-AABBCCDDEEFF";

Structure bios(const std::string& date = "05/21/2009")
{
    // A type 0 record whose strings give the vendor, the BIOS version "P89" and the release date.
    return Structure(0, 0x0000).str("Maker").str("P89").u16(0xF000).str(date).u8(0x0F).u64(0).u8(0).u8(0);
}

Structure system(const std::string& family = "Rack Server", const std::string& serial = "SN1")
{
    // A type 1 record: manufacturer, product, version and serial strings, the UUID, then SKU and
    // family strings.
    return Structure(1, 0x0001)
        .str("Maker Inc")
        .str("Model 9")
        .str("Rev A")
        .str(serial)
        .raw(uuidBytes(0x33))
        .u8(6)
        .str("SKU-1")
        .str(family);
}

Structure virtualId(const std::string& serial, uint8_t uuidFirst)
{
    // A type 226 record holding a UUID and a serial, which the adapter treats as the virtual
    // identity.
    return Structure(226, 0x0E20).raw(uuidBytes(uuidFirst)).str(serial);
}

Structure chassis(uint8_t typeByte, const std::string& serial = "CSN", const std::string& assetTag = "ATag",
                  uint32_t oem = 0, const std::string& version = "V1")
{
    // A type 3 record. The type byte, the version, serial and asset tag strings, and the 32-bit
    // OEM value are set by each test.
    return Structure(3, 0x0300)
        .str("Chassis Maker")
        .u8(typeByte)
        .str(version)
        .str(serial)
        .str(assetTag)
        .u8(3)
        .u8(3)
        .u8(3)
        .u8(3)
        .u32(oem)
        .u8(0)
        .u8(0)
        .u8(0)  // no contained elements
        .u8(0)
        .str("CSKU");
}

Structure oemStrings(const std::string& text)
{
    // A type 11 record whose count byte of 1 matches its single string.
    Structure s(11, 0x0B00);
    s.u8(1);
    s.addString(text);
    return s;
}

Structure macInfo(const std::vector<std::array<uint8_t, 6>>& addresses)
{
    // Each entry is two zero bytes followed by a six-byte address. An empty list gives a record
    // with no entries.
    Structure s(209, 0xD100);
    for (const auto& address : addresses) {
        s.u8(0).u8(0);
        for (uint8_t b : address)
            s.u8(b);
    }
    return s;
}

Structure tpm(uint8_t status)
{
    // A type 224 record holding a single status byte.
    return Structure(224, 0xE000).u8(status);
}

SimulatedInterfaces::Interface interface(const std::string& name, std::array<unsigned char, 6> mac,
                                         short flags = 0)
{
    SimulatedInterfaces::Interface i;
    i.name = name;
    i.mac = mac;
    i.flags = flags;
    return i;
}

std::string text(int (ComputerSystemMRADataObject::*getter)(std::string&) const,
                 const ComputerSystemMRADataObject& data)
{
    std::string value;
    (data.*getter)(value);
    return value;
}

// Searches again from one past each hit, so overlapping occurrences are all counted.
size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

// Firmware tables, a simulated BMC and simulated interfaces for one adapter.
class Adapter : public ::testing::Test {
protected:
    Adapter() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        // eth3 is the interface MAC source whenever no OEM MAC record supplies one.
        interfaces->add(interface("eth3", {0x0A, 0xBC, 0xDE, 0xF0, 0x12, 0x34}));
    }
    // Clears the default root so that later tests do not read this fixture's removed firmware
    // directory.
    ~Adapter() override { SmBios::setDefaultRootForTests(""); }

    void firmware(const std::vector<Structure>& structures)
    {
        _root = std::make_unique<FirmwareRoot>();
        // The record count passed alongside the table is the number of structures given.
        _root->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_root->path());
    }

    std::unique_ptr<ComputerSystemMRAx86> adapter()
    {
        // Reads the interfaces member at call time, so tests that replace it affect later
        // adapters.
        return std::make_unique<ComputerSystemMRAx86>(log.logger, interfaces);
    }

    // One fill by a fresh adapter.
    ComputerSystemMRADataObject fill()
    {
        ComputerSystemMRADataObject data(log.logger);
        // Each fill uses a new adapter, so nothing cached in an adapter instance carries over
        // between fills.
        EXPECT_EQ(adapter()->getFirstData(false, data), 0);
        return data;
    }

    BmcSimulation bmc;
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;

private:
    std::unique_ptr<FirmwareRoot> _root;
};

// ---- Texts ----

TEST(ComputerSystemTexts, ReleaseDateIsYearMonthDay)
{
    // Two-digit years get 1900 added, as in "05/21/09" giving "1909.05.21". Text without slashes
    // is repeated in every part, and "" gives "..".
    EXPECT_EQ(QDT::biosReleaseDate("05/21/09"), "1909.05.21");
    EXPECT_EQ(QDT::biosReleaseDate("05/21/2009"), "2009.05.21");
    EXPECT_EQ(QDT::biosReleaseDate("20090521"), "20090521.20090521.20090521");
    EXPECT_EQ(QDT::biosReleaseDate("09"), "1909.09.09");
    EXPECT_EQ(QDT::biosReleaseDate("05/2009"), "2009.05.2009");
    EXPECT_EQ(QDT::biosReleaseDate(""), "..");
}

TEST(ComputerSystemTexts, AssetTagEscapesBytesOutsidePrintableAscii)
{
    // Bytes outside printable ASCII become \x followed by their decimal value: tab gives \x9, 0xE9
    // gives \x233, and DEL gives \x127. Blanks are kept.
    EXPECT_EQ(QDT::escapedAssetTag("AB\t"), "AB\\x9");
    EXPECT_EQ(QDT::escapedAssetTag("\xE9"), "\\x233");
    EXPECT_EQ(QDT::escapedAssetTag(std::string("A\0B\x7F~", 5)), "A\\x0B\\x127~");
    EXPECT_EQ(QDT::escapedAssetTag("   "), "   ");
    EXPECT_EQ(QDT::escapedAssetTag(""), "");
}

// ---- Identity ----

TEST_F(Adapter, FirmwareReleaseDateForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"05/21/09", "1909.05.21"}, {"05/21/2009", "2009.05.21"}, {"20090521", "20090521.20090521.20090521"}};
    for (const auto& [date, expected] : cases) {
        firmware({bios(date), system()});
        const ComputerSystemMRADataObject data = fill();
        EXPECT_EQ(text(&ComputerSystemMRADataObject::getBiosReleaseDate, data), expected) << date;
        EXPECT_EQ(text(&ComputerSystemMRADataObject::getBiosVersion, data), "P89");
    }
}

TEST_F(Adapter, SystemRecordGivesTheIdentity)
{
    // The OEM string's "Product ID: " prefix is removed, leaving "123456-B21" as the product ID.
    firmware({bios(), system(), chassis(0x17), oemStrings("Product ID: 123456-B21"), tpm(1)});
    const ComputerSystemMRADataObject data = fill();
    using D = ComputerSystemMRADataObject;
    EXPECT_EQ(text(&D::getSystemSerialNumber, data), "SN1");
    EXPECT_EQ(text(&D::getSystemUUID, data), SystemUuid);
    EXPECT_EQ(text(&D::getSystemVirtualSerialNumber, data), "");
    EXPECT_EQ(text(&D::getSystemVirtualUUID, data), "");
    EXPECT_EQ(text(&D::getSystemProductName, data), "Model 9");
    EXPECT_EQ(text(&D::getManufacturer, data), "Maker Inc");
    EXPECT_EQ(text(&D::getSystemHWVersion, data), "Rev A");
    EXPECT_EQ(text(&D::getFamilyName, data), "Rack Server");
    EXPECT_EQ(text(&D::getSystemSKUNumber, data), "SKU-1");
    EXPECT_EQ(text(&D::getSystemProductID, data), "123456-B21");
    EXPECT_EQ(text(&D::getSystemMACAddress, data), "0A:BC:DE:F0:12:34");
    // The correlatable ID is the UUID, then "::", then the MAC address.
    EXPECT_EQ(text(&D::getSystemCorrelatableId, data), std::string(SystemUuid) + "::0A:BC:DE:F0:12:34");
    bool reset = false;
    data.canSystemBeReset(reset);
    // With a system record present the reset flag is true. Its default is false.
    EXPECT_TRUE(reset);

    struct utsname names;
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(text(&D::getHostOSName, data), names.sysname);
    EXPECT_EQ(text(&D::getHostOSVersion, data), names.release);
    EXPECT_EQ(text(&D::getHostOSDescription, data), names.version);
    // With every record present the adapter issues no warnings.
    EXPECT_EQ(log.text().find("[Warn]"), std::string::npos) << log.text();
}

TEST_F(Adapter, VirtualIdentityRules)
{
    struct Case {
        const char* what;
        const char* family;
        const char* virtualSerial;  // null: no virtual-ID record
        uint8_t virtualUuid;
        const char* serial;
        const char* uuid;
        const char* physicalSerial;
        const char* physicalUuid;
    } cases[] = {
        {"both differ", "Rack Server", "VSN", 0x99, "VSN", VirtualUuid, "SN1", SystemUuid},
        {"same UUID", "Rack Server", "VSN", 0x33, "VSN", SystemUuid, "", ""},
        {"same serial", "Rack Server", "SN1", 0x99, "SN1", VirtualUuid, "", ""},
        {"Talvoren ignores it", Talvoren, "VSN", 0x99, "SN1", SystemUuid, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<Structure> structures{system(c.family)};
        if (c.virtualSerial)
            structures.push_back(virtualId(c.virtualSerial, c.virtualUuid));
        firmware(structures);
        const ComputerSystemMRADataObject data = fill();
        using D = ComputerSystemMRADataObject;
        EXPECT_EQ(text(&D::getSystemSerialNumber, data), c.serial) << c.what;
        EXPECT_EQ(text(&D::getSystemUUID, data), c.uuid) << c.what;
        EXPECT_EQ(text(&D::getSystemVirtualSerialNumber, data), c.physicalSerial) << c.what;
        EXPECT_EQ(text(&D::getSystemVirtualUUID, data), c.physicalUuid) << c.what;
        // The correlatable ID always carries the system record's UUID.
        EXPECT_EQ(text(&D::getSystemCorrelatableId, data), std::string(SystemUuid) + "::0A:BC:DE:F0:12:34")
            << c.what;
    }
}

// The partition number is kept for the process once the BMC gave one, so
// every case that needs none runs before the one that reads it.
TEST_F(Adapter, PartitionNumberByPlatform)
{
    auto partition = [&](const ComputerSystemMRADataObject& data) {
        return text(&ComputerSystemMRADataObject::getPartitionNumber, data);
    };
    auto flag = [](const ComputerSystemMRADataObject& data, int (ComputerSystemMRADataObject::*getter)(bool&) const) {
        bool value = false;
        (data.*getter)(value);
        return value;
    };

    // With no partition on the BMC, a Talvoren family gives an empty partition number.
    bmc->clearPartition();
    firmware({system(Talvoren)});
    ComputerSystemMRADataObject data = fill();
    EXPECT_EQ(partition(data), "");
    EXPECT_TRUE(flag(data, &ComputerSystemMRADataObject::get_isTalvoren));
    EXPECT_FALSE(flag(data, &ComputerSystemMRADataObject::get_isBrisvale));

    firmware({system(QDT::MakerModels::TalvorenFamilyTexts[1])});
    EXPECT_TRUE(flag(fill(), &ComputerSystemMRADataObject::get_isTalvoren));

    std::string upper = Brisvale;
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The family text is given in upper case yet is still recognized as Brisvale, and the
    // partition number is "2".
    firmware({system(upper)});
    data = fill();
    EXPECT_EQ(partition(data), "2");
    EXPECT_TRUE(flag(data, &ComputerSystemMRADataObject::get_isBrisvale));
    EXPECT_FALSE(flag(data, &ComputerSystemMRADataObject::get_isTalvoren));

    firmware({system("Rack Server")});
    data = fill();
    EXPECT_EQ(partition(data), "");
    EXPECT_FALSE(flag(data, &ComputerSystemMRADataObject::get_isBrisvale));

    // Without a system record the initial "0" stays.
    firmware({bios()});
    EXPECT_EQ(partition(fill()), "0");
    EXPECT_NE(log.text().find("[Warn] could  not find SMBios DMISystem Element"), std::string::npos);

    // The first partition number read from the BMC is kept. The later 7 is never read, and the BMC
    // is not opened again.
    bmc->setPartition(5, 0);
    firmware({system(Talvoren)});
    EXPECT_EQ(partition(fill()), "5");
    // Kept: the BMC is not asked again.
    bmc->setPartition(7, 0);
    const int opens = bmc->calls(SimulatedBmc::Call::Open);
    EXPECT_EQ(partition(fill()), "5");
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), opens);
}

// ---- Chassis ----

TEST_F(Adapter, TalvorenListsEveryChassisAndItsBlades)
{
    // Three chassis records. Only the second, of type 0x1C, is a blade.
    firmware({system(Talvoren), chassis(0x17, "C1", "T1", 0x01000000), chassis(0x1C, "C2", "T2", 0x02000000, "BL9"),
              chassis(0x1D, "C3", "T3", 0x03ABCDEF)});
    auto cs = adapter();
    ComputerSystemMRADataObject data(log.logger);
    ComputerSystemChassisMRADataObject record(log.logger);
    // Two fills on the same adapter yield the same lists and numbers, showing they are rebuilt
    // rather than appended to.
    for (int fill = 0; fill < 2; ++fill) {
        ASSERT_EQ(cs->getFirstData(true, data), 0);
        // The cursors stand past the records until a walk starts.
        EXPECT_EQ(cs->getNextChassisData(false, record), 2);
        EXPECT_EQ(cs->getNextBladeData(false, record), 2);

        std::vector<std::string> serials;
        for (int r = cs->getFirstChassisData(false, record); r == 0; r = cs->getNextChassisData(false, record)) {
            std::string serial;
            record.getChassisSerialNumber(serial);
            serials.push_back(serial);
        }
        EXPECT_EQ(serials, (std::vector<std::string>{"C1", "C2", "C3"})) << "fill " << fill;

        // The blade's version is also reported as its product name, and its product ID is empty.
        ASSERT_EQ(cs->getFirstBladeData(false, record), 0);
        std::string value;
        record.getChassisSerialNumber(value);
        EXPECT_EQ(value, "C2");
        record.getChassisVersion(value);
        EXPECT_EQ(value, "BL9");
        record.getChassisProductName(value);
        EXPECT_EQ(value, "BL9");
        record.getChassisProductID(value);
        EXPECT_EQ(value, "");
        record.getChassisType(value);
        EXPECT_EQ(value, "Blade");
        record.getManufacturer(value);
        EXPECT_EQ(value, "Chassis Maker");
        record.getChassisSKUNumber(value);
        EXPECT_EQ(value, "CSKU");
        int type = 0;
        record.getChassisType(type);
        // The int form keeps the raw SMBIOS type byte, while the string form gives "Blade".
        EXPECT_EQ(type, 0x1C);
        unsigned int oem = 0;
        record.getChassisOEMInformation(oem);
        EXPECT_EQ(oem, 0x02000000u);
        EXPECT_EQ(cs->getNextBladeData(false, record), 2);

        std::vector<unsigned int> numbers{99};
        // The numbers replace the preloaded 99, one for each chassis.
        cs->getComputerSystemChassisBladeNumArray(numbers);
        EXPECT_EQ(numbers, (std::vector<unsigned int>{1, 2, 3}));
    }
    // These counts are logged once per fill.
    EXPECT_EQ(count(log.text(), "[Info] Chassis array # 3"), 2u);
    EXPECT_EQ(count(log.text(), "[Info] Blade array # 1"), 2u);
    // The single-chassis fields stay untouched on these servers.
    std::string assetTag;
    data.getSystemAssetTag(assetTag);
    EXPECT_EQ(assetTag, "not set");
}

TEST_F(Adapter, OtherServersReadTheLastChassisOnly)
{
    // On non-Talvoren servers the walks are empty and the last chassis record fills the
    // single-chassis fields.
    firmware({system(), chassis(0x03, "First"), chassis(0x97, "Last", "Tag 1")});
    auto cs = adapter();
    ComputerSystemMRADataObject data(log.logger);
    ASSERT_EQ(cs->getFirstData(false, data), 0);
    ComputerSystemChassisMRADataObject record(log.logger);
    EXPECT_EQ(cs->getFirstChassisData(false, record), 2);
    EXPECT_EQ(cs->getFirstBladeData(false, record), 2);
    std::vector<unsigned int> numbers{99};
    cs->getComputerSystemChassisBladeNumArray(numbers);
    EXPECT_TRUE(numbers.empty());

    int type = 0;
    data.getChassisType(type);
    EXPECT_EQ(type, 17);  // 0x97: locked, rack mount
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getChassisSerialNumber, data), "Last");
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemAssetTag, data), "Tag 1");
}

TEST_F(Adapter, ChassisTypeNumbers)
{
    // Worked mapping: 23 and 25 give 17, 2 and 40 give 0, 3 stays 3, 29 stays 29, and 0x83 gives
    // 3.
    const std::pair<uint8_t, int> cases[] = {{23, 17}, {25, 17}, {2, 0}, {40, 0}, {3, 3}, {29, 29}, {0x83, 3}};
    for (const auto& [smbiosType, number] : cases) {
        firmware({system(), chassis(smbiosType)});
        int type = -1;
        fill().getChassisType(type);
        EXPECT_EQ(type, number) << int(smbiosType);
    }
}

TEST_F(Adapter, AssetTagAsTheReaderGivesIt)
{
    // The reader shows control and non-ASCII bytes as "." and trims blanks,
    // so only printable text reaches the escaping.
    const std::pair<const char*, const char*> cases[] = {
        {"AB\t", "AB."}, {"\xE9", "."}, {"   ", "not set"}, {" X1 ", "X1"}};
    for (const auto& [tag, expected] : cases) {
        firmware({system(), chassis(0x17, "C", tag)});
        EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemAssetTag, fill()), expected) << tag;
    }
}

// ---- TPM ----

TEST_F(Adapter, TpmStatusFromTheLowBits)
{
    // The low two bits decide the status: 0 gives 2, 1 gives 3, 2 gives 4, and 3 gives 1. 0xFD has
    // low bits 01, so it gives 3.
    const std::pair<uint8_t, int> cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 1}, {0xFD, 3}};
    for (const auto& [status, expected] : cases) {
        firmware({system(), tpm(status)});
        TPMStatusEnum value;
        fill().getTPMStatus(value);
        EXPECT_EQ(value, expected) << int(status);
    }
    // Without a TPM record the status stays at 1 and a warning is logged.
    firmware({system()});
    TPMStatusEnum value;
    fill().getTPMStatus(value);
    EXPECT_EQ(value, 1);
    EXPECT_NE(log.text().find("[Warn] could  not find SMBios TPMStatus Element"), std::string::npos);
}

// ---- MAC address ----

TEST_F(Adapter, MacFromTheOemRecordFirst)
{
    // The first address in the OEM record wins, and the interfaces are never asked.
    firmware({system(), macInfo({{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {1, 2, 3, 4, 5, 6}})});
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, fill()), "11:22:33:44:55:66");
    EXPECT_TRUE(interfaces->requests().empty());

    // A record that lists no address counts as none.
    firmware({system(), macInfo({})});
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, fill()), "0A:BC:DE:F0:12:34");
}

TEST_F(Adapter, MacFromTheFirstUsableInterfaceThenEth0)
{
    firmware({system()});
    interfaces = std::make_shared<SimulatedInterfaces>();
    interfaces->add(interface("lo", {0, 0, 0, 0, 0, 1}, IFF_LOOPBACK));
    auto noFlags = interface("eth1", {0, 0, 0, 0, 0, 2});
    noFlags.flagsReadable = false;
    interfaces->add(noFlags);
    auto noAddress = interface("eth2", {0, 0, 0, 0, 0, 3});
    noAddress.addressReadable = false;
    interfaces->add(noAddress);
    auto unlisted = interface("eth0", {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    unlisted.listed = false;
    interfaces->add(unlisted);

    // lo is skipped as loopback, eth1 because its flags cannot be read, and eth2 because its
    // address cannot be read. eth0 is then asked by name even though it is not listed.
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, fill()), "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(interfaces->requests(),
              (std::vector<std::string>{"SIOCGIFCONF", "SIOCGIFFLAGS lo", "SIOCGIFFLAGS eth1", "SIOCGIFFLAGS eth2",
                                        "SIOCGIFHWADDR eth2", "SIOCGIFHWADDR eth0"}));
    // Every socket the adapter opened has been closed again.
    EXPECT_EQ(interfaces->openSockets(), 0);

    // A usable listed interface is taken before the eth0 fallback.
    interfaces->add(interface("eth4", {0, 0x10, 0x20, 0x30, 0x40, 0x50}));
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, fill()), "00:10:20:30:40:50");
}

TEST_F(Adapter, NoMacLeavesAddressAndCorrelatableIdUnset)
{
    firmware({system()});
    const struct {
        const char* what;
        bool failSocket;
        bool failList;
        const char* line;
    } cases[] = {{"no socket", true, false, "[Warn] open socket failed"},
                 {"no list", false, true, "[Warn] ioctl failed with SIOCGIFCONF"},
                 {"nothing usable", false, false, "[Warn] failed to read MAC address using socket ioctl"}};
    // In each case the MAC and correlatable ID stay unset, a specific warning plus a general one
    // is logged, and no socket is left open.
    for (const auto& c : cases) {
        CapturedLog caseLog;
        interfaces = std::make_shared<SimulatedInterfaces>();
        interfaces->failSocket(c.failSocket);
        interfaces->failList(c.failList);
        ComputerSystemMRADataObject data(caseLog.logger);
        ComputerSystemMRAx86(caseLog.logger, interfaces).getFirstData(false, data);
        EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, data), "") << c.what;
        EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemCorrelatableId, data), "Correlatable ID Not Defined");
        EXPECT_NE(caseLog.text().find(c.line), std::string::npos) << c.what;
        EXPECT_NE(caseLog.text().find("[Warn] failed to read MAC address from hardware"), std::string::npos);
        EXPECT_EQ(interfaces->openSockets(), 0);
    }
}

// ---- The rest of the interface ----

TEST_F(Adapter, OneComputerSystemAndNothingToCommit)
{
    firmware({system()});
    auto cs = adapter();
    ComputerSystemMRADataObject data(log.logger);
    // getNextData returns 2 and fills nothing, because there is only one computer system.
    EXPECT_EQ(cs->getNextData(true, data), 2);
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemSerialNumber, data), "");
    EXPECT_EQ(cs->commitSet(data), 0);
    EXPECT_NE(log.text().find("[Info] getNextData() Forceget:yes"), std::string::npos);

    std::unique_ptr<ComputerSystemMRA> made(computerSystemMRAFactory(log.logger));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(log.text().find("[Info] computerSystemMRAFactory()"), std::string::npos);
    EXPECT_NE(log.text().find(":ComputerSystemMRAx86][Info] cxtor()"), std::string::npos);
}

TEST_F(Adapter, MissingRecordsAreWarnedAndLeaveDefaults)
{
    // With only a chassis record, each missing record is warned about. Three of the messages
    // contain two spaces.
    firmware({chassis(0x17)});
    const ComputerSystemMRADataObject data = fill();
    for (const char* line : {"[Warn] could not find SMBios DmiBios Element",
                             "[Warn] could  not find SMBios DMISystem Element",
                             "[Warn] could  not find SMBios DmiOemStrings Element",
                             "[Warn] could  not find SMBios TPMStatus Element"})
        EXPECT_NE(log.text().find(line), std::string::npos) << line;
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getBiosVersion, data), "");
    // The interfaces still give a MAC; without a system record there is no correlatable ID.
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemMACAddress, data), "0A:BC:DE:F0:12:34");
    // Without a system record there is no UUID, so the ID keeps its default even though a MAC was
    // found.
    EXPECT_EQ(text(&ComputerSystemMRADataObject::getSystemCorrelatableId, data), "Correlatable ID Not Defined");
}

TEST_F(Adapter, MalformedTableIsWarnedEveryTime)
{
    // The entry point claims one 10-byte structure, but its broken checksum makes the table
    // unusable.
    FirmwareRoot root;
    EntryPoint entry;
    entry.tableLength = 10;
    entry.numStructures = 1;
    Bytes point = entry.bytes();
    point[0x15] ^= 0x01;  // the checksum no longer holds
    root.writeKernelEntryPoint(point);
    root.writeKernelTable(Bytes(10, 0));
    SmBios::setDefaultRootForTests(root.path());
    fill();
    fill();
    // Unlike absent hardware, a bad table is warned about on every fill.
    EXPECT_EQ(count(log.text(), "[Warn] could not find SMBios, ensure root permission"), 2u);
    EXPECT_EQ(count(log.text(), "[Warn] could  not find SMBios TPMStatus Element"), 2u);
}

// ---- RXL: shutdown causes and POST errors ----

RXL_entry_t rxl(uint32_t index, uint16_t eventClass, uint16_t eventCode, int64_t updated,
                const std::vector<uint8_t>& data)
{
    RXL_entry_t entry{};
    entry.index = index;
    entry.event_class = eventClass;
    entry.event_code = eventCode;
    entry.update_time = updated;
    // Data longer than the entry's data area is cut to fit.
    memcpy(entry.data, data.data(), std::min(data.size(), sizeof entry.data));
    return entry;
}

std::vector<uint8_t> bytes64(int64_t value)
{
    std::vector<uint8_t> out(8);
    // The eight bytes are in host byte order, matching how storedStamp reads them back.
    memcpy(out.data(), &value, 8);
    return out;
}

std::vector<uint8_t> postData(uint8_t code, const std::string& message)
{
    // A code byte, then the message, then a terminating zero.
    std::vector<uint8_t> out{code};
    out.insert(out.end(), message.begin(), message.end());
    out.push_back(0);
    return out;
}

class RxlEvents : public Adapter {
protected:
    // The utmp boot time of 1000 seconds is compared with the stored stamp to decide whether the
    // server booted since the stamp.
    RxlEvents() : data(log.logger, host.root()) { host.writeUtmp({{2, 1000}}); }

    int64_t storedStamp()
    {
        // Reads the TZEVR1 variable on the BMC and takes its first 8 bytes as the stamp.
        std::vector<uint8_t> value;
        EXPECT_TRUE(bmc->environmentVariable("TZEVR1", value));
        int64_t stamp = 0;
        if (value.size() >= 8)
            memcpy(&stamp, value.data(), 8);
        return stamp;
    }
    shutdownCauseEnum cause()
    {
        shutdownCauseEnum value;
        data.getShutdownCause(value);
        return value;
    }

    HostTree host;
    ComputerSystemMRADataObject data;
};

TEST_F(RxlEvents, NewShutdownAndPostRecordsAreTakenAndTheStampMoves)
{
    // The stamp is 100, so entry 0, updated at 50, is old. Class 14 code 2 entries carry a
    // shutdown cause: fan 1 gives 3, then the later thermal 2 gives 2, and the unknown 9 changes
    // nothing. Only the class 10 code 1 entry at 700 counts as a POST error.
    bmc->setEnvironmentVariable("TZEVR1", bytes64(100));
    bmc->addRxlEntry(rxl(0, 10, 1, 50, postData(0x99, "old")));  // before the stamp
    bmc->addRxlEntry(rxl(1, 14, 2, 500, {1}));                   // fan
    bmc->addRxlEntry(rxl(3, 10, 1, 700, postData(0x12, "Memory error")));
    bmc->addRxlEntry(rxl(4, 14, 2, 600, {2}));  // thermal, later in log order
    bmc->addRxlEntry(rxl(5, 14, 2, 800, {9}));  // unknown cause: no change
    bmc->addRxlEntry(rxl(6, 10, 2, 800, postData(0x55, "other code")));

    const int64_t before = time(nullptr);
    adapter()->_checkRXLEvent(data);
    EXPECT_EQ(cause(), 2);
    bool occurred = false;
    data.getPostErrOccurred(occurred);
    EXPECT_TRUE(occurred);
    std::vector<unsigned char> codes;
    std::vector<std::string> messages;
    data.getPostErrorCodes(codes);
    data.getPostErrorMessages(messages);
    EXPECT_EQ(codes, (std::vector<unsigned char>{0x12}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Memory error"}));
    // The stamp is logged in hex: 100 is 64.
    EXPECT_NE(log.text().find("[Info] Read RXL timestamp 64"), std::string::npos);

    std::vector<uint8_t> value;
    ASSERT_TRUE(bmc->environmentVariable("TZEVR1", value));
    EXPECT_EQ(value.size(), 8u);
    // The stored stamp is replaced by the current time.
    EXPECT_GE(storedStamp(), before);
    EXPECT_LE(storedStamp(), time(nullptr));
}

TEST_F(RxlEvents, CausesMapAndPostMessagesEndWithTheDataArea)
{
    // Worked causes: byte 1 gives 3, 2 gives 2, 3 gives 4, and 0x86 gives 1. Each uses a fresh
    // simulation holding a single entry.
    const std::pair<uint8_t, int> causes[] = {{1, 3}, {2, 2}, {3, 4}, {0x86, 1}};
    for (const auto& [byte, expected] : causes) {
        BmcSimulation fresh;
        fresh->addRxlEntry(rxl(0, 14, 2, 10, {byte}));
        adapter()->_checkRXLEvent(data);
        EXPECT_EQ(cause(), expected) << int(byte);
    }

    BmcSimulation fresh;
    // The code byte takes the first of the RXL_ENTRY_DATA_SIZE bytes, so the message is the
    // remaining bytes, with no terminator.
    fresh->addRxlEntry(rxl(0, 10, 1, 10, std::vector<uint8_t>(RXL_ENTRY_DATA_SIZE, 'M')));
    adapter()->_checkRXLEvent(data);
    std::vector<std::string> messages;
    data.getPostErrorMessages(messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string(RXL_ENTRY_DATA_SIZE - 1, 'M'));
}

TEST_F(RxlEvents, NoNewPostRecordKeepsTheFlagAndEmptiesTheLists)
{
    data.setPostErrOccurred(true);
    data.setPostErrorCodes({7});
    data.setPostErrorMessages({"earlier"});
    bmc->addRxlEntry(rxl(0, 14, 2, 10, {3}));
    // With no new POST entry the flag stays true but both lists are emptied. Cause byte 3 gives 4.
    adapter()->_checkRXLEvent(data);
    bool occurred = false;
    data.getPostErrOccurred(occurred);
    EXPECT_TRUE(occurred);
    std::vector<unsigned char> codes{1};
    std::vector<std::string> messages{"x"};
    data.getPostErrorCodes(codes);
    data.getPostErrorMessages(messages);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cause(), 4);
    // Without the variable the stamp is 0.
    EXPECT_NE(log.text().find("[Info] Couldn't get EV for RXL timestamp, using 0"), std::string::npos);
}

TEST_F(RxlEvents, NothingChangesUnlessTheServerBootedSinceTheStamp)
{
    bmc->addRxlEntry(rxl(0, 14, 2, 5000, {1}));
    // Booted before the stamp.
    bmc->setEnvironmentVariable("TZEVR1", bytes64(2000));
    // A stamp of 2000 is later than the boot at 1000, so the entry at 5000 is ignored and the
    // stamp is left as it was.
    adapter()->_checkRXLEvent(data);
    EXPECT_EQ(cause(), 0);
    EXPECT_EQ(storedStamp(), 2000);

    // No boot time known.
    HostTree noUtmp;
    // Without utmp the boot time is unknown, so the cause is unchanged and the variable is never
    // written.
    ComputerSystemMRADataObject unknownBoot(log.logger, noUtmp.root());
    bmc->setEnvironmentVariable("TZEVR1", bytes64(10));
    adapter()->_checkRXLEvent(unknownBoot);
    shutdownCauseEnum value;
    unknownBoot.getShutdownCause(value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(storedStamp(), 10);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::EnvironmentSet), 0);
}

TEST_F(RxlEvents, StampValuesOfOtherLengths)
{
    bmc->addRxlEntry(rxl(0, 14, 2, 150, {1}));
    // Shorter than a time stamp: 0, so the entry counts as new.
    bmc->setEnvironmentVariable("TZEVR1", {1, 2, 3, 4});
    adapter()->_checkRXLEvent(data);
    EXPECT_EQ(cause(), 3);
    EXPECT_NE(log.text().find("[Info] Read RXL timestamp 0"), std::string::npos);

    // Longer than the buffer: its first 8 bytes count.
    data.setShutdownCause(static_cast<shutdownCauseEnum>(0));
    std::vector<uint8_t> longValue = bytes64(200);
    // The first 8 bytes give 200, logged as c8. The entry at 150 is older, so the cause stays 0.
    longValue.resize(300, 0xEE);
    bmc->setEnvironmentVariable("TZEVR1", longValue);
    adapter()->_checkRXLEvent(data);
    EXPECT_EQ(cause(), 0);
    EXPECT_NE(log.text().find("[Info] Read RXL timestamp c8"), std::string::npos);
}

TEST_F(RxlEvents, ALibraryThatGoesBackwardsEndsTheWalk)
{
    bmc->addRxlEntry(rxl(0, 14, 2, 10, {1}));
    bmc->addRxlEntry(rxl(1, 14, 2, 10, {2}));
    // The third query answers with an earlier index, which ends the walk. The cause from the
    // second entry, 2, stands, and exactly three queries are made.
    bmc->setRxlAnswer(2, rxl(0, 14, 2, 10, {3}));
    adapter()->_checkRXLEvent(data);
    EXPECT_EQ(cause(), 2);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::RxlGetEntry), 3);
}

}  // namespace
