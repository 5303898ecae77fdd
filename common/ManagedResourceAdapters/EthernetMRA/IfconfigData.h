// One interface as ifconfig prints it: its IPv4 and IPv6 addresses (those of
// its alias interfaces eth0:1, eth0:2 ... included), MAC address, state, MTU
// and counters. Both layouts of ifconfig are read into the same record: the
// older one ("inet addr:A  Bcast:B  Mask:M", "HWaddr", "MTU:N") and the one
// of current net-tools ("eth0: flags=...<UP,...>  mtu N", "inet A  netmask M
// broadcast B", "ether MAC").
#ifndef ETHERNET_IFCONFIG_DATA_H
#define ETHERNET_IFCONFIG_DATA_H

#include <cstdint>
#include <string>
#include <vector>

#include "AddressRecords.h"
#include "CommandRunner.h"
#include "EthernetEnums.h"

class ifconfigData {
public:
    explicit ifconfigData(QDT::CommandRunner& runner = QDT::CommandRunner::system());
    explicit ifconfigData(const std::string& name, QDT::CommandRunner& runner = QDT::CommandRunner::system());

    // Stores the name only; returns 0.
    int setIfLogicalName(const std::string& name);

    // Reads the interface: 0 on success; 1 when ifconfig could not be run or
    // knows no such interface, when a packet-counter line cannot be read (the
    // addresses read so far are kept) or for a name that cannot be passed to a
    // command. The address lists are emptied first; other members keep their
    // values where the output says nothing.
    int refresh();
    // Appends the IPv4 addresses of the interface's alias interfaces; 1 when
    // ifconfig could not be run. Called by refresh.
    int refreshIPv4Aliases();

    std::vector<ipv4alias_t> ipv4Addresses;
    std::vector<ipv6alias_t> ipv6Addresses;
    std::string macAddress = "Unavailable";
    EthPortStateEnum state = ethPortStateUnknown;
    uint64_t mtu = 10;
    uint64_t rxPackets = 10, rxErrors = 10, rxDropped = 10, rxOverruns = 10;
    uint64_t txPackets = 10, txErrors = 10, txDropped = 10, txOverruns = 10;
    uint64_t collisions = 10;
    uint64_t rxBytes = 10, txBytes = 10;
    std::string ifLogicalName = "Unavailable";

private:
    bool _readLine(const std::string& line, std::string& label);

    QDT::CommandRunner* _runner;
};

#endif
