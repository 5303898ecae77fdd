// The PCI slot adapter over sysfs trees built by PciSysfsTree; the simulated
// BMC says whether the server is a blade and in which bay.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "CapturedLog.h"
#include "PCISlotMRA.h"
#include "PciSysfsTree.h"
#include "SimulatedBmc.h"

using PciTesting::PciFunction;
using PciTesting::PciSysfsTree;

namespace {

// The config header is made last, from the function with its address already set.
PciFunction function(unsigned bus, unsigned device, unsigned fn)
{
    PciFunction f;
    f.bus = bus;
    f.device = device;
    f.function = fn;
    f.config = configHeader(f);
    return f;
}

// Every field of one slot, read back through the getters, so cases compare plain values.
struct SlotView {
    PCIConnectorLayoutEnum layout;
    PCIConnectorTypeEnum type;
    std::string pinout;
    std::string location;
    bool poweredOn;
    bool hotPlug;
};

SlotView view(PCISlotMRADataObject* slot)
{
    SlotView v{};
    // Only the Kapci object has a layout getter; if the cast fails, the failure is recorded and
    // layout stays PCILayoutNotSet from v{}.
    auto* kapci = dynamic_cast<PCISlotMRADataObjectKapci*>(slot);
    EXPECT_NE(kapci, nullptr);
    if (kapci) {
        EXPECT_EQ(kapci->getConnectorLayout(v.layout), 0);
    }
    EXPECT_EQ(slot->getConnectorType(v.type), 0);
    EXPECT_EQ(slot->getConnectorPinout(v.pinout), 0);
    EXPECT_EQ(slot->getPhysLoc(v.location), 0);
    EXPECT_EQ(slot->getPoweredOn(v.poweredOn), 0);
    EXPECT_EQ(slot->getSupportsHotPlug(v.hotPlug), 0);
    return v;
}

class PciSlotAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test must start with the library not initialised, so a reference left by an
        // earlier adapter fails here.
        ASSERT_FALSE(IsPCILibInit()) << "a reference left by an earlier test";
        // Points the library at this test's tree; TearDown clears it again.
        PCI_setSysfsRootForTests(tree.root().c_str());
        // Each test starts as a rack server; bladeInBay puts it in an enclosure.
        sim->clearEnclosure();
    }
    void TearDown() override { PCI_setSysfsRootForTests(nullptr); }

    void bladeInBay(int32_t bay)
    {
        BMC_enclosure_t enclosure{};
        enclosure.bay = bay;
        sim->setEnclosure(enclosure);
    }

    // The pointer owns the factory's adapter, so the library reference is given back when the
    // pointer goes.
    std::unique_ptr<PCISlotMRA> adapter() { return std::unique_ptr<PCISlotMRA>(pciSlotMRAFactory(log.logger)); }

    static std::vector<PCISlotMRADataObject*> walk(PCISlotMRA& slots)
    {
        std::vector<PCISlotMRADataObject*> all;
        PCISlotMRADataObject* data = nullptr;
        // Collects until the first non-zero answer, which is 2 at the end of the list.
        for (int r = slots.getFirstData(false, &data); r == 0; r = slots.getNextData(false, &data))
            all.push_back(data);
        return all;
    }

    BmcSimulation sim;
    PciSysfsTree tree;
    CapturedLog log;
};

TEST_F(PciSlotAdapter, FunctionsOfOneCardGiveOneSlotAndEmbeddedOnesNone)
{
    tree.addFunction(function(0, 0x1F, 2));  // embedded
    PciFunction express = function(5, 0, 0);
    express.linkWidth = 8;
    tree.addFunction(express);
    tree.addFunction(function(5, 0, 1));  // conventional PCI, the same card
    tree.addFunction(function(6, 0, 0));
    tree.addSlot("2", "0000:05:00");
    tree.addSlot("7", "0000:06:00", "66 MHz PCI");

    auto slots = adapter();
    const auto all = walk(*slots);
    // Two slots: the two functions at 05:00 merge into slot 2, 06:00 gives slot 7, and the
    // embedded function gives none.
    ASSERT_EQ(all.size(), 2u);
    const SlotView card = view(all[0]);
    // Byte 2 holds slot number 2; byte 0 is the slot kind.
    EXPECT_EQ(card.location, "85-FF-02-FF-FF-FF-FF-FF");
    EXPECT_EQ(card.layout, PCILayoutPCIExpressX8);  // the first function's data
    EXPECT_EQ(card.type, PCIConnectorOther);
    EXPECT_EQ(card.pinout, "PCI Express");
    EXPECT_TRUE(card.poweredOn);
    EXPECT_FALSE(card.hotPlug);
    EXPECT_EQ(view(all[1]).location, "85-FF-07-FF-FF-FF-FF-FF");
    // A clean read logs no warning.
    EXPECT_EQ(log.text().find("[Warn]"), std::string::npos) << log.text();
}

