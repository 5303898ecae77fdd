// The PCI device adapter over sysfs trees built by PciSysfsTree, with a
// simulated BMC.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "CapturedLog.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"
#include "PciSysfsTree.h"
#include "SimulatedBmc.h"

using PciTesting::PciFunction;
using PciTesting::PciSysfsTree;
using Capabilities = std::vector<PCICtrlCapabilityEnum>;

namespace {

// Counts matches, overlapping ones included, because each search restarts one character after the
// last match.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

PciFunction function(unsigned bus, unsigned device, unsigned fn)
{
    PciFunction f;
    f.bus = bus;
    f.device = device;
    f.function = fn;
    return f;
}

// A tree the PCI library reads, a simulated BMC, and a log to read back.
class PciDeviceAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A reference left open by an earlier test would throw off the reference checks made
        // later, so the test stops here.
        ASSERT_FALSE(IsPCILibInit()) << "a reference left by an earlier test";
        PCI_setSysfsRootForTests(tree.root().c_str());
    }
    // Clears the root set in SetUp, so a later test does not read this fixture's tree.
    void TearDown() override { PCI_setSysfsRootForTests(nullptr); }

    // The unique_ptr deletes the adapter at the end of the test or on reset, which is when it
    // gives back its library references.
    std::unique_ptr<PCIDeviceMRA> adapter() { return std::unique_ptr<PCIDeviceMRA>(pciDeviceMRAFactory(log.logger)); }

    // Every data object of one walk.
    static std::vector<PCIDeviceMRADataObject*> walk(PCIDeviceMRA& devices)
    {
        std::vector<PCIDeviceMRADataObject*> all;
        PCIDeviceMRADataObject* data = nullptr;
        // The loop stops at the first nonzero answer. The answer 2 leaves data at the last object,
        // so that object is not pushed twice.
        for (int r = devices.getFirstData(false, &data); r == 0; r = devices.getNextData(false, &data))
            all.push_back(data);
        return all;
    }

    static pcidev_t tuple(PCIDeviceMRADataObject* data)
    {
        pcidev_t t{};
        data->getPCITuple(t);
        return t;
    }

    BmcSimulation sim;
    PciSysfsTree tree;
    CapturedLog log;
};

// A NIC with a cache-line size in its header, a bridge and a storage
// controller in slot 3 behind it, and an empty slot.
class ThreeFunctions : public PciDeviceAdapter {
protected:
    void SetUp() override
    {
        PciFunction nic = function(0, 0x19, 0);
        // No capabilities and a cache-line size of 0x08, which the record test and the copy test
        // read back.
        nic.config = configHeader(nic, {}, 0x08);
        tree.addFunction(nic);
        PciFunction bridge = function(0, 0x1C, 0);
        bridge.deviceId = 0x1D10;
        bridge.classCode = 0x060400;
        tree.addFunction(bridge);
        PciFunction raid = function(3, 0, 0);
        raid.vendor = 0x1D5A;
        raid.deviceId = 0x323A;
        raid.subsystemVendor = 0x1D5A;
        raid.subsystemDevice = 0x3245;
        raid.classCode = 0x010400;
        raid.revision = 0x05;
        raid.parent = "0000:00:1c.0";
        raid.linkWidth = 8;
        raid.config = configHeader(raid);  // cache-line size 0x10
        tree.addFunction(raid);
        // Slot 3 holds bus 3, so the storage controller is the only function in a slot and the
        // only one given a capability. Slot 4 names a bus with no functions.
        tree.addSlot("3", "0000:03:00");
        tree.addSlot("4", "0000:04:00");  // empty
        // The storage device has no name in this database, so its text falls back to "Device 323a"
        // after its vendor's name.
        tree.writePciIds("8086  Intel Corporation\n\t10c9  82576 Gigabit Network Connection\n"
                         "1d5a  QK Systems\n");
        // The base SetUp runs after the tree is filled. The adapter reads the tree only when a
        // test makes one.
        PciDeviceAdapter::SetUp();
    }
};

