/*
 * Gives the adapter its production InterfaceRequests, an unnamed subclass that passes each call
 * straight to the socket, ioctl and close system calls.
 */
#include "InterfaceRequests.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

InterfaceRequests::~InterfaceRequests() = default;

namespace {

class MachineInterfaceRequests : public InterfaceRequests {
public:
    int openSocket() override { return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); }
    int request(int socket, unsigned long request, void* argument) override
    {
        // Any nonzero ioctl result becomes -1, the one failure value the interface promises.
        return ioctl(socket, request, argument) == 0 ? 0 : -1;
    }
    void closeSocket(int socket) override { close(socket); }
};

}  // namespace

std::shared_ptr<InterfaceRequests> makeMachineInterfaceRequests()
{
    return std::make_shared<MachineInterfaceRequests>();
}
