// The redundancy a logical drive's RAID level gives, written once for the
// storage volume (NoSinglePointOfFailure, DataRedundancy, PackageRedundancy)
// and its storage setting (the same values as goal, maximum and minimum).
#ifndef QDT_ORBAL_ORBALREDUNDANCY_H
#define QDT_ORBAL_ORBALREDUNDANCY_H

#include <cstdint>
#include <optional>

#include "OrbalLogicalDisk.h"

namespace QDT {
namespace Orbal {

struct Redundancy {
    bool noSinglePointOfFailure;
    // Copies of the data, and disks that may fail, for RAID 0 to RAID 60
    // only; unknown, RAID RAM, No RAID and values out of range have none.
    std::optional<uint16_t> data;
    std::optional<uint16_t> package;
};

Redundancy redundancyOf(OrbalLogicalToleranceEnum tolerance);

}  // namespace Orbal
}  // namespace QDT

#endif