TEST_F(ThreeFunctions, WalkedTwiceInTheLibrarysOrder)
{
    auto devices = adapter();
    const auto first = walk(*devices);
    ASSERT_EQ(first.size(), 3u);  // the empty slot is no function
    EXPECT_EQ(tuple(first[0]).device, 0x19u);
    EXPECT_EQ(tuple(first[1]).device, 0x1Cu);
    EXPECT_EQ(tuple(first[2]).bus, 3u);

    // After the last, 2 on every call and the out-parameter untouched.
    PCIDeviceMRADataObject* data = nullptr;
    EXPECT_EQ(devices->getNextData(false, &data), 2);
    EXPECT_EQ(devices->getNextData(true, &data), 2);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(walk(*devices), first);  // the same records again
    // updateAll answers 0 but reads nothing again, so the next walk gives the same pointers.
    EXPECT_EQ(devices->updateAll(), 0);
    EXPECT_EQ(walk(*devices), first);
}

TEST_F(ThreeFunctions, DataObjectsCarryTheLibrarysRecord)
{
    sim->setIdentity(0x20, 11, 0x0100);
    auto devices = adapter();
    const auto all = walk(*devices);
    ASSERT_EQ(all.size(), 3u);

    PCIDeviceMRADataObject* raid = all[2];
    unsigned short id = 0;
    unsigned char byte = 0;
    std::string text;
    EXPECT_EQ(raid->getVendorID(id), 0);
    EXPECT_EQ(id, 0x1D5A);
    raid->getDeviceID(id);
    EXPECT_EQ(id, 0x323A);
    raid->getSubVendorID(id);
    EXPECT_EQ(id, 0x1D5A);
    raid->getSubDeviceID(id);
    EXPECT_EQ(id, 0x3245);
    raid->getClassCode(byte);
    EXPECT_EQ(byte, 0x01);
    raid->getSubClassCode(byte);
    EXPECT_EQ(byte, 0x04);
    raid->getProgrammingInterface(byte);
    EXPECT_EQ(byte, 0x00);
    raid->getRevisionID(byte);
    EXPECT_EQ(byte, 0x05);
    raid->getClassCode(text);
    EXPECT_EQ(text, "RAID bus controller");
    raid->getPciProductStr(text);
    EXPECT_EQ(text, "QK Systems: Device 323a");
    raid->getVendorID(text);
    EXPECT_EQ(text, "QK Systems");
    raid->getDeviceID(text);
    EXPECT_EQ(text, "Device 323a");
    raid->getPhysLoc(text);
    EXPECT_EQ(text, "85-FF-03-FF-FF-FF-FF-FF");
    EXPECT_EQ(raid->getCapabilities(), Capabilities{PCICapabilityPCIExpress});

    PCIDeviceMRADataObject* nic = all[0];
    nic->getCacheLineSize(byte);
    EXPECT_EQ(byte, 0x08);
    nic->getDeviceID(text);
    EXPECT_EQ(text, "82576 Gigabit Network Connection");
    physloc_t code{};
    nic->getPhysLoc(code);
    EXPECT_EQ(code.byte[0], 0x88);  // an embedded network controller
    // The NIC sits in no slot, so it gets no bus capability.
    EXPECT_EQ(nic->getCapabilities(), Capabilities{});
}

TEST_F(ThreeFunctions, CopiesOutliveTheAdapterAndTheLibrarysTree)
{
    auto devices = adapter();
    const auto all = walk(*devices);
    ASSERT_EQ(all.size(), 3u);
    // The concrete type is needed to copy, since copying through the base would drop the record.
    auto* nic = dynamic_cast<PCIDeviceMRADataObjectKapci*>(all[0]);
    ASSERT_NE(nic, nullptr);
    PCIDeviceMRADataObjectKapci copy(*nic);
    PCIDeviceMRADataObjectKapci assigned(log.logger);
    assigned = *dynamic_cast<PCIDeviceMRADataObjectKapci*>(all[2]);
    // Deleting the adapter frees its data objects and, as checked next, drops the last library
    // reference. copy and assigned are objects of their own and remain.
    devices.reset();
    ASSERT_FALSE(IsPCILibInit());  // the library forgot its tree

    // Read under the sanitizers: nothing points into freed memory.
    unsigned char size = 0;
    copy.getCacheLineSize(size);
    EXPECT_EQ(size, 0x08);
    std::string text;
    copy.getPciProductStr(text);
    EXPECT_EQ(text, "Intel Corporation: 82576 Gigabit Network Connection");
    assigned.getCacheLineSize(size);
    EXPECT_EQ(size, 0x10);
    EXPECT_EQ(assigned.getCapabilities(), Capabilities{PCICapabilityPCIExpress});
}

