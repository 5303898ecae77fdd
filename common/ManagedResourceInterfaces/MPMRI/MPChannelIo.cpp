/*
 * Binds MPChannelIo to the real open, read, write, close and stat calls: each method forwards its
 * arguments unchanged and returns the system call's result, leaving errno as the call set it.
 * system() hands out one instance for the whole process.
 */
#include "MPChannelIo.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class SystemMPChannelIo : public MPChannelIo {
public:
    int open(const char* path, int flags) override { return ::open(path, flags); }
    ssize_t read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
    ssize_t write(int fd, const void* buffer, size_t size) override { return ::write(fd, buffer, size); }
    int close(int fd) override { return ::close(fd); }
    int stat(const char* path, struct stat* status) override { return ::stat(path, status); }
};

} // namespace

MPChannelIo& MPChannelIo::system()
{
    // Built on the first call and kept until the process exits.
    static SystemMPChannelIo io;
    return io;
}
