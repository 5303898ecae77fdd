// The SCSI commands of the library: each builds its CDB and sends it through
// the selected transport, reading from the device.
#include "qksgio.h"

#include "SgioSend.h"

#include <initializer_list>

namespace {

bool validLength(int length)
{
    return length >= 0 && length <= QKSGIO_MAX_TRANSFER;
}

int run(int fd, std::initializer_list<uint8_t> cdb, void* buffer, int length)
{
    // Lengths outside 0 to QKSGIO_MAX_TRANSFER, and a null buffer with a nonzero length, are
    // refused before any I/O. This check comes before the length is narrowed to one byte below.
    if (!validLength(length) || (buffer == nullptr && length > 0))
        return -1;
    return qksgio::send(fd, cdb.begin(), static_cast<uint8_t>(cdb.size()), buffer,
                        static_cast<uint8_t>(length));
}

uint8_t byteOf(unsigned value, unsigned shift)
{
    return static_cast<uint8_t>(value >> shift);
}

}  // namespace

extern "C" int qksgio_do_inquiry(int fd, int page, void* buffer, int length)
{
    // Any nonzero page sets EVPD; page 0 asks for standard data. For example, 0x83 with length 36
    // gives 12 01 83 00 24 00.
    const uint8_t evpd = page != 0 ? 1 : 0;
    return run(fd, {0x12, evpd, byteOf(page, 0), 0, byteOf(length, 0), 0}, buffer, length);
}

extern "C" int qksgio_do_read_capacity(int fd, void* buffer, int length)
{
    return run(fd, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, buffer, length);
}

extern "C" int qksgio_read_disk_defect_data(int fd, void* buffer, int length)
{
    // The allocation length takes two bytes, high byte first: 200 goes out as 00 C8.
    return run(fd, {0x37, 0, 0x15, 0, 0, 0, 0, byteOf(length, 8), byteOf(length, 0), 0}, buffer, length);
}

extern "C" int qksgio_read_smart_enabled(int fd, void* buffer, int length)
{
    // Mode sense of the informational-exceptions page.
    return run(fd, {0x1A, 0, 0x1C, 0, byteOf(length, 0), 0}, buffer, length);
}

extern "C" int qksgio_modesense(int fd, int page, void* buffer, int length)
{
    // 0x08: no block descriptors.
    return run(fd, {0x1A, 0x08, byteOf(page, 0), 0, byteOf(length, 0), 0}, buffer, length);
}

extern "C" int qksgio_get_logsense_param(int fd, int page, int control, void* buffer, int length)
{
    return run(fd, {0x4D, 0, byteOf(page, 0), 0, 0, 0, 0, 0, byteOf(length, 0), byteOf(control, 0)},
               buffer, length);
}

extern "C" int qksgio_read6(int fd, uint32_t lba, uint8_t blocks, void* buffer, int length)
{
    // Read(6) carries a 21-bit address, so byte 1 keeps only five bits: 0xFF123456 goes out as 12
    // 34 56. The block count is sent as given and is kept apart from the buffer's byte length.
    return run(fd, {0x08, static_cast<uint8_t>(byteOf(lba, 16) & 0x1F), byteOf(lba, 8), byteOf(lba, 0), blocks, 0},
               buffer, length);
}
