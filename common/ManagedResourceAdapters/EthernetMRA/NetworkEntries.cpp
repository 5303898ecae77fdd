/*
 * Selects the entries of a sysfs network directory and locates each one's files.
 * listNetworkEntries synchronises the SysFs reader on the directory, then lists it. It makes two
 * passes over the names in listing order. The first collects the Xen "peth" entries. The second
 * collects every entry that leads to a device, through a link into a "net" directory or through a
 * plain directory's "device" link. parsePciAddress, built on readHexUntil, recognises
 * "dddd:bb:dd.f" components for nearestPciFunction, which scans a device path from its end.
 */
#include "NetworkEntries.h"

#include <cctype>

#include "CommandOutput.h"

namespace {

// A plain substring test, so "peth", "bond" and "." match anywhere in a name, not only at its
// start.
bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Reads hexadecimal digits of text from at up to a stop character; false for
// none, too many, or another character.
bool readHexUntil(const std::string& text, size_t& at, char stop, unsigned& value)
{
    // On success at ends just past the stop character. For example, reading "0000:00:19.0" from 0
    // with stop ':' gives 0 and leaves at at 5.
    const size_t start = at;
    unsigned long number = 0;
    for (; at < text.size() && text[at] != stop; ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // The ninth digit is refused (at - start >= 8), so a value never needs more than 32 bits.
        if (!std::isxdigit(c) || at - start >= 8)
            return false;
        number = number * 16 + static_cast<unsigned long>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    // An empty field or a missing stop character fails, so "0000" alone is no PCI address.
    if (at == start || at == text.size())
        return false;
    ++at;  // the stop character
    value = static_cast<unsigned>(number);
    return true;
}

// "dddd:bb:dd.f" with hexadecimal domain, bus and device and a decimal function.
bool parsePciAddress(const std::string& text, unsigned& domain, unsigned& bus, unsigned& device, unsigned& function)
{
    size_t at = 0;
    if (!readHexUntil(text, at, ':', domain) || !readHexUntil(text, at, ':', bus) ||
        !readHexUntil(text, at, '.', device))
        return false;
    // at is just past '.'. An empty function fails, and so do three digits or more. In
    // "0000:00:19.0", at = 11 and size = 12, which passes. In "0000:00:19.123", 11 + 2 < 14, which
    // fails.
    if (at >= text.size() || at + 2 < text.size())  // a function is one or two digits
        return false;
    unsigned number = 0;
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
        number = number * 10 + static_cast<unsigned>(text[at] - '0');
    }
    function = number;
    return true;
}

}  // namespace

std::string withoutTrailingSlash(const std::string& path)
{
    // Only one slash is removed ("a//" gives "a/"). An empty path comes back empty.
    return !path.empty() && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

bool nearestPciFunction(const std::string& devicePath, std::string& address, unsigned& domain, unsigned& bus,
                        unsigned& device, unsigned& function)
{
    const std::vector<std::string> components = tokenize(devicePath, "/");
    // The path is scanned from its last component, so the deepest PCI function wins.
    // ".../0000:00:01.0/0000:01:00.0/net" gives "0000:01:00.0". A component that fails part-way
    // may already have overwritten domain, bus or device, so those outputs mean something only
    // when the result is true.
    for (auto component = components.rbegin(); component != components.rend(); ++component)
        if (parsePciAddress(*component, domain, bus, device, function)) {
            address = *component;
            return true;
        }
    return false;
}

NetworkListing listNetworkEntries(SysFs& listing, const std::string& networkPath)
{
    NetworkListing result;
    // The reader is synchronised before listing, so the names and values that follow come from the
    // same reading of the directory.
    listing.synchronize(networkPath);
    listing.dirList(networkPath, result.names);

    for (const std::string& name : result.names)
        if (contains(name, "peth")) {
            // The interface is read where its entry leads: a link today, a directory in old sysfs.
            const std::string entry = networkPath + "/" + name.substr(1);
            const std::string target = listing.getValue(entry);
            result.xen.push_back(
                {NetworkEntry::Kind::XenPhysical, name, target.empty() ? entry : withoutTrailingSlash(target), ""});
        }

    // Every name is checked again here, peth entries included.
    for (const std::string& name : result.names) {
        const std::string value = listing.getValue(networkPath + "/" + name);
        // "virtual" is looked for anywhere in the link value, such as
        // "/sys/devices/virtual/net/lo/".
        if (contains(name, "bond") || contains(name, ".") || contains(value, "virtual"))
            continue;
        if (!value.empty()) {
            // ".../0000:00:19.0/net/eth0/": the device is what holds the "net" directory.
            const std::string interfaceDir = withoutTrailingSlash(value);
            // rfind takes the last "/net/". ".../0000:00:19.0/net/eth0/" gives the interface
            // directory ".../net/eth0" and the device ".../0000:00:19.0". A link without "/net/"
            // is not taken.
            const size_t net = interfaceDir.rfind("/net/");
            if (net == std::string::npos)
                continue;
            result.devices.push_back({NetworkEntry::Kind::DeviceLink, name, interfaceDir, interfaceDir.substr(0, net)});
        } else {
            // An empty value means a plain directory, which is taken only when its "device" link
            // has a value.
            const std::string interfaceDir = networkPath + "/" + name;
            const std::string device = listing.getValue(interfaceDir + "/device");
            if (device.empty())
                continue;
            result.devices.push_back({NetworkEntry::Kind::PlainDirectory, name, interfaceDir, withoutTrailingSlash(device)});
        }
    }
    return result;
}
