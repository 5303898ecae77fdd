#include "EthStats.h"

#include <ctime>
#include <map>

#include "CommandOutput.h"
#include "EthernetCommands.h"
#include "EthtoolData.h"

namespace {

// A member of either width, behind one setter.
struct Counter {
    uint64_t ethStats_st::*wide = nullptr;
    uint32_t ethStats_st::*narrow = nullptr;

    void set(ethStats_st& stats, const std::string& text) const
    {
        if (wide) {
            uint64_t value = 0;
            parseUnsigned(text, value);
            stats.*wide = value;
        } else {
            uint32_t value = 0;
            parseUnsigned(text, value);
            stats.*narrow = value;
        }
    }
};

Counter wide(uint64_t ethStats_st::*member) { return Counter{member, nullptr}; }
Counter narrow(uint32_t ethStats_st::*member) { return Counter{nullptr, member}; }

const std::map<std::string, Counter>& countersByKey()
{
    static const std::map<std::string, Counter> counters = {
        {"tx_bytes", wide(&ethStats_st::txBytes)},
        {"tx_octets", wide(&ethStats_st::txBytes)},
        {"rx_bytes", wide(&ethStats_st::rxBytes)},
        {"rx_octets", wide(&ethStats_st::rxBytes)},
        {"tx_ucast_packets", wide(&ethStats_st::txUnicastPackets)},
        {"rx_ucast_packets", wide(&ethStats_st::rxUnicastPackets)},
        {"rx_align_errors", narrow(&ethStats_st::rxAlignErrors)},
        {"rx_fcs_errors", narrow(&ethStats_st::rxFcsErrors)},
        {"tx_single_collisions", narrow(&ethStats_st::txSingleCollisions)},
        {"tx_multi_collisions", narrow(&ethStats_st::txMultipleCollisions)},
        {"tx_mult_collisions", narrow(&ethStats_st::txMultipleCollisions)},
        {"tx_deferred", narrow(&ethStats_st::txDeferred)},
        {"tx_late_collisions", narrow(&ethStats_st::txLateCollisions)},
        {"tx_excess_collisions", narrow(&ethStats_st::txExcessiveCollisions)},
        {"tx_excessive_collisions", narrow(&ethStats_st::txExcessiveCollisions)},
        {"tx_mac_errors", narrow(&ethStats_st::txMacErrors)},
        {"rx_mac_ctrl_frames", narrow(&ethStats_st::rxMacControlFrames)},
        {"rx_mac_ctrl_rcvd", narrow(&ethStats_st::rxMacControlFrames)},
    };
    return counters;
}

}  // namespace

bool readEthStats(ethStats_st& stats, const std::string& ifName, QDT::CommandRunner& runner)
{
    stats.valid = false;
    stats.osDeviceName = ifName;
    stats.timestamp = static_cast<int64_t>(std::time(nullptr));
    if (!EthernetCommands::isPassableInterfaceName(ifName))
        return false;

    const QDT::CommandResult listing = runner.run(ethtoolData::getPath(runner), {"-S", ifName});
    if (!EthernetCommands::ranToEnd(listing))
        return false;
    // A counter is a line "     key: number"; a key names the counter whole,
    // so a queue's own counter (queue_0_tx_bytes) is not taken for the port's.
    std::string key, value;
    for (const std::string& line : QDT::outputLines(listing.output)) {
        if (!splitKeyValue(line, key, value))
            continue;
        const auto counter = countersByKey().find(key);
        if (counter != countersByKey().end())
            counter->second.set(stats, value);
    }
    // ethtool that cannot list a driver's counters says so with its status.
    stats.valid = listing.succeeded() && !listing.truncated;
    return stats.valid;
}
