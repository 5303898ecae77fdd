// The routing table read into routeData: routes by their exact interface,
// numbers at their width, the default gateway and failures.
#include <gtest/gtest.h>

#include "EthernetCommandScript.h"
#include "RouteData.h"

using namespace EthernetTesting;
using QDT::testing::ScriptedCommandRunner;

namespace {

// The table has a title line, a header, a VLAN route (eth0.100) and eth10, which begins like eth0,
// to check exact matching. Metric 70000 and Use 99999 both exceed 16 bits.
const std::string Table = "Kernel IP routing table\n"
                          "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                          "0.0.0.0         192.0.2.1       0.0.0.0         UG    100    0        0 eth0\n"
                          "192.0.2.0       0.0.0.0         255.255.255.0   U     70000  1    99999 eth0\n"
                          "10.0.100.0      0.0.0.0         255.255.255.0   U     0      0        0 eth0.100\n"
                          "10.0.10.0       0.0.0.0         255.255.255.0   U     0      0        0 eth10\n"
                          "0.0.0.0         10.0.10.1       0.0.0.0         UG    0      0        0 eth10\n";

}  // namespace

TEST(RouteDataTest, RoutesOfExactlyTheInterface)
{
    ScriptedCommandRunner runner;
    // One scripted answer serves every case, because each setIfLogicalName runs "route -n" again
    // through refresh.
    runner.script(Route + " -n", exited(Table));
    const struct {
        std::string name;
        std::vector<std::string> destinations;
        std::string gateway;  // empty: none
    } cases[] = {
        {"eth0", {"0.0.0.0", "192.0.2.0"}, "192.0.2.1"},
        {"eth0.100", {"10.0.100.0"}, ""},
        {"eth10", {"10.0.10.0", "0.0.0.0"}, "10.0.10.1"},
        {"eth1", {}, ""},
        {"Iface", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        routeData routes(runner);
        ASSERT_EQ(routes.setIfLogicalName(c.name), 0);
        EXPECT_EQ(routes.ifLogicalName, c.name);
        std::vector<std::string> destinations;
        for (const route_t& route : routes.routes) {
            destinations.push_back(route.destination);
            EXPECT_EQ(route.type, "ipv4");
            EXPECT_EQ(route.prefixLength, 0);
        }
        EXPECT_EQ(destinations, c.destinations);
        route_t gateway;
        // gateway starts as "untouched", so a failed lookup is seen to leave it unchanged.
        gateway.gateway = "untouched";
        EXPECT_EQ(routes.getDefaultGateway(gateway), c.gateway.empty() ? 1 : 0);
        EXPECT_EQ(gateway.gateway, c.gateway.empty() ? "untouched" : c.gateway);
    }

    routeData eth0(runner);
    ASSERT_EQ(eth0.setIfLogicalName("eth0"), 0);
    const route_t& subnet = eth0.routes.at(1);
    EXPECT_EQ(subnet.gateway, "0.0.0.0");
    EXPECT_EQ(subnet.genmask, "255.255.255.0");
    EXPECT_EQ(subnet.flags, "U");
    EXPECT_EQ(subnet.metric, 65535);  // clamped, not wrapped
    EXPECT_EQ(subnet.ref, 1);
    // A Use of 99999 is held at 65535, like the metric above it.
    EXPECT_EQ(subnet.use, 65535);
    EXPECT_EQ(eth0.routes.at(0).metric, 100);
}

TEST(RouteDataTest, Failures)
{
    const struct {
        const char* what;
        std::string name;
        QDT::CommandResult result;
    } cases[] = {
        {"timed out", "eth0", timedOut(Table)},
        {"failed", "eth0", exited("", 1)},
        {"name read as an option", "-eth0", exited(Table)},
    };
    // A timed-out run fails even though it carries the whole table. A name starting with "-" fails
    // without its name ever being passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCommandRunner script;
        script.script(Route + " -n", c.result);
        ArgumentRecorder runner(script);
        routeData routes(runner);
        EXPECT_EQ(routes.setIfLogicalName(c.name), 1);
        EXPECT_TRUE(routes.routes.empty());
        // Every run is only "route -n". The interface name never reaches the command line, because
        // filtering happens on the output.
        for (const std::vector<std::string>& vector : runner.vectors())
            EXPECT_EQ(vector, (std::vector<std::string>{Route, "-n"}));
    }
    ScriptedCommandRunner none;
    routeData routes(none);
    EXPECT_EQ(routes.setIfLogicalName("eth0"), 1);
    // With nothing scripted, the Route path is tried first and then "/sbin/route". When neither
    // answers, refresh returns 1.
    EXPECT_EQ(none.calls(), (std::vector<std::string>{Route + " -n", "/sbin/route -n"}));
}
