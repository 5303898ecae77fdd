// The calls through which SMIFMRI and its users reach the management
// processor's driver: its channel devices and its parameter file. The default
// is the real file system; tests hand in a simulated driver.
#ifndef QDT_MP_CHANNEL_IO_H
#define QDT_MP_CHANNEL_IO_H

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

class MPChannelIo {
public:
    virtual ~MPChannelIo() = default;
    // As open(2), read(2), write(2) and close(2): -1 with errno on failure.
    virtual int open(const char* path, int flags) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t write(int fd, const void* buffer, size_t size) = 0;
    virtual int close(int fd) = 0;
    // As stat(2): whether a channel device is there, without opening it.
    virtual int stat(const char* path, struct stat* status) = 0;

    // The process-wide instance over the real system calls.
    static MPChannelIo& system();
};

#endif
