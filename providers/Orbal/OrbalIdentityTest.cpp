// How the array classes name a controller (by serial number, else by where it
// sits) and match disks and enclosures, over a simulated BMC; and the name of
// the simulated controller that a PCI fixture tree puts in slot 3.
#include <gtest/gtest.h>

#include "OrbalElementIdentity.h"
#include "OrbalIdentity.h"
#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"
#include "OrbalTestCollection.h"
#include "PciSysfsTree.h"
#include "PhyslocSettings.h"
#include "kapci.h"

using namespace QDT;

namespace {

// Parses a dashed location text into a code, failing the test with the text when the BMC library
// rejects it.
physloc_t code(const char* text)
{
    physloc_t c;
    EXPECT_EQ(BMC_str_to_physloc(text, &c), 0) << text;
    return c;
}

// First byte 0x85 has sub-kind 5, the slot kind, so both slot codes take the PCISLOT- and "Orbal
// in " prefixes.
constexpr const char* Slot3 = "85-FF-03-FF-FF-FF-FF-FF";
constexpr const char* SlotInCabinet = "85-FF-03-FF-FF-FF-02-01";  // slot 3, bay 2, cabinet 1
constexpr const char* EmbeddedStorage = "88-01-FF-FF-FF-FF-FF-FF";
// First byte 0x80 has sub-kind 0, so only WithExternal names it "Orbal External ". Its location ID
// stays EMBEDDED-1 because it is neither a slot nor null.
constexpr const char* EmbeddedSubKind0 = "80-01-FF-FF-FF-FF-FF-FF";
// Every byte 0xFF, the same as BMC_physloc_NULL, as TheNullLocationIsAllOnes checks.
constexpr const char* Null = "FF-FF-FF-FF-FF-FF-FF-FF";

class OrbalIdentity : public ::testing::Test {
protected:
    // Each test of this fixture starts with the simulated BMC given this identity; the slot-3
    // fixture sets the same one before its update.
    OrbalIdentity() { host.bmc->setIdentity(0x20, PhyslocSettings::MakerManufacturerId, 0x0100); }

    // A null serial leaves the serial number unset, the adapter's default that unreadSerialNumber
    // recognises.
    static OrbalControllerData data(const char* location, const char* serial = nullptr)
    {
        OrbalControllerData d;
        d.setPhysloc(code(location));
        if (serial)
            d.setControllerSerialNumber(serial);
        return d;
    }

    OrbalController controller;
    // Declared after controller, so host is built with a controller that already exists.
    OrbalTesting::OrbalTestCollection host{controller};
};

TEST_F(OrbalIdentity, ASerialNumberNamesTheControllerElseItsLocationDoes)
{
    const struct {
        const char* serial;  // null: never read ("not set")
        const char* location;
        int controllerIndex;
        const char* name;
    } cases[] = {
        {" P61620 E9 ", Slot3, 1, "P61620E9"},
        {"NoSerialNum", Slot3, 1, "PCISLOT-3"},
        {"PX NoSerialNum 7", SlotInCabinet, 1, "PCISLOT-1-2-3"},
        {nullptr, Null, 2, "EXTERNAL-2"},
        {nullptr, EmbeddedStorage, 2, "EMBEDDED-1"},
        {"   ", EmbeddedSubKind0, 1, "EMBEDDED-1"},  // blanks only: no serial number either
        {"not set", Slot3, 3, "PCISLOT-3"},
    };
    // Example: "PX NoSerialNum 7" contains NoSerialNum, so the name falls back to the location:
    // the slot sub-kind gives PCISLOT-, then the cabinet code's items 1-2-3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial ? c.serial : "(not set)");
        EXPECT_EQ(getControllerSystemName(data(c.location, c.serial), c.controllerIndex), c.name);
    }
}

