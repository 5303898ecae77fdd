/*
 * Builds the passthrough block for one controller command and hands it to the installed system's
 * ioctl. sendBmicCdb lays out the 10-byte read CDB and passes it to sendCommand. sendCommand
 * checks the request, fills a zeroed block, and copies the driver's status fields into the
 * caller's error record only when the ioctl returns 0.
 */
#include "BmicSender.h"

#include "qk_system.h"

#include <cerrno>
#include <cstring>

namespace bmic {
namespace {

constexpr uint8_t kSimpleQueueing = 4;

uint8_t typeByte(int direction)
{
    // Puts the queueing value 4 in bits 3-5 and the low two bits of direction in bits 6-7.
    // Direction 2 gives 0x20 | 0x80 = 0xA0, and direction 1 gives 0x60.
    return static_cast<uint8_t>((kSimpleQueueing << 3) | ((direction & 3) << 6));
}

// Copies each status field the driver wrote back, plus the whole fixed-size sense array whatever
// sense_length says.
void copyErrorRecord(const bmic_ioctl_command_t& block, orbal_error_info_t* err)
{
    err->command_status = block.command_status;
    err->scsi_status = block.scsi_status;
    err->sense_length = block.sense_length;
    err->residual_count = block.residual_count;
    err->offending_field_size = block.offending_field_size;
    err->offending_field_number = block.offending_field_number;
    err->offending_value = block.offending_value;
    std::memcpy(err->sense_data, block.sense_data, sizeof(err->sense_data));
}

}  // namespace

// Sets errno to EINVAL and returns -1, so every refused request reports the same way.
int invalidRequest()
{
    errno = EINVAL;
    return -1;
}

int sendCommand(int fd, const bmic_lun_address_t* lun, const uint8_t* cdb, size_t cdbLength, void* buffer,
                size_t size, int direction, orbal_error_info_t* err)
{
    bmic_ioctl_command_t block;
    // Every check runs before the block is built or sent, so a refused request reaches no driver
    // and leaves err unwritten.
    if (lun == nullptr || err == nullptr || cdbLength > sizeof(block.cdb) || size > UINT16_MAX ||
        (buffer == nullptr && size > 0))
        return invalidRequest();
    // Zeroing first leaves the CDB bytes past cdbLength, and every field the driver fills, at 0.
    std::memset(&block, 0, sizeof(block));
    block.lun = *lun;
    block.cdb_length = static_cast<uint8_t>(cdbLength);
    std::memcpy(block.cdb, cdb, cdbLength);
    block.type = typeByte(direction);
    block.timeout = 0;
    block.buffer_size = static_cast<uint16_t>(size);
    block.buffer = reinterpret_cast<uintptr_t>(buffer);

    const qk_system_t* system = qk_system();
    const int result = system->ioctl(system->context, fd, BMIC_PASSTHRU_IOCTL, &block);
    // A non-zero ioctl result goes back unchanged, and err keeps whatever it held before.
    if (result != 0)
        return result;
    copyErrorRecord(block, err);
    return 0;
}

int sendBmicCdb(int fd, const bmic_lun_address_t* lun, uint8_t command, unsigned index, void* buffer,
                size_t size, orbal_error_info_t* err)
{
    // The length must fit the two CDB bytes 7-8. For example, 512 becomes 0x02, 0x00, and index
    // 0x0102 is split into 0x02 at byte 1 and 0x01 at byte 9.
    if (size > UINT16_MAX)
        return invalidRequest();
    const uint8_t cdb[10] = {BMIC_CDB_READ,
                             static_cast<uint8_t>(index),
                             0,
                             0,
                             0,
                             0,
                             command,
                             static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size),
                             static_cast<uint8_t>(index >> 8)};
    // A zero length sends the CDB with no data phase.
    const int direction = size != 0 ? BMIC_DIRECTION_READ : BMIC_DIRECTION_NONE;
    return sendCommand(fd, lun, cdb, sizeof(cdb), buffer, size, direction, err);
}

}  // namespace bmic
