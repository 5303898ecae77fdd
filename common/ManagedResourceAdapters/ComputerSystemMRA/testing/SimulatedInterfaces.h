// Network interfaces for tests of the computer-system adapter, standing
// behind its InterfaceRequests seam: each interface has a name, flags and a
// hardware address, and may be left out of the interface list (the kernel
// lists only interfaces with an IPv4 address) or refuse a request. Every
// request is recorded.
#ifndef QDT_SIMULATED_INTERFACES_H
#define QDT_SIMULATED_INTERFACES_H

#include <array>
#include <string>
#include <vector>

#include "InterfaceRequests.h"

class SimulatedInterfaces : public InterfaceRequests {
public:
    struct Interface {
        std::string name;
        short flags = 0;
        std::array<unsigned char, 6> mac{};
        bool listed = true;
        bool flagsReadable = true;
        bool addressReadable = true;
    };
    // A request as made: "SIOCGIFCONF", or "SIOCGIFFLAGS eth1", "SIOCGIFHWADDR eth1".
    using Request = std::string;

    void add(const Interface& interface) { _interfaces.push_back(interface); }
    void failSocket(bool fail = true) { _failSocket = fail; }
    void failList(bool fail = true) { _failList = fail; }
    const std::vector<Request>& requests() const { return _requests; }
    int openSockets() const { return _openSockets; }

    int openSocket() override;
    int request(int socket, unsigned long request, void* argument) override;
    void closeSocket(int socket) override;

private:
    const Interface* _find(const char* name) const;

    std::vector<Interface> _interfaces;
    std::vector<Request> _requests;
    bool _failSocket = false;
    bool _failList = false;
    int _openSockets = 0;
};

#endif
