// The one road of every command: the passthrough ioctl, and the 10-byte BMIC
// CDB most commands are built from.
#ifndef BMIC_SENDER_H
#define BMIC_SENDER_H

#include "bmic_types.h"

#include <cstddef>
#include <initializer_list>

namespace bmic {

// Builds the passthrough block and issues the ioctl. 0, or the ioctl's
// non-zero result; -1 (EINVAL) for a CDB over 16 bytes or data over 65535.
int sendCommand(int fd, const bmic_lun_address_t* lun, const uint8_t* cdb, size_t cdbLength, void* buffer,
                size_t size, int direction, orbal_error_info_t* err);

inline int sendCommand(int fd, const bmic_lun_address_t* lun, std::initializer_list<uint8_t> cdb, void* buffer,
                       size_t size, int direction, orbal_error_info_t* err)
{
    return sendCommand(fd, lun, cdb.begin(), cdb.size(), buffer, size, direction, err);
}

// A read (or data-less) BMIC CDB: 0x26, index low byte, command byte at 6,
// big-endian length at 7-8, index high byte at 9.
int sendBmicCdb(int fd, const bmic_lun_address_t* lun, uint8_t command, unsigned index, void* buffer,
                size_t size, orbal_error_info_t* err);

// The command failed unless it went through with a zero command status.
inline bool succeeded(int result, const orbal_error_info_t& err)
{
    return result == 0 && err.command_status == BMIC_STATUS_SUCCESS;
}

int invalidRequest();

}  // namespace bmic

#endif
