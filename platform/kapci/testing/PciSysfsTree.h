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

#include "ScratchDirectory.h"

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
    // Interrupt line in "irq"; negative: no such file.
    int irq = -1;

    std::string address() const;
};

// A network interface's own files.
struct NetInterface {
    std::string name;
    std::string address = "00:1a:4b:cc:dd:ee";  // the MAC, as the kernel prints it
    std::string mtu = "1500";                   // text, so that a test can write a bad one
};

class PciSysfsTree {
public:
    PciSysfsTree();

    const std::string& root() const { return _directory.path(); }

    // Add a bridge before the functions behind it.
    void addFunction(const PciFunction& function);
    void addSlot(const std::string& name, const std::string& address, const std::string& maxBusSpeed = "");
    void writePciIds(const std::string& content);
    void writeFile(const std::string& relative, const std::string& content);

    // Network interfaces, listed in "sys/class/net" as the kernel lists them.
    // One of a PCI function (added before): "<function>/net/<name>", or
    // "<function>/<between>/net/<name>" when a device such as "virtio2" stands
    // between them.
    void addNetInterface(const std::string& functionAddress, const NetInterface& interface,
                         const std::string& between = "");
    // One of no device (lo, bridges): "sys/devices/virtual/net/<name>".
    void addVirtualNetInterface(const NetInterface& interface);
    // A plain directory in "sys/class/net" (older sysfs) whose "device" links
    // to the function; none when functionAddress is empty.
    void addPlainNetInterface(const NetInterface& interface, const std::string& functionAddress);
    // A bonding master: a virtual interface with "bonding/mode",
    // "bonding/slaves" and "bonding/active_slave", named in
    // "sys/class/net/bonding_masters".
    void addBondingMaster(const NetInterface& interface, const std::string& mode, const std::vector<std::string>& slaves,
                          const std::string& activeSlave);
    // Takes the interface out of "sys/class/net".
    void removeNetInterface(const std::string& name);

private:
    std::string _devicePath(const PciFunction& function) const;
    std::string _functionPath(const std::string& address) const;
    void _writeInterfaceFiles(const std::string& directory, const NetInterface& interface);
    void _link(const std::string& relativeTarget, const std::string& relativeLink);

    ScratchDirectory _directory;
    std::vector<PciFunction> _functions;
    std::vector<std::string> _bondingMasters;
};

// A configuration header of 64 bytes with the function's identifiers; the
// status register's capability bit set and the list starting at 0x40 when
// capabilities are given (each entry 2 bytes: id, next).
std::vector<uint8_t> configHeader(const PciFunction& function, const std::vector<uint8_t>& capabilityIds = {},
                                  uint8_t cacheLineSize = 0x10);

}  // namespace PciTesting

#endif
