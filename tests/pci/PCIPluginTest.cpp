// The production PCI plug-in alone in the small CIMOM, on this machine: one
// QDT_PCIDevice per function sysfs lists, with the identifiers, class codes
// and revision sysfs holds, its name from pci.ids, and one QDT_SystemPCIDevice
// each; no slot where sysfs lists none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CimText.h"
#include "Host.h"
#include "PluginDirectory.h"

using namespace Cimom;
namespace fs = std::filesystem;

namespace {

// Each entry in this directory is one PCI function, named domain:bus:device.function in
// hexadecimal.
const fs::path PciDevices = "/sys/bus/pci/devices";

// A sysfs attribute such as "0x1af4" as a number.
unsigned long attribute(const fs::path& device, const char* name)
{
    // Reads the first whitespace-separated token; std::stoul with base 16 accepts the "0x" prefix,
    // so "0x1af4" gives 6900. An unreadable or empty file leaves text empty, and std::stoul then
    // throws std::invalid_argument, failing the test.
    std::ifstream file(device / name);
    std::string text;
    file >> text;
    return std::stoul(text, nullptr, 16);
}

// What the test itself reads of one function.
struct SysfsFunction {
    // Raw values as sysfs gives them; classCode keeps all three bytes.
    unsigned long vendor, device, subsystemVendor, subsystemDevice, classCode, revision;
};

// Keyed by the DeviceID the plug-in must give: "0000:00:05.0" keeps its
// device number in decimal.
std::map<std::string, SysfsFunction> sysfsFunctions()
{
    std::map<std::string, SysfsFunction> functions;
    // On a machine without this directory the map is empty, and the test then expects the plug-in
    // to serve no devices.
    if (!fs::exists(PciDevices))
        return functions;
    for (const fs::directory_entry& entry : fs::directory_iterator(PciDevices)) {
        unsigned domain = 0, bus = 0, device = 0, function = 0;
        // Entries whose names do not parse into four hexadecimal fields are skipped.
        if (std::sscanf(entry.path().filename().c_str(), "%x:%x:%x.%x", &domain, &bus, &device, &function) != 4)
            continue;
        char id[64];
        // The device field is parsed as hexadecimal but printed in decimal: "0000:00:1f.3" becomes
        // "QKZ:QDT_PCIDevice:0000:00:31.3".
        std::snprintf(id, sizeof id, "QKZ:QDT_PCIDevice:%04x:%02x:%02u.%u", domain, bus, device, function);
        const fs::path& dir = entry.path();
        // Attributes are read in the order of SysfsFunction's fields.
        functions[id] = {attribute(dir, "vendor"),           attribute(dir, "device"),
                         attribute(dir, "subsystem_vendor"), attribute(dir, "subsystem_device"),
                         attribute(dir, "class"),            attribute(dir, "revision")};
    }
    return functions;
}

// The vendor's name in Debian's pci.ids, empty when the file or the vendor is missing.
std::string vendorName(unsigned long vendor)
{
    std::ifstream ids("/usr/share/misc/pci.ids");
    char prefix[8];
    // Four lowercase hex digits and two spaces, six characters plus the terminator; device lines
    // in pci.ids start with a tab, so only vendor lines can match, e.g. vendor 0x1af4 matches
    // lines starting "1af4  ".
    std::snprintf(prefix, sizeof prefix, "%04lx  ", vendor);
    for (std::string line; std::getline(ids, line);)
        if (line.compare(0, 6, prefix) == 0)
            return line.substr(6);
    return std::string();
}

// Returns ~0ul when the property is absent and ~1ul when it is neither uint8 nor uint16; both lie
// above any 16-bit value, so a failed comparison shows which case occurred.
unsigned long number(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    if (!value)
        return ~0ul;
    switch (value->type()) {
    case CMPI_uint8:
        return value->scalar().uint8;
    case CMPI_uint16:
        return value->scalar().uint16;
    default:
        return ~1ul;
    }
}

std::string text(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    // "(absent)" stands in when the property is missing or has no text, so comparisons fail with a
    // readable value instead of dereferencing null.
    return value && value->text() ? *value->text() : "(absent)";
}

class PCIOnThisMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts its own host over a plug-in directory holding only the PCI plug-in and
        // its registration.
        ASSERT_TRUE(host.start(_plugins.path()));
        ASSERT_THAT(host.errors(), ::testing::IsEmpty());
    }
    void TearDown() override { host.stop(); }

    Answer enumerate(const char* className)
    {
        Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        return answer;
    }

    Host host;

