// A fixture host shaped like a rack server, where the tests that read this
// machine run as well: a dual-port gigabit card (two functions of one PCI
// device), MTU 1500, auto-negotiation on, full duplex, counters listed by
// ethtool under the keys the adapter reads, an address on each port, and the
// loopback beside them.
#ifndef ETHERNET_TESTING_SERVER_FIXTURE_H
#define ETHERNET_TESTING_SERVER_FIXTURE_H

#include <string>

#include "EthernetFixtureHost.h"

namespace EthernetTesting {

// The card's identity, as the fixture's PCI name list gives it.
constexpr uint16_t ServerCardVendor = 0x7F51;
constexpr uint16_t ServerCardDevice = 0x0A02;
const std::string ServerCardIds = "7f51  QK Systems\n"
                                  "\t0a02  QK Dual Port 1GbE Adapter\n";

// What the commands say of the card's port on that function, "eno<function + 1>".
inline ScriptedInterface serverPort(unsigned function)
{
    const std::string name = "eno" + std::to_string(function + 1);
    const std::string mac = "00:1a:4b:5e:00:0" + std::to_string(function + 1);
    ScriptedInterface port{name, {"192.0.2." + std::to_string(20 + function)}, true, "yes", mac, 1500, "qkgbe",
                           "2.1.0", "1.4.2"};
    port.statistics = "NIC statistics:\n"
                      "     rx_packets: 81234\n"
                      "     tx_packets: 60211\n"
                      "     rx_bytes: 98765432\n"
                      "     tx_bytes: 12345678\n"
                      "     rx_align_errors: 0\n"
                      "     tx_single_collisions: 0\n";
    return port;
}

inline void buildServer(EthernetFixtureHost& host)
{
    host.tree.writePciIds(ServerCardIds);
    for (unsigned function = 0; function < 2; ++function) {
        PciTesting::PciFunction card;
        card.bus = 0x3B;
        card.function = function;
        card.vendor = ServerCardVendor;
        card.deviceId = ServerCardDevice;
        card.subsystemVendor = ServerCardVendor;
        card.subsystemDevice = 0x0001;
        card.config = PciTesting::configHeader(card);
        card.irq = 40 + static_cast<int>(function);
        host.tree.addFunction(card);

        const ScriptedInterface port = serverPort(function);
        host.tree.addNetInterface(card.address(), {port.name, port.mac, "1500"});
        host.script(port);
    }
    host.tree.addVirtualNetInterface({"lo", "00:00:00:00:00:00", "65536"});
}

}  // namespace EthernetTesting

#endif
