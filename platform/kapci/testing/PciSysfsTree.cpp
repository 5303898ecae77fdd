/*
 * Test helper that writes a fake sysfs tree and pci.ids below root() for the reader to parse.
 * Functions go under sys/devices/pciDDDD:BB, nested below the directory of the bridge named as
 * their parent, and are linked from sys/bus/pci/devices. _functions remembers added functions so
 * later calls can find their paths. A bridge must therefore be added before its children, and a
 * function before any network interface attached to it. An unknown parent or function throws
 * std::runtime_error, and so does a failed write.
 */
#include "PciSysfsTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace PciTesting {

namespace {

std::string hex(unsigned long value, int digits)
{
    char text[16];
    // Sysfs-style text with a 0x prefix and a newline: hex(0x8086, 4) gives "0x8086\n", and
    // hex(0x20000, 6) gives "0x020000\n".
    std::snprintf(text, sizeof text, "0x%0*lx\n", digits, value);
    return text;
}

}  // namespace

std::string PciFunction::address() const
{
    char text[16];
    // The form parseFunctionAddress accepts, such as "0000:00:1f.3". Parents and functions are
    // also looked up by this string.
    std::snprintf(text, sizeof text, "%04x:%02x:%02x.%x", domain, bus, device, function);
    return text;
}

PciSysfsTree::PciSysfsTree() : _directory("qdt-pci")
{
    // Created up front so the reader's devices and slots listings exist even when empty.
    fs::create_directories(root() + "/sys/bus/pci/devices");
    fs::create_directories(root() + "/sys/bus/pci/slots");
    fs::create_directories(root() + "/sys/class/net");
}

void PciSysfsTree::writeFile(const std::string& relative, const std::string& content)
{
    const fs::path file = root() + "/" + relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    // Checked after the write, so a failed open or a failed write both throw.
    if (!out)
        throw std::runtime_error("write " + file.string());
}

std::string PciSysfsTree::_devicePath(const PciFunction& function) const
{
    char host[16];
    std::snprintf(host, sizeof host, "pci%04x:%02x", function.domain, function.bus);
    // Only a top-level function uses its own domain and bus for the host directory. A child goes
    // below its bridge's path, as in sys/devices/pci0000:00/0000:00:1c.0/0000:05:00.0, which gives
    // slotOf the bridge components.
    if (function.parent.empty())
        return std::string("sys/devices/") + host + "/" + function.address();
    for (const PciFunction& bridge : _functions)
        if (bridge.address() == function.parent)
            return _devicePath(bridge) + "/" + function.address();
    throw std::runtime_error("no bridge " + function.parent);
}

void PciSysfsTree::addFunction(const PciFunction& function)
{
    const std::string directory = _devicePath(function);
    writeFile(directory + "/vendor", hex(function.vendor, 4));
    writeFile(directory + "/device", hex(function.deviceId, 4));
    writeFile(directory + "/class", hex(function.classCode, 6));
    writeFile(directory + "/subsystem_vendor", hex(function.subsystemVendor, 4));
    writeFile(directory + "/subsystem_device", hex(function.subsystemDevice, 4));
    writeFile(directory + "/revision", hex(function.revision, 2));
    // Without config, the reader builds the header from the identifier files. Without
    // max_link_width, it chooses the bus type from the capabilities.
    if (!function.config.empty())
        writeFile(directory + "/config", std::string(function.config.begin(), function.config.end()));
    if (function.irq >= 0)
        writeFile(directory + "/irq", std::to_string(function.irq) + "\n");
    if (function.linkWidth >= 0)
        writeFile(directory + "/max_link_width", std::to_string(function.linkWidth) + "\n");
    // The link target is absolute under root(), so the reader's canonical call resolves it to the
    // nested path.
    fs::create_directory_symlink(root() + "/" + directory, root() + "/sys/bus/pci/devices/" + function.address());
    _functions.push_back(function);
}

void PciSysfsTree::addSlot(const std::string& name, const std::string& address, const std::string& maxBusSpeed)
{
    writeFile("sys/bus/pci/slots/" + name + "/address", address + "\n");
    // Without a max_bus_speed file, the reader leaves the slot's bus type unknown.
    if (!maxBusSpeed.empty())
        writeFile("sys/bus/pci/slots/" + name + "/max_bus_speed", maxBusSpeed + "\n");
}

std::string PciSysfsTree::_functionPath(const std::string& address) const
{
    for (const PciFunction& function : _functions)
        if (function.address() == address)
            return _devicePath(function);
    throw std::runtime_error("no function " + address);
}

void PciSysfsTree::_writeInterfaceFiles(const std::string& directory, const NetInterface& interface)
{
    writeFile(directory + "/address", interface.address + "\n");
    writeFile(directory + "/mtu", interface.mtu + "\n");
}

