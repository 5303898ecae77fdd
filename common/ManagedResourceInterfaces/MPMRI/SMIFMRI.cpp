/*
 * Drives the management processor's driver through MPChannelIo. openMP reads the channel count
 * from the driver parameter and keeps the first channel that opens exclusively; getResponse stamps
 * the header into the caller's request, writes it and reads the reply on that channel; closeMP and
 * the destructor give the channel back. _fd is the shared state: -1 means no channel, and
 * getResponse refuses every request until openMP has set it.
 */
#include "SMIFMRI.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

// Defined outside the anonymous namespace because the header declares it extern; the tests compare
// opened paths against it.
const char* const max_ccb_para = "/sys/module/qkpym/parameters/max_ccb";

namespace {
const char* const ChannelPathPrefix = "/dev/qkpym/d0ccb";
}

// Log lines from here on carry the source ":SMIFMRI".
SMIFMRI::SMIFMRI(Logger& logger, MPChannelIo& io) : _logger(logger), _io(io)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SMIFMRI");
    _logger.info("cxtor()");
}

SMIFMRI::~SMIFMRI()
{
    if (_fd >= 0)
        closeMP();
    _logger.info("dxtor()");
}

// A missing, empty or non-numeric parameter gives DefaultChannelCount (16), a negative count 0,
// and an out-of-range or larger count MaxChannelCount (1024). "4\n" gives 4, since strtol stops at
// the newline.
int SMIFMRI::_readChannelCount()
{
    int fd = _io.open(max_ccb_para, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return DefaultChannelCount;
    char text[32] = {};
    // One byte of the buffer is kept free for the terminator.
    ssize_t length = _io.read(fd, text, sizeof(text) - 1);
    _io.close(fd);
    if (length <= 0)
        return DefaultChannelCount;
    text[length] = '\0';

    char* end = nullptr;
    // Cleared so that an ERANGE seen below comes from this strtol.
    errno = 0;
    long count = strtol(text, &end, 10);
    if (end == text)
        return DefaultChannelCount;
    // Checked before ERANGE, so a huge negative text, which strtol clamps to LONG_MIN with ERANGE,
    // gives 0 and not 1024.
    if (count < 0)
        return 0;
    if (errno == ERANGE || count > MaxChannelCount)
        return MaxChannelCount;
    return static_cast<int>(count);
}

bool SMIFMRI::openMP()
{
    // A second open would lose the channel already held.
    if (_fd >= 0)
        return true;
    int count = _readChannelCount();
    _logger.info("max ccb is %d", count);
    _logger.info("Opening MP");
    // Channels are tried from 0 upwards; a count of 0 tries none and fails.
    for (int channel = 0; channel < count; ++channel) {
        std::string path = ChannelPathPrefix + std::to_string(channel);
        // The driver refuses a channel in use to an exclusive open.
        int fd = _io.open(path.c_str(), O_RDWR | O_EXCL | O_CLOEXEC);
        // A failed open holds no descriptor, so nothing needs closing before the next try.
        if (fd >= 0) {
            _fd = fd;
            return true;
        }
    }
    _logger.error("MP could not be initialized");
    return false;
}

void SMIFMRI::closeMP()
{
    _logger.info("Closing MP");
    // A second close only logs.
    if (_fd >= 0) {
        _io.close(_fd);
        _fd = -1;
    }
}

bool SMIFMRI::getResponse(unsigned short command, void* request, unsigned long requestLength, void* reply,
                          unsigned long replyLength)
{
    _logger.info("Getting SMIF cmd 0x%x", command);
    // Every check runs before the header is copied, so a refused request leaves the caller's
    // buffer untouched.
    if (!request || requestLength < HeaderLength) {
        _logger.error("MP request refused: %lu bytes is shorter than its header", requestLength);
        return false;
    }
    // 65535 bytes still fits the 16-bit length field; 65536 is refused.
    if (requestLength > UINT16_MAX) {
        _logger.error("MP request refused: %lu bytes does not fit its length field", requestLength);
        return false;
    }
    // A null reply is accepted only with replyLength 0.
    if (!reply && replyLength > 0) {
        _logger.error("MP request refused: no reply buffer");
        return false;
    }
    if (_fd < 0) {
        _logger.error("MP request refused: no channel open");
        return false;
    }

    // For 386 bytes and command 5 the words are 0x0182, 0xDEAD, 5, 0; a little-endian host sends
    // 82 01 AD DE 05 00 00 00.
    const uint16_t header[4] = {static_cast<uint16_t>(requestLength), HeaderSignature, command, 0};
    static_assert(sizeof(header) == HeaderLength, "request header is 8 bytes");
    std::memcpy(request, header, sizeof(header));

    // A -1 from the write ends the exchange before any read.
    if (_io.write(_fd, request, requestLength) < 0) {
        _logger.error("MP write failed");
        return false;
    }
    if (_io.read(_fd, reply, replyLength) < 0) {
        _logger.error("MP read failed");
        return false;
    }
    return true;
}