TEST_F(OrbalIdentity, TwoControllersWithoutSerialNumbersGetTwoNames)
{
    // Both lack a serial number and share the null code. Only the controller number, which fills
    // the empty items, tells them apart: EXTERNAL-1 and EXTERNAL-2.
    EXPECT_NE(getControllerSystemName(data(Null), 1), getControllerSystemName(data(Null), 2));
}

TEST_F(OrbalIdentity, LocationIdentifierIsAPrefixAndTheLocationItems)
{
    const struct {
        const char* location;
        const char* id;
    } cases[] = {
        {Slot3, "PCISLOT-3"},
        {SlotInCabinet, "PCISLOT-1-2-3"},
        {Null, "EXTERNAL-4"},  // no items: the controller number
        {EmbeddedStorage, "EMBEDDED-1"},
        {EmbeddedSubKind0, "EMBEDDED-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getControllerLocationID(data(c.location), 4), c.id) << c.location;

    // Without a BMC a code yields no items.
    host.bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    EXPECT_EQ(getControllerLocationID(data(Slot3), 4), "PCISLOT-4");
}

TEST_F(OrbalIdentity, DisplayNameIsAPrefixByTheSubKindAndTheLocationText)
{
    const struct {
        const char* location;
        const char* withExternal;
        const char* withoutExternal;
    } cases[] = {
        {Slot3, "Orbal in Slot=3", "Orbal in Slot=3"},
        {EmbeddedStorage, "Orbal Embedded Controller=1", "Orbal Embedded Controller=1"},
        {EmbeddedSubKind0, "Orbal External Embedded Controller=1", "Orbal Embedded Controller=1"},
        {Null, "Orbal Unknown Physical Location", "Orbal Unknown Physical Location"},
    };
    // For Null, getPhysloc succeeds with sub-kind 15, so the prefix is "Orbal " and "Unknown
    // Physical Location" comes from the location text. EmbeddedSubKind0 is the only row whose two
    // prefix sets differ.
    for (const auto& c : cases) {
        EXPECT_EQ(getControllerDisplayName(data(c.location)), c.withExternal) << c.location;
        EXPECT_EQ(getControllerDisplayName(data(c.location), OrbalDisplayPrefixes::WithoutExternal),
                  c.withoutExternal)
            << c.location;
    }
}

TEST(OrbalRemoveWhitespace, LeavesTheOtherCharactersInOrder)
{
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {" \tST3146 707LC \t", "ST3146707LC"}, {"3KN\t0 1X", "3KN01X"}, {"plain", "plain"},
        {"", ""},
        {" \t\n ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(removeWhitespace(c.text), c.result) << '"' << c.text << '"';
}

TEST(OrbalElementIdentity, ASerialNumberOrElseThePlaceOnTheController)
{
    const struct {
        int controller;
        const char* serial;
        int box, bay;
        bool sameAsDiskSN4;  // controller 1, "SN4", box 1, bay 7
    } disks[] = {
        {1, "SN4", 2, 3, true},     // the serial number decides, wherever the disk is
        {1, "sn4", 1, 7, false},    // exactly
        {1, " SN4", 1, 7, false},
        {2, "SN4", 1, 7, false},    // on its own controller
        {1, "", 1, 7, false},       // one without a serial number is another disk
    };
    // The reference identity is built from a disk record; each row builds one from raw fields, so
    // a match also shows the two forms agree.
    const std::string sn4 = orbalDiskIdentity(1, testDisk(4, "SN4", 1, 7), OrbalSerialNames());
    for (const auto& d : disks)
        EXPECT_EQ(orbalDiskIdentity(d.controller, d.serial, d.box, d.bay) == sn4, d.sameAsDiskSN4)
            << d.controller << " '" << d.serial << "' " << d.box << ":" << d.bay;

    // Without a serial number (blanks count as none): the place.
    const std::string unnamed = orbalDiskIdentity(1, testDisk(5, "", 1, 8), OrbalSerialNames());
    EXPECT_EQ(orbalDiskIdentity(1, " \t", 1, 8), unnamed);
    EXPECT_NE(orbalDiskIdentity(1, "", 1, 9), unnamed);
    EXPECT_NE(orbalDiskIdentity(1, "", 2, 8), unnamed);
    EXPECT_NE(orbalDiskIdentity(2, "", 1, 8), unnamed);
    // 11 with 8 and 1 with 18 would give the same digits if box and bay were simply joined.
    EXPECT_NE(orbalDiskIdentity(1, "", 11, 8), orbalDiskIdentity(1, "", 1, 18)) << "box and bay kept apart";
    EXPECT_NE(orbalDiskIdentity(1, "1:8", 0, 0), unnamed) << "a serial number never reads as a place";

    // An enclosure without a serial number is known by controller and box. With one, the box stops
    // mattering, but the controller still does.
    EXPECT_EQ(orbalEnclosureIdentity(1, testEnclosure(2), OrbalSerialNames()), orbalEnclosureIdentity(1, "", 2));
    EXPECT_NE(orbalEnclosureIdentity(1, "", 2), orbalEnclosureIdentity(1, "", 3));
    EXPECT_NE(orbalEnclosureIdentity(1, "", 2), orbalEnclosureIdentity(2, "", 2));
    EXPECT_EQ(orbalEnclosureIdentity(1, "ENC", 2), orbalEnclosureIdentity(1, "ENC", 5));
    EXPECT_NE(orbalEnclosureIdentity(1, "ENC", 2), orbalEnclosureIdentity(2, "ENC", 2));
    EXPECT_EQ(orbalEnclosureIdentity(1, "  ", 2), orbalEnclosureIdentity(1, "", 2));
}

TEST(OrbalLocation, TheNullLocationIsAllOnes)
{
    EXPECT_TRUE(isNullLocation(BMC_physloc_NULL));
    EXPECT_TRUE(isNullLocation(code(Null)));
    EXPECT_FALSE(isNullLocation(code(Slot3)));
    // Differing in the last byte alone makes a code non-null: the comparison covers every byte.
    EXPECT_FALSE(isNullLocation(code("FF-FF-FF-FF-FF-FF-FF-FE")));
}

// The PCI tree is set up before the fixture's PCI session opens.
struct SimulatedControllerInSlot3 {
    // Builds a sysfs tree with one function on bus 5 and slot 3 mapped to 0000:05:00, then points
    // the PCI library at it. The destructor restores the default root.
    SimulatedControllerInSlot3()
    {
        PciTesting::PciFunction raid;
        raid.bus = 5;  // where the simulated controller answers
        raid.classCode = 0x010400;
        tree.addFunction(raid);
        tree.addSlot("3", "0000:05:00");
        PCI_setSysfsRootForTests(tree.root().c_str());
    }
    ~SimulatedControllerInSlot3() { PCI_setSysfsRootForTests(nullptr); }
    PciTesting::PciSysfsTree tree;
};

// Base classes are built in the order listed, so the tree exists before OrbalSimController and
// host are built and outlives them.
class OrbalIdentityInSlot : private SimulatedControllerInSlot3, public OrbalSimController {
protected:
    OrbalTesting::OrbalTestCollection host{controller};
};

TEST_F(OrbalIdentityInSlot, AControllerWithoutASerialNumberIsNamedByItsSlot)
{
    host.bmc->setIdentity(0x20, PhyslocSettings::MakerManufacturerId, 0x0100);
    // The simulated controller on bus 5 now resolves through the tree to slot 3, so the stored
    // location code is not null.
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    OrbalControllerData read = current();
    physloc_t location;
    read.getPhysloc(location);
    EXPECT_FALSE(isNullLocation(location));

    // A serial number marked missing makes both names come from the slot.
    read.setControllerSerialNumber("NoSerialNum");
    EXPECT_EQ(getControllerSystemName(read, 1), "PCISLOT-3");
    EXPECT_EQ(getControllerDisplayName(read), "Orbal in Slot=3");
}

}  // namespace
