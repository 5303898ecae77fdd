/*
 * Holds the one system-call table the library calls through, starting as direct wrappers over the
 * POSIX calls. mptsas_set_system merges a caller's table into it entry by entry, and mptsas_system
 * hands out its address.
 */
#include "MptSasSystem.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Each wrapper ignores the context so that it fits the table's entry signatures; only installed
// tables make use of it.
int realOpen(void*, const char* path, int flags) { return ::open(path, flags); }
int realClose(void*, int fd) { return ::close(fd); }
ssize_t realRead(void*, int fd, void* buffer, size_t length) { return ::read(fd, buffer, length); }
int realIoctl(void*, int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }
void* realMmap(void*, size_t length, int protection, int flags, int fd, off_t offset)
{
    return ::mmap(nullptr, length, protection, flags, fd, offset);
}
int realMunmap(void*, void* address, size_t length) { return ::munmap(address, length); }
void realSleep(void*, unsigned seconds) { ::sleep(seconds); }

constexpr mptsas_system_t realSystem = {
    nullptr, realOpen, realClose, realRead, realIoctl, realMmap, realMunmap, realSleep,
};

// This is a mutable copy, so a later mptsas_set_system is seen at once by every caller holding the
// pointer from mptsas_system.
mptsas_system_t installed = realSystem;

template <typename Entry>
void pick(Entry& target, Entry given, Entry real)
{
    // A null entry in the given table falls back to the real call, so a table may override only
    // some entries.
    target = given ? given : real;
}

} // namespace

extern "C" void mptsas_set_system(const mptsas_system_t* system)
{
    // A null table restores every entry, including a null context.
    if (!system) {
        installed = realSystem;
        return;
    }
    // The context is copied as given, even when null; only the function entries fall back.
    installed.context = system->context;
    pick(installed.open, system->open, realSystem.open);
    pick(installed.close, system->close, realSystem.close);
    pick(installed.read, system->read, realSystem.read);
    pick(installed.ioctl, system->ioctl, realSystem.ioctl);
    pick(installed.mmap, system->mmap, realSystem.mmap);
    pick(installed.munmap, system->munmap, realSystem.munmap);
    pick(installed.sleep, system->sleep, realSystem.sleep);
}

extern "C" const mptsas_system_t* mptsas_system(void)
{
    return &installed;
}