TEST_F(ThreeFunctions, AdaptersGiveBackTheirLibraryReferences)
{
    // The test takes its own PCI library and location references, so the counts stay above zero
    // while three adapters are made and deleted. Each adapter must give back exactly what it took.
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0);  // one reference of our own
    ASSERT_EQ(QDT::QDTPhysloc::init(255), 0);
    adapter().reset();
    std::unique_ptr<PCISlotMRA>(pciSlotMRAFactory(log.logger)).reset();
    std::unique_ptr<PCIDeviceMRA>(new PCIDeviceMRAKapci(log.logger)).reset();
    // Once the test's location reference is closed, neither side of the location library is open,
    // which shows the adapters kept no reference.
    QDT::QDTPhysloc::close();
    EXPECT_FALSE(QDT::QDTPhysloc::isBMCInit());
    EXPECT_FALSE(QDT::QDTPhysloc::isPCIInit());
    // Still open because the reference from PCI_initLib above has not been given back.
    EXPECT_TRUE(IsPCILibInit());
    EXPECT_EQ(PCI_closeLib(), 0);
    EXPECT_FALSE(IsPCILibInit());  // ours was the last one
    // Every BMC session the adapters opened has been closed.
    EXPECT_EQ(sim->openSessions(), 0);
}

TEST_F(PciDeviceAdapter, LibraryThatFailsToInitialise)
{
    // A root with nothing under it makes the library fail to initialise. The adapter is still
    // made, with exactly one warning and an empty list.
    PCI_setSysfsRootForTests((tree.root() + "/nothing-here").c_str());
    ASSERT_EQ(QDT::QDTPhysloc::init(2), 0);  // a BMC reference of our own
    auto devices = adapter();
    EXPECT_EQ(count(log.text(), "[Warn]"), 1u) << log.text();
    EXPECT_EQ(count(log.text(), "[Warn] Cannot read the PCI devices in sysfs"), 1u) << log.text();
    PCIDeviceMRADataObject* data = nullptr;
    // An empty list answers 2 from getFirstData as well, and data stays null.
    EXPECT_EQ(devices->getFirstData(false, &data), 2);
    EXPECT_EQ(devices->getNextData(false, &data), 2);
    EXPECT_EQ(data, nullptr);
    devices.reset();
    // Matches init(2). The checks below show the adapter gave back its own reference on the
    // failure path too.
    QDT::QDTPhysloc::close(2);
    EXPECT_FALSE(QDT::QDTPhysloc::isBMCInit());  // ours was the only reference
    EXPECT_FALSE(QDT::QDTPhysloc::isPCIInit());
    EXPECT_FALSE(IsPCILibInit());
}

TEST_F(PciDeviceAdapter, WithoutABmcTheListIsTheSame)
{
    // Every BMC open fails with a timeout. The device list must not depend on the BMC.
    sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT);
    tree.addFunction(function(0, 2, 0));
    testing::internal::CaptureStdout();  // the location library prints its own failure
    auto devices = adapter();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(count(log.text(), "[Warn] BMC open failed. Check /etc/init.d/qkmgmtbase status"), 1u);
    const auto all = walk(*devices);
    ASSERT_EQ(all.size(), 1u);
    std::string text;
    all[0]->getPhysLoc(text);
    // With no BMC answering, the lookup leaves the location all "FF".
    EXPECT_EQ(text, "FF-FF-FF-FF-FF-FF-FF-FF");
}

// ---- Capabilities from the bus ----

struct CapabilityCase {
    // Printed as the test's name by PrintTo and by the name generator below.
    const char* name;
    // Edits the function before it is added to the tree.
    std::function<void(PciFunction&)> shape;
    // Whether bus 2 is put in slot 1.
    bool inSlot;
    Capabilities expected;
};

// Prints the case by its name instead of a byte dump of the struct.
void PrintTo(const CapabilityCase& c, std::ostream* out)
{
    *out << c.name;
}

class BusCapability : public PciDeviceAdapter, public ::testing::WithParamInterface<CapabilityCase> {};

TEST_P(BusCapability, OneCapabilityAtMost)
{
    const CapabilityCase& c = GetParam();
    PciFunction f = function(2, 0, 0);
    f.config = configHeader(f);
    // Runs after the default header is made, so a case can edit that header or replace it.
    c.shape(f);
    tree.addFunction(f);
    if (c.inSlot)
        tree.addSlot("1", "0000:02:00");
    auto devices = adapter();
    const auto all = walk(*devices);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getCapabilities(), c.expected);
}

