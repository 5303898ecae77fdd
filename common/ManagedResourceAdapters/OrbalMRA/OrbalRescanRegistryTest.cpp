// The event monitor's rescan bookkeeping: the counter word of each registered
// controller, what a rescan takes in, and when a quiet controller is due, on
// a clock the test turns.
#include "OrbalEventMonitor.h"
#include "OrbalMonitorTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// An address on the given node whose LUN bytes are all zero except the last, so a test can make an
// address that differs from a registered one only in its LUN.
OrbalControllerAddress addressOf(const std::string& node, uint8_t lastLunByte = 0)
{
    const char lun[8] = {0, 0, 0, 0, 0, 0, 0, static_cast<char>(lastLunByte)};
    OrbalControllerAddress address;
    address.set_device_node(node.c_str());
    address.set_lunaddress(lun);
    return address;
}

class OrbalRescanRegistryTest : public ::testing::Test {
protected:
    const OrbalControllerAddress first = addressOf("/dev/glnss/c0d0");
    const OrbalControllerAddress second = addressOf("/dev/sg3");
    int64_t now = 1000;
    Logger logger;
    // Members initialize in declaration order, so logger and now exist before the monitor;
    // bookkeepingOnly keeps it free of threads, and its clock reads now, which each test moves by
    // assigning to it.
    OrbalEventMonitor monitor{logger, nullptr, nullptr, bookkeepingOnly([this] { return now; })};
};

TEST_F(OrbalRescanRegistryTest, CounterWordOfARegisteredController)
{
    monitor.addController(first);
    monitor.addController(second);
    EXPECT_EQ(monitor.controller_needs_rescan(first), 1u) << "a new controller needs its first read";
    monitor.mark_controller_rescanned(first, 1);
    EXPECT_EQ(monitor.controller_needs_rescan(first), 0u);
    EXPECT_TRUE(monitor.count_significant_event(first));
    EXPECT_TRUE(monitor.count_significant_event(first));
    EXPECT_EQ(monitor.controller_needs_rescan(first), 3u);
    EXPECT_EQ(monitor.controller_needs_rescan(second), 1u) << "each controller counts its own";

    // An event counted while a rescan ran is still there after it.
    const uint32_t atStart = monitor.controller_needs_rescan(first);
    // The word read as the rescan starts is 3; this event makes it 4, so marking with the stale 3
    // must not clear it, while marking with the current 4 does.
    monitor.count_significant_event(first);
    monitor.mark_controller_rescanned(first, atStart);
    EXPECT_EQ(monitor.controller_needs_rescan(first), 4u);
    monitor.mark_controller_rescanned(first, 4);
    EXPECT_EQ(monitor.controller_needs_rescan(first), 0u);

    monitor.addController(first);
    EXPECT_EQ(monitor.controller_needs_rescan(first), 0u) << "registering again leaves the entry as it was";
}

TEST_F(OrbalRescanRegistryTest, UnknownAddressesCountNothing)
{
    monitor.addController(first);
    // Each differs from the registered address in one way (LUN bytes, node name, a trailing
    // slash), and the test expects each to be treated as unregistered.
    const OrbalControllerAddress unknown[] = {
        addressOf("/dev/glnss/c0d0", 1),  // the registered path, other LUN bytes
        addressOf("/dev/glnss/c0d1"),
        addressOf("/dev/glnss/c0d0/"),
    };
    for (const OrbalControllerAddress& address : unknown) {
        SCOPED_TRACE(address.get_device_node() + std::string(" ") + address.toString());
        EXPECT_FALSE(monitor.count_significant_event(address));
        EXPECT_EQ(monitor.controller_needs_rescan(address), 0u);
        EXPECT_FALSE(monitor.time_for_rescan(address, 30));
        // Marking an unknown address must leave the registered entry alone, which the checks after
        // the loop confirm: its word is still 1 and it is still due.
        monitor.mark_controller_rescanned(address, 1);
    }
    EXPECT_EQ(monitor.controller_needs_rescan(first), 1u);
    EXPECT_TRUE(monitor.time_for_rescan(first, 30));
}

TEST_F(OrbalRescanRegistryTest, TimeForRescanCountsFromTheLastRescan)
{
    monitor.addController(first);
    EXPECT_TRUE(monitor.time_for_rescan(first, 30)) << "never rescanned";
    EXPECT_TRUE(monitor.time_for_rescan(first, UINT32_MAX)) << "never rescanned: due whatever the interval";
    monitor.mark_controller_rescanned(first, 1);
    now += 30;
    // The last rescan was at 1000; at 1030 exactly 30 seconds have passed, which is not yet due,
    // and at 1031 it is.
    EXPECT_FALSE(monitor.time_for_rescan(first, 30)) << "due only once more than 30 seconds passed";
    now += 1;
    EXPECT_TRUE(monitor.time_for_rescan(first, 30));

    // A rescan in the clock's first second still counts as a rescan.
    now = 0;
    // A rescan stamped at time 0 must not read as never rescanned: ten seconds later it is not
    // due.
    monitor.mark_controller_rescanned(first, 1);
    now = 10;
    EXPECT_FALSE(monitor.time_for_rescan(first, 30));
}

}  // namespace
