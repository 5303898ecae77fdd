/*
 * Tests libkapci against fake sysfs trees built by PciSysfsTree. Each test points the library at a
 * tree's root, opens it, and checks the records listed, lookups by address and slot, reference
 * counting and handling of malformed files; one last test checks the machine's real sysfs. Records
 * come back as pointers into the library's shared entries, so tests read them only while a
 * reference is held. The root must be set before the first PCI_initLib, since only that call reads
 * the tree.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <string>

#include "PciSysfsTree.h"
#include "kapci.h"

using namespace PciTesting;

namespace {

// Holds one library reference on a tree for the scope.
class Opened {
public:
    // Sets the root first: PCI_initLib reads sysfs only when no reference is held, and reads it
    // from the root in force at that moment.
    explicit Opened(const std::string& root)
    {
        PCI_setSysfsRootForTests(root.c_str());
        result = PCI_initLib(nullptr, nullptr);
    }
    ~Opened()
    {
        // A failed open added no reference, and closing then would return PCI_E_NOT_INITIALISED,
        // so only a successful open is balanced by a close.
        if (result == 0)
            PCI_closeLib();
        // Null puts the root back to "/", so later tests and the real-machine test read the real
        // tree.
        PCI_setSysfsRootForTests(nullptr);
    }
    // 0 on success, otherwise the error PCI_initLib gave.
    int result;
};

// Collects every record by index; the pointers stay valid only until the library's last close
// clears its entries.
std::vector<PciSlotData*> entries()
{
    std::vector<PciSlotData*> all;
    unsigned int count = 0;
    EXPECT_EQ(PCI_getNumInterfaces(&count), 0);
    for (unsigned int i = 0; i < count; ++i) {
        PciSlotData* record = nullptr;
        EXPECT_EQ(PCI_getSlotDataByIndex(i, &record), 0);
        all.push_back(record);
    }
    return all;
}

// Builds a function with only its address, identifiers and class code; tests set parent, link
// width and config themselves.
PciFunction function(unsigned bus, unsigned device, unsigned fn, uint16_t vendor, uint16_t id, uint32_t classCode)
{
    PciFunction f;
    f.bus = bus;
    f.device = device;
    f.function = fn;
    f.vendor = vendor;
    f.deviceId = id;
    f.classCode = classCode;
    return f;
}

// A server: host bridge, a root port with a two-port NIC in slot 3 behind it,
// an embedded SAS controller, a PCI-X function, an empty slot 5.
class PciServer : public ::testing::Test {
protected:
    // Functions are added out of address order (the NIC's function 1 before 0) so the listing test
    // checks sorting, and slot "broken" has an address that cannot be parsed, so the listing
    // expects it to be left out. The host bridge gets a config file while the root port gets none,
    // which the records test relies on.
    void SetUp() override
    {
        PciFunction host = function(0, 0, 0, 0x8086, 0x0D57, 0x060000);
        host.config = configHeader(host);
        tree.addFunction(host);
        PciFunction port = function(0, 0x1C, 0, 0x8086, 0x1D10, 0x060400);
        tree.addFunction(port);
        for (unsigned fn : {1u, 0u}) {
            PciFunction nic = function(3, 0, fn, 0x8086, 0x10C9, 0x020000);
            nic.parent = "0000:00:1c.0";
            nic.linkWidth = 8;
            nic.config = configHeader(nic, {0x01, 0x10}, 0x08);
            tree.addFunction(nic);
        }
        PciFunction sas = function(0, 0x1F, 2, 0x1000, 0x0072, 0x010700);
        sas.config = configHeader(sas, {0x01, 0x05, 0x10});
        tree.addFunction(sas);
        PciFunction pcix = function(0x0A, 2, 0, 0x1AF4, 0x1041, 0x0C0400);
        pcix.config = configHeader(pcix, {0x07});
        tree.addFunction(pcix);
        tree.addSlot("3", "0000:03:00", "8.0 GT/s PCIe");
        tree.addSlot("5", "0000:05:00", "66 MHz PCI");
        tree.addSlot("broken", "not an address");
        // The vendor section ends at the class line, so the 1af4 line after it names no vendor,
        // and the records test expects the fallback description for that function.
        tree.writePciIds("# comment\n"
                         "8086  Intel Corporation\n"
                         "\t10c9  82576 Gigabit Network Connection\n"
                         "\t\t8086 0001  subsystem line\n"
                         "1000  Broadcom / LSI\n"
                         "C 02  Network controller\n"
                         "1af4  not a vendor: after the class section\n");
    }
    PciSysfsTree tree;
};

TEST_F(PciServer, ListsFunctionsInAddressOrderThenEmptySlots)
{
    Opened library(tree.root());
    ASSERT_EQ(library.result, 0);
    const std::vector<PciSlotData*> all = entries();
    ASSERT_EQ(all.size(), 7u);
    // Bus, device and function print in decimal: device 0x1C is 28, 0x1F is 31, bus 0x0A is 10.
    // The empty slot 5 comes last, after all functions, though its bus is below 10; slot 3 holds
    // the NIC and adds no empty entry.
    const char* expected[] = {"0:0.0", "0:28.0", "0:31.2", "3:0.0", "3:0.1", "10:2.0", "5:0.0"};
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::to_string(all[i]->bus) + ":" + std::to_string(all[i]->device) + "." +
                      std::to_string(all[i]->function),
                  expected[i]);
    // The empty slot's bus type and clock come from its "66 MHz PCI" speed string, and it has no
    // config header.
    EXPECT_TRUE(all[6]->device_absent);
    EXPECT_EQ(all[6]->slot, 5u);
    EXPECT_EQ(all[6]->bus_type, PCI_BUS_TYPE_PCI);
    EXPECT_EQ(all[6]->slot_clock_mhz, 66);
    EXPECT_EQ(all[6]->config_header, nullptr);
}

TEST_F(PciServer, RecordsCarryIdentifiersNamesSlotsAndBusTypes)
{
    Opened library(tree.root());
    ASSERT_EQ(library.result, 0);

    PciSlotData* nic = nullptr;
    // Arguments run domain, bus, device, function; this is the NIC's second function.
    ASSERT_EQ(PCI_getSlotDataByDevFn(0, 3, 0, 1, &nic), 0);
    EXPECT_EQ(nic->vendor_id, 0x8086);
    EXPECT_EQ(nic->device_id, 0x10C9);
    EXPECT_EQ(nic->subsystem_vendor_id, 0x8086);
    EXPECT_EQ(nic->subsystem_device_id, 0x0001);
    EXPECT_EQ(nic->base_class, 0x02);
    EXPECT_STREQ(nic->description, "Intel Corporation: 82576 Gigabit Network Connection");
    EXPECT_STREQ(nic->class_text, "Ethernet controller");
    EXPECT_FALSE(nic->embedded);
    EXPECT_EQ(nic->slot, 3u);  // behind the root port, in the slot at 03:00
    EXPECT_EQ(nic->bus_type, PCI_BUS_TYPE_PCIE);
    EXPECT_EQ(nic->link_width, 8);
    ASSERT_NE(nic->config_header, nullptr);
    // Byte 0x0C matches the value passed to configHeader, showing the config file was read rather
    // than rebuilt.
    EXPECT_EQ(nic->config_header[0x0C], 0x08);
    EXPECT_EQ(nic->cabinet, PCI_NOT_SET);
    EXPECT_EQ(nic->root_port, PCI_NOT_SET);
    EXPECT_EQ(PCI_getSlotNumber(0, 3, 0, 1), 3);

    PciSlotData* sas = nullptr;
    ASSERT_EQ(PCI_getSlotDataByDevFn(0, 0, 0x1F, 2, &sas), 0);
    EXPECT_TRUE(sas->embedded);
    EXPECT_EQ(sas->slot, PCI_NOT_SET);
    // The vendor is named but the device has no line in the IDs text, so the device part falls
    // back to its hex ID.
    EXPECT_STREQ(sas->description, "Broadcom / LSI: Device 0072");
    EXPECT_STREQ(sas->class_text, "Serial Attached SCSI controller");
    EXPECT_EQ(sas->bus_type, PCI_BUS_TYPE_PCIE);  // from its capability, without a link width
    EXPECT_EQ(sas->link_width, 0);
    // Slot numbers come back as non-negative ints, so PCI_getSlotNumber negates its error codes.
    EXPECT_EQ(PCI_getSlotNumber(0, 0, 0x1F, 2), -PCI_E_NOT_IN_SLOT);

    PciSlotData* pcix = nullptr;
    ASSERT_EQ(PCI_getSlotDataByDevFn(0, 0x0A, 2, 0, &pcix), 0);
    EXPECT_EQ(pcix->bus_type, PCI_BUS_TYPE_PCIX);
    // Neither part has a name, since 1af4 appears only after the class section.
    EXPECT_STREQ(pcix->description, "Vendor 1af4: Device 1041");

    // Without a "config" file the header is built from the identifiers.
    PciSlotData* port = nullptr;
    ASSERT_EQ(PCI_getSlotDataByDevFn(0, 0, 0x1C, 0, &port), 0);
    ASSERT_NE(port->config_header, nullptr);
    // The header built from identifiers is 64 bytes; byte 0x0B carries the base class 0x06 of
    // class code 0x060400.
    EXPECT_EQ(port->config_header_length, 64u);
    EXPECT_EQ(port->config_header[0x0B], 0x06);
    EXPECT_EQ(port->bus_type, PCI_BUS_TYPE_PCI);
    EXPECT_EQ(port->bus_clock_mhz, 33);

    PciSlotData* none = nullptr;
    EXPECT_EQ(PCI_getSlotDataByDevFn(0, 5, 0, 0, &none), PCI_E_NOT_FOUND);  // the empty slot is no function
    // An unknown address, an index past the 7 entries and a null out-pointer each give their own
    // code.
    EXPECT_EQ(PCI_getSlotNumber(0, 9, 9, 0), -PCI_E_NOT_FOUND);
    EXPECT_EQ(PCI_getSlotDataByIndex(99, &none), PCI_E_INDEX);
    EXPECT_EQ(PCI_getSlotDataByDevFn(0, 3, 0, 1, nullptr), PCI_E_INVALID_ARGUMENT);
}

TEST_F(PciServer, ReferencesKeepTheRecordsUntilTheLastClose)
{
    // Calls the library directly instead of through Opened so that two references can be held at
    // once.
    PCI_setSysfsRootForTests(tree.root().c_str());
    EXPECT_FALSE(IsPCILibInit());
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0);
    PciSlotData* first = nullptr;
    ASSERT_EQ(PCI_getSlotDataByIndex(0, &first), 0);
    // The second open only raises the count to 2, without rereading the tree.
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0);

    // Dropping to one reference keeps the entries, so index 0 still gives the pointer taken
    // before.
    EXPECT_EQ(PCI_closeLib(), 0);
    EXPECT_TRUE(IsPCILibInit());
    PciSlotData* again = nullptr;
    ASSERT_EQ(PCI_getSlotDataByIndex(0, &again), 0);
    EXPECT_EQ(again, first);  // the same record, still readable
    EXPECT_EQ(first->vendor_id, 0x8086);

    // The last close clears the entries; every call after it reports PCI_E_NOT_INITIALISED, a
    // third close included.
    EXPECT_EQ(PCI_closeLib(), 0);
    EXPECT_FALSE(IsPCILibInit());
    unsigned int count = 0;
    EXPECT_EQ(PCI_getNumInterfaces(&count), PCI_E_NOT_INITIALISED);
    EXPECT_EQ(PCI_getSlotNumber(0, 3, 0, 0), -PCI_E_NOT_INITIALISED);
    EXPECT_EQ(PCI_closeLib(), PCI_E_NOT_INITIALISED);
    // Non-null reserved arguments are refused before any state is touched.
    EXPECT_EQ(PCI_initLib(&count, nullptr), PCI_E_INVALID_ARGUMENT);
    EXPECT_STREQ(PCI_strerror(PCI_E_NOT_INITIALISED), "PCI library not initialised");
    // PCI_strerror takes codes of either sign, matching the negated codes of PCI_getSlotNumber.
    EXPECT_STREQ(PCI_strerror(-PCI_E_NOT_IN_SLOT), "PCI function is not in a slot");

    // Opened again, the library reads the tree afresh.
    PciFunction late = function(0x20, 0, 0, 0x8086, 0x10C9, 0x020000);
    tree.addFunction(late);
    // References are 0 again, so this open rereads the tree: the 7 earlier entries plus the new
    // function on bus 0x20.
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0);
    EXPECT_EQ(entries().size(), 8u);
    PCI_closeLib();
    PCI_setSysfsRootForTests(nullptr);
}

// Each bad input must still yield a record with bounded contents rather than fail the open.
TEST(PciMalformed, BadFilesAndLoopsGiveBoundedRecords)
{
    PciSysfsTree tree;
    PciFunction looping = function(0, 1, 0, 0x8086, 0x1234, 0x020000);
    looping.config = configHeader(looping, {0x01});
    looping.config[0x41] = 0x40;  // the capability list points at itself
    tree.addFunction(looping);
    PciFunction garbage = function(0, 2, 0, 0x8086, 0x1234, 0x020000);
    tree.addFunction(garbage);
    // Bad vendor, class and config files go into this function's directory.
    const std::string directory = "sys/devices/pci0000:00/" + garbage.address();
    tree.writeFile(directory + "/vendor", "garbage");
    tree.writeFile(directory + "/class", std::string(5000, 'f'));
    tree.writeFile(directory + "/config", "short");
    // A directory whose name is not a PCI address; the test expects it to add no entry.
    tree.writeFile("sys/bus/pci/devices/not-an-address/vendor", "0x8086\n");
    // An over-long line, then a vendor ID padded with 1000 spaces and no name.
    tree.writePciIds(std::string(2000, 'x') + "\n8086" + std::string(1000, ' ') + "\n");

    Opened library(tree.root());
    ASSERT_EQ(library.result, 0);
    const std::vector<PciSlotData*> all = entries();
    // Only the looping and the garbage functions remain; the bad directory is dropped.
    ASSERT_EQ(all.size(), 2u);
    // The walk over the looping capability list ends, and the function is typed as plain PCI.
    EXPECT_EQ(all[0]->bus_type, PCI_BUS_TYPE_PCI);
    // An unparsable vendor file reads as 0xFFFF, and the over-long class file gives a base class
    // of 0xFF.
    EXPECT_EQ(all[1]->vendor_id, 0xFFFF);
    EXPECT_EQ(all[1]->base_class, 0xFF);
    EXPECT_STREQ(all[1]->description, "Vendor ffff: Device 1234");
    // The five-byte config file is replaced by a 64-byte header built from the identifiers.
    EXPECT_EQ(all[1]->config_header_length, 64u);
}

TEST(PciMalformed, AMissingTreeFailsTheOpen)
{
    Opened library("/nonexistent-qdt-root");
    // The tree cannot be read, so no reference is taken and Opened's destructor does not close.
    EXPECT_EQ(library.result, PCI_E_NO_SYSFS);
    EXPECT_FALSE(IsPCILibInit());
}

// This machine: the library lists every function sysfs has.
TEST(PciThisMachine, ListsTheRealFunctions)
{
    // Counts the function directories in the real tree, skipping "." and ".." along with any other
    // dot-prefixed name.
    DIR* directory = opendir("/sys/bus/pci/devices");
    if (directory == nullptr)
        GTEST_SKIP() << "no sysfs PCI tree here";
    size_t functions = 0;
    while (const dirent* entry = readdir(directory))
        functions += entry->d_name[0] != '.';
    closedir(directory);

    // Opened restored the root to "/", so this reads the machine's own sysfs.
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0);
    size_t listed = 0;
    for (const PciSlotData* record : entries()) {
        // Empty-slot entries are not functions, so only the others are compared with the directory
        // count.
        if (record->device_absent)
            continue;
        ++listed;
        EXPECT_NE(record->config_header, nullptr);
        EXPECT_NE(record->description[0], '\0');
    }
    PCI_closeLib();
    EXPECT_EQ(listed, functions);
}

}  // namespace