// ORed into byte 0x06 of the header by the 66 MHz cases.
const uint8_t Status66MHz = 0x20;

// Each embedded case has the same header marks as a slotted case but expects nothing, because only
// a function in a slot gets a bus capability. Pci33 expects an empty list, not
// PCICapabilityUnknown.
INSTANTIATE_TEST_SUITE_P(
    Buses, BusCapability,
    ::testing::Values(
        CapabilityCase{"Pci66", [](PciFunction& f) { f.config[0x06] |= Status66MHz; }, true, {PCICapability66MHz}},
        CapabilityCase{"Pci33", [](PciFunction&) {}, true, {}},
        CapabilityCase{"PciX", [](PciFunction& f) { f.config = configHeader(f, {0x07}); }, true, {PCICapabilityPCIX}},
        CapabilityCase{"PciExpress", [](PciFunction& f) { f.config = configHeader(f, {0x01, 0x10}); }, true,
                       {PCICapabilityPCIExpress}},
        CapabilityCase{"EmbeddedPciExpress", [](PciFunction& f) { f.linkWidth = 4; }, false, {}},
        CapabilityCase{"Embedded66", [](PciFunction& f) { f.config[0x06] |= Status66MHz; }, false, {}}),
    [](const ::testing::TestParamInfo<CapabilityCase>& info) { return std::string(info.param.name); });

// ---- What is listed ----

TEST(PciDeviceEntries, OnlyFunctionsWithAHeaderAreListed)
{
    // An all-zero record with a header pointer is listed. Setting device_absent, or clearing the
    // header, each drops it.
    const uint8_t header[64] = {};
    PciSlotData record;
    std::memset(&record, 0, sizeof record);
    record.config_header = header;
    EXPECT_TRUE(PCIDeviceMRAKapci::listsEntry(record));
    record.device_absent = 1;
    EXPECT_FALSE(PCIDeviceMRAKapci::listsEntry(record));
    record.device_absent = 0;
    record.config_header = nullptr;
    EXPECT_FALSE(PCIDeviceMRAKapci::listsEntry(record));
}

// ---- The data object ----

TEST(PciDeviceDataObject, CapabilityTexts)
{
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCICapabilityUnknown), "Unknown");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCICapability66MHz), "Supports 66MHz");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(PCICapabilityPCIExpress), "Supports PCI Express");
    // 14 and -1 lie just outside the table, one on each side.
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(static_cast<PCICtrlCapabilityEnum>(14)),
              "Unknown Controller Capability value 14");
    EXPECT_EQ(PCIDeviceMRADataObject::CapabilityToString(static_cast<PCICtrlCapabilityEnum>(-1)),
              "Unknown Controller Capability value -1");
}

TEST(PciDeviceDataObject, ProductTextSplitsAtTheFirstColon)
{
    struct Case {
        std::string product, vendor, device;
    };
    const Case cases[] = {
        {"Intel Corporation: 82576 Gigabit", "Intel Corporation", "82576 Gigabit"},
        {"No colon at all", "No colon at all", "No colon at all"},
        {"A: B: C", "A", "B: C"},
        {"Vendor:", "Vendor", ""},   // nothing after the colon
        {"Vendor: ", "Vendor", ""},  // only the blank
        {"Vendor:x", "Vendor", ""},  // the character after the colon is taken for the blank
        {"", "", ""},
    };
    CapturedLog log;
    for (const Case& c : cases) {
        PciSlotData record;
        std::memset(&record, 0, sizeof record);
        // Only the text's bytes are copied. The zeroed record supplies its terminator.
        std::memcpy(record.description, c.product.data(), c.product.size());
        PCIDeviceMRADataObjectKapci data(log.logger);
        testing::internal::CaptureStdout();  // no BMC here: the location library says so
        data.initialize(&record);
        testing::internal::GetCapturedStdout();
        std::string text;
        EXPECT_EQ(data.getVendorID(text), 0);
        EXPECT_EQ(text, c.vendor) << c.product;
        EXPECT_EQ(data.getDeviceID(text), 0);
        EXPECT_EQ(text, c.device) << c.product;
        data.getPciProductStr(text);
        EXPECT_EQ(text, c.product);
    }
}

