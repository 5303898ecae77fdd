/*
 * Implements NicIoctl by passing each call straight to socket(2), ioctl(2) or close(2), with one
 * instance shared by the whole process.
 */
#include "NicIoctl.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class SystemNicIoctl : public NicIoctl {
public:
    // SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
    int openSocket() override { return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0); }
    int ioctl(int socket, unsigned long request, struct ifreq& interface) override
    {
        return ::ioctl(socket, request, &interface);
    }
    void closeSocket(int socket) override { ::close(socket); }
};

} // namespace

NicIoctl& NicIoctl::system()
{
    // Built on the first call and kept until the process exits.
    static SystemNicIoctl io;
    return io;
}
