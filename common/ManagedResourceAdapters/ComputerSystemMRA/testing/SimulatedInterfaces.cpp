/*
 * Answers the adapter's socket and ioctl calls from a list of simulated interfaces. openSocket and
 * closeSocket only count descriptors, so a test can check that openSockets returns to zero.
 * request records each SIOCGIF request before deciding whether it fails, so refused requests
 * appear in the record too.
 */
#include "SimulatedInterfaces.h"

#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>

namespace {
const int SimulatedSocket = 42;
}

int SimulatedInterfaces::openSocket()
{
    if (_failSocket)
        return -1;
    ++_openSockets;
    return SimulatedSocket;
}

void SimulatedInterfaces::closeSocket(int)
{
    --_openSockets;
}

const SimulatedInterfaces::Interface* SimulatedInterfaces::_find(const char* name) const
{
    for (const Interface& interface : _interfaces)
        if (interface.name == name)
            return &interface;
    return nullptr;
}

int SimulatedInterfaces::request(int socket, unsigned long request, void* argument)
{
    // A descriptor other than the one openSocket returns is refused without being recorded.
    if (socket != SimulatedSocket)
        return -1;
    if (request == SIOCGIFCONF) {
        _requests.push_back("SIOCGIFCONF");
        if (_failList)
            return -1;
        auto* list = static_cast<struct ifconf*>(argument);
        // As the kernel: as many whole entries as the buffer holds.
        size_t written = 0;
        for (const Interface& interface : _interfaces) {
            if (!interface.listed)
                continue;
            // ifc_len is the buffer's size on entry and the bytes written on return: with room for
            // one and a half entries, one entry is written and ifc_len becomes sizeof(ifreq).
            if (written + sizeof(struct ifreq) > static_cast<size_t>(list->ifc_len))
                break;
            struct ifreq entry;
            memset(&entry, 0, sizeof entry);
            strncpy(entry.ifr_name, interface.name.c_str(), IFNAMSIZ - 1);
            entry.ifr_addr.sa_family = AF_INET;
            memcpy(list->ifc_buf + written, &entry, sizeof entry);
            written += sizeof entry;
        }
        list->ifc_len = static_cast<int>(written);
        return 0;
    }

    auto* query = static_cast<struct ifreq*>(argument);
    // The name is not assumed to be null-terminated, so strnlen stops at IFNAMSIZ.
    const std::string name(query->ifr_name, strnlen(query->ifr_name, IFNAMSIZ));
    const Interface* interface = _find(name.c_str());
    if (request == SIOCGIFFLAGS) {
        _requests.push_back("SIOCGIFFLAGS " + name);
        if (!interface || !interface->flagsReadable)
            return -1;
        query->ifr_flags = interface->flags;
        return 0;
    }
    if (request == SIOCGIFHWADDR) {
        _requests.push_back("SIOCGIFHWADDR " + name);
        if (!interface || !interface->addressReadable)
            return -1;
        // Only the six address bytes are copied into sa_data; sa_family keeps whatever the caller
        // left there.
        memcpy(query->ifr_hwaddr.sa_data, interface->mac.data(), interface->mac.size());
        return 0;
    }
    return -1;
}
