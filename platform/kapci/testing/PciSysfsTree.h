// Test-side builder of sysfs PCI trees: functions under
// "sys/devices/pci<domain>:<bus>/..." linked from "sys/bus/pci/devices",
// slots under "sys/bus/pci/slots" and an optional pci.ids, in a temporary
// directory that is removed with the object. Point libkapci at it with
// PCI_setSysfsRootForTests(tree.root().c_str()).
#ifndef QDT_PCI_SYSFS_TREE_H
#define QDT_PCI_SYSFS_TREE_H

#include <cstdint>
#include <string>
#include <vector>

namespace PciTesting {

struct PciFunction {
    unsigned int domain = 0, bus = 0, device = 0, function = 0;
    uint16_t vendor = 0x8086, deviceId = 0x10C9;
    uint32_t classCode = 0x020000;
    uint16_t subsystemVendor = 0x8086, subsystemDevice = 0x0001;
    uint8_t revision = 1;
    // The configuration space as sysfs gives it; empty: no "config" file.
    std::vector<uint8_t> config;
    // PCI Express link width in "max_link_width"; negative: no such file.
    int linkWidth = -1;
    // Address ("0000:00:1c.0") of the bridge the function sits behind; empty: the root bus.
    std::string parent;

    std::string address() const;
};

class PciSysfsTree {
public:
    PciSysfsTree();
    ~PciSysfsTree();
    PciSysfsTree(const PciSysfsTree&) = delete;
    PciSysfsTree& operator=(const PciSysfsTree&) = delete;

    const std::string& root() const { return _root; }

    // Add a bridge before the functions behind it.
    void addFunction(const PciFunction& function);
    void addSlot(const std::string& name, const std::string& address, const std::string& maxBusSpeed = "");
    void writePciIds(const std::string& content);
    void writeFile(const std::string& relative, const std::string& content);

private:
    std::string _devicePath(const PciFunction& function) const;

    std::string _root;
    std::vector<PciFunction> _functions;
};

// A configuration header of 64 bytes with the function's identifiers; the
// status register's capability bit set and the list starting at 0x40 when
// capabilities are given (each entry 2 bytes: id, next).
std::vector<uint8_t> configHeader(const PciFunction& function, const std::vector<uint8_t>& capabilityIds = {},
                                  uint8_t cacheLineSize = 0x10);

}  // namespace PciTesting

#endif
