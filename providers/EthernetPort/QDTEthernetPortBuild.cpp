// The instance build: every instance the plug-in serves, made from the two
// adapters' data, in a fixed order that fixes the numbers in the keys:
//   1. team by team: the team, then the team's LAN endpoint and its VLAN
//      interfaces' (each with its IP endpoints and gateway);
//   2. adapter by adapter: the controller's instances, then port by port the
//      port with its LAN endpoints, VLAN interfaces, device and statistics;
//   3. with any port or team: the event settings, the collection, its
//      memberships (each team, each port in no team) and the team members.
// Each class joins at its place here; the numbers restart with every build.
#include "EthernetAssociations.h"
#include "EthernetPortConstants.h"
#include "QDTEthernetPortProvider.h"
#include "QDTUtil.h"
#include "QDT_EthEventSettings.h"
#include "QDT_EthernetControllerLocation.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetMemberOfCollection.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetPortController.h"
#include "QDT_EthernetPortControllerFirmwareIdentity.h"
#include "QDT_EthernetPortControllerPhysicalPackage.h"
#include "QDT_EthernetPortControllerSoftwareIdentity.h"
#include "QDT_EthernetStatistics.h"
#include "QDT_EthernetTeam.h"
#include "QDT_EthernetTeamMember.h"
#include "QDT_EthernetLANEndpoint.h"
#include "QDT_EthernetRemoteServiceAccessPoint.h"
#include "QDT_IPProtocolEndpoint.h"

namespace QDT {

namespace {

// These are the adapters' getFirstData and getNextData results: 0 delivers one item and 2 ends the
// data. The loops treat anything else as an error.
const int AdapterDelivered = 0;
const int AdapterNoMoreData = 2;

}  // namespace

template <class Instance, class... Arguments>
Instance* QDTEthernetPortProvider::_add(Arguments&&... arguments)
{
    // The unique_ptr deletes the instance if createInstance throws. Only after registration
    // succeeds is the pointer released, and from then on it is left to _instances.
    auto made = std::make_unique<Instance>(std::forward<Arguments>(arguments)...);
    _instances.createInstance(made.get());
    // Every instance starts visible; memberships can be hidden again afterwards through
    // setVisible.
    made->setVisible(true);
    return made.release();
}

void QDTEthernetPortProvider::_initialize()
{
    // Both adapters are replaced before the build reads from them, so each initialization reads
    // the host anew through the seams.
    _ethMRA.reset(_seams.makePortAdapter(_logger));
    _ethTeamMRA.reset(_seams.makeTeamAdapter(_logger));
    _cmpiManagedInstanceFactory();
}

void QDTEthernetPortProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    std::vector<TeamEntry> teamList;
    std::vector<PortEntry> portList;
    BuildCounters counters;

    // Teams come first: each port's team index is looked up in teamList while the adapters are
    // walked.
    _createAllTeamInstances(teamList, counters);

    EthernetAdapterDataObject adapter;
    int result = _ethMRA->getFirstData(false, adapter);
    if (result != AdapterDelivered)
        _logger.error("failed to _ethMRA::getFirstData()");
    // The loop ends when the adapter reports no more data (2) or any failure. Adapters read before
    // the failure keep their instances.
    while (result == AdapterDelivered) {
        _addAdapter(adapter, teamList, portList, counters);
        result = _ethMRA->getNextData(false, adapter);
        if (result != AdapterDelivered && result != AdapterNoMoreData)
            _logger.error("failed to _ethMRA::getNextData()");
    }

    // With neither ports nor teams there are no event settings and no collection, so
    // _eventSettings is not set by this build.
    if (!portList.empty() || !teamList.empty())
        _addCollection(teamList, portList);
    // The worker's poll interval counts from the end of the build.
    _settings()._lastPollTime = _seams.now();
}

void QDTEthernetPortProvider::_createAllTeamInstances(std::vector<TeamEntry>& teamList, BuildCounters& counters)
{
    EthernetTeamDataObject data;
    int result = _ethTeamMRA->getFirstData(false, data);
    while (result == AdapterDelivered) {
        // The team gets the current team number, and it is increased only after the team's
        // interfaces are added. With that, teamList's index equals the team number.
        auto* team = _add<QDT_EthernetTeam>(_logger, Ethernet::NameSpace, counters.team, data);
        _add<QDT_HostedEthernetTeam>(QDTUtil::getComputerSystemPath, team);
        teamList.push_back(TeamEntry{true, team, data.getSlaves(), data});
        _addInterface(team, data, counters);
        // The team's own interface takes the next LAN endpoint number before its VLANs. For
        // example, a first team with two VLANs gets endpoints 0, 1 and 2.
        for (const EthernetVLanDataObject& vlan : data.vlans)
            _addInterface(team, vlan, counters);
        ++counters.team;
        result = _ethTeamMRA->getNextData(false, data);
        if (result != AdapterDelivered && result != AdapterNoMoreData)
            _logger.error("failed to _ethTeamMRA::getNextData()");
    }
}

