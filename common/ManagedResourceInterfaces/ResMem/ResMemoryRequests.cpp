// The requests of the memory service: class in AH, function in AL, arguments
// in the bytes of EBX; a clear carry flag means success.
#include "ResMemory.h"

namespace {

// Class byte for memory requests, placed in AH.
constexpr uint8_t MemoryClass = 0x02;
// Class byte for event requests, placed in AH.
constexpr uint8_t EventClass = 0x0A;

// Example: byteOf(0x11223344, 1) is 0x33.
constexpr uint8_t byteOf(uint32_t value, int index)
{
    return static_cast<uint8_t>(value >> (8 * index));
}

} // namespace

// The registers are cleared first, so no value from an earlier request reaches the service.
// Example: class 0x02 with function 0x16 gives EAX 0x0216. bl, bh and byte6 fill EBX bytes 0, 1
// and 2.
bool ResMemory::_romRequest(uint8_t serviceClass, uint8_t function, _CMN_REGISTERS& registers, uint8_t bl,
                            uint8_t bh, uint8_t byte6)
{
    registers = _CMN_REGISTERS{};
    registers.eax = static_cast<uint32_t>(function) | static_cast<uint32_t>(serviceClass) << 8;
    registers.ebx = static_cast<uint32_t>(bl) | static_cast<uint32_t>(bh) << 8 | static_cast<uint32_t>(byte6) << 16;
    ZOZRequest(&registers);
    return !registers.failed();
}

bool ResMemory::MemoryZOZQuery(uint32_t& mode)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x01, r))
        return false;
    mode = r.eax;
    return true;
}

bool ResMemory::MemoryZOZGetSubsystemStatus(uint32_t& raw)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x03, r))
        return false;
    raw = r.eax;
    return true;
}

bool ResMemory::MemoryZOZGetBoardStatus(int board, uint32_t& raw, uint8_t& flags)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x04, r, static_cast<uint8_t>(board)))
        return false;
    raw = r.eax;
    // Only the low four bits of BL are kept as flags.
    flags = byteOf(r.ebx, 0) & 0x0F;
    return true;
}

bool ResMemory::MemoryZOZReadSPDByte(int board, int dimm, int offset, uint8_t& value)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x06, r, static_cast<uint8_t>(board), static_cast<uint8_t>(dimm),
                     static_cast<uint8_t>(offset)))
        return false;
    // A read counts only when EAX is also zero. The value comes from BL.
    if (r.eax != 0)
        return false;
    value = byteOf(r.ebx, 0);
    return true;
}

bool ResMemory::MemoryZOZGetCapabilities(uint32_t& bits)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x09, r))
        return false;
    bits = r.eax;
    return true;
}

bool ResMemory::MemoryZOZGetBoardResiliencyGroups(uint8_t groups[4])
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x14, r)) {
        _logger.info("ZOZ 214 failed.");
        return false;
    }
    // Each group takes one byte of EAX, lowest byte first.
    for (int i = 0; i < 4; ++i)
        groups[i] = byteOf(r.eax, i);
    return true;
}

bool ResMemory::MemoryZOZGetBoardResiliencyGroups(uint8_t group, uint32_t& mask, uint8_t& groupId,
                                                  uint8_t& maxGroup)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x18, r, group)) {
        _logger.info("ZOZ 218 failed.");
        return false;
    }
    mask = r.eax;
    groupId = byteOf(r.ebx, 0);
    maxGroup = byteOf(r.ebx, 1);
    return true;
}

bool ResMemory::MemoryZOZRbsuConfigMode(uint32_t& mode)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x15, r))
        return false;
    mode = r.eax;
    return true;
}

bool ResMemory::MemoryZOZGetModuleData(int location, int dimm, ModuleData& data)
{
    _CMN_REGISTERS r;
    if (!_romRequest(MemoryClass, 0x16, r, static_cast<uint8_t>(location), static_cast<uint8_t>(dimm)))
        return false;
    data.flags = r.eax;
    data.bytes[0] = byteOf(r.ebx, 0);
    // Only the low four bits of the second EBX byte are kept.
    data.bytes[1] = byteOf(r.ebx, 1) & 0x0F;
    data.bytes[2] = byteOf(r.ebx, 2);
    return true;
}

int ResMemory::GenZOZGetEvent(_CMN_REGISTERS* registers)
{
    _CMN_REGISTERS r;
    // Returns 0 when the request fails or the output pointer is null. Otherwise it copies the
    // event and returns 1.
    if (!_romRequest(EventClass, 0x01, r) || !registers)
        return 0;
    *registers = r;
    return 1;
}
