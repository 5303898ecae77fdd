// The two transports of one SCSI command and the process-wide choice between them.
#include "qksgio.h"

#include "SgioDiagnostics.h"
#include "SgioSend.h"
#include "qk_system.h"

#include <atomic>
#include <cstring>
#include <scsi/scsi_ioctl.h>

namespace {

// The transport that every send() calls. It is atomic so that qksgio_set_transport on one thread
// and send on another each see a whole pointer.
std::atomic<qksgio_transport_t> selected{SG_IO_do_sg_io};

constexpr unsigned kTimeoutMs = 0x0FFFFFFF;
constexpr uint8_t kCheckCondition = 2;
constexpr uint8_t kSenseNoSense = 0;
constexpr uint8_t kSenseRecoveredError = 1;

// The legacy send-command block: input and output lengths, then the CDB
// followed by the data, which the driver overwrites with the reply.
struct SendCommandBlock {
    uint32_t inputLength;
    uint32_t outputLength;
    uint8_t data[256];
};
// Two 32-bit lengths followed by 256 data bytes leave no padding: 4 + 4 + 256 = 264.
static_assert(sizeof(SendCommandBlock) == 264, "send-command block layout");

}  // namespace

extern "C" qksgio_transport_t qksgio_set_transport(qksgio_transport_t transport)
{
    // Null maps to SG_IO, so selected never holds null and send() always has a function to call.
    // exchange hands back the previous transport in the same atomic step.
    return selected.exchange(transport != nullptr ? transport : SG_IO_do_sg_io);
}

namespace qksgio {

int send(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer, uint8_t bufferLength)
{
    // Every command here reads from the device, so the direction is fixed for whichever transport
    // is selected.
    return selected.load()(fd, cdb, cdbLength, buffer, bufferLength, QKSGIO_FROM_DEVICE);
}

}  // namespace qksgio

extern "C" void qksgio_setup_sgio(sg_io_hdr_t* header, const uint8_t* cdb, uint8_t cdbLength,
                                  void* data, unsigned dataLength, uint8_t* sense,
                                  uint8_t senseLength, int direction)
{
    // Clearing first leaves every field not set below at zero, including the status fields the
    // driver fills in.
    std::memset(header, 0, sizeof(*header));
    header->interface_id = 'S';
    header->dxfer_direction = direction;
    header->cmd_len = cdbLength;
    header->mx_sb_len = senseLength;
    header->iovec_count = 0;
    header->dxfer_len = dataLength;
    header->dxferp = data;
    header->cmdp = const_cast<uint8_t*>(cdb);
    header->sbp = sense;
    header->timeout = kTimeoutMs;
    header->flags = 0;
    header->pack_id = 0;
}

extern "C" int SG_IO_do_sg_io(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                              uint8_t bufferLength, int direction)
{
    // Cleared so that bytes the device does not return read as zero.
    if (buffer != nullptr)
        std::memset(buffer, 0, bufferLength);
    uint8_t sense[QKSGIO_SENSE_LENGTH] = {};
    sg_io_hdr_t header;
    qksgio_setup_sgio(&header, cdb, cdbLength, buffer, bufferLength, sense, sizeof(sense), direction);

    const qk_system_t* system = qk_system();
    // Goes through the installed qk_system table, so a test table answers here instead of the
    // driver.
    const int result = system->ioctl(system->context, fd, SG_IO, &header);
    // A failed ioctl or a non-zero host or driver status fails the command, whatever the SCSI
    // status says.
    if (result < 0 || header.host_status != 0 || header.driver_status != 0) {
        qksgio::diagnostic("sgio ioctl: %d, cdb[0]=0x%02x, status host/driver/scsi/sensekey = %d/%d/%d/0x%02x\n",
                           result, cdb[0], header.host_status, header.driver_status, header.status,
                           sense[2]);
        return -1;
    }
    // The sense key is the low four bits of byte 2 of fixed-format sense data. A check condition
    // with key 0 or 1 still succeeds: status 2 with sense[2] = 0x61 gives key 1 and returns 0.
    const uint8_t senseKey = sense[2] & 0x0F;
    if (header.status == 0 ||
        (header.status == kCheckCondition && (senseKey == kSenseNoSense || senseKey == kSenseRecoveredError)))
        return 0;
    qksgio::diagnostic("sgio cmd 0x%02x check condition, sense key = %d\n", cdb[0], senseKey);
    return -1;
}

// Packs the CDB, and when writing the data after it, into one block. The ioctl's result is
// returned unchanged.
extern "C" int SEND_COMMAND_do_sg_io(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                                     uint8_t bufferLength, int direction)
{
    SendCommandBlock block = {};
    const size_t cdbBytes = cdbLength;
    std::memcpy(block.data, cdb, cdbBytes);
    const bool reading = direction == QKSGIO_FROM_DEVICE;
    if (reading) {
        block.outputLength = bufferLength;
    } else {
        // With a 6-byte CDB and a bufferLength of 255, room is 249, so only 249 data bytes follow
        // the CDB.
        const size_t room = QKSGIO_MAX_TRANSFER - cdbBytes;  // the CDB length is below 256
        const size_t dataBytes = bufferLength < room ? bufferLength : room;
        if (buffer != nullptr)
            std::memcpy(block.data + cdbBytes, buffer, dataBytes);
        block.inputLength = static_cast<uint32_t>(dataBytes);
    }
    const qk_system_t* system = qk_system();
    const int result = system->ioctl(system->context, fd, SCSI_IOCTL_SEND_COMMAND, &block);
    // On success the reply starts at data[0], over the CDB that was sent.
    if (result == 0 && reading && buffer != nullptr)
        std::memcpy(buffer, block.data, bufferLength);  // at most 255 of the 256 bytes
    return result;
}
