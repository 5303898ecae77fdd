// One network interface the endpoints stand on: a port, a bonding team or a
// VLAN interface, with the few readings every kind offers under its own
// getter names, written once here.
#ifndef QDT_ETHERNETPORT_ETHERNETINTERFACEDATA_H
#define QDT_ETHERNETPORT_ETHERNETINTERFACEDATA_H

#include <functional>
#include <string>
#include <variant>

#include "EthernetPort.h"
#include "EthernetTeamDataObject.h"
#include "EthernetVLanDataObject.h"
#include "OperationalStatus.h"

namespace QDT {
namespace Ethernet {

// The index is the endpoint kind: 0 port, 1 team, 2 VLAN interface.
using InterfaceData = std::variant<EthernetPort, EthernetTeamDataObject, EthernetVLanDataObject>;

// How an endpoint brings its copy up to date. The default reads the host;
// the provider shares one reading per request.
using InterfaceRefresh = std::function<void(InterfaceData&)>;
inline void refreshFromHost(InterfaceData& data)
{
    std::visit([](auto& interface) { interface.refresh(); }, data);
}

// The interface name, or empty when unavailable.
inline std::string deviceName(const InterfaceData& data, bool& available)
{
    std::string name;
    available = std::visit([&](const auto& interface) { return interface.getOsDeviceName(name) == 0; }, data);
    return available ? name : std::string();
}

// The interface's status (port, team, VLAN interface getter); 0 when unavailable.
inline operationalStatus interfaceStatus(const InterfaceData& data)
{
    operationalStatus status = OpStatusUnknown;
    int result = 1;
    if (const auto* port = std::get_if<EthernetPort>(&data))
        result = port->getPortStatus(status);
    else if (const auto* team = std::get_if<EthernetTeamDataObject>(&data))
        result = team->getTeamStatus(status);
    else
        result = std::get<EthernetVLanDataObject>(data).getInterfaceStatus(status);
    return result == 0 ? status : OpStatusUnknown;
}

// Whether the interface is up: the port's state is enabled, a team's or
// VLAN interface's status is 2.
inline bool interfaceUp(const InterfaceData& data)
{
    if (const auto* port = std::get_if<EthernetPort>(&data)) {
        EthPortStateEnum state = ethPortStateUnknown;
        return port->getPortState(state) == 0 && state == ethPortStateEnabled;
    }
    operationalStatus status = OpStatusUnknown;
    int result = 1;
    if (const auto* team = std::get_if<EthernetTeamDataObject>(&data))
        result = team->getTeamStatus(status);
    else
        result = std::get<EthernetVLanDataObject>(data).getInterfaceStatus(status);
    return result == 0 && status == OpStatusOK;
}

}  // namespace Ethernet
}  // namespace QDT

#endif