TEST(PciDeviceDataObject, TextsAreBoundedByTheirFields)
{
    PciSlotData record;
    std::memset(&record, 'x', sizeof record);  // no terminator anywhere
    // Cleared so that initialize takes the no-header branch instead of reading through a pointer
    // made of 'x' bytes.
    record.config_header = nullptr;
    CapturedLog log;
    PCIDeviceMRADataObjectKapci data(log.logger);
    testing::internal::CaptureStdout();
    data.initialize(&record);
    testing::internal::GetCapturedStdout();
    std::string text;
    data.getPciProductStr(text);
    // Exactly the field's size: fieldText stopped at the end of the array.
    EXPECT_EQ(text, std::string(sizeof record.description, 'x'));
    data.getClassCode(text);
    EXPECT_EQ(text, std::string(sizeof record.class_text, 'x'));
    unsigned char size = 0;
    data.getCacheLineSize(size);
    EXPECT_EQ(size, 255);  // no header

    // A header too short to hold the register.
    const uint8_t shortHeader[12] = {};
    record.config_header = shortHeader;
    // The length 12 equals the register's offset, so the length > 12 test fails and the byte stays
    // unknown.
    record.config_header_length = sizeof shortHeader;
    testing::internal::CaptureStdout();
    data.initialize(&record);
    testing::internal::GetCapturedStdout();
    data.getCacheLineSize(size);
    EXPECT_EQ(size, 255);
    data.initialize(nullptr);  // changes nothing
    data.getPciProductStr(text);
    // Still the full field from the first initialize.
    EXPECT_EQ(text.size(), sizeof record.description);
}

TEST(PciDeviceDataObject, FreshObjectHoldsTheUnsetValues)
{
    CapturedLog log;
    PCIDeviceMRADataObjectKapci data(log.logger);
    unsigned short id = 0;
    // The calls go through base-class member pointers, and virtual dispatch still picks the Kapci
    // getters.
    for (auto get : {&PCIDeviceMRADataObject::getSubVendorID, &PCIDeviceMRADataObject::getSubDeviceID}) {
        EXPECT_EQ((data.*get)(id), 0);
        EXPECT_EQ(id, 65535);
    }
    data.getDeviceID(id);
    EXPECT_EQ(id, 65535);
    data.getVendorID(id);
    EXPECT_EQ(id, 65535);
    unsigned char byte = 0;
    for (auto get : {&PCIDeviceMRADataObject::getSubClassCode, &PCIDeviceMRADataObject::getProgrammingInterface,
                     &PCIDeviceMRADataObject::getRevisionID, &PCIDeviceMRADataObject::getCacheLineSize}) {
        EXPECT_EQ((data.*get)(byte), 0);
        EXPECT_EQ(byte, 255);
    }
    data.getClassCode(byte);
    EXPECT_EQ(byte, 255);
    pcidev_t t{};
    data.getPCITuple(t);
    EXPECT_EQ(t.domain, 4294967295u);
    EXPECT_EQ(t.bus, 4294967295u);
    EXPECT_EQ(t.device, 4294967295u);
    EXPECT_EQ(t.function, 4294967295u);
    // Set beforehand, so the check shows the getter writes the text even on a fresh object.
    std::string text = "unchanged?";
    data.getPhysLoc(text);
    EXPECT_EQ(text, "FF-FF-FF-FF-FF-FF-FF-FF");
    using TextGetter = int (PCIDeviceMRADataObject::*)(std::string&);
    for (TextGetter get : std::initializer_list<TextGetter>{&PCIDeviceMRADataObject::getPciProductStr,
                                                            &PCIDeviceMRADataObject::getClassCode}) {
        text = "x";
        EXPECT_EQ((data.*get)(text), 0);
        EXPECT_EQ(text, "");
    }
    data.getVendorID(text);
    EXPECT_EQ(text, "");
    data.getDeviceID(text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(data.getCapabilities().empty());

    physloc_t code{};
    code.byte[0] = 0x12;
    data.setPhysLoc(code);
    physloc_t back{};
    data.getPhysLoc(back);
    EXPECT_EQ(std::memcmp(&back, &code, sizeof code), 0);  // stored unchanged
    data.addCapabilities(PCICapabilityPCIX);
    EXPECT_EQ(data.getCapabilities(), Capabilities{PCICapabilityPCIX});
}

}  // namespace
