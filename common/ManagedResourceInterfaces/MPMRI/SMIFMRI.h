// One request-and-reply exchange with the management processor through a
// channel of its driver. The driver offers "/dev/qkpym/d0ccb" followed by a
// channel number; a channel serves one opener at a time.
#ifndef QDT_SMIFMRI_H
#define QDT_SMIFMRI_H

#include "Logger.h"
#include "MPChannelIo.h"

// "/sys/module/qkpym/parameters/max_ccb": the driver's number of channels.
extern const char* const max_ccb_para;

class SMIFMRI {
public:
    // Every request starts with this header, filled by getResponse.
    static constexpr unsigned long HeaderLength = 8;
    static constexpr unsigned short HeaderSignature = 0xDEAD;
    // Channels tried when the driver does not say how many it has.
    static constexpr int DefaultChannelCount = 16;
    // Bound on a count read from the driver parameter.
    static constexpr int MaxChannelCount = 1024;

    explicit SMIFMRI(Logger& logger, MPChannelIo& io = MPChannelIo::system());
    // Closes an open channel: an exclusive channel left open is lost to every
    // other user until the driver is reloaded.
    ~SMIFMRI();
    SMIFMRI(const SMIFMRI&) = delete;
    SMIFMRI& operator=(const SMIFMRI&) = delete;

    // Opens the first free channel; true when one is open.
    bool openMP();
    void closeMP();
    // Fills the header of request (length, 0xDEAD, command, 0 in host byte
    // order), writes requestLength bytes in one write and reads up to
    // replyLength bytes in one read. A request shorter than the header, or
    // too long for its 16-bit length, is refused.
    bool getResponse(unsigned short command, void* request, unsigned long requestLength, void* reply,
                     unsigned long replyLength);

private:
    int _readChannelCount();

    Logger _logger;
    MPChannelIo& _io;
    int _fd = -1;
};

#endif
