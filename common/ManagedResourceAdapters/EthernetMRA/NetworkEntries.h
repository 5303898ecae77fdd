// The entries of the kernel's network-interface directory ("sys/class/net")
// that the Ethernet adapter takes, and where each one's files are:
//  - Xen-style physical interfaces (peth0): read as the interface without the
//    first letter (eth0), in a port of their own;
//  - interfaces on a device: a link to the device's "net" directory, or a
//    plain directory with a "device" link (older sysfs).
// Bonding masters, VLAN interfaces (names with "."), virtual devices and
// plain directories without a device are not taken. Discovery and the change
// test select with this one rule, so an unchanged host never looks changed.
#ifndef ETHERNET_NETWORK_ENTRIES_H
#define ETHERNET_NETWORK_ENTRIES_H

#include <string>
#include <vector>

#include "SysFs.h"

struct NetworkEntry {
    enum class Kind { XenPhysical, DeviceLink, PlainDirectory };
    Kind kind;
    std::string name;             // as listed
    std::string interfaceDir;     // no trailing "/"
    std::string deviceDir;        // empty for XenPhysical
};

struct NetworkListing {
    std::vector<std::string> names;  // every entry, in listing order
    std::vector<NetworkEntry> xen;   // the first pass, in listing order
    std::vector<NetworkEntry> devices;  // the second pass, in listing order
};

// Lists the directory networkPath through listing, which it synchronises on it.
NetworkListing listNetworkEntries(SysFs& listing, const std::string& networkPath);

// A link value of the sysfs reader ("/sys/.../eth0/") without its trailing "/".
std::string withoutTrailingSlash(const std::string& path);

// The nearest PCI function above a device path: the last component that is a
// PCI address ("0000:00:03.0" in ".../0000:00:03.0/virtio2"). False when none
// is.
bool nearestPciFunction(const std::string& devicePath, std::string& address, unsigned& domain, unsigned& bus,
                        unsigned& device, unsigned& function);

#endif