TEST_F(PciSlotAdapter, WalkEndsInTwoAndStartsOver)
{
    tree.addSlot("1", "0000:01:00");
    tree.addSlot("2", "0000:02:00");
    auto slots = adapter();
    PCISlotMRADataObject* first = nullptr;
    PCISlotMRADataObject* data = nullptr;
    ASSERT_EQ(slots->getFirstData(false, &first), 0);
    ASSERT_EQ(slots->getNextData(false, &data), 0);
    EXPECT_NE(data, first);
    PCISlotMRADataObject* const last = data;
    // Past the end, the answer is 2 whatever the flag.
    EXPECT_EQ(slots->getNextData(false, &data), 2);
    EXPECT_EQ(slots->getNextData(true, &data), 2);
    EXPECT_EQ(data, last);  // untouched
    // getFirstData restarts the walk at the same first object, since the adapter keeps its
    // objects.
    ASSERT_EQ(slots->getFirstData(true, &data), 0);
    EXPECT_EQ(data, first);
    EXPECT_EQ(slots->updateAll(), 0);
}

TEST_F(PciSlotAdapter, LibraryThatFailsToInitialiseGivesNoSlots)
{
    // A missing sysfs root makes the library fail to start, so the adapter holds no reference and
    // lists nothing.
    PCI_setSysfsRootForTests((tree.root() + "/nothing-here").c_str());
    auto slots = adapter();
    PCISlotMRADataObject* data = nullptr;
    EXPECT_EQ(slots->getFirstData(false, &data), 2);
    EXPECT_EQ(slots->getNextData(false, &data), 2);
    EXPECT_NE(log.text().find("[Warn] Cannot read the PCI devices in sysfs"), std::string::npos) << log.text();
    slots.reset();
    // After the adapter goes, the library is not left initialised.
    EXPECT_FALSE(IsPCILibInit());
}

TEST_F(PciSlotAdapter, WithoutABmcSlotsAreARackServers)
{
    // With the BMC open failing, the bay stays BayNotSet, so an unknown bus counts as a rack's
    // PCI-X slot.
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    tree.addSlot("4", "0000:03:00", "Unknown");
    auto slots = adapter();
    const auto all = walk(*slots);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(view(all[0]).pinout, "PCI-X");
    EXPECT_NE(log.text().find("[Warn] BMC open failed. Check /etc/init.d/qkmgmtbase status"), std::string::npos);
}

// ---- The connector table ----

struct ConnectorCase {
    const char* name;
    int32_t bay;  // 255: a rack server
    // Puts what sits in slot 4 (at 0000:03:00) into the tree.
    std::function<void(PciSysfsTree&)> slot;
    PCIConnectorLayoutEnum layout;
    PCIConnectorTypeEnum type;
    const char* pinout;
    const char* location;
};

void PrintTo(const ConnectorCase& c, std::ostream* out)
{
    *out << c.name;
}

// Reuses the fixture, so each case starts with a fresh tree and a rack server.
class Connector : public PciSlotAdapter, public ::testing::WithParamInterface<ConnectorCase> {};

TEST_P(Connector, FromTheBusAndTheBay)
{
    const ConnectorCase& c = GetParam();
    // 255 equals BladeBay::BayNotSet, so those cases leave the server a rack.
    if (c.bay != 255)
        bladeInBay(c.bay);
    c.slot(tree);
    auto slots = adapter();
    const auto all = walk(*slots);
    ASSERT_EQ(all.size(), 1u);
    const SlotView v = view(all[0]);
    EXPECT_EQ(v.layout, c.layout);
    EXPECT_EQ(v.type, c.type);
    EXPECT_EQ(v.pinout, c.pinout);
    EXPECT_EQ(v.location, c.location);
}

// A card of the given lane count at 03:00 in slot 4; a width of 3 is not in the layout table and
// gives the unknown-width layout.
std::function<void(PciSysfsTree&)> expressCard(int lanes)
{
    return [lanes](PciSysfsTree& tree) {
        PciFunction f = function(3, 0, 0);
        f.linkWidth = lanes;
        tree.addFunction(f);
        tree.addSlot("4", "0000:03:00");
    };
}

// A slot with no card, described only by its speed text.
std::function<void(PciSysfsTree&)> emptySlot(const std::string& speed)
{
    return [speed](PciSysfsTree& tree) { tree.addSlot("4", "0000:03:00", speed); };
}

// A conventional card whose slot clock comes from the speed text.
std::function<void(PciSysfsTree&)> pciCard(const std::string& speed)
{
    return [speed](PciSysfsTree& tree) {
        tree.addFunction(function(3, 0, 0));
        tree.addSlot("4", "0000:03:00", speed);
    };
}

// Slot 4 is in byte 2; Bay3 also has blade bay 3 in byte 5, since these records have no chassis.
const char* const Rack = "85-FF-04-FF-FF-FF-FF-FF";
const char* const Bay3 = "85-FF-04-FF-FF-03-FF-FF";

