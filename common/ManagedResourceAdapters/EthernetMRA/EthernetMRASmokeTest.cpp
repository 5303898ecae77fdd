// The readers on this machine's first interface that is not virtual, checked
// against what the kernel says of it in sysfs, getifaddrs and /proc/net/route.
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <dirent.h>
#include <fstream>
#include <ifaddrs.h>
#include <iostream>
#include <net/if.h>
#include <net/route.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "AddressOrigin.h"
#include "CommandOutput.h"
#include "EthStats.h"
#include "EthtoolData.h"
#include "IfconfigData.h"
#include "RouteData.h"

namespace {

const std::string Net = "/sys/class/net/";

// The first line of the attribute, without its newline; empty when the file cannot be opened or is
// empty.
std::string sysfs(const std::string& name, const std::string& entry)
{
    std::ifstream file(Net + name + "/" + entry);
    std::string value;
    std::getline(file, value);
    return value;
}

// The first interface, by name, that sits on a device.
std::string firstPhysicalInterface()
{
    std::vector<std::string> names;
    if (DIR* directory = ::opendir(Net.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            struct stat status;
            const std::string name = entry->d_name;
            // Virtual interfaces such as loopback have no device link, so only interfaces with one
            // pass; "." and ".." are skipped.
            if (name[0] != '.' && ::stat((Net + name + "/device").c_str(), &status) == 0)
                names.push_back(name);
        }
        ::closedir(directory);
    }
    // Sorting makes the choice independent of readdir order; empty when no interface qualifies.
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : names.front();
}

std::string addressText(const sockaddr* address)
{
    // Stays empty for any family other than IPv4 and IPv6.
    char text[INET6_ADDRSTRLEN] = "";
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

// The kernel's addresses of the interface ("address/netmask" for IPv4).
void kernelAddresses(const std::string& name, std::vector<std::string>& v4, std::vector<std::string>& v6)
{
    ifaddrs* list = nullptr;
    // ASSERT in a void helper only returns from the helper; the test goes on with whatever was
    // collected.
    ASSERT_EQ(::getifaddrs(&list), 0);
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // Alias labels such as "name:1" are matched to their base interface by cutting at the
        // colon; entries without an address are skipped.
        if (!a->ifa_addr || name != std::string(a->ifa_name).substr(0, std::string(a->ifa_name).find(':')))
            continue;
        if (a->ifa_addr->sa_family == AF_INET)
            v4.push_back(addressText(a->ifa_addr) + "/" + addressText(a->ifa_netmask));
        else if (a->ifa_addr->sa_family == AF_INET6)
            v6.push_back(addressText(a->ifa_addr));
    }
    ::freeifaddrs(list);
}

// The kernel's default gateway through the interface, dotted; empty when none.
std::string kernelDefaultGateway(const std::string& name)
{
    std::ifstream table("/proc/net/route");
    std::string line;
    // Discards the header row.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        // Columns are interface, destination, gateway, flags; flags are read in hex.
        fields >> iface >> destination >> gateway >> std::hex >> flags;
        if (iface == name && destination == "00000000" && (flags & RTF_GATEWAY)) {
            in_addr address;
            // The kernel prints the raw s_addr value in hex, so storing the parsed number back
            // restores the address bytes without any byte-order conversion.
            address.s_addr = static_cast<in_addr_t>(std::stoul(gateway, nullptr, 16));
            return inet_ntoa(address);
        }
    }
    return std::string();
}

bool haveSystemEthtool()
{
    // Only these two paths count; an ethtool elsewhere on PATH does not enable the ethtool checks.
    return ::access("/usr/sbin/ethtool", X_OK) == 0 || ::access("/sbin/ethtool", X_OK) == 0;
}

}  // namespace

