// The calls through which EthernetMRI reaches a NIC driver's private request:
// a datagram socket and an interface ioctl on it. The default is the kernel;
// tests hand in a simulated driver.
#ifndef QDT_NIC_IOCTL_H
#define QDT_NIC_IOCTL_H

#include <net/if.h>

class NicIoctl {
public:
    virtual ~NicIoctl() = default;
    // An IPv4 datagram socket, or -1 with errno.
    virtual int openSocket() = 0;
    // ioctl(socket, request, &interface): -1 with errno on failure.
    virtual int ioctl(int socket, unsigned long request, struct ifreq& interface) = 0;
    virtual void closeSocket(int socket) = 0;

    // The process-wide instance over the real system calls.
    static NicIoctl& system();
};

#endif
