/*
 * Reads the IPv4 routes of one interface. refresh empties routes, refuses a name that cannot be
 * passed to a command and runs "route -n". It then keeps, in table order, the lines whose Iface
 * column equals the name. getDefaultGateway picks from the list that refresh left.
 */
#include "RouteData.h"

#include "CommandOutput.h"
#include "EthernetCommands.h"

namespace {

// Column indexes in the order "route -n" prints them. Columns, which is 8, is the least number of
// fields a route line has.
enum Column { Destination, Gateway, Genmask, Flags, Metric, Ref, Use, Iface, Columns };

}  // namespace

routeData::routeData(QDT::CommandRunner& runner) : _runner(&runner)
{
}

int routeData::setIfLogicalName(const std::string& name)
{
    ifLogicalName = name;
    return refresh();
}

int routeData::refresh()
{
    // The list is emptied before any check, so every failure leaves no routes.
    routes.clear();
    if (!EthernetCommands::isPassableInterfaceName(ifLogicalName))
        return 1;
    const QDT::CommandResult table = EthernetCommands::runSystemProgram(*_runner, "route", {"-n"});
    if (!table.succeeded())
        return 1;
    for (const std::string& line : QDT::outputLines(table.output)) {
        // The two title lines have other texts in these columns.
        const std::vector<std::string> fields = tokenize(line, " \t");
        // The match is exact, so "eth0" does not take "eth0.100". "Kernel IP routing table" has
        // only 4 fields, and the header's Destination test keeps a name of "Iface" from taking the
        // header line.
        if (fields.size() < Columns || fields[Iface] != ifLogicalName || fields[Destination] == "Destination")
            continue;
        route_t route;
        route.destination = fields[Destination];
        route.gateway = fields[Gateway];
        route.genmask = fields[Genmask];
        route.flags = fields[Flags];
        // The fields are uint16_t. The test expects 70000 to give 65535.
        parseUnsigned(fields[Metric], route.metric);
        parseUnsigned(fields[Ref], route.ref);
        parseUnsigned(fields[Use], route.use);
        route.type = "ipv4";
        routes.push_back(route);
    }
    return 0;
}

int routeData::getDefaultGateway(route_t& gateway) const
{
    // The first route through a gateway, in table order, wins. For eth10 that is its only "UG"
    // line, even though it comes last.
    for (const route_t& route : routes)
        if (route.flags.find('G') != std::string::npos) {
            gateway = route;
            return 0;
        }
    return 1;
}
