// Sends one MPI2 message to a port through the driver's command ioctl.
#ifndef QDT_MPTSAS_MESSAGE_H
#define QDT_MPTSAS_MESSAGE_H

#include "MptSas.h"

#include <cstddef>

namespace mptsas {

constexpr unsigned kFactsTimeoutSeconds = 5;
constexpr unsigned kConfigTimeoutSeconds = 10;
constexpr unsigned kScsiTimeoutSeconds = 20;

struct Message {
    const void* frame = nullptr; // its length is a multiple of 4: the data scatter list goes behind it
    size_t frameLength = 0;
    void* reply = nullptr;
    size_t replyLength = 0;
    void* dataIn = nullptr;
    size_t dataInLength = 0;
    const void* dataOut = nullptr;
    size_t dataOutLength = 0;
    unsigned timeoutSeconds = 0;
};

// 0 when the driver accepted the message, 1 when it refused (errno as the driver set it).
int sendMessage(const mpi2_port_t& port, const Message& message);

} // namespace mptsas

#endif
