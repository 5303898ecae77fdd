// The one road of every command: the selected transport, reading from the device.
#ifndef QKSGIO_SEND_H
#define QKSGIO_SEND_H

#include <stdint.h>

namespace qksgio {

int send(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer, uint8_t bufferLength);

}  // namespace qksgio

#endif
