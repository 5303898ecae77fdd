/*
 * Fills an ethStats_st from the "ethtool -S" listing of one interface. countersByKey maps each key
 * spelling to a member pointer wrapped in Counter, so one lookup sets a counter of either width.
 * readEthStats empties every mapped member only when the listing is complete, then sets each
 * counter whose line parses, and marks the result valid only for a complete listing.
 */
#include "EthStats.h"

#include <ctime>
#include <map>

#include "CommandOutput.h"
#include "EthernetCommands.h"
#include "EthtoolData.h"

namespace {

using WideMember = std::optional<uint64_t> ethStats_st::*;
using NarrowMember = std::optional<uint32_t> ethStats_st::*;

template <typename T> void setFromText(std::optional<T>& counter, const std::string& text)
{
    T value = 0;
    // A value that does not start with a digit leaves the counter as it was, emptied or holding an
    // earlier reading.
    if (parseUnsigned(text, value))
        counter = value;
}

// A member of either width, behind one setter.
struct Counter {
    // wide and narrow each set one of these pointers; set and clear use narrow whenever wide is
    // null.
    WideMember wide = nullptr;
    NarrowMember narrow = nullptr;

    void set(ethStats_st& stats, const std::string& text) const
    {
        if (wide)
            setFromText(stats.*wide, text);
        else
            setFromText(stats.*narrow, text);
    }
    void clear(ethStats_st& stats) const
    {
        if (wide)
            (stats.*wide).reset();
        else
            (stats.*narrow).reset();
    }
};

Counter wide(WideMember member) { return Counter{member, nullptr}; }
Counter narrow(NarrowMember member) { return Counter{nullptr, member}; }

const std::map<std::string, Counter>& countersByKey()
{
    // Several spellings map to one member; whichever a listing prints sets it, and when both
    // appear the later line wins.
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
    // Name, timestamp and a false valid are set before any early return, so a failed read still
    // says which interface and when.
    stats.valid = false;
    stats.osDeviceName = ifName;
    stats.timestamp = static_cast<int64_t>(std::time(nullptr));
    if (!EthernetCommands::isPassableInterfaceName(ifName))
        return false;

    const QDT::CommandResult listing = runner.run(ethtoolData::getPath(runner), {"-S", ifName});
    // When ranToEnd rejects the run, false comes back before any counter is touched.
    if (!EthernetCommands::ranToEnd(listing))
        return false;
    // ethtool that cannot list a driver's counters says so with its status.
    const bool complete = listing.succeeded() && !listing.truncated;
    // A complete listing alone says which counters the driver keeps.
    if (complete)
        for (const auto& counter : countersByKey())
            counter.second.clear(stats);
    // A counter is a line "     key: number"; a key names the counter whole,
    // so a queue's own counter (queue_0_tx_bytes) is not taken for the port's.
    std::string key, value;
    // Keys missing from countersByKey, such as queue_0_tx_bytes, are skipped; after a complete
    // listing, mapped counters it does not print stay empty, and after an incomplete one they keep
    // their earlier values.
    for (const std::string& line : QDT::outputLines(listing.output)) {
        if (!splitKeyValue(line, key, value))
            continue;
        const auto counter = countersByKey().find(key);
        if (counter != countersByKey().end())
            counter->second.set(stats, value);
    }
    // A partial listing still updates the counters it printed but gives false.
    stats.valid = complete;
    return stats.valid;
}
