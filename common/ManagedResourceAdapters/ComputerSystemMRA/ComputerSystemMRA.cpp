/*
 * Reads the server's MAC address for the computer-system adapter and holds its factory. Every
 * lookup goes through socket ioctls issued by an InterfaceRequests object, either the one passed
 * in or the machine's own. The kernel's interface list is scanned for the first entry that is not
 * a loopback and has a hardware address. If none is found, "eth0" is asked directly.
 */
#include "ComputerSystemMRA.h"

#include <algorithm>
#include <cstring>
#include <net/if.h>
#include <new>
#include <sys/ioctl.h>

#include "ComputerSystemMRAx86.h"

namespace {

const size_t MacLength = 6;
// The interface list is asked for in a buffer of this size.
const size_t InterfaceListSize = 1024;

// A request for one interface, named as the list names it.
struct ifreq interfaceQuery(const char* name)
{
    struct ifreq query;
    memset(&query, 0, sizeof query);
    strncpy(query.ifr_name, name, IFNAMSIZ - 1);
    return query;
}

}  // namespace

// A null argument falls back to the machine's own interface requests.
ComputerSystemMRA::ComputerSystemMRA(std::shared_ptr<InterfaceRequests> interfaces)
    : _interfaces(interfaces ? std::move(interfaces) : makeMachineInterfaceRequests())
{
}

ComputerSystemMRA::~ComputerSystemMRA() = default;

int ComputerSystemMRA::_getActiveMACAddress(unsigned char* mac)
{
    const int socket = _interfaces->openSocket();
    if (socket < 0) {
        _logger.warn("open socket failed");
        return -1;
    }
    // The list's entries are copied out as ifreq records. For example, with a 40-byte ifreq this
    // buffer holds 25 entries.
    alignas(struct ifreq) char buffer[InterfaceListSize];
    memset(buffer, 0, sizeof buffer);
    struct ifconf list;
    memset(&list, 0, sizeof list);
    list.ifc_len = sizeof buffer;
    list.ifc_buf = buffer;
    if (_interfaces->request(socket, SIOCGIFCONF, &list) != 0) {
        _logger.warn("ioctl failed with SIOCGIFCONF");
        _interfaces->closeSocket(socket);
        return -1;
    }
    // The answered length is the kernel's; the buffer bounds it all the same.
    const size_t listed = std::min(static_cast<size_t>(std::max(list.ifc_len, 0)), sizeof buffer) /
                          sizeof(struct ifreq);
    // A negative answered length counts as 0. For example, an ifc_len of 120 with 40-byte entries
    // gives 3 interfaces.
    bool found = false;
    for (size_t i = 0; i < listed && !found; ++i) {
        struct ifreq entry;
        // The entry is copied out of the char buffer before use, and its name is cut at IFNAMSIZ
        // so that it always ends.
        memcpy(&entry, buffer + i * sizeof entry, sizeof entry);
        entry.ifr_name[IFNAMSIZ - 1] = '\0';
        // A fresh query carries each ioctl, and the same query first takes the flags and then the
        // hardware address.
        struct ifreq query = interfaceQuery(entry.ifr_name);
        // An interface whose flags cannot be read is skipped, just like a loopback.
        if (_interfaces->request(socket, SIOCGIFFLAGS, &query) != 0 || (query.ifr_flags & IFF_LOOPBACK))
            continue;
        if (_interfaces->request(socket, SIOCGIFHWADDR, &query) != 0)
            continue;
        memcpy(mac, query.ifr_hwaddr.sa_data, MacLength);
        found = true;
    }
    // The socket is closed on every path once it has been opened.
    _interfaces->closeSocket(socket);
    return found ? 0 : -1;
}

int ComputerSystemMRA::_getMACAddress(unsigned char* mac)
{
    // The fallback runs only when the scan found nothing.
    if (_getActiveMACAddress(mac) == 0)
        return 0;
    int result = -1;
    const int socket = _interfaces->openSocket();
    if (socket >= 0) {
        // "eth0" is taken without checking its flags, so a loopback or down interface would still
        // answer.
        struct ifreq query = interfaceQuery("eth0");
        result = _interfaces->request(socket, SIOCGIFHWADDR, &query);
        if (result == 0)
            memcpy(mac, query.ifr_hwaddr.sa_data, MacLength);
        _interfaces->closeSocket(socket);
    }
    // Only this fallback warns when no address is found. A scan that finds no match returns
    // quietly.
    if (result != 0)
        _logger.warn("failed to read MAC address using socket ioctl");
    return result == 0 ? 0 : -1;
}

ComputerSystemMRA* computerSystemMRAFactory(Logger& logger)
{
    // Logs before allocating, on the caller's own logger.
    logger.info("computerSystemMRAFactory()");
    try {
        return new ComputerSystemMRAx86(logger);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
