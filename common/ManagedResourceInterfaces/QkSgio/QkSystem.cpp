/*
 * Holds the one system-call table the library uses: the real ioctl and lstat by default.
 * qk_system_install replaces it with a copy of the caller's table, or the real one on null, and
 * counts each install in a generation number.
 */
#include "qk_system.h"

#include <atomic>
#include <string>
#include <sys/ioctl.h>

namespace {

int realIoctl(void*, int fd, unsigned long request, void* arg)
{
    return ::ioctl(fd, request, arg);
}

int realLstat(void*, const char* path, struct stat* status)
{
    return ::lstat(path, status);
}

const qk_system_t realSystem = {"", nullptr, realIoctl, realLstat};

std::string installedRoot;
qk_system_t installed = realSystem;
std::atomic<unsigned> generation{0};

}  // namespace

extern "C" const qk_system_t* qk_system(void)
{
    return &installed;
}

extern "C" void qk_system_install(const qk_system_t* system)
{
    installed = system != nullptr ? *system : realSystem;
    // The root string is copied into storage owned here, so the caller's string need not outlive
    // the call; a null root becomes empty.
    installedRoot = installed.root != nullptr ? installed.root : "";
    installed.root = installedRoot.c_str();
    if (installed.ioctl == nullptr)
        installed.ioctl = realIoctl;
    if (installed.lstat == nullptr)
        installed.lstat = realLstat;
    ++generation;
}

extern "C" unsigned qk_system_generation(void)
{
    return generation.load();
}
