/*
 * Finds the firmware memory service through its signed SMBIOS record and copies its code out of
 * "/dev/mem" into private memory of this process. The copy becomes executable and is then entered
 * through callRomService with a register block. load must succeed before call is of any use; until
 * then call only reports failure through the carry flag. Once a copy exists, load returns true at
 * once and later records are ignored. The copy lives until the object is destroyed.
 */
#include "ZOZService.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/io.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The call thunk (ZOZThunk.cpp): loads the block into the registers, calls
// `entry` and stores the registers and flags back.
extern "C" void callRomService(const void* entry, _CMN_REGISTERS* registers);

namespace {

int raiseToIoPrivilege3()
{
    // This is the default privilege step; a non-zero result aborts load before "/dev/mem" is
    // opened.
    return iopl(3);
}

// Closes the descriptor on every path out of load().
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

} // namespace

bool findZOZ(const std::vector<DmiQKZCRU64Info*>& records, uint64_t pageSize, ZOZLocation& out)
{
    // Null and unsigned records are skipped, and only the first signed record is used. If its
    // address plus offset would overflow, the search fails rather than trying a later record.
    for (const DmiQKZCRU64Info* record : records) {
        if (!record || !record->isQKZCRU())
            continue;
        if (record->physAddr > UINT64_MAX - record->physOffset)
            return false;
        out.entryAddress = record->physAddr + record->physOffset;
        // The mask assumes a power-of-two page size. Example: an entry at 0xC1234 with 4096-byte
        // pages gives a page offset of 0x234.
        out.pageOffset = out.entryAddress & (pageSize - 1);
        out.length = record->physLength;
        return true;
    }
    return false;
}

ZOZRomService::ZOZRomService(Logger& logger, const std::string& root, RaiseIoPrivilege raiseIoPrivilege)
    : _logger(logger), _root(root), _raiseIoPrivilege(raiseIoPrivilege ? raiseIoPrivilege : raiseToIoPrivilege3)
{
}

ZOZRomService::~ZOZRomService()
{
    // The unmap uses MaxLength because _copyCode always maps that full size, whatever the service
    // length.
    if (_code)
        munmap(_code, MaxLength);
}

bool ZOZRomService::load(const std::vector<DmiQKZCRU64Info*>& records)
{
    // Loading happens at most once; the privilege is raised before "/dev/mem" is opened and read.
    if (_code)
        return true;
    if (_raiseIoPrivilege() != 0) {
        _logger.info("ZOZ: no I/O privilege: %s", strerror(errno));
        return false;
    }
    const std::string memPath = _root + "/dev/mem";
    FileDescriptor mem(::open(memPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (mem.get() < 0) {
        _logger.info("ZOZ: cannot open %s: %s", memPath.c_str(), strerror(errno));
        return false;
    }
    ZOZLocation location;
    if (!findZOZ(records, static_cast<uint64_t>(sysconf(_SC_PAGESIZE)), location)) {
        _logger.info("ZOZ: no $ZOZ record");
        return false;
    }
    // An empty service would be a call into zeroed memory.
    if (location.length == 0 || location.length > MaxLength) {
        _logger.info("ZOZ: service length 0x%x refused", location.length);
        return false;
    }
    _code = _copyCode(mem.get(), location);
    return _code != nullptr;
}

void* ZOZRomService::_copyCode(int memFd, const ZOZLocation& location)
{
    // mmap needs a page-aligned offset, so the window starts at the page boundary and is widened
    // by pageOffset.
    const uint64_t windowStart = location.entryAddress - location.pageOffset;
    const uint64_t windowLength = location.pageOffset + location.length;
    // This keeps the window's end within the signed range of the file offset passed to mmap.
    if (windowStart > static_cast<uint64_t>(INT64_MAX) - windowLength) {
        _logger.info("ZOZ: address 0x%llx out of range", (unsigned long long)location.entryAddress);
        return nullptr;
    }
    // A plain file (a memory image) raises SIGBUS past its end; refuse instead.
    struct stat info;
    // If fstat fails, this check is skipped and mmap alone decides.
    if (fstat(memFd, &info) == 0 && S_ISREG(info.st_mode) &&
        windowStart + windowLength > static_cast<uint64_t>(info.st_size)) {
        _logger.info("ZOZ: service lies beyond the memory image");
        return nullptr;
    }

    // An anonymous mapping starts zeroed, so any bytes past the service length within MaxLength
    // read as zero.
    void* copy = mmap(nullptr, MaxLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) {
        _logger.info("ZOZ: cannot map private memory: %s", strerror(errno));
        return nullptr;
    }
    void* window = mmap(nullptr, windowLength, PROT_READ, MAP_SHARED, memFd, static_cast<off_t>(windowStart));
    if (window == MAP_FAILED) {
        _logger.info("ZOZ: cannot map 0x%llx: %s", (unsigned long long)windowStart, strerror(errno));
        munmap(copy, MaxLength);
        return nullptr;
    }
    _logger.info("cxtor() found ZOZ");
    memcpy(copy, static_cast<unsigned char*>(window) + location.pageOffset, location.length);
    munmap(window, windowLength);
    // The copy is writable only while it is filled and is executable only after write access is
    // dropped.
    if (mprotect(copy, MaxLength, PROT_READ | PROT_EXEC) != 0) {
        _logger.info("ZOZ: cannot make the copy executable: %s", strerror(errno));
        munmap(copy, MaxLength);
        return nullptr;
    }
    return copy;
}

void ZOZRomService::call(_CMN_REGISTERS& registers)
{
    // Without loaded code, only the carry flag is set; the other registers keep the caller's
    // values.
    if (!_code) {
        registers.flags |= _CMN_REGISTERS::CarryFlag;
        return;
    }
    callRomService(_code, &registers);
}
