// The statistics counters of one port as ethtool lists them (ethtool -S),
// and their read. Drivers name the same counter differently (tx_bytes or
// tx_octets): each member lists the keys that fill it.
#ifndef ETHERNET_ETH_STATS_H
#define ETHERNET_ETH_STATS_H

#include <cstdint>
#include <string>

#include "CommandRunner.h"

struct ethStats_st {
    uint64_t txBytes = 0;
    uint64_t rxBytes = 0;
    uint64_t txUnicastPackets = 0;
    uint64_t rxUnicastPackets = 0;
    uint32_t rxAlignErrors = 0;
    uint32_t rxFcsErrors = 0;
    uint32_t txSingleCollisions = 0;
    uint32_t txMultipleCollisions = 0;
    uint32_t txDeferred = 0;
    uint32_t txLateCollisions = 0;
    uint32_t txExcessiveCollisions = 0;
    uint32_t txMacErrors = 0;
    uint32_t rxMacControlFrames = 0;
    bool valid = false;        // a read completed
    std::string osDeviceName;  // the interface read
    int64_t timestamp = 0;     // when, seconds since the epoch
};

// Reads the counters of interface ifName into stats. A counter the listing
// does not name keeps its value; one beyond its member's width is clamped.
// valid is set only when the listing was read whole; when ethtool could not
// be run (or the name cannot be passed to it) the counters are untouched.
// Returns valid.
bool readEthStats(ethStats_st& stats, const std::string& ifName,
                  QDT::CommandRunner& runner = QDT::CommandRunner::system());

#endif
