#include "SmBiosSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SmBiosEntryPoint.h"

namespace {

const char DevMem[] = "/dev/mem";
const char ProcSystab[] = "/proc/efi/systab";
const char SysfsSystab[] = "/sys/firmware/efi/systab";
const char KernelEntryPoint[] = "/sys/firmware/dmi/tables/smbios_entry_point";
const char KernelTable[] = "/sys/firmware/dmi/tables/DMI";

// The legacy BIOS area the entry point is searched in.
const unsigned long LegacyAreaAddress = 0xF0000;
const unsigned int LegacyAreaLength = 0xFFFF;
// An entry point is 31 bytes (2.x) or 24 (3.x); anything longer is not one.
const size_t KernelEntryPointLimit = 4096;
// Files are read in pieces of this size, so a stated bound is never allocated ahead.
const size_t FilePiece = 0x10000;
// Systab lines are read in pieces of at most 62 characters.
const int SystabPiece = 63;

// The structure-table length found by the first probe of an EFI-given entry
// point, kept for the life of the process. Kept per root so that fixture trees
// do not see each other's value; a real system only ever uses one root.
std::mutex tableLengthMutex;
std::map<std::string, unsigned int> cachedTableLength;

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Copies `size` bytes of physical memory at `address` through a page-aligned,
// read-only mapping that is removed at once. With Extent::AtMost an image file
// gives what it holds up to `size`; the memory device always gives `size`.
bool readPhysicalMemory(const std::string& path, uint64_t address, uint64_t size,
                        std::vector<unsigned char>& out,
                        SmBiosSource::Extent extent = SmBiosSource::Extent::Exact)
{
    out.clear();
    if (size == 0)
        return true;
    const uint64_t pageSize = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const uint64_t offset = address % pageSize;
    // A 64-bit address the file offset cannot express cannot be mapped.
    if (address - offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // An image file (not the memory device) faults when mapped past its end.
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return false;
    if (S_ISREG(st.st_mode)) {
        const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
        if (address >= fileSize)
            return false;
        if (size > fileSize - address) {
            if (extent == SmBiosSource::Extent::Exact)
                return false;
            size = fileSize - address;
        }
    }
    const size_t mappedLength = offset + size;
    void* mapping = mmap(nullptr, mappedLength, PROT_READ, MAP_SHARED, fd.get(),
                         static_cast<off_t>(address - offset));
    if (mapping == MAP_FAILED)
        return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(mapping) + offset;
    out.assign(bytes, bytes + size);
    munmap(mapping, mappedLength);
    return true;
}

// The structure-table length of the entry point at an EFI-given address,
// probed once per process (per root).
unsigned int readTableLength(const std::string& root, const std::string& path,
                             unsigned long address)
{
    std::lock_guard<std::mutex> lock(tableLengthMutex);
    unsigned int& cached = cachedTableLength[root];
    if (cached != 0)
        return cached;
    std::vector<unsigned char> probe;
    if (readPhysicalMemory(path, address, 32, probe) && memcmp(&probe[16], "_DMI_", 5) == 0)
        cached = static_cast<unsigned int>(probe[22] | (probe[23] << 8));
    return cached;
}

// Reads at most `limit` bytes from the start of a file; sysfs files cannot be mapped.
bool readFile(const std::string& path, size_t limit, std::vector<unsigned char>& out)
{
    out.clear();
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    while (out.size() < limit) {
        const size_t got = out.size();
        const size_t want = std::min(FilePiece, limit - got);
        out.resize(got + want);
        const ssize_t n = read(fd.get(), &out[got], want);
        if (n < 0)
            return false;
        out.resize(got + static_cast<size_t>(n));
        if (n == 0)
            break;
    }
    return true;
}

} // namespace

SmBiosSource::SmBiosSource(const std::string& root) : _root(root)
{
    // Trailing slashes would double the separator of the absolute paths.
    while (!_root.empty() && _root.back() == '/')
        _root.pop_back();
}

bool SmBiosSource::readEntryPointArea(std::vector<unsigned char>& area)
{
    _kernelCopies = exists(_path(KernelEntryPoint)) && exists(_path(KernelTable));
    // The kernel's copy holds the one entry point it chose, of either form.
    if (_kernelCopies)
        return readFile(_path(KernelEntryPoint), KernelEntryPointLimit, area);

    std::unique_ptr<FILE, FileCloser> systab(fopen(_path(ProcSystab).c_str(), "re"));
    if (!systab)
        systab.reset(fopen(_path(SysfsSystab).c_str(), "re"));
    if (systab)
        return _readEfiEntryPointArea(systab.get(), area);
    return readPhysicalMemory(_path(DevMem), LegacyAreaAddress, LegacyAreaLength, area);
}

bool SmBiosSource::_readEfiEntryPointArea(FILE* systab, std::vector<unsigned char>& area)
{
    unsigned long address = 0;
    unsigned long address3 = 0;
    char line[SystabPiece];
    while (fgets(line, sizeof(line), systab)) {
        char* equals = strchr(line, '=');
        if (!equals)
            continue;
        *equals = '\0';
        // The last line of each key wins.
        if (strcmp(line, "SMBIOS") == 0)
            address = strtoul(equals + 1, nullptr, 0);
        else if (strcmp(line, "SMBIOS3") == 0)
            address3 = strtoul(equals + 1, nullptr, 0);
    }
    // A firmware that gives both points is read through the 2.x one, as it always was.
    if (address == 0)
        return address3 != 0 && _readEfi3EntryPointArea(address3, area);
    const unsigned int length = readTableLength(_root, _path(DevMem), address);
    if (length == 0)
        return false;
    return readPhysicalMemory(_path(DevMem), address, length, area);
}

// The area is the 3.x entry point itself, as long as its length byte states.
bool SmBiosSource::_readEfi3EntryPointArea(uint64_t address, std::vector<unsigned char>& area)
{
    if (!readPhysicalMemory(_path(DevMem), address, SmBiosEntryPoint::Size3, area) ||
        memcmp(area.data(), "_SM3_", 5) != 0)
        return false;
    // A longer point that cannot be read whole fails its check on the bytes read.
    std::vector<unsigned char> whole;
    if (area[6] > area.size() && readPhysicalMemory(_path(DevMem), address, area[6], whole))
        area.swap(whole);
    return true;
}

bool SmBiosSource::readTable(uint64_t address, uint32_t length, Extent extent,
                             std::vector<unsigned char>& table)
{
    if (!_kernelCopies)
        return readPhysicalMemory(_path(DevMem), address, length, table, extent);
    // The kernel's copy starts with the table itself, wherever it lies in memory.
    return readFile(_path(KernelTable), length, table) &&
           (extent == Extent::AtMost || table.size() == length);
}