// Relative links, as the kernel makes them.
void PciSysfsTree::_link(const std::string& relativeTarget, const std::string& relativeLink)
{
    const fs::path link = root() + "/" + relativeLink;
    fs::create_directories(link.parent_path());
    fs::create_symlink(relativeTarget, link);
}

void PciSysfsTree::addNetInterface(const std::string& functionAddress, const NetInterface& interface,
                                   const std::string& between)
{
    const std::string function = _functionPath(functionAddress);
    // between places an extra directory between the function and its net directory.
    const std::string device = between.empty() ? function : function + "/" + between;
    const std::string directory = device + "/net/" + interface.name;
    _writeInterfaceFiles(directory, interface);
    const std::string deviceName = device.substr(device.rfind('/') + 1);
    // The link sits in device/net/<name>, so going up three levels reaches device's parent, and
    // the link resolves to the device directory itself.
    _link("../../../" + deviceName, directory + "/device");
    // "sys/devices/..." seen from "sys/class/net".
    _link("../../" + directory.substr(4), "sys/class/net/" + interface.name);
}

void PciSysfsTree::addVirtualNetInterface(const NetInterface& interface)
{
    const std::string directory = "sys/devices/virtual/net/" + interface.name;
    _writeInterfaceFiles(directory, interface);
    _link("../../" + directory.substr(4), "sys/class/net/" + interface.name);
}

void PciSysfsTree::addPlainNetInterface(const NetInterface& interface, const std::string& functionAddress)
{
    const std::string directory = "sys/class/net/" + interface.name;
    _writeInterfaceFiles(directory, interface);
    if (!functionAddress.empty())
        _link("../../../" + _functionPath(functionAddress).substr(4), directory + "/device");
}

void PciSysfsTree::addBondingMaster(const NetInterface& interface, const std::string& mode,
                                    const std::vector<std::string>& slaves, const std::string& activeSlave)
{
    addVirtualNetInterface(interface);
    const std::string bonding = "sys/devices/virtual/net/" + interface.name + "/bonding/";
    std::string slaveList;
    for (const std::string& slave : slaves)
        slaveList += (slaveList.empty() ? "" : " ") + slave;
    writeFile(bonding + "mode", mode + "\n");
    writeFile(bonding + "slaves", slaveList + "\n");
    writeFile(bonding + "active_slave", activeSlave + "\n");
    _bondingMasters.push_back(interface.name);
    std::string masters;
    // Rewritten each time with every master added so far, space-separated and in the order they
    // were added.
    for (const std::string& master : _bondingMasters)
        masters += (masters.empty() ? "" : " ") + master;
    writeFile("sys/class/net/bonding_masters", masters + "\n");
}

void PciSysfsTree::removeNetInterface(const std::string& name)
{
    // When this entry is a symlink, remove_all removes only the link and leaves the device
    // directory in place.
    fs::remove_all(root() + "/sys/class/net/" + name);
}

void PciSysfsTree::writePciIds(const std::string& content)
{
    // The first of the reader's database paths, so this is the file it reads.
    writeFile("usr/share/misc/pci.ids", content);
}

std::vector<uint8_t> configHeader(const PciFunction& function, const std::vector<uint8_t>& capabilityIds,
                                  uint8_t cacheLineSize)
{
    // Without capabilities, only the 64-byte header is built. With them, it is 256 bytes, with the
    // status capability bit set and the list starting at 0x40.
    std::vector<uint8_t> config(capabilityIds.empty() ? 64 : 256, 0);
    auto put16 = [&](size_t offset, uint16_t value) {
        config[offset] = static_cast<uint8_t>(value);
        config[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    put16(0x00, function.vendor);
    put16(0x02, function.deviceId);
    config[0x08] = function.revision;
    config[0x09] = static_cast<uint8_t>(function.classCode);
    config[0x0A] = static_cast<uint8_t>(function.classCode >> 8);
    config[0x0B] = static_cast<uint8_t>(function.classCode >> 16);
    config[0x0C] = cacheLineSize;
    put16(0x2C, function.subsystemVendor);
    put16(0x2E, function.subsystemDevice);
    if (!capabilityIds.empty()) {
        config[0x06] |= 0x10;
        config[0x34] = 0x40;
        for (size_t i = 0; i < capabilityIds.size(); ++i) {
            // Entries sit 8 bytes apart, each pointing to the next and the last to 0: ids {0x10,
            // 0x05} give 0x40, then 0x48, then the end.
            const size_t at = 0x40 + 8 * i;
            config[at] = capabilityIds[i];
            config[at + 1] = i + 1 < capabilityIds.size() ? static_cast<uint8_t>(at + 8) : 0;
        }
    }
    return config;
}

}  // namespace PciTesting
