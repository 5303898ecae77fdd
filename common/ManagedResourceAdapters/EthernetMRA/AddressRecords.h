// The IP addresses of an interface as ifconfig prints them, each with the
// label it was printed under: the interface itself (eth0) or one of its alias
// interfaces (eth0:1).
#ifndef ETHERNET_ADDRESS_RECORDS_H
#define ETHERNET_ADDRESS_RECORDS_H

#include <cstdint>
#include <string>

struct ipv4addr_t {
    std::string address;    // dotted text
    std::string netmask;
    std::string broadcast;  // empty when the interface has none (loopback, point-to-point)
};

struct ipv4alias_t {
    std::string label;
    ipv4addr_t addr;
};

struct ipv6addr_t {
    std::string address;  // without the prefix
    uint16_t prefixLength = 0;
    std::string scope;    // "Link", "Global", "Host", "Site"
};

struct ipv6alias_t {
    std::string label;
    ipv6addr_t addr;
};

#endif
