/*
 * Holds the process-wide table through which the library opens, closes and issues requests to the
 * Fusion-MPT control device and lists its proc directory. The table starts as the real system
 * calls. mptctl_set_system copies a given table, filling each null entry with its real call, and a
 * null table puts back all of the real calls. mptctl_system hands out a pointer to that single
 * table, so callers holding the pointer see a later installation. The static assertions tie both
 * records' sizes and field offsets at compile time to the layout given in the header.
 */
#include "MptCtl.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstddef>

static_assert(sizeof(mptctl_controller_info_t) == 96, "the driver's controller-information record");
static_assert(offsetof(mptctl_controller_info_t, adapter_type) == 12 && offsetof(mptctl_controller_info_t, port) == 16 &&
                  offsetof(mptctl_controller_info_t, firmware_version) == 40 &&
                  offsetof(mptctl_controller_info_t, driver_version) == 48 &&
                  offsetof(mptctl_controller_info_t, pci_location) == 88,
              "controller-information fields where the driver puts them");
static_assert(sizeof(mptctl_host_info_t) == 112, "the driver's host-information record");
static_assert(offsetof(mptctl_host_info_t, subsystem_vendor) == 24 && offsetof(mptctl_host_info_t, subsystem_device) == 26 &&
                  offsetof(mptctl_host_info_t, host_number) == 30 && offsetof(mptctl_host_info_t, serial_number) == 48 &&
                  offsetof(mptctl_host_info_t, ioc_status) == 72 && offsetof(mptctl_host_info_t, base_io_address) == 80,
              "host-information fields where the driver puts them");

namespace {

// O_CLOEXEC is added to every open, whatever flags the caller passed.
int realOpen(void*, const char* path, int flags) { return ::open(path, flags | O_CLOEXEC); }
int realClose(void*, int fd) { return ::close(fd); }
int realIoctl(void*, int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }

int realListDirectory(void*, const char* path, void (*visit)(void*, const char*), void* cookie)
{
    DIR* directory = ::opendir(path);
    if (!directory)
        return -1;
    // Every name readdir returns is visited, "." and ".." included; the visitor has to skip what
    // it does not want.
    while (const dirent* entry = ::readdir(directory))
        visit(cookie, entry->d_name);
    ::closedir(directory);
    return 0;
}

// The real entries ignore the context, so it is null here.
constexpr mptctl_system_t realSystem = {nullptr, realOpen, realClose, realIoctl, realListDirectory};

mptctl_system_t installed = realSystem;

template <typename Entry>
void pick(Entry& target, Entry given, Entry real)
{
    // A null entry falls back to the real call, so a test table may override only some entries.
    target = given ? given : real;
}

} // namespace

extern "C" void mptctl_set_system(const mptctl_system_t* system)
{
    if (!system) {
        installed = realSystem;
        return;
    }
    // The context is taken as given, even when it is null.
    installed.context = system->context;
    pick(installed.open, system->open, realSystem.open);
    pick(installed.close, system->close, realSystem.close);
    pick(installed.ioctl, system->ioctl, realSystem.ioctl);
    pick(installed.list_directory, system->list_directory, realSystem.list_directory);
}

extern "C" const mptctl_system_t* mptctl_system(void)
{
    // Points at the installed copy, not at the caller's table, so a caller may install a table
    // that goes out of scope afterwards.
    return &installed;
}
