// The routes of one interface, from the kernel's IPv4 routing table as
// "route -n" prints it.
#ifndef ETHERNET_ROUTE_DATA_H
#define ETHERNET_ROUTE_DATA_H

#include <cstdint>
#include <string>
#include <vector>

#include "CommandRunner.h"

// One line of the routing table.
struct route_t {
    std::string destination;
    uint16_t prefixLength = 0;  // 0 for every route of "route -n"; IPv6 gateways carry theirs
    std::string gateway;
    std::string genmask;
    std::string flags;  // "UG": a default gateway has "G"
    uint16_t metric = 0;
    uint16_t ref = 0;
    uint16_t use = 0;
    std::string type;  // "ipv4" or "ipv6"
};

class routeData {
public:
    explicit routeData(QDT::CommandRunner& runner = QDT::CommandRunner::system());

    // Stores the name and reads its routes; refresh's result.
    int setIfLogicalName(const std::string& name);
    // Reads the routes whose interface is exactly ifLogicalName, in table
    // order: 0, or 1 when the table could not be read (or for a name that
    // cannot be passed to a command), with no routes.
    int refresh();

    // Copies the first route through a gateway (flags with "G"): 0, or 1 with
    // gateway untouched when there is none.
    int getDefaultGateway(route_t& gateway) const;

    std::vector<route_t> routes;
    std::string ifLogicalName = "Unavailable";

private:
    QDT::CommandRunner* _runner;
};

#endif