private:
    // Built before SetUp runs; TearDown stops the host before either member is destroyed.
    QDT::testing::PluginDirectory _plugins{{QDT_PCI_PLUGIN, QDT_PCI_REGISTRATION}, "qdt-pci-test"};
};

TEST_F(PCIOnThisMachine, EveryFunctionAsSysfsHoldsIt)
{
    const std::map<std::string, SysfsFunction> expected = sysfsFunctions();
    const Answer devices = enumerate("QDT_PCIDevice");
    std::map<std::string, const CimInstance*> served;
    // Keyed by DeviceID, so two instances with the same DeviceID collapse into one entry and
    // change the count checked next.
    for (const CimInstance* device : devices.instances())
        served[text(*device, "DeviceID")] = device;
    ASSERT_EQ(served.size(), expected.size());

    for (const auto& [id, function] : expected) {
        // ASSERT stops at the first function the plug-in does not serve, so served[id] below never
        // inserts a null entry.
        ASSERT_EQ(served.count(id), 1u) << id;
        const CimInstance& device = *served[id];
        EXPECT_EQ(number(device, "VendorID"), function.vendor) << id;
        EXPECT_EQ(number(device, "PCIDeviceID"), function.device) << id;
        EXPECT_EQ(number(device, "SubsystemVendorID"), function.subsystemVendor) << id;
        EXPECT_EQ(number(device, "SubsystemID"), function.subsystemDevice) << id;
        // The class attribute holds class, subclass and interface bytes: 0x010601 gives ClassCode
        // 0x01 and SubClassCode 0x06; the interface byte is not checked.
        EXPECT_EQ(number(device, "ClassCode"), function.classCode >> 16) << id;
        EXPECT_EQ(number(device, "SubClassCode"), (function.classCode >> 8) & 0xFF) << id;
        EXPECT_EQ(number(device, "Revision"), function.revision) << id;
        const std::string vendor = vendorName(function.vendor);
        // The name's vendor prefix is checked only when pci.ids on this machine lists the vendor.
        if (!vendor.empty()) {
            EXPECT_EQ(text(device, "Name").rfind(vendor + ": ", 0), 0u) << id << ": " << text(device, "Name");
        }
        // Strips the prefix: "QKZ:QDT_PCIDevice:0000:00:31.3" becomes "0000:00:31.3", so the
        // Caption must be "0000:00:31.3- " followed by the Name.
        const std::string address = id.substr(std::string("QKZ:QDT_PCIDevice:").size());
        EXPECT_EQ(text(device, "Caption"), address + "- " + text(device, "Name"));
    }
    // One system-to-device association per function.
    EXPECT_EQ(enumerate("QDT_SystemPCIDevice").instances().size(), expected.size());
}

TEST_F(PCIOnThisMachine, NoSlotsWhereSysfsListsNone)
{
    const fs::path slots = "/sys/bus/pci/slots";
    // Only machines that list no slots can check that every slot-related class is empty.
    if (fs::exists(slots) && !fs::is_empty(slots))
        GTEST_SKIP() << "this machine lists PCI slots";
    for (const char* className : {"QDT_PCISlot", "QDT_PCISlotLocation", "QDT_PCICard", "QDT_PCICardInSlot",
                                  "QDT_SystemPCISlot", "QDT_RealizesPCIDevice"})
        EXPECT_THAT(enumerate(className).instances(), ::testing::IsEmpty()) << className;
}

TEST_F(PCIOnThisMachine, TheWorkerRegistrationAndItsWork)
{
    const Answer workers = enumerate("QDT_AutoStartPCI");
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(text(worker, "ProviderName"), "QDTPCI");
    // Through number(), these must be uint8 or uint16 to compare equal.
    EXPECT_EQ(number(worker, "WorkerPollInterval"), 30u);
    EXPECT_EQ(number(worker, "WorkerPollIntervalStagger"), 14u);

    // PerformWork on the registration's own key must succeed and return 0.
    const Answer work =
        host.invokeMethod(parseObjectPath("root/qkz:QDT_AutoStartPCI.ProviderName=\"QDTPCI\""), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    // Elsewhere the method does not exist.
    const Answer elsewhere = host.invokeMethod(
        parseObjectPath("root/qkz:QDT_PCICard.CreationClassName=\"QDT_PCICard\",Tag=\"PCI Card 1\""), "PerformWork");
    EXPECT_EQ(elsewhere.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace
