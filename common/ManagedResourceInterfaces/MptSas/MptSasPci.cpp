/*
 * Gives a port its PCI device id and read-only views of its registers. mapPciResources finds the
 * device from the PCI address in ioc_info, so it has to run after that information is filled. It
 * opens the device's /proc/bus/pci file, reads the device id from the config header, takes BAR
 * start addresses from the sysfs resource file, and maps BARs 1 and 3 through the proc descriptor.
 * releasePciResources undoes all of this and resets the fields, so it also serves a port whose
 * mapping only partly succeeded. Every file and memory call goes through the system table.
 */
#include "MptSasPci.h"

#include <linux/pci.h>
#include <sys/mman.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace mptsas {
namespace {

constexpr size_t kConfigHeaderSize = 64;
constexpr size_t kResourceFileLimit = 4096;
constexpr int kRegisterBar = 1;
constexpr int kSecondBar = 3;
// BARs 1 and 3 are the only ones mapped, but the file is read through BAR 3.
constexpr int kBarsRead = 4; // lines of the sysfs resource file: BARs 0 to 3

const mptsas_system_t& sys()
{
    return *mptsas_system();
}

int openFile(const char* path)
{
    return sys().open(sys().context, path, O_RDONLY | O_CLOEXEC);
}

void closeFile(int fd)
{
    if (fd >= 0)
        sys().close(sys().context, fd);
}

// Reads until the buffer is full or the file ends; the count read, or -1.
ssize_t readUpTo(int fd, void* buffer, size_t length)
{
    size_t done = 0;
    while (done < length) {
        // An interrupted read is tried again, and a short read is continued until the buffer is
        // full or a read returns 0.
        const ssize_t got = sys().read(sys().context, fd, static_cast<char*>(buffer) + done, length - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Start addresses of BARs 0 to 3 from the device's sysfs resource file
// ("start end flags" per line); false when neither name of the file opens.
bool readBarStarts(uint32_t segment, uint32_t bus, uint32_t device, uint32_t function, uint64_t (&starts)[kBarsRead])
{
    char path[96];
    std::snprintf(path, sizeof path, "/sys/bus/pci/devices/%04x:%02x:%02x.%d/resource", segment, bus, device,
                  static_cast<int>(function));
    // The name with the PCI segment is tried first; the name without it is the fallback.
    int fd = openFile(path);
    if (fd < 0) {
        std::snprintf(path, sizeof path, "/sys/bus/pci/devices/%02x:%02x.%d/resource", bus, device,
                      static_cast<int>(function));
        fd = openFile(path);
    }
    if (fd < 0)
        return false;
    char text[kResourceFileLimit + 1];
    const ssize_t got = readUpTo(fd, text, kResourceFileLimit);
    closeFile(fd);
    if (got < 0)
        return false;
    // text has one byte past the limit, so the terminator always fits, even after a full 4096-byte
    // read.
    text[got] = '\0';

    const char* line = text;
    // The first hex number of each line is a BAR start. When the file has fewer lines, the
    // remaining starts keep the caller's zeros, which mapWindow treats as unassigned.
    for (int bar = 0; bar < kBarsRead && *line; ++bar) {
        starts[bar] = std::strtoull(line, nullptr, 16);
        const char* end = std::strchr(line, '\n');
        if (!end)
            break;
        line = end + 1;
    }
    return true;
}

// A read-only shared mapping of one BAR: the code reads registers, never writes them.
const volatile void* mapWindow(int fd, uint64_t start, size_t length, uint64_t& offset)
{
    offset = 0;
    if (start == 0) // an unassigned BAR
        return nullptr;
    // The mapping offset in the proc file is the BAR's start address itself.
    void* window = sys().mmap(sys().context, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
    if (window == MAP_FAILED)
        return nullptr;
    offset = start;
    return window;
}

void unmapWindow(const volatile void* window, size_t length)
{
    if (window)
        sys().munmap(sys().context, const_cast<void*>(window), length);
}

} // namespace

void mapPciResources(mpi2_port_t& port)
{
    // The descriptor is marked closed first, so an early return leaves -1 rather than whatever the
    // field held.
    port.pci_fd = -1;
    const uint32_t location = port.ioc_info.pci_address;
    const uint32_t bus = MPT2_PCI_BUS(location);
    const uint32_t device = MPT2_PCI_DEVICE(location);
    const uint32_t function = MPT2_PCI_FUNCTION(location);

    char path[64];
    std::snprintf(path, sizeof path, "/proc/bus/pci/%02x/%02x.%d", bus, device, static_cast<int>(function));
    port.pci_fd = openFile(path);
    if (port.pci_fd < 0)
        return;

    uint8_t header[kConfigHeaderSize] = {};
    if (readUpTo(port.pci_fd, header, sizeof header) == static_cast<ssize_t>(sizeof header)) {
        // The device id is the little-endian pair at bytes 2-3 of the config header; clearing bit
        // 0 maps 0x0073 and 0x0072 to the same base 0x0072.
        port.device_id = static_cast<uint16_t>(header[2] | header[3] << 8);
        port.device_id_base = static_cast<uint16_t>(port.device_id & ~1u);
    }

    uint64_t starts[kBarsRead] = {};
    if (!readBarStarts(port.ioc_info.segment_id, bus, device, function, starts))
        return;
    port.reg_address = starts[kRegisterBar];
    // Selects memory space for the mappings of the proc file that follow; the result is not
    // checked.
    sys().ioctl(sys().context, port.pci_fd, PCIIOC_MMAP_IS_MEM, nullptr);
    port.reg_window = static_cast<const volatile uint32_t*>(
        mapWindow(port.pci_fd, starts[kRegisterBar], MPTSAS_REGISTER_WINDOW_SIZE, port.reg_offset));
    port.reg2_window = mapWindow(port.pci_fd, starts[kSecondBar], MPTSAS_SECOND_WINDOW_SIZE, port.reg2_offset);
}

void releasePciResources(mpi2_port_t& port)
{
    // Each unmap skips a null window, so fields never mapped cost nothing here.
    unmapWindow(port.reg_window, MPTSAS_REGISTER_WINDOW_SIZE);
    unmapWindow(port.reg2_window, MPTSAS_SECOND_WINDOW_SIZE);
    port.reg_window = nullptr;
    port.reg2_window = nullptr;
    port.reg_offset = 0;
    port.reg2_offset = 0;
    closeFile(port.pci_fd);
    port.pci_fd = -1;
}

} // namespace mptsas
