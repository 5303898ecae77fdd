// Measures mounted file systems for one request, with statfs on the mount
// point each time an instance is built.
//
// A file system that cannot be measured fails the whole request with CMPI
// status 1. The collection, though, leaves an unreadable instance out of an
// enumeration and answers with the others; so the meter keeps the first
// failure, and the provider raises it once the collection has answered.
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
    struct statfs measure(const std::string& mountPoint);
    // The first failure of measure, thrown again; nothing when all succeeded.
    void raiseFailure() const;

    // Figures of a measurement, each in 64 bits: a size that would not fit
    // is reported as the largest value, a count that went below zero as 0.
    static uint64_t blockSize(const struct statfs& statistics);
    static uint64_t bytes(uint64_t blocks, const struct statfs& statistics);
    static uint64_t filesInUse(const struct statfs& statistics);

private:
    MountSource::Statfs _statfs;
    std::string _failure;  // the status text of the first failure
};

}  // namespace QDT

#endif
