// The instance build: every instance the plug-in serves, made from the two
// adapters' data, in a fixed order that fixes the numbers in the keys:
//   1. team by team: the team, then the team's LAN endpoint and its VLAN
//      interfaces' (each with its IP endpoints and gateways);
//   2. adapter by adapter: the controller's instances, then port by port the
//      port with its LAN endpoints, VLAN interfaces, device and statistics;
//   3. with any port or team: the event settings, the collection, its
//      memberships (each team, each port in no team) and the team members.
// Each class joins at its place here; the numbers restart with every build.
#include <chrono>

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

namespace QDT {

namespace {

const int AdapterDelivered = 0;
const int AdapterNoMoreData = 2;

}  // namespace

template <class Instance, class... Arguments>
Instance* QDTEthernetPortProvider::_add(Arguments&&... arguments)
{
    auto made = std::make_unique<Instance>(std::forward<Arguments>(arguments)...);
    _instances.createInstance(made.get());
    made->setVisible(true);
    return made.release();
}

void QDTEthernetPortProvider::_initialize()
{
    _ethMRA.reset(ethernetMRAFactory(_logger));
    _ethTeamMRA.reset(ethernetTeamMRAFactory(_logger));
    _cmpiManagedInstanceFactory();
}

void QDTEthernetPortProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    std::vector<TeamEntry> teamList;
    std::vector<PortEntry> portList;
    BuildCounters counters;

    _createAllTeamInstances(teamList, counters);

    EthernetAdapterDataObject adapter;
    int result = _ethMRA->getFirstData(false, adapter);
    if (result != AdapterDelivered)
        _logger.error("failed to _ethMRA::getFirstData()");
    while (result == AdapterDelivered) {
        _addAdapter(adapter, teamList, portList, counters);
        result = _ethMRA->getNextData(false, adapter);
        if (result != AdapterDelivered && result != AdapterNoMoreData)
            _logger.error("failed to _ethMRA::getNextData()");
    }

    if (!portList.empty() || !teamList.empty())
        _addCollection(teamList, portList);
}

void QDTEthernetPortProvider::_createAllTeamInstances(std::vector<TeamEntry>& teamList, BuildCounters& counters)
{
    EthernetTeamDataObject data;
    int result = _ethTeamMRA->getFirstData(false, data);
    while (result == AdapterDelivered) {
        auto* team = _add<QDT_EthernetTeam>(_logger, Ethernet::NameSpace, counters.team, data);
        // QDT_HostedEthernetTeam (computer system, team) joins here.
        teamList.push_back(TeamEntry{true, team, data.getSlaves(), data});
        // The team's LAN endpoint with its associations and the address step,
        // then each VLAN interface's, join here.
        ++counters.team;
        result = _ethTeamMRA->getNextData(false, data);
        if (result != AdapterDelivered && result != AdapterNoMoreData)
            _logger.error("failed to _ethTeamMRA::getNextData()");
    }
}

void QDTEthernetPortProvider::_addAdapter(const EthernetAdapterDataObject& adapter, std::vector<TeamEntry>& teamList,
                                          std::vector<PortEntry>& portList, BuildCounters& counters)
{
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
    physloc_t location = EthernetAdapterDataObject::UnknownLocation;
    adapter.getPhysLoc(location);
    std::string partNumber;
    adapter.getpartNumber(partNumber);

    for (const EthernetPort& data : adapter.ports) {
        auto* port = _add<QDT_EthernetPort>(_logger, Ethernet::NameSpace, counters.port, counters.controller, location,
                                            partNumber, data,
                                            [this](EthernetPort& copy) { copy.refresh(_hostReads()); });
        _add<QDT_EthernetPortControllerEthernetPort>(controller, port);
        portList.push_back(PortEntry{_findTeamIndex(teamList, data), true, port, data});
        // Per network address: a LAN endpoint with its associations and the
        // address step; then the port's VLAN interfaces, each the same way
        // (_createAllPortVLanInstances); these join here.
        _add<QDT_EthernetDevice>(QDTUtil::getComputerSystemPath, port);
        ethStats_st statistics;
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
    _eventSettings = settings;
    auto* collection = _add<QDT_EthernetCollection>(_logger, Ethernet::NameSpace);
    _add<QDT_EthernetGroupHostedCollection>(QDTUtil::getComputerSystemPath, collection);

    for (const TeamEntry& entry : teamList) {
        auto* membership = _add<QDT_EthernetMemberOfCollection>(_logger, entry.team, collection);
        membership->setVisible(entry.visible);
    }
    for (const PortEntry& entry : portList) {
        if (entry.teamIndex >= 0) {
            // A port of a team belongs to the collection through its team.
            const TeamEntry& team = teamList[static_cast<size_t>(entry.teamIndex)];
            _add<QDT_EthernetTeamMember>(_logger, team.team, entry.port, team.data, entry.data);
            continue;
        }
        auto* membership = _add<QDT_EthernetMemberOfCollection>(_logger, entry.port, collection);
        membership->setVisible(entry.visible);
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

    collection->updateStatusFilter(_instances, _dataStore.get());
    for (unsigned index = 0; index < _instances.size(); ++index)
        collection->manageDynamic(_instances.getManagedInstance(index), false);
    // The worker's poll interval counts from the end of the build.
    settings->_lastPollTime = QDT_EthEventSettings::Clock::now();
}

}  // namespace QDT
