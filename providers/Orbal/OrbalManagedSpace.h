// The managed space of a controller's physical disks, in bytes: every disk of
// the vector counts, whatever its role or state. Total and remaining come
// from the same vector (the last stored one), so remaining never exceeds
// total and the space consumed never wraps.
#ifndef QDT_ORBAL_ORBALMANAGEDSPACE_H
#define QDT_ORBAL_ORBALMANAGEDSPACE_H

#include <cstdint>
#include <vector>

#include "OrbalPhysicalDisk.h"

namespace QDT {

struct OrbalManagedSpace {
    uint64_t total = 0;      // total blocks x block size, summed
    uint64_t remaining = 0;  // remaining blocks x block size, summed

    uint64_t consumed() const { return total > remaining ? total - remaining : 0; }
};

OrbalManagedSpace managedSpaceOf(const std::vector<OrbalPhysicalDisk>& disks);

}  // namespace QDT

#endif