void QDTEthernetPortProvider::_addAdapter(const EthernetAdapterDataObject& adapter, std::vector<TeamEntry>& teamList,
                                          std::vector<PortEntry>& portList, BuildCounters& counters)
{
    // The controller, its two identities, its location and its package all take the same
    // controller number.
    auto* controller = _add<QDT_EthernetPortController>(_logger, Ethernet::NameSpace, counters.controller, adapter);
    auto* firmware = _add<QDT_EthernetPortControllerFirmwareIdentity>(_logger, Ethernet::NameSpace,
                                                                      counters.controller, adapter);
    _add<QDT_EthernetElementFirmwareIdentity>(controller, firmware);
    auto* driver = _add<QDT_EthernetPortControllerSoftwareIdentity>(_logger, Ethernet::NameSpace,
                                                                    counters.controller, adapter);
    _add<QDT_EthernetElementSoftwareIdentity>(controller, driver);
    auto* place = _add<QDT_EthernetControllerLocation>(_logger, Ethernet::NameSpace, counters.controller, adapter);
    auto* package =
        _add<QDT_EthernetPortControllerPhysicalPackage>(_logger, Ethernet::NameSpace, counters.controller, adapter);
    _add<QDT_EthernetControllerPhysicalPackageEthernetControllerLocation>(package, place);
    _add<QDT_EthernetControllerPhysicalPackageEthernetController>(package, controller);
    // If getPhysLoc fails, its result is ignored and the location stays UnknownLocation;
    // partNumber likewise stays empty.
    physloc_t location = EthernetAdapterDataObject::UnknownLocation;
    adapter.getPhysLoc(location);
    std::string partNumber;
    adapter.getpartNumber(partNumber);

    for (const EthernetPort& data : adapter.ports) {
        // The refresh closure reads through _hostReads(), so all ports of one request share one
        // reading of the host.
        auto* port = _add<QDT_EthernetPort>(_logger, Ethernet::NameSpace, counters.port, counters.controller, location,
                                            partNumber, data,
                                            [this](EthernetPort& copy) { copy.refresh(_hostReads()); });
        _add<QDT_EthernetPortControllerEthernetPort>(controller, port);
        // Entries are visible; the team index is -1 when the port belongs to no team.
        portList.push_back(PortEntry{_findTeamIndex(teamList, data), true, port, data});
        // Each network address adds its own LAN endpoint from the same port data. So two addresses
        // give two endpoints, and no address gives none.
        for (size_t address = 0; address < data.networkAddresses.size(); ++address)
            _addInterface(port, data, counters);
        for (const EthernetVLanDataObject& vlan : data.vlans)
            _addInterface(port, vlan, counters);
        _add<QDT_EthernetDevice>(QDTUtil::getComputerSystemPath, port);
        ethStats_st statistics;
        // Statistics and their association exist only when the port's counters could be read. They
        // reuse the port and controller numbers.
        if (data.getEthStats(statistics) == 0) {
            auto* counts = _add<QDT_EthernetStatistics>(_logger, Ethernet::NameSpace, counters.port,
                                                        counters.controller, data,
                                                        [this](EthernetPort& copy) { copy.refresh(_hostReads()); });
            _add<QDT_EthernetPortStatisticalData>(port, counts);
        }
        ++counters.port;
    }
    ++counters.controller;
}

CmpiManagedInstance* QDTEthernetPortProvider::_addInterface(CmpiManagedInstance* owner,
                                                            const Ethernet::InterfaceData& data,
                                                            BuildCounters& counters)
{
    // LAN endpoints share one counter across teams and ports, so their numbers follow build order.
    auto* lanEndpoint = _add<QDT_EthernetLANEndpoint>(_logger, Ethernet::NameSpace,
                                                      static_cast<int64_t>(counters.lanEndpoint++), data);
    _add<QDT_EthernetLANHostedAccessPoint>(QDTUtil::getComputerSystemPath, lanEndpoint);
    // Any owner that is not a port, whether a team or anything else, is linked as a team.
    if (dynamic_cast<QDT_EthernetPort*>(owner))
        _add<QDT_EthernetPortToLANEndpoint>(owner, lanEndpoint);
    else
        _add<QDT_EthernetTeamToLANEndpoint>(owner, lanEndpoint);
    _addIPLayer(lanEndpoint, data, counters);
    return lanEndpoint;
}

