// Measures mounted file systems for one request, with statfs on the mount
// point each time an instance is built.
//
// A file system that cannot be measured (a mount point longer than the kernel
// takes, or one this process may not search) fails the building of its instance
// with CMPI status 1: an enumeration leaves it out and answers with the
// others (the collection logs it once per request), a get of it fails.
#ifndef QDT_HOSTFILESYSTEM_FILESYSTEMMETER_H
#define QDT_HOSTFILESYSTEM_FILESYSTEMMETER_H

#include <cstdint>
#include <string>
#include <sys/vfs.h>

#include "MountSource.h"

namespace QDT {

class FileSystemMeter {
public:
    explicit FileSystemMeter(MountSource::Statfs statfs) : _statfs(statfs) {}

    // CMPI status 1 "Error reading filesystem statistics: <error text>" when statfs fails.
    struct statfs measure(const std::string& mountPoint) const;

    // Figures of a measurement, each in 64 bits: a size that would not fit
    // is reported as the largest value, a count that went below zero as 0.
    static uint64_t blockSize(const struct statfs& statistics);
    static uint64_t bytes(uint64_t blocks, const struct statfs& statistics);
    static uint64_t filesInUse(const struct statfs& statistics);

private:
    MountSource::Statfs _statfs;
};

}  // namespace QDT

#endif
