// The SAS paths of a drive or an enclosure, read from the redundant-path
// fields that the identify-physical-device and sense-bus-parameters replies
// share in shape: a present map and a failure map (one bit per path 0..7),
// the active path's number, eight two-character connector names and eight
// box numbers. Only the offsets differ between the two replies.
#ifndef ORBAL_PATH_BUILDER_H
#define ORBAL_PATH_BUILDER_H

#include "OrbalPhysicalPath.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct OrbalPathFields {
    static constexpr unsigned MaxPaths = 8;

    size_t presentMap;
    size_t failureMap;
    size_t activePath;
    size_t connectorNames;  // MaxPaths names of two characters
    size_t boxNumbers;      // MaxPaths bytes
    size_t ownConnector;    // the element's own connector and box: its one
    size_t ownBox;          // path when the controller reports none

    // Whether every field lies inside a reply of that size.
    constexpr bool fitIn(size_t size) const
    {
        return presentMap < size && failureMap < size && activePath < size &&
               connectorNames + 2 * MaxPaths <= size && boxNumbers + MaxPaths <= size && ownConnector + 2 <= size &&
               ownBox < size;
    }
};

// Both maps 0: one path on the own connector and box, Not Configured.
// Otherwise every path whose bit is set in either map, in increasing number:
// Error when it failed, else Active when it is the active path, else Passive.
std::vector<OrbalPhysicalPath> orbalBuildPaths(const uint8_t* reply, const OrbalPathFields& fields);

// The counts the logical drive's rules need, without building the paths.
struct OrbalPathCounts {
    unsigned total = 0;
    unsigned inError = 0;
    unsigned usable = 0;  // Active or Passive
};
OrbalPathCounts orbalCountPaths(const uint8_t* reply, const OrbalPathFields& fields);

#endif
