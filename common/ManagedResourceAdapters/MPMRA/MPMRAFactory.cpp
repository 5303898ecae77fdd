#include <string>

#include "MPMRAKaBMC.h"
#include "MPMRASMIF.h"

namespace {
// The driver numbers its channel devices from this prefix (as SMIFMRI opens them).
const char* const channelDevicePrefix = "/dev/qkpym/d0ccb";
}  // namespace

bool qkpym_device_exists(MPChannelIo& io)
{
    const std::string first = std::string(channelDevicePrefix) + "0";
    struct stat status;
    return io.stat(first.c_str(), &status) == 0;
}

MPMRA* mpMRAFactory(Logger& logger, MPChannelIo& io)
{
    // Only existence counts: a device that cannot be opened still means the
    // processor is reached through its driver.
    return qkpym_device_exists(io) ? mpMRAFactorySMIF(logger, io) : mpMRAFactoryKaBMC(logger);
}

MPMRA* mpMRAFactorySMIF(Logger& logger, MPChannelIo& io)
{
    logger.info("Creating MPMRASMIF from factory");
    return new MPMRASMIF(logger, io);
}

MPMRA* mpMRAFactoryKaBMC(Logger& logger)
{
    logger.info("Creating MPMRAKaBMC from factory");
    return new MPMRAKaBMC(logger);
}
