// The statistics counters of one port as ethtool lists them (ethtool -S),
// and their read. Drivers name the same counter differently (tx_bytes or
// tx_octets): each member lists the keys that fill it.
#ifndef ETHERNET_ETH_STATS_H
#define ETHERNET_ETH_STATS_H

#include <cstdint>
#include <optional>
#include <string>

#include "CommandRunner.h"

// A counter is empty while the last listing did not report it: many drivers
// list none of these keys, and a count they do not keep is no zero.
struct ethStats_st {
    std::optional<uint64_t> txBytes;
    std::optional<uint64_t> rxBytes;
    std::optional<uint64_t> txUnicastPackets;
    std::optional<uint64_t> rxUnicastPackets;
    std::optional<uint32_t> rxAlignErrors;
    std::optional<uint32_t> rxFcsErrors;
    std::optional<uint32_t> txSingleCollisions;
    std::optional<uint32_t> txMultipleCollisions;
    std::optional<uint32_t> txDeferred;
    std::optional<uint32_t> txLateCollisions;
    std::optional<uint32_t> txExcessiveCollisions;
    std::optional<uint32_t> txMacErrors;
    std::optional<uint32_t> rxMacControlFrames;
    bool valid = false;        // a read completed
    std::string osDeviceName;  // the interface read
    int64_t timestamp = 0;     // when, seconds since the epoch
};

// Reads the counters of interface ifName into stats. A counter the listing
// does not name with a number is emptied; one beyond its member's width is
// clamped. valid is set only when the listing was read whole; when ethtool
// could not be run (or the name cannot be passed to it) the counters are
// untouched. Returns valid.
bool readEthStats(ethStats_st& stats, const std::string& ifName,
                  QDT::CommandRunner& runner = QDT::CommandRunner::system());

#endif
