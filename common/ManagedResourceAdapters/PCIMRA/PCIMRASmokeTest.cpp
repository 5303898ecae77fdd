// The PCI adapters against the running system, without fixtures: the device
// list must match "/sys/bus/pci/devices". An absent BMC is reported once per
// process, so this runs in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CapturedLog.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"

namespace fs = std::filesystem;

namespace {

struct SysfsFunction {
    std::string address;
    unsigned long vendor, device, classCode;
};

// Reads the first word of a sysfs file as hex. Base 16 lets strtoul take the 0x prefix, and a
// missing file leaves the text empty, which gives 0.
unsigned long hexFile(const fs::path& path)
{
    std::ifstream in(path);
    std::string text;
    in >> text;
    return std::strtoul(text.c_str(), nullptr, 16);
}

std::vector<SysfsFunction> sysfsFunctions()
{
    std::vector<SysfsFunction> functions;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/bus/pci/devices", error))
        functions.push_back({entry.path().filename().string(), hexFile(entry.path() / "vendor"),
                             hexFile(entry.path() / "device"), hexFile(entry.path() / "class")});
    // Sorted by address text, the order in which the adapter's list is compared. The hex fields
    // have fixed widths, so text order is numeric order.
    std::sort(functions.begin(), functions.end(),
              [](const SysfsFunction& a, const SysfsFunction& b) { return a.address < b.address; });
    return functions;
}

// Any one of the usual database paths counts. Without one, the texts are expected in the numeric
// "Vendor xxxx" and "Device xxxx" form.
bool pciIdDatabase()
{
    for (const char* path : {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"})
        if (fs::exists(path))
            return true;
    return false;
}

bool noSlots()
{
    std::error_code error;
    // An iterator equal to the end iterator means the directory is empty, or could not be opened
    // and error is set.
    return fs::directory_iterator("/sys/bus/pci/slots", error) == fs::directory_iterator();
}

// Probes the BMC with a session opened and closed at once. A failed open counts as no BMC.
bool noBmc()
{
    BMC_t session;
    std::memset(&session, 0, sizeof session);
    if (BMC_open(&session, 0, BMC_OPEN_LOCATION) != 0)
        return true;
    BMC_close(&session);
    return false;
}

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Example: hex4("Device", 0x1af) gives "Device 01af", the four-digit lower-case form compared with
// the adapter's text.
std::string hex4(const char* prefix, unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s %04lx", prefix, value);
    return text;
}

TEST(PciAdaptersSmoke, DeviceListMatchesSysfs)
{
    const std::vector<SysfsFunction> expected = sysfsFunctions();
    if (expected.empty())
        GTEST_SKIP() << "no PCI functions in sysfs";

    CapturedLog log;
    testing::internal::CaptureStdout();  // the location library prints a missing BMC
    std::unique_ptr<PCIDeviceMRA> devices(pciDeviceMRAFactory(log.logger));
    std::unique_ptr<PCISlotMRA> slots(pciSlotMRAFactory(log.logger));
    testing::internal::GetCapturedStdout();

    std::vector<PCIDeviceMRADataObject*> listed;
    PCIDeviceMRADataObject* data = nullptr;
    for (int r = devices->getFirstData(false, &data); r == 0; r = devices->getNextData(false, &data))
        listed.push_back(data);
    ASSERT_EQ(listed.size(), expected.size());

    const bool withNames = pciIdDatabase();
    bool someVendorNamed = false;
    for (size_t i = 0; i < listed.size(); ++i) {
        PCIDeviceMRADataObject* function = listed[i];
        const SysfsFunction& sysfs = expected[i];
        pcidev_t t{};
        function->getPCITuple(t);
        char address[16];
        // Formats the tuple the way sysfs names its directories, so the i-th listed function must
        // match the i-th sorted entry.
        std::snprintf(address, sizeof address, "%04x:%02x:%02x.%x", t.domain, t.bus, t.device, t.function);
        EXPECT_EQ(address, sysfs.address);
        unsigned short id = 0;
        function->getVendorID(id);
        EXPECT_EQ(id, sysfs.vendor) << sysfs.address;
        function->getDeviceID(id);
        EXPECT_EQ(id, sysfs.device) << sysfs.address;
        unsigned char base = 0, sub = 0, progIf = 0;
        function->getClassCode(base);
        function->getSubClassCode(sub);
        function->getProgrammingInterface(progIf);
        // The sysfs class packs the base class, sub-class and interface into one number. For
        // example, 0x010400 is base 0x01, sub-class 0x04 and interface 0x00.
        EXPECT_EQ(static_cast<unsigned long>(base << 16 | sub << 8 | progIf), sysfs.classCode) << sysfs.address;

        std::string vendorText, deviceText;
        function->getVendorID(vendorText);
        function->getDeviceID(deviceText);
        if (withNames) {
            // With a database present, at least one vendor must be named by text. One unnamed
            // vendor does not fail the test.
            someVendorNamed = someVendorNamed || vendorText != hex4("Vendor", sysfs.vendor);
        } else {
            EXPECT_EQ(vendorText, hex4("Vendor", sysfs.vendor));
            EXPECT_EQ(deviceText, hex4("Device", sysfs.device));
        }
        // With no slots, no function gets a bus capability.
        if (noSlots()) {
            EXPECT_TRUE(function->getCapabilities().empty()) << sysfs.address;
        }
        if (noBmc()) {
            std::string location;
            function->getPhysLoc(location);
            EXPECT_EQ(location, "FF-FF-FF-FF-FF-FF-FF-FF") << sysfs.address;
        }
    }
    if (withNames) {
        EXPECT_TRUE(someVendorNamed) << "the PCI ID database names no vendor here";
    }

    if (noSlots()) {
        PCISlotMRADataObject* slot = nullptr;
        EXPECT_EQ(slots->getFirstData(false, &slot), 2);
    }
    if (noBmc()) {
        // Absent, so reported once by each adapter however many are made.
        testing::internal::CaptureStdout();
        std::unique_ptr<PCIDeviceMRA>(pciDeviceMRAFactory(log.logger)).reset();
        std::unique_ptr<PCISlotMRA>(pciSlotMRAFactory(log.logger)).reset();
        testing::internal::GetCapturedStdout();
        // Two adapters of each kind have now been made, yet only two warnings are expected in the
        // whole log: each kind reports the absent BMC once.
        EXPECT_EQ(count(log.text(), "[Warn] BMC open failed"), 2u) << log.text();
    }
    // No warning of any other kind may appear.
    EXPECT_EQ(count(log.text(), "[Warn]"), count(log.text(), "[Warn] BMC open failed")) << log.text();
}

}  // namespace
