/*
 * Turns statfs results into 64-bit sizes and counts, and a failed statfs into a CMPI error.
 */
#include "FileSystemMeter.h"

#include <cerrno>
#include <cstring>

#include "CmpiCpp.h"

namespace QDT {

struct statfs FileSystemMeter::measure(const std::string& mountPoint) const
{
    struct statfs statistics = {};
    if (_statfs(mountPoint.c_str(), &statistics) == 0)
        return statistics;
    // Taken before the message is built: building it allocates, which may set errno.
    const int error = errno;
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED,
                              std::string("Error reading filesystem statistics: ") + std::strerror(error));
}

uint64_t FileSystemMeter::blockSize(const struct statfs& statistics)
{
    // A block size of zero or below reads as 0, which makes every byte figure 0.
    return statistics.f_bsize > 0 ? static_cast<uint64_t>(statistics.f_bsize) : 0;
}

uint64_t FileSystemMeter::bytes(uint64_t blocks, const struct statfs& statistics)
{
    uint64_t product;
    // 1000 blocks of 4096 bytes give 4096000; 2^60 blocks of 4096 would need 2^72 and give
    // UINT64_MAX.
    if (__builtin_mul_overflow(blocks, blockSize(statistics), &product))
        return UINT64_MAX;
    return product;
}

uint64_t FileSystemMeter::filesInUse(const struct statfs& statistics)
{
    const uint64_t files = statistics.f_files, free = statistics.f_ffree;
    // 100 files with 120 free gives 0 rather than a wrapped count.
    return files > free ? files - free : 0;
}

}  // namespace QDT
