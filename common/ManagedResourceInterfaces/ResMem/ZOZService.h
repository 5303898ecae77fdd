// The firmware's memory service: found through the maker's type-212 SMBIOS
// records, made callable, and called with a register block. ResMemory reaches
// it only through ZOZService; tests hand in a scripted service.
#ifndef QDT_ZOZ_SERVICE_H
#define QDT_ZOZ_SERVICE_H

#include <cstdint>
#include <string>
#include <vector>

#include "DmiQKZCRU64Info.h"
#include "Logger.h"
#include "ResMemoryTypes.h"

class ZOZService {
public:
    virtual ~ZOZService() = default;
    // Makes the service named by the records callable; false when there is none.
    virtual bool load(const std::vector<DmiQKZCRU64Info*>& records) = 0;
    // One request: the block in, the block out (the carry flag at offset 28
    // set when the request failed).
    virtual void call(_CMN_REGISTERS& registers) = 0;
};

// Where the service's code lies in physical memory.
struct ZOZLocation {
    uint64_t entryAddress = 0;
    uint64_t pageOffset = 0;
    uint32_t length = 0;
};

// The first record signed "$ZOZ", in table order; false when there is none or
// its address does not fit in 64 bits.
bool findZOZ(const std::vector<DmiQKZCRU64Info*>& records, uint64_t pageSize, ZOZLocation& out);

// The firmware's own service: its code copied out of "/dev/mem" into private
// memory of this process and called there.
class ZOZRomService : public ZOZService {
public:
    static constexpr uint32_t MaxLength = 0x8000;

    using RaiseIoPrivilege = int (*)();
    // `root` is the directory "/dev/mem" is opened below, empty on a real
    // system. The service uses port I/O, hence the privilege step (iopl(3)).
    ZOZRomService(Logger& logger, const std::string& root = std::string(),
                  RaiseIoPrivilege raiseIoPrivilege = nullptr);
    ~ZOZRomService() override;
    ZOZRomService(const ZOZRomService&) = delete;
    ZOZRomService& operator=(const ZOZRomService&) = delete;

    bool load(const std::vector<DmiQKZCRU64Info*>& records) override;
    void call(_CMN_REGISTERS& registers) override;

private:
    // Copies the code through a read-only window of "/dev/mem" into a fresh
    // private mapping, made executable only once it is no longer writable.
    void* _copyCode(int memFd, const ZOZLocation& location);

    Logger _logger;
    std::string _root;
    RaiseIoPrivilege _raiseIoPrivilege;
    void* _code = nullptr;
};

#endif
