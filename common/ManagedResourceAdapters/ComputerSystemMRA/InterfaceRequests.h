// The network-interface requests the computer-system adapter makes to find
// the server's MAC address: an AF_INET datagram socket and the SIOCGIFCONF,
// SIOCGIFFLAGS and SIOCGIFHWADDR requests on it. The kernel answers them in
// production; tests hand in simulated interfaces.
#ifndef QDT_INTERFACE_REQUESTS_H
#define QDT_INTERFACE_REQUESTS_H

#include <memory>

class InterfaceRequests {
public:
    virtual ~InterfaceRequests();

    // A socket descriptor, or -1.
    virtual int openSocket() = 0;
    // One ioctl request on the socket: 0, or -1 when it failed.
    virtual int request(int socket, unsigned long request, void* argument) = 0;
    virtual void closeSocket(int socket) = 0;
};

// The kernel's interfaces.
std::shared_ptr<InterfaceRequests> makeMachineInterfaceRequests();

#endif