void QDTEthernetPortProvider::_addIPLayer(CmpiManagedInstance* lanEndpoint, const Ethernet::InterfaceData& data,
                                          BuildCounters& counters)
{
    // Endpoints of one request share one reading of the host.
    Ethernet::InterfaceRefresh refresh = [this](Ethernet::InterfaceData& copy) {
        std::visit([this](auto& interface) { interface.refresh(_hostReads()); }, copy);
    };
    route_t route;
    // The default gateway is read once per interface, and its family is checked for each endpoint.
    const bool routed =
        std::visit([&](const auto& interface) { return interface.getDefaultGateway(route) == 0; }, data);
    // One gateway per interface, made when its first IP endpoint needs it.
    QDT_EthernetRemoteServiceAccessPoint* gateway = nullptr;
    auto addVersion = [&](bool ipv4, size_t count) {
        for (size_t index = 0; index < count; ++index) {
            auto* endpoint = _add<QDT_IPProtocolEndpoint>(_logger, Ethernet::NameSpace, ipv4,
                                                          static_cast<int64_t>(counters.ipEndpoint++),
                                                          static_cast<int32_t>(index), data, refresh);
            _add<QDT_IPBindsToEthernetLANEndpoint>(lanEndpoint, endpoint);
            _add<QDT_EthIPHostedAccessPoint>(QDTUtil::getComputerSystemPath, endpoint);
            // Endpoints are linked to the gateway only when their family matches the route's type,
            // "ipv4" or "ipv6".
            if (!routed || route.type != (ipv4 ? "ipv4" : "ipv6"))
                continue;
            if (!gateway) {
                // Each gateway is numbered 0; only the interface data it is built from sets it
                // apart.
                gateway = _add<QDT_EthernetRemoteServiceAccessPoint>(_logger, Ethernet::NameSpace, 0, data);
                _add<QDT_EthernetRemoteServiceHostedAccessPoint>(QDTUtil::getComputerSystemPath, gateway);
            }
            _add<QDT_EthernetRemoteAccessAvailableToIPEndpoint>(gateway, endpoint);
        }
    };
    const size_t ipv4Count =
        std::visit([](const auto& interface) { return interface.getIPv4Addresses().size(); }, data);
    const size_t ipv6Count =
        std::visit([](const auto& interface) { return interface.getIPv6Addresses().size(); }, data);
    // IPv4 endpoints are made only while the interface is up, but IPv6 endpoints always are. For
    // example, a down interface with two IPv4 addresses and one IPv6 address gets one IP endpoint.
    // IPv4 endpoints take their numbers first.
    addVersion(true, Ethernet::interfaceUp(data) ? ipv4Count : 0);
    addVersion(false, ipv6Count);
}

// The match is by OS device name against each team's member list, and the first team wins. If the
// name cannot be read, the port counts as being in no team.
int32_t QDTEthernetPortProvider::_findTeamIndex(const std::vector<TeamEntry>& teamList, const EthernetPort& port)
{
    std::string name;
    if (port.getOsDeviceName(name) != 0)
        return -1;
    for (size_t index = 0; index < teamList.size(); ++index) {
        for (const EthernetTeamSlave& member : teamList[index].members) {
            if (member.osDeviceName == name)
                return static_cast<int32_t>(index);
        }
    }
    return -1;
}

void QDTEthernetPortProvider::_addCollection(const std::vector<TeamEntry>& teamList,
                                             const std::vector<PortEntry>& portList)
{
    auto* settings = _add<QDT_EthEventSettings>(_logger, Ethernet::NameSpace);
    // This is kept for later use; teamList and portList are discarded when the build ends.
    _eventSettings = settings;
    auto* collection = _add<QDT_EthernetCollection>(_logger, Ethernet::NameSpace);
    _add<QDT_EthernetGroupHostedCollection>(QDTUtil::getComputerSystemPath, collection);

    for (const TeamEntry& entry : teamList) {
        // Team memberships are added before port memberships, so they come first in build order.
        auto* membership = _add<QDT_EthernetMemberOfCollection>(_logger, entry.team, collection);
        membership->setVisible(entry.visible);
    }
    for (const PortEntry& entry : portList) {
        if (entry.teamIndex >= 0) {
            // A port of a team belongs to the collection through its team.
            const TeamEntry& team = teamList[static_cast<size_t>(entry.teamIndex)];
            // A teamed port gets a team-member instance instead of a membership; the team's data
            // and the port's data both go in.
            _add<QDT_EthernetTeamMember>(_logger, team.team, entry.port, team.data, entry.data);
            continue;
        }
        auto* membership = _add<QDT_EthernetMemberOfCollection>(_logger, entry.port, collection);
        membership->setVisible(entry.visible);
        // Without a store, Included choices are not persisted.
        if (!_dataStore)
            continue;
        // New ports start included; a stored choice is kept.
        const std::string key = entry.port->getPath().str();
        if (_dataStore->exists(key))
            continue;
        _logger.info("store key for %s...", key.c_str());
        if (_dataStore->storeBool(key, true) != 0)
            _logger.warn("could not store %s: its Included changes are kept in memory only", key.c_str());
    }

    // The status filter runs once every membership exists, reading stored Included choices when a
    // store is open.
    collection->updateStatusFilter(_instances, _dataStore.get());
    // Every instance is passed, the collection's own included, in build order with false.
    for (unsigned index = 0; index < _instances.size(); ++index)
        collection->manageDynamic(_instances.getManagedInstance(index), false);
}

}  // namespace QDT
