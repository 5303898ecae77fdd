/*
 * Tests the location conversions of QDTPhysloc against a simulated controller, SMBIOS tables built
 * on disk and a fake PCI sysfs tree. Firmware points the library's SMBIOS scan at its own tables
 * for as long as it lives, and Platform sets the identity the simulated controller reports;
 * together they decide the platform flags that change the texts, items and codes. The groups cover
 * location codes on a plain platform, each platform flag, text input, running without a
 * controller, session reference counting (with several threads too), codes from PCI addresses, and
 * part numbers read through an in-memory DataStore.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "PciSysfsTree.h"
#include "PhyslocSettings.h"
#include "QDTPhysloc.h"
#include "SimulatedBmc.h"
#include "SmBiosImage.h"

using QDT::QDTPhysloc;
namespace Settings = QDT::PhyslocSettings;
using Items = std::vector<std::pair<std::string, unsigned short>>;

namespace {

// Parses "XX-XX-..." text into a code. A parse failure is recorded with the offending text, and
// the code is still returned as the parser left it.
physloc_t code(const std::string& text)
{
    physloc_t c;
    EXPECT_EQ(BMC_str_to_physloc(text.c_str(), &c), 0) << text;
    return c;
}

// Runs createLocationInfoVectors on empty vectors and zips texts with their type codes into pairs.
// `result` optionally receives the call's return value, so a case can check for 0.
Items items(const physloc_t& c, int* result = nullptr)
{
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    const int r = QDTPhysloc::createLocationInfoVectors(c, &texts, &codes);
    if (result)
        *result = r;
    EXPECT_EQ(texts.size(), codes.size());
    Items out;
    // Bounded by both sizes, so a length mismatch already reported at 245 cannot read past the
    // shorter vector.
    for (size_t i = 0; i < texts.size() && i < codes.size(); ++i)
        out.emplace_back(texts[i], codes[i]);
    return out;
}

// The SMBIOS tables the platform scan reads: a system record with a family
// text and, optionally, the maker's DIMM-location record.
class Firmware {
public:
    // The default family gives a platform with no family-dependent names. processorNumbering adds
    // the maker's type-202 record, which ProcessorNumberedMemory shows turns
    // use_wave6ProcessorNumbers on.
    explicit Firmware(const std::string& family = "ProLine 300", bool processorNumbering = false)
    {
        using namespace SmBiosTesting;
        std::vector<Structure> structures;
        structures.push_back(Structure(1, 0x0001)
                                 .str("Maker")
                                 .str("Server")
                                 .str("1")
                                 .str("SN1")
                                 .raw(Bytes(16, 0x11))
                                 .u8(6)
                                 .str("SKU")
                                 .str(family));
        if (processorNumbering)
            structures.push_back(Structure(202, 0x0002).u16(0x0100).u8(255).u8(1).u8(2));
        _root.placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        // Setting the root also forgets any earlier scan, so every Firmware's tables are read
        // afresh by the next conversion.
        QDTPhysloc::setSmBiosRootForTests(_root.path());
    }
    // Restores the default root and drops the scan, so later tests do not read this object's
    // tables.
    ~Firmware() { QDTPhysloc::setSmBiosRootForTests(""); }

private:
    SmBiosTesting::FirmwareRoot _root;
};

// A simulated controller of the given identity, and SMBIOS tables.
class Platform : public ::testing::Test {
protected:
    // The library reads its platform flags from the controller's identity. An enclosure makes the
    // blade flag true, and the bay of 3 set here reappears as byte 5 of the slot code in
    // TuplesUnderEachPlatformFlag.
    void identity(uint16_t product, bool inEnclosure = false, uint32_t manufacturer = Settings::MakerManufacturerId)
    {
        sim->setIdentity(0x20, manufacturer, product);
        if (inEnclosure) {
            BMC_enclosure_t enclosure{};
            enclosure.bay = 3;
            sim->setEnclosure(enclosure);
        } else {
            // Cleared explicitly, so a second identity call in the same test drops the blade flag
            // that an earlier call set.
            sim->clearEnclosure();
        }
    }
    BmcSimulation sim;
};

// ---- Location code to text, items and unique identifier (plain platform) ----

struct LocationCase {
    const char* code;
    const char* text;
    Items items;
    const char* uniqueId;  // prefix "P", fallback 7
};

// Lets gtest name a failing parameter by its code text rather than by raw bytes.
void PrintTo(const LocationCase& c, std::ostream* out)
{
    *out << c.code;
}

class PlainPlatform : public Platform, public ::testing::WithParamInterface<LocationCase> {
protected:
    // Product 0x0100 with the default family sets none of the cell, blade-LOM, enclosure or
    // root-complex flags.
    void SetUp() override { identity(0x0100); }
    Firmware firmware;
};

TEST_P(PlainPlatform, TextItemsAndUniqueId)
{
    const LocationCase& c = GetParam();
    const physloc_t location = code(c.code);
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(location), c.text);
    int result = -1;
    EXPECT_EQ(items(location, &result), c.items);
    EXPECT_EQ(result, 0);
    // The fallback 7 appears exactly where the code yields no items: the all-FF codes, and codes
    // whose set bytes the item rules skip.
    EXPECT_EQ(QDTPhysloc::physlocToUniqueID("P", location, 7), c.uniqueId);
}

// Traced for the first case: byte 2 (3) becomes the slot item, byte 6 (2) the bay and byte 7 (1)
// the cabinet. The unique items list them in reverse, giving "1-2-3".
INSTANTIATE_TEST_SUITE_P(
    Codes, PlainPlatform,
    ::testing::Values(
        LocationCase{"85-FF-03-FF-FF-FF-02-01", "Slot=3 in Cabinet=1 Bay=2", {{"3", 3}, {"2", 2}, {"1", 7}},
                     "QKZ:P:1-2-3"},
        // Kind 8 with only byte 4 set: no " in", and no item for it.
        LocationCase{"85-FF-03-FF-04-FF-FF-FF", "Slot=3 Blade=4", {{"3", 3}}, "QKZ:P:3"},
        LocationCase{"85-FF-FF-FF-FF-FF-FF-FF", "Slot=Unknown", {}, "QKZ:P:7"},
        LocationCase{"40-FF-FF-FF-FF-FF-FF-FF", "PowerSupplySlot=255", {}, "QKZ:P:7"},
        LocationCase{"40-FF-01-FF-03-02-FF-FF", "PowerSupplySlot=1 in Invalid Chassis=2 Blade=3",
                     {{"1", 0}, {"3", 14}, {"2", 14}}, "QKZ:P:2-3-1"},
        LocationCase{"12-FF-02-01-FF-FF-FF-FF", "Fan for CPUSocket=2 on ProcessorBoard=1", {{"2", 4}, {"1", 0}},
                     "QKZ:P:1-2"},
        LocationCase{"10-FF-FF-FF-FF-FF-FF-FF", "System Mainboard", {}, "QKZ:P:7"},
        LocationCase{"79-FF-0A-02-FF-FF-FF-FF", "Socket=0A on MemoryBoard=2", {{"0A", 4}, {"2", 5}}, "QKZ:P:2-0A"},
        LocationCase{"79-03-1C-FF-FF-FF-FF-FF", "Socket=1C3 on System Mainboard", {{"1C3", 4}, {"0", 5}},
                     "QKZ:P:0-1C3"},
        LocationCase{"7A-FF-FF-03-FF-FF-FF-FF", "MemoryBoard=3", {{"3", 5}}, "QKZ:P:3"},
        LocationCase{"63-FF-0C-FF-FF-FF-FF-FF", "CabinetFan=0C", {{"0C", 4}}, "QKZ:P:0C"},
        LocationCase{"64-FF-05-FF-FF-FF-FF-01", "CardCageFan=5 in Cabinet=1", {{"05", 4}, {"1", 7}},
                     "QKZ:P:1-05-IOC"},
        // A platform code of another sub-kind: its byte 2 gets the "unknown" type.
        LocationCase{"61-FF-05-FF-FF-FF-FF-FF", "Unknown Platform location", {{"5", 12}}, "QKZ:P:5"},
        LocationCase{"69-FF-FF-FF-FF-FF-FF-FF", "Platform backplane", {}, "QKZ:P:7"},
        LocationCase{"88-01-FF-FF-FF-FF-FF-FF", "Embedded Controller=1", {{"1", 17}}, "QKZ:P:1"},
        LocationCase{"95-FF-02-FF-FF-FF-FF-FF", "CellFan=2", {{"2", 12}}, "QKZ:P:2-CELL"},
        LocationCase{"94-FF-FF-FF-01-FF-FF-FF", "Cell Mainboard in Blade=1", {{"1", 14}}, "QKZ:P:1-CELL"},
        LocationCase{"91-FF-FF-FF-FF-FF-FF-FF", "Unknown Cell location", {}, "QKZ:P:7"},
        LocationCase{"35-FF-02-FF-FF-FF-FF-FF", "Unknown Physical Location", {{"2", 12}}, "QKZ:P:2"},
        LocationCase{"FF-FF-FF-FF-FF-FF-FF-FF", "Unknown Physical Location", {}, "QKZ:P:7"}));

// ---- Each platform flag ----

TEST_F(Platform, CellPlatformNamesChassisCellsAndCabinetFanSides)
{
    Firmware firmware;
    identity(Settings::CellPlatformProductIds[1]);
    sim->setPlatformValue(3);
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("88-FF-02-FF-01-04-FF-FF")),
              "Embedded Controller in Slot=2 in Chassis=4 Cell=1");
    // On a cell platform, kind 8 sub-kind 8 gives byte 2 as an embedded item (17), byte 4 as a
    // cell (10) and byte 5 as a chassis (6).
    EXPECT_EQ(items(code("88-FF-02-FF-01-04-FF-FF")), (Items{{"2", 17}, {"1", 10}, {"4", 6}}));
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("63-FF-0A-FF-FF-01-FF-FF")), "CabinetFan=0A in (rear)");
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("63-FF-0A-FF-FF-00-FF-FF")), "CabinetFan=0A in (front)");
    // Byte 5 of a kind 6 code on a cell platform is a backplane item (9), whatever its text says.
    EXPECT_EQ(items(code("63-FF-0A-FF-FF-01-FF-FF")), (Items{{"0A", 4}, {"1", 9}}));
    sim->setPlatformValue(1);
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("63-FF-0A-FF-FF-01-FF-FF")), "CabinetFan=0A in Backplane=1");
}

TEST_F(Platform, BladeLomPlatformNamesSubSlots)
{
    Firmware firmware;
    identity(Settings::BladeLomProductId);
    // On the blade-LOM product, byte 3 of a slot code picks a prefix: 3 gives "BLOM", 7 gives
    // "Mezzanine" and 1 gives none.
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-02-03-FF-FF-FF-FF")), "BLOM Slot=2");
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-02-07-FF-FF-FF-FF")), "Mezzanine Slot=2");
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-02-01-FF-FF-FF-FF")), "Slot=2");
    // The blade-LOM flag makes byte 3 a sub-slot item (1) and byte 4 a blade item (14), even on
    // kind 8, where byte 4 is otherwise dropped.
    EXPECT_EQ(items(code("85-FF-02-03-04-FF-FF-FF")), (Items{{"2", 3}, {"3", 1}, {"4", 14}}));
}

TEST_F(Platform, BladeInAnEnclosureHasMezzaninesAndBlades)
{
    Firmware firmware;
    identity(0x0100, true);
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-02-FF-FF-03-FF-FF")), "Mezzanine=2 in Blade=3");
    // In an enclosure, the slot byte of a kind 8 sub-kind 5 code is typed as a mezzanine (1)
    // rather than a slot (3).
    EXPECT_EQ(items(code("85-FF-02-FF-FF-03-FF-FF")), (Items{{"2", 1}, {"3", 14}}));
    // The same flag names a kind 9 code the system mainboard instead of the cell mainboard shown
    // in the plain cases.
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("94-FF-FF-FF-FF-FF-FF-FF")), "System Mainboard");
}

TEST_F(Platform, RootComplexPlatformsNameRootPorts)
{
    Firmware firmware;
    // The two root-complex products must give the same embedded text and item.
    for (uint16_t product : {Settings::RootComplexProductIdA, Settings::RootComplexProductIdB}) {
        identity(product);
        EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("88-FF-06-02-01-FF-FF-FF")),
                  "Embedded Controller at RootComplex=1 RootPort=2 Blade=1");
        // The embedded controller's slot byte is not an item; its root port is.
        EXPECT_EQ(items(code("88-FF-06-02-01-FF-FF-FF")), (Items{{"2", 17}}));
    }
}

TEST_F(Platform, TalvorenNamesEnclosuresControllersAndPartitions)
{
    // A family text from the settings list turns on the enclosure, controller and partition names
    // for bytes 6, 7 and 5.
    Firmware firmware(Settings::TalvorenFamilyTexts[1]);
    identity(0x0100);
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("79-FF-03-02-FF-FF-01-04")),
              "Socket=03 on Memory Controller=2 in Enclosure=4 Controller=1");
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-03-FF-02-01-FF-FF")), "Slot=3 in Partition=1 Blade=2");
}

TEST_F(Platform, ProcessorNumberedMemory)
{
    Firmware firmware("ProLine 300", true);
    identity(0x0100);
    // Driven by the extra SMBIOS record that Firmware adds when processorNumbering is true.
    EXPECT_TRUE(QDTPhysloc::use_wave6ProcessorNumbers());
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("79-FF-03-02-FF-FF-FF-FF")), "Socket=03 on ProcessorBoard=2");
    // With processor numbering, byte 3 of a memory socket is typed as a processor board (15)
    // rather than a board (5).
    EXPECT_EQ(items(code("79-FF-03-02-FF-FF-FF-FF")), (Items{{"03", 4}, {"2", 15}}));
    // Without byte 3, the implied mainboard "0" is typed as embedded (17) under this numbering.
    EXPECT_EQ(items(code("79-FF-03-FF-FF-FF-FF-FF")), (Items{{"03", 4}, {"0", 17}}));
}

// ---- Text form ----

TEST_F(Platform, TextFormsConvertLikeTheirCodes)
{
    Firmware firmware;
    identity(0x0100);
    // Lower-case hex text converts the same as upper case.
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(std::string("85-ff-03-ff-ff-ff-02-01")), "Slot=3 in Cabinet=1 Bay=2");
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    EXPECT_EQ(QDTPhysloc::createLocationInfoVectors(std::string("85-FF-03-FF-FF-FF-02-01"), &texts, &codes), 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
    // A too-short text and a non-hex digit are rejected, and so is the all-FF text, although the
    // all-FF code gives "Unknown Physical Location". The error echoes the input.
    for (const std::string bad : {"FF-FF-FF-FF-FF-FF-FF-FF", "85-FF-03", "85-FF-03-FF-FF-FF-02-0Z"})
        EXPECT_EQ(QDTPhysloc::physlocToHWLocation(bad),
                  "ERROR: physlocToHwLocation invalid Location String given (" + bad +
                      "). Should be of format '##-##-##-##-##-##-##-##', where '#' is a hex digit.");
    // The items are appended to what the caller's vectors hold.
    EXPECT_EQ(QDTPhysloc::createLocationInfoVectors(code("88-01-FF-FF-FF-FF-FF-FF"), &texts, &codes), 0);
    EXPECT_EQ(texts.size(), 4u);
    texts.push_back("unmatched");
    // The extra text leaves the vectors of unequal length, so the call reports 1 even though its
    // own items were appended in pairs.
    EXPECT_EQ(QDTPhysloc::createLocationInfoVectors(code("88-01-FF-FF-FF-FF-FF-FF"), &texts, &codes), 1);
}

// ---- Without the maker's BMC ----

TEST(NoBmc, LocationsReadUnknownAndVectorsStayEmpty)
{
    const physloc_t slot = code("85-FF-03-FF-FF-FF-02-01");
    // No simulation exists in this test, so no controller is found. Stdout is captured to prove
    // that conversions stay silent about this.
    testing::internal::CaptureStdout();
    EXPECT_EQ(QDTPhysloc::physlocToHWLocation(slot), "Unknown Physical Location");
    int result = -1;
    EXPECT_EQ(items(slot, &result), Items{});
    EXPECT_EQ(result, 0);
    // Without a controller there are no items, so the identifier falls back to the given number.
    EXPECT_EQ(QDTPhysloc::physlocToUniqueID("PCISLOT", slot, 4), "QKZ:PCISLOT:4");
    EXPECT_EQ(QDTPhysloc::getPhyslocStrFromPCITuple({0, 0, 0, 0}), "FF-FF-FF-FF-FF-FF-FF-FF");
    // Conversions do not report the missing BMC; a user's session attempt does, once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    // Flag 2 asks only for a BMC reference. The failure counts 1 and is printed on this first user
    // attempt.
    EXPECT_EQ(QDTPhysloc::init(2), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BMC_open() init failed: No management controller found\n");
    EXPECT_FALSE(QDTPhysloc::isBMCInit());
    // Gives back nothing, since the failed init took no reference.
    QDTPhysloc::close(2);
    // An absent controller is said once per process, not at every attempt.
    testing::internal::CaptureStdout();
    EXPECT_EQ(QDTPhysloc::init(2), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    QDTPhysloc::close(2);
}

// ---- Sessions ----

TEST(Sessions, ReferencesOfTwoUsersKeepTheSessionsOpenUntilTheLastClose)
{
    // A fresh simulation and PCI tree, so the open and close counts start from zero.
    BmcSimulation sim;
    PciTesting::PciSysfsTree tree;
    PCI_setSysfsRootForTests(tree.root().c_str());

    EXPECT_EQ(QDTPhysloc::init(255), 0);
    EXPECT_EQ(QDTPhysloc::init(255), 0);
    EXPECT_TRUE(QDTPhysloc::isBMCInit());
    EXPECT_TRUE(QDTPhysloc::isPCIInit());
    EXPECT_EQ(sim->calls(SimulatedBmc::Call::Open), 1);
    // Conversions ride on the users' session.
    QDTPhysloc::physlocToHWLocation(BMC_physloc_NULL);
    // A conversion takes its own reference for the call. While the users hold theirs, no further
    // open happens.
    EXPECT_EQ(sim->calls(SimulatedBmc::Call::Open), 1);

    // Gives back one user's references; the other user's keep both sessions open.
    EXPECT_EQ(QDTPhysloc::close(), 0);
    EXPECT_TRUE(QDTPhysloc::isBMCInit());
    EXPECT_TRUE(IsPCILibInit());
    EXPECT_EQ(QDTPhysloc::close(255), 0);
    EXPECT_FALSE(QDTPhysloc::isBMCInit());
    EXPECT_FALSE(QDTPhysloc::isPCIInit());
    EXPECT_FALSE(IsPCILibInit());
    EXPECT_EQ(sim->openSessions(), 0);
    EXPECT_EQ(QDTPhysloc::close(), 0);  // nothing left to give back
    EXPECT_EQ(sim->calls(SimulatedBmc::Call::Close), 1);

    // A failed open holds no reference, and the next init tries again.
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(QDTPhysloc::init(2), 1);
    // Discards the failure message, which this test does not check.
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(QDTPhysloc::isBMCInit());
    EXPECT_EQ(QDTPhysloc::init(2), 0);
    EXPECT_TRUE(QDTPhysloc::isBMCInit());
    QDTPhysloc::close(2);
    EXPECT_FALSE(QDTPhysloc::isBMCInit());

    // Resets the PCI root so later tests do not read this tree.
    PCI_setSysfsRootForTests(nullptr);
}

TEST(Sessions, UsersOnSeveralThreadsShareTheSessions)
{
    BmcSimulation sim;
    PciTesting::PciSysfsTree tree;
    PCI_setSysfsRootForTests(tree.root().c_str());
    Firmware firmware;
    std::vector<std::thread> users;
    // Four threads each run 50 init/convert/close rounds against the same shared sessions and
    // reference counts.
    for (int t = 0; t < 4; ++t) {
        users.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                QDTPhysloc::init(255);
                EXPECT_EQ(QDTPhysloc::physlocToUniqueID("P", code("85-FF-03-FF-FF-FF-02-01"), 0), "QKZ:P:1-2-3");
                QDTPhysloc::close();
                // After its own close, a thread's conversion still works, because it takes a
                // reference for the call itself whether or not another thread holds the sessions.
                EXPECT_EQ(QDTPhysloc::physlocToHWLocation(code("85-FF-03-FF-FF-FF-FF-FF")), "Slot=3");
            }
        });
    }
    for (std::thread& user : users)
        user.join();
    // Once every thread is joined, all references are back and both sessions are closed.
    EXPECT_FALSE(QDTPhysloc::isBMCInit());
    EXPECT_FALSE(QDTPhysloc::isPCIInit());
    EXPECT_EQ(sim->openSessions(), 0);
    PCI_setSysfsRootForTests(nullptr);
}

// ---- PCI functions ----

// A NIC in slot 3 and two embedded devices, one of them with two functions.
class PciPlatform : public Platform {
protected:
    // Five functions: a host bridge, two functions of device 0x1F on bus 0, and network functions
    // on buses 5 and 6. Only bus 6 sits in slot "3".
    void SetUp() override
    {
        using PciTesting::PciFunction;
        auto add = [&](unsigned bus, unsigned device, unsigned fn, uint16_t id, uint32_t classCode) {
            PciFunction f;
            f.bus = bus;
            f.device = device;
            f.function = fn;
            f.deviceId = id;
            f.classCode = classCode;
            tree.addFunction(f);
        };
        add(0, 0, 0, 0x0D57, 0x060000);  // host bridge: embedded, not storage or network
        add(0, 0x1F, 2, 0x1D02, 0x010600);
        add(0, 0x1F, 3, 0x1D22, 0x0C0500);
        add(5, 0, 0, 0x10C9, 0x020000);
        add(6, 0, 0, 0x1521, 0x020000);
        tree.addSlot("3", "0000:06:00");
        tree.writePciIds("8086  Intel Corporation\n\t10c9  82576 Gigabit Ethernet Controller\n");
        PCI_setSysfsRootForTests(tree.root().c_str());
    }
    void TearDown() override { PCI_setSysfsRootForTests(nullptr); }

    std::string location(unsigned bus, unsigned device, unsigned fn)
    {
        // Domain 0 throughout; only bus, device and function vary.
        return QDTPhysloc::getPhyslocStrFromPCITuple({0, bus, device, fn});
    }

    Firmware firmware;
    PciTesting::PciSysfsTree tree;
};

TEST_F(PciPlatform, TuplesGiveSlotAndEmbeddedCodes)
{
    identity(0x0100);
    // The slotted function gives kind 8 sub-kind 5 with slot 3 in byte 2.
    EXPECT_EQ(location(6, 0, 0), "85-FF-03-FF-FF-FF-FF-FF");
    // Embedded devices are numbered in list order, 0:00 then 0:1F then 5:00, giving ordinals 1, 2
    // and 3 in byte 1.
    EXPECT_EQ(location(0, 0, 0), "80-01-FF-FF-FF-FF-FF-FF");
    // Two functions of one embedded device share its ordinal.
    EXPECT_EQ(location(0, 0x1F, 2), "88-02-FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(location(0, 0x1F, 3), "80-02-FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(location(5, 0, 0), "88-03-FF-FF-FF-FF-FF-FF");
    // An address with no function gives kind 8 with sub-kind F and no other bytes set.
    EXPECT_EQ(location(9, 0, 0), "8F-FF-FF-FF-FF-FF-FF-FF");  // no such function
    const physloc_t parsed = QDTPhysloc::getPhyslocFromPCITuple({0, 6, 0, 0});
    EXPECT_EQ(parsed.byte[0], 0x85);
    EXPECT_EQ(parsed.byte[2], 3);
    // Only the slot byte is set, so the unique identifier is "3" and the fallback 0 goes unused.
    EXPECT_EQ(QDTPhysloc::physlocToUniqueID("PCISLOT", parsed, 0), "QKZ:PCISLOT:3");
}

TEST_F(PciPlatform, TuplesUnderEachPlatformFlag)
{
    identity(0x0100, true);  // a blade in bay 3
    // Byte 5 carries the enclosure bay that identity set.
    EXPECT_EQ(location(6, 0, 0), "85-FF-03-FF-FF-03-FF-FF");

    identity(Settings::RootComplexProductIdA);
    // Root port from the bus's low nibble; no embedded ordinal.
    EXPECT_EQ(location(5, 0, 0), "88-FF-07-05-00-FF-FF-FF");
    EXPECT_EQ(location(0, 0x1F, 3), "80-FF-FF-FF-FF-FF-FF-FF");

    identity(Settings::RootComplexProductIdB);
    EXPECT_EQ(location(5, 0, 0), "88-FF-06-04-00-FF-FF-FF");  // Ethernet on bus 5: root port 4
    EXPECT_EQ(location(0, 0x1F, 2), "88-FF-08-02-00-FF-FF-FF");  // not Ethernet: root port 2

    // A cell platform product leaves the slot code as on the plain platform.
    identity(Settings::CellPlatformProductIds[0]);
    EXPECT_EQ(location(6, 0, 0), "85-FF-03-FF-FF-FF-FF-FF");
}

// The part-number store as the users pass it.
class MemoryStore : public QDT::DataStore {
public:
    // Keeps only string values in a map; the other value kinds report failure or return fixed
    // values.
    int storeString(const std::string& key, const std::string& value) override
    {
        _values[key] = value;
        return 0;
    }
    // Checks for the key first, so a missing key returns "" without inserting an entry through
    // operator[].
    std::string fetchString(const std::string& key) override { return exists(key) ? _values[key] : ""; }
    bool remove(const std::string& key) override { return _values.erase(key) > 0; }
    bool exists(const std::string& key) override { return _values.count(key) > 0; }
    int storeUint64(const std::string&, uint64_t) override { return -1; }
    uint64_t fetchUint64(const std::string&) override { return 0; }
    int storeTimeT(const std::string&, time_t) override { return -1; }
    time_t fetchTimeT(const std::string&) override { return -1; }
    int storeBool(const std::string&, bool) override { return -1; }
    bool fetchBool(const std::string&) override { return false; }

private:
    std::map<std::string, std::string> _values;
};

TEST_F(PciPlatform, PartNumbersAreKeyedByTheFourIdentifiers)
{
    // A function on bus 7 with all four identifiers set.
    PciTesting::PciFunction hba;
    hba.bus = 7;
    hba.vendor = 0x8086;
    hba.deviceId = 0x10C9;
    hba.subsystemVendor = 0x8086;
    hba.subsystemDevice = 0x0001;
    tree.addFunction(hba);
    MemoryStore store;
    // The key is the vendor, device, subsystem vendor and subsystem device ids in lower-case hex,
    // concatenated: 8086, 10c9, 8086, 0001.
    store.storeString("808610c980860001", "AB123-456");

    // Takes the PCI reference the lookup needs; it is given back at 651.
    QDTPhysloc::init(1);
    EXPECT_EQ(QDTPhysloc::getPartNumberFromDBby4PCIID(0, 7, 0, 0, &store), "AB123-456");
    EXPECT_EQ(QDTPhysloc::getPartNumberFromDBby4PCIID(0, 0, 0, 0, &store), "");  // key 80860d5780860001
    EXPECT_EQ(QDTPhysloc::getPartNumberFromDBby4PCIID(0, 9, 0, 0, &store), "");  // no such function
    // Without a store the lookup returns an empty part number.
    EXPECT_EQ(QDTPhysloc::getPartNumberFromDBby4PCIID(0, 7, 0, 0, nullptr), "");
    QDTPhysloc::close(1);
}

}  // namespace
