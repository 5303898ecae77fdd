/*
 * Packs one Message into the driver's command block and passes it to the MPT2COMMAND ioctl. The
 * block's fields point at the caller's reply and data buffers, and the frame is copied in at the
 * block's mf offset, so the whole request travels in one buffer. For SCSI IO messages, the reply
 * area is split into the reply and the sense data. A refusal with EAGAIN is tried up to three
 * times with one-second pauses; any other error returns 1 at once, with errno kept as the driver
 * set it.
 */
#include "MptSasMessage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace mptsas {
namespace {

constexpr int kAttempts = 3;
constexpr size_t kScsiReplySize = sizeof(mpi2_scsi_io_reply_t);

static_assert(sizeof(mpt2_ioctl_command_t) == 72, "the driver's command block");
static_assert(offsetof(mpt2_ioctl_command_t, mf) == 68, "the message frame starts inside the block");

bool isScsiIo(const Message& message)
{
    if (message.frameLength < 4 || !message.frame)
        return false;
    // Byte 3 of every frame is its function code.
    const uint8_t function = static_cast<const uint8_t*>(message.frame)[3];
    return function == MPI2_FUNCTION_SCSI_IO_REQUEST || function == MPI2_FUNCTION_RAID_SCSI_IO_PASSTHROUGH;
}

} // namespace

int sendMessage(const mpi2_port_t& port, const Message& message)
{
    mpt2_ioctl_command_t command{};
    command.hdr.ioc_number = port.port;
    command.timeout = message.timeoutSeconds;
    command.reply_frame_buf_ptr = message.reply;
    command.max_reply_bytes = static_cast<uint32_t>(message.replyLength);
    command.data_in_buf_ptr = message.dataIn;
    command.data_in_size = static_cast<uint32_t>(message.dataInLength);
    command.data_out_buf_ptr = message.dataOut;
    command.data_out_size = static_cast<uint32_t>(message.dataOutLength);
    // Counted in 32-bit words: a 28-byte frame puts the data scatter list at offset 7.
    command.data_sge_offset = static_cast<uint32_t>(message.frameLength / 4);
    // A SCSI reply is 48 bytes; the driver puts the sense data where the caller's area goes on.
    if (isScsiIo(message) && message.replyLength > kScsiReplySize) {
        command.max_reply_bytes = kScsiReplySize;
        command.sense_data_ptr = static_cast<uint8_t*>(message.reply) + kScsiReplySize;
        command.max_sense_bytes = static_cast<uint32_t>(message.replyLength - kScsiReplySize);
    }

    const size_t frameOffset = offsetof(mpt2_ioctl_command_t, mf);
    // The frame may run past the fixed block: a 28-byte frame needs 68 + 28 = 96 bytes, more than
    // the block's 72.
    std::vector<uint8_t> block(std::max(sizeof command, frameOffset + message.frameLength));
    std::memcpy(block.data(), &command, sizeof command);
    if (message.frameLength)
        std::memcpy(block.data() + frameOffset, message.frame, message.frameLength);

    const mptsas_system_t& system = *mptsas_system();
    for (int attempt = 1;; ++attempt) {
        if (system.ioctl(system.context, port.ctl_fd, MPT2COMMAND, block.data()) == 0)
            return 0;
        const int failure = errno;
        // The retry re-sends the same block unchanged.
        if (failure != EAGAIN || attempt == kAttempts) {
            errno = failure;
            return 1;
        }
        system.sleep(system.context, 1);
        // errno is set back after the sleep, which may change it.
        errno = failure;
    }
}

} // namespace mptsas