TEST(EthernetMRAOnThisMachine, FirstPhysicalInterfaceMatchesTheKernel)
{
    const std::string name = firstPhysicalInterface();
    if (name.empty())
        GTEST_SKIP() << "no interface on a device";

    ifconfigData interface(name);
    ASSERT_EQ(interface.refresh(), 0) << name;
    EXPECT_EQ(normalizeMacAddress(interface.macAddress), normalizeMacAddress(sysfs(name, "address")));
    EXPECT_EQ(std::to_string(interface.mtu), sysfs(name, "mtu"));
    // The sysfs flags are hex text; only the IFF_UP bit decides enabled or disabled.
    const bool up = std::stoul(sysfs(name, "flags"), nullptr, 16) & IFF_UP;
    EXPECT_EQ(interface.state, up ? ethPortStateEnabled : ethPortStateDisabled);

    std::vector<std::string> v4, v6;
    kernelAddresses(name, v4, v6);
    std::vector<std::string> readV4, readV6;
    for (const ipv4alias_t& a : interface.ipv4Addresses)
        readV4.push_back(a.addr.address + "/" + a.addr.netmask);
    for (const ipv6alias_t& a : interface.ipv6Addresses)
        readV6.push_back(a.addr.address);
    // Both sides are sorted so the comparison ignores the order of addresses.
    for (auto* list : {&v4, &v6, &readV4, &readV6})
        std::sort(list->begin(), list->end());
    EXPECT_EQ(readV4, v4);
    EXPECT_EQ(readV6, v6);

    routeData routes;
    ASSERT_EQ(routes.setIfLogicalName(name), 0);
    route_t gateway;
    const std::string kernelGateway = kernelDefaultGateway(name);
    // The route reader answers 1 when the kernel has no default gateway for the interface and 0
    // when it has one.
    EXPECT_EQ(routes.getDefaultGateway(gateway), kernelGateway.empty() ? 1 : 0);
    if (!kernelGateway.empty()) {
        EXPECT_EQ(gateway.gateway, kernelGateway);
    }

    const EthPortAddressOriginEnum origin = findAddressOrigin(interface.ipv4Addresses);
    // The origin is unknown exactly when the interface has no IPv4 address.
    EXPECT_EQ(origin == ethAddressOriginUnknown, interface.ipv4Addresses.empty());

    std::cout << name << ": MAC " << interface.macAddress << ", MTU " << interface.mtu << ", state "
              << interface.state << ", origin " << origin << ", gateway "
              << (kernelGateway.empty() ? "none" : gateway.gateway) << "\n";
    for (const ipv4alias_t& a : interface.ipv4Addresses)
        std::cout << "  " << a.label << " " << a.addr.address << "/" << a.addr.netmask << " broadcast "
                  << a.addr.broadcast << "\n";
    for (const ipv6alias_t& a : interface.ipv6Addresses)
        std::cout << "  " << a.label << " " << a.addr.address << "/" << a.addr.prefixLength << " " << a.addr.scope
                  << "\n";

    if (!haveSystemEthtool()) {
        std::cout << "no system ethtool: its readers are not checked\n";
        return;
    }
    ethtoolData settings(name);
    ASSERT_EQ(settings.refresh(), 0);
    const std::string carrier = sysfs(name, "carrier");  // unreadable while the interface is down
    if (!carrier.empty()) {
        EXPECT_EQ(settings.linkDetected, carrier == "1" ? "yes" : "no");
    }
    char driver[256] = "";
    // readlink does not add a terminator, so the explicit length is used and one byte is left
    // spare.
    const ssize_t length = ::readlink((Net + name + "/device/driver").c_str(), driver, sizeof driver - 1);
    if (length > 0) {
        const std::string driverPath(driver, static_cast<size_t>(length));
        // The driver name is the last component of the link target.
        EXPECT_EQ(settings.driverName, driverPath.substr(driverPath.rfind('/') + 1));
    }
    ethStats_st stats;
    // The statistics are printed but not compared with anything.
    readEthStats(stats, name);
    std::cout << "  ethtool: link " << settings.linkDetected << ", speed " << settings.speed << ", port type "
              << settings.portType << ", driver " << settings.driverName << " " << settings.driverVersion
              << ", statistics " << (stats.valid ? "read" : "not read") << "\n";
}