// For example, UnknownBusBlade: bay 3 turns an unknown bus into a PCI Express Mezzanine with the
// bay in the code, where UnknownBusRack gives PCI-X.
INSTANTIATE_TEST_SUITE_P(
    Buses, Connector,
    ::testing::Values(
        ConnectorCase{"ExpressX8Rack", 255, expressCard(8), PCILayoutPCIExpressX8, PCIConnectorOther, "PCI Express",
                      Rack},
        ConnectorCase{"ExpressX8Bay3", 3, expressCard(8), PCILayoutPCIExpressX8, PCIConnectorOther,
                      "PCI Express Mezzanine", Bay3},
        ConnectorCase{"ExpressX1", 255, expressCard(1), PCILayoutPCIExpressX1, PCIConnectorOther, "PCI Express", Rack},
        ConnectorCase{"ExpressX16", 255, expressCard(16), PCILayoutPCIExpressX16, PCIConnectorOther, "PCI Express",
                      Rack},
        ConnectorCase{"ExpressWidth3", 255, expressCard(3), PCILayoutPCIExpress, PCIConnectorOther, "PCI Express",
                      Rack},
        ConnectorCase{"ExpressEmptySlot", 255, emptySlot("8.0 GT/s PCIe"), PCILayoutPCIExpress, PCIConnectorOther,
                      "PCI Express", Rack},
        ConnectorCase{"Pci33", 255, pciCard("33 MHz PCI"), PCILayoutPCI, PCIConnectorPCI, "PCI", Rack},
        ConnectorCase{"Pci66", 255, pciCard("66 MHz PCI"), PCILayoutPCI, PCIConnectorPCI66MHz, "PCI-66", Rack},
        ConnectorCase{"PciXEmptySlot", 255, emptySlot("133 MHz PCI-X"), PCILayoutPCIX, PCIConnectorPCIX, "PCI-X",
                      Rack},
        ConnectorCase{"UnknownBusRack", 255, emptySlot("Unknown"), PCILayoutPCIX, PCIConnectorPCIX, "PCI-X", Rack},
        ConnectorCase{"UnknownBusBlade", 3, emptySlot("Unknown"), PCILayoutPCIExpress, PCIConnectorOther,
                      "PCI Express Mezzanine", Bay3}),
    [](const ::testing::TestParamInfo<ConnectorCase>& info) { return std::string(info.param.name); });

// ---- The location code ----

TEST(PciSlotLocation, RecordNumbersOverTheNullCode)
{
    PciSlotData record;
    // Zeroed first, so fields not set below hold 0.
    std::memset(&record, 0, sizeof record);
    auto text = [&](const QDT::BladeBay& where) {
        const physloc_t code = PCISlotMRAKapci::slotLocation(record, where);
        char buffer[32];
        BMC_physloc_to_str(&code, buffer);
        return std::string(buffer);
    };
    // The default BladeBay is not in an enclosure and has bay BayNotSet.
    const QDT::BladeBay rack;
    const QDT::BladeBay bay3{true, 3};

    record.cabinet = 0x101;  // low bytes only
    record.bay = 2;
    record.chassis = PCI_NOT_SET;
    record.slot = 9;
    record.root_complex = PCI_NOT_SET;
    record.root_port = PCI_NOT_SET;
    // Printed from byte 0 on: byte 7 holds the cabinet's low byte 01, byte 6 the bay 02 and byte 2
    // the slot 09; slotLocation leaves byte 0 as the null code has it.
    EXPECT_EQ(text(rack), "FF-FF-09-FF-FF-FF-02-01");  // byte 0 is set when stored
    // On a blade with no chassis, byte 5 takes bay 3.
    EXPECT_EQ(text(bay3), "FF-FF-09-FF-FF-03-02-01");
    record.chassis = 1;  // the record's own number wins over the bay
    EXPECT_EQ(text(bay3), "FF-FF-09-FF-FF-01-02-01");
    record.root_complex = 2;
    record.root_port = 6;
    // Root port 6 lands in byte 3 and root complex 2 in byte 4.
    EXPECT_EQ(text(rack), "FF-FF-09-06-02-01-02-01");
}

TEST(PciSlotDataObject, DefaultsAndSlotKind)
{
    CapturedLog log;
    PCISlotMRADataObjectKapci slot(log.logger);
    // The defaults of a fresh object.
    const SlotView fresh = view(&slot);
    EXPECT_EQ(fresh.layout, PCILayoutNotSet);
    EXPECT_EQ(fresh.type, PCIConnectorOther);
    EXPECT_EQ(fresh.pinout, "Unavailable");
    EXPECT_EQ(fresh.location, "85-FF-FF-FF-FF-FF-FF-FF");
    EXPECT_TRUE(fresh.poweredOn);
    EXPECT_FALSE(fresh.hotPlug);

    const physloc_t given = {{0x12, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(slot.setPhysLoc(given), 0);
    physloc_t stored{};
    slot.getPhysLoc(stored);
    const physloc_t expected = {{0x85, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0);

    // Equal when bytes 1 to 7 are; byte 0 is not compared.
    PCISlotMRADataObjectKapci other(slot);
    // A copy has the same location and so equals its source.
    EXPECT_TRUE(other == slot);
    const physloc_t moved = {{0x85, 1, 2, 3, 4, 5, 6, 8}};
    other.setPhysLoc(moved);
    // Changing byte 7 alone makes the slots differ.
    EXPECT_FALSE(other == slot);
}

}  // namespace
