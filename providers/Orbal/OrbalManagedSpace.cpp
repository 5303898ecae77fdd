/*
 * Sums each disk's total and remaining blocks times that disk's own block size, so disks with
 * different block sizes add up in bytes.
 */
#include "OrbalManagedSpace.h"

namespace QDT {

OrbalManagedSpace managedSpaceOf(const std::vector<OrbalPhysicalDisk>& disks)
{
    OrbalManagedSpace space;
    for (const OrbalPhysicalDisk& disk : disks) {
        const uint64_t blockSize = disk.getBlockSize();
        space.total += disk.getTotalBlocks() * blockSize;
        space.remaining += disk.getRemainingBlocks() * blockSize;
    }
    return space;
}

}  // namespace QDT
