// The write-then-read interface of the SCSI generic driver: write a request
// header, read the completed header back.
#include "qksgio.h"

#include "SgioDiagnostics.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Repeats the write only when it fails with EINTR. Any other error, or a short count, goes back
// unchanged, and the caller compares it with the full header size.
ssize_t writeRetrying(int fd, const void* data, size_t size)
{
    ssize_t written;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    return written;
}

// Same retry rule as writeRetrying. A short read is not continued, so the caller treats any count
// other than the header size as a failure.
ssize_t readRetrying(int fd, void* data, size_t size)
{
    ssize_t got;
    do {
        got = ::read(fd, data, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

// Returns 0 only when the SCSI, host and driver statuses of the read-back header are all zero.
// Every other path returns -1, with status and sense filled in where the reply was read.
extern "C" int qksgio_passthru_with_sensedata(int fd, const uint8_t* cdb, uint8_t cdbLength,
                                              void* buffer, int bufferLength, int direction,
                                              void* senseOut, int senseOutLength, int* statusOut)
{
    // Refused before the cast below, where -1 would become the largest unsigned transfer length.
    if (bufferLength < 0)
        return -1;
    uint8_t sense[QKSGIO_SENSE_LENGTH] = {};
    sg_io_hdr_t request;
    qksgio_setup_sgio(&request, cdb, cdbLength, buffer, static_cast<unsigned>(bufferLength), sense,
                      sizeof(sense), direction);
    const ssize_t written = writeRetrying(fd, &request, sizeof(request));
    if (written != static_cast<ssize_t>(sizeof(request))) {
        qksgio::diagnostic("sg_passthru: write failed: %s, nbytes = %d, vs %d\n", std::strerror(errno),
                           static_cast<int>(written), static_cast<int>(sizeof(request)));
        return -1;
    }
    sg_io_hdr_t reply;
    std::memset(&reply, 0, sizeof(reply));
    const ssize_t got = readRetrying(fd, &reply, sizeof(reply));
    if (got != static_cast<ssize_t>(sizeof(reply))) {
        qksgio::diagnostic("sg_passthru: read failed: %s nbytes = %d, vs: %d\n", std::strerror(errno),
                           static_cast<int>(got), static_cast<int>(sizeof(reply)));
        return -1;
    }
    // Stored before the success check, so a caller also sees the SCSI status of a failed command.
    if (statusOut != nullptr)
        *statusOut = reply.status;
    if (reply.status == 0 && reply.host_status == 0 && reply.driver_status == 0)
        return 0;
    if (reply.status == 2 && senseOut != nullptr && senseOutLength > 0) {
        // Copies the smaller of the caller's length and QKSGIO_SENSE_LENGTH: asking for 18 gives
        // 18 bytes, asking for 100 gives 64.
        const size_t copied = static_cast<size_t>(senseOutLength) < sizeof(sense)
                                  ? static_cast<size_t>(senseOutLength)
                                  : sizeof(sense);
        std::memcpy(senseOut, sense, copied);
    }
    return -1;
}

// Same command without sense or status outputs; only the 0 or -1 result reaches the caller.
extern "C" int qksgio_passthru(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                               int bufferLength, int direction)
{
    return qksgio_passthru_with_sensedata(fd, cdb, cdbLength, buffer, bufferLength, direction,
                                          nullptr, 0, nullptr);
}
