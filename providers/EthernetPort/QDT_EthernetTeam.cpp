/*
 * Represents one network team as a CIM redundancy set and watches it between polls for alerts. The
 * constructor takes a baseline of the team's device name, status and member list. getInstance maps
 * the team's mode, member count, redundancy, status, MTU, speed and capabilities into properties.
 * manageDynamic refreshes the team copy through the injected function and compares the result
 * against the baseline. It emits alerts only when indications are on, then always replaces the
 * baseline, so the next poll compares against this one.
 */
#include "QDT_EthernetTeam.h"

#include <algorithm>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"
#include "QDT_EthEventSettings.h"
#include "kabmc.h"

namespace QDT {

namespace {

// CIM values of a redundancy set.
const uint16_t AlgorithmUnknown = 0;
// AlgorithmOther always comes with text for OtherLoadBalanceAlgorithm, which may be empty.
const uint16_t AlgorithmOther = 1;
const uint16_t AlgorithmRoundRobin = 3;
const uint16_t TypeUnknown = 0;
const uint16_t TypeN1 = 2;  // one active member, the others on standby
const uint16_t TypeLoadBalanced = 3;
const uint16_t OperatingModeUnknown = 0;
const uint16_t OperatingModeFailOver = 2;
const uint16_t OperatingModeLoadBalancing = 3;
// Written as MinNumberNeeded on every instance.
const uint32_t MinimumMembers = 1;

// Degraded and Error are treated alike when an alert is chosen.
bool isDegradedOrError(operationalStatus status)
{
    return status == OpStatusDegraded || status == OpStatusError;
}

// Matches by osDeviceName and returns the first match, or nullptr. The pointer stays valid only
// while members is unchanged.
const EthernetTeamSlave* findMember(const std::vector<EthernetTeamSlave>& members, const std::string& name)
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const EthernetTeamSlave& member) { return member.osDeviceName == name; });
    return found == members.end() ? nullptr : &*found;
}

// Reads the atomic flag at the moment of the call, so settings changed between polls take effect
// on the next one.
bool enabled(const QDT_EthEventSettings& settings, Ethernet::EthSetting setting)
{
    return settings._settingEnabled[setting].load();
}

}  // namespace

void QDT_EthernetTeam::refreshFromHost(EthernetTeamDataObject& team)
{
    team.refresh();
}

QDT_EthernetTeam::QDT_EthernetTeam(Logger& logger, const std::string& nameSpace, int32_t instanceNumber,
                                   const EthernetTeamDataObject& team, TeamRefresh refresh)
    : _nameSpace(nameSpace), _logger(logger), _instanceNumber(instanceNumber), _team(team),
      _refresh(std::move(refresh))
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::TeamClassName);
    _logger.info("cxtor()");
    // A failure is only logged, and the alert texts then use whatever _osDeviceName holds.
    if (_team.getOsDeviceName(_osDeviceName) != 0)
        _logger.error("QDT_EthernetTeam:%d failed to call EthernetTeamDataObject::getOsDeviceName", _instanceNumber);
    operationalStatus status = OpStatusUnknown;
    if (_team.getTeamStatus(status) != 0)
        _logger.error("QDT_EthernetTeam:%d failed to call EthernetTeamDataObject::getTeamStatus", _instanceNumber);
    // This stored status is the baseline that _currentStatus and manageDynamic compare against.
    _status = status;
    // This member list is the baseline that _memberAlerts compares against.
    _members = _team.getSlaves();
}

QDT_EthernetTeam::~QDT_EthernetTeam()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetTeam::getClassName()
{
    return Ethernet::TeamClassName;
}

std::string QDT_EthernetTeam::_instanceID() const
{
    // For example, instance 2 gives "QKZ:" followed by the team class name and ":2".
    return std::string("QKZ:") + Ethernet::TeamClassName + ":" + std::to_string(_instanceNumber);
}

CmpiCpp::CmpiObjectPath QDT_EthernetTeam::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, Ethernet::TeamClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

// Maps an optional mode to the algorithm, its text and the type of set. No mode gives all Unknown
// and no text. Round-robin gives round-robin and load-balanced. Active-backup and broadcast give
// an Unknown algorithm and N+1. The xor, 802.3ad, tlb and alb modes give Other with their own
// names.
QDT_EthernetTeam::ModeValues QDT_EthernetTeam::modeValues(std::optional<EthTeamModeEnum> mode)
{
    if (!mode)
        return {AlgorithmUnknown, nullptr, TypeUnknown};
    switch (*mode) {
    case ethTeamModeBalanceRoundRobin: return {AlgorithmRoundRobin, nullptr, TypeLoadBalanced};
    case ethTeamModeActiveBackup:
    case ethTeamModeBroadcast: return {AlgorithmUnknown, nullptr, TypeN1};
    case ethTeamModeBalanceXor: return {AlgorithmOther, "balance-xor", TypeLoadBalanced};
    case ethTeamMode8023ad: return {AlgorithmOther, "8023ad", TypeLoadBalanced};
    case ethTeamModeBalanceTlb: return {AlgorithmOther, "balance-tlb", TypeLoadBalanced};
    case ethTeamModeBalanceAlb: return {AlgorithmOther, "balance-alb", TypeLoadBalanced};
    // Any mode not listed gives Other with an empty, non-null text, so OtherLoadBalanceAlgorithm
    // is still written, as "".
    default: return {AlgorithmOther, "", TypeLoadBalanced};
    }
}

std::vector<uint16_t> QDT_EthernetTeam::operatingModeValues(EthTeamModeEnum mode)
{
    // Depends on the enum order: a value outside round-robin..alb gives Unknown. tlb and alb give
    // both FailOver and LoadBalancing, and every other mode in that range gives FailOver only.
    if (mode < ethTeamModeBalanceRoundRobin || mode > ethTeamModeBalanceAlb)
        return {OperatingModeUnknown};
    if (mode == ethTeamModeBalanceTlb || mode == ethTeamModeBalanceAlb)
        return {OperatingModeFailOver, OperatingModeLoadBalancing};
    return {OperatingModeFailOver};
}

operationalStatus QDT_EthernetTeam::_currentStatus() const
{
    operationalStatus current = OpStatusUnknown;
    // A failed read counts as Unknown.
    if (_team.getTeamStatus(current) != 0)
        current = OpStatusUnknown;
    // A team that has just turned Degraded shows, and is remembered, as failed.
    if (current != _status.load() && current == OpStatusDegraded)
        return OpStatusError;
    return current;
}

CmpiCpp::CmpiInstance QDT_EthernetTeam::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    const std::string number = std::to_string(_instanceNumber);
    instance.addProperty("Caption", "QK Network Team " + number);
    instance.addProperty("ElementName", "QK Network Team " + number);
    instance.addProperty("Description", "Local Area Connection " + number);
    instance.addProperty("InstanceID", _instanceID());

    EthTeamModeEnum mode = ethTeamModeNotSet;
    // hasMode decides both the algorithm values and whether TeamOperatingMode is written.
    const bool hasMode = _team.getOperatingMode(mode) == 0;
    const ModeValues values = modeValues(hasMode ? std::optional<EthTeamModeEnum>(mode) : std::nullopt);
    instance.addProperty("LoadBalanceAlgorithm", values.loadBalanceAlgorithm);
    if (values.otherLoadBalanceAlgorithm)
        instance.addProperty("OtherLoadBalanceAlgorithm", values.otherLoadBalanceAlgorithm);
    instance.addProperty("TypeOfSet", Ethernet::cimArray(std::vector<uint16_t>{values.typeOfSet}));

    unsigned members = 0;
    if (_team.getNumberOfSlaves(members) != 0)
        members = 0;
    // MaxNumberSupported is the current member count, or 0 when that read fails.
    instance.addProperty("MaxNumberSupported", static_cast<uint32_t>(members));
    instance.addProperty("MinNumberNeeded", MinimumMembers);
    EthTeamRedundancyStatusEnum redundancy = ethTeamRedundancyUnknown;
    if (_team.getRedundancyStatus(redundancy) == 0)
        instance.addProperty("RedundancyStatus", static_cast<uint16_t>(redundancy));
    // unchecked is only a probe for whether the status read succeeds; _currentStatus reads the
    // status again itself.
    operationalStatus unchecked = OpStatusUnknown;
    if (_team.getTeamStatus(unchecked) == 0)
        instance.addProperty("GroupOperationalStatus",
                             Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(_currentStatus())}));

    uint64_t value = 0;
    // A failed read publishes 0 rather than leaving the property out.
    instance.addProperty("ActiveMaximumTransmissionUnit", _team.getMaxFrameSize(value) == 0 ? value : 0);
    value = 0;
    instance.addProperty("Speed", _team.getSpeed(value) == 0 ? value : 0);

    // Empty lists are left out, and the enum values are widened to uint16.
    const auto capabilities = [&](const char* name, const std::vector<EthTeamCapabilityEnum>& list) {
        if (!list.empty())
            instance.addProperty(name, Ethernet::cimArray(std::vector<uint16_t>(list.begin(), list.end())));
    };
    capabilities("TeamCapabilities", _team.getCapabilities());
    capabilities("TeamEnabledCapabilities", _team.getEnabledCapabilities());
    if (hasMode)
        instance.addProperty("TeamOperatingMode", Ethernet::cimArray(operatingModeValues(mode)));
    // mode is overwritten here with the current mode; TeamOperatingMode has already been written
    // from the configured one.
    if (_team.getCurrentOperatingMode(mode) == 0)
        instance.addProperty("TeamCurrentOperatingMode", Ethernet::cimArray(operatingModeValues(mode)));
    return instance;
}

void QDT_EthernetTeam::_add(std::vector<EthernetAlert>& alerts, int event, const std::string& detail)
{
    // The team's object path is the source of each alert.
    alerts.push_back(EthernetAlert{event, getPath().str(), detail, EthTeamSubCategory, BMC_physloc_NULL, "", ""});
}

// Called only when the status changed, and the first matching branch wins. Example: OK to Error is
// "lost", Dormant to Error is "failed", and Unknown to OK raises nothing.
void QDT_EthernetTeam::_statusAlerts(operationalStatus current, std::vector<EthernetAlert>& alerts)
{
    const operationalStatus old = _status.load();
    const std::string team = "Ethernet Team " + _osDeviceName;
    if (current == OpStatusOK && isDegradedOrError(old))
        _add(alerts, EthStatusRestoredEvent, "The connectivity of " + team + " has restored");
    else if (current == OpStatusOK && old == OpStatusDormant)
        _add(alerts, EthDormantRestoredEvent, team + " has been activated");
    else if (current == OpStatusDormant)
        _add(alerts, EthDormantEvent, team + " has been deactivated");
    else if (isDegradedOrError(current) && old == OpStatusOK)
        _add(alerts, EthStatusLostEvent, team + " has lost connectivity");
    else if (isDegradedOrError(current))
        _add(alerts, EthStatusFailedEvent, team + " has failed");
}

void QDT_EthernetTeam::_memberAlerts(const std::vector<EthernetTeamSlave>& members,
                                     const QDT_EthEventSettings& settings, std::vector<EthernetAlert>& alerts)
{
    const std::string team = "Ethernet Team " + _osDeviceName;
    int oldOK = 0, newOK = 0, oldActive = 0, newActive = 0;
    // Members are matched by device name between the old baseline and the fresh list.
    for (const EthernetTeamSlave& old : _members) {
        const EthernetTeamSlave* now = findMember(members, old.osDeviceName);
        if (!now) {
            if (enabled(settings, Ethernet::MemberLeftTeam))
                _add(alerts, EthMemberLeftEvent, "Member " + old.osDeviceName + " has been dropped from " + team);
        } else {
            if (enabled(settings, Ethernet::MemberRoleChanged) && old.role != now->role)
                _add(alerts, EthMemberRoleChangedEvent,
                     "The role of member " + old.osDeviceName + " of " + team + " has changed from " +
                         EthernetTeamDataObject::roleToString(old.role) + " to " +
                         EthernetTeamDataObject::roleToString(now->role));
            if (enabled(settings, Ethernet::MemberStatusChanged) && old.status != now->status)
                _add(alerts, EthMemberStatusChangedEvent,
                     "The status of member " + old.osDeviceName + " of " + team + " has changed from " +
                         opstatusToString(old.status) + " to " + opstatusToString(now->status));
        }
        // The old counts include members that have left, so a departure can lower the OK count.
        oldOK += old.status == OpStatusOK;
        oldActive += old.isActive;
    }
    for (const EthernetTeamSlave& now : members) {
        if (!findMember(_members, now.osDeviceName) && enabled(settings, Ethernet::MemberJoinedTeam))
            _add(alerts, EthMemberJoinedEvent, "New Member " + now.osDeviceName + " has been added into " + team);
        newOK += now.status == OpStatusOK;
        newActive += now.isActive;
    }
    _logger.info("numOldStatusOK[%d], numNewStatusOK[%d]; numOldActive[%d], numNewActive[%d]", oldOK, newOK,
                 oldActive, newActive);

    if (enabled(settings, Ethernet::MonitorRedundancySets)) {
        const std::string redundancy = "The redundancy of " + team;
        // Example: 3 OK to 2 OK is "decreased", 2 OK to 1 OK is "lost", 1 OK to 3 OK of 3 members
        // is "fully restored", and 1 OK to 2 OK of 3 members is "increased".
        if (oldOK > newOK) {
            if (newOK > 1)
                _add(alerts, EthRedundancyDecreasedEvent, redundancy + " has decreased");
            else
                _add(alerts, EthRedundancyLostEvent, redundancy + " has lost");
        } else if (newOK > oldOK) {
            // members.size() is the new list's length, so every current member must be OK.
            if (static_cast<size_t>(newOK) == members.size())
                _add(alerts, EthFullyRedundantEvent, redundancy + " has fully restored");
            else
                _add(alerts, EthRedundancyIncreasedEvent, redundancy + " has increased");
        }
    }
    if (enabled(settings, Ethernet::ActiveAdapterCountChanged) && oldActive != newActive)
        _add(alerts, EthActiveCountChangedEvent,
             "Active Member Count of " + team + " Changed from " + std::to_string(oldActive) + " to " +
                 std::to_string(newActive));
}

std::vector<EthernetAlert> QDT_EthernetTeam::manageDynamic(bool& visible, bool indicationsEnabled,
                                                           const QDT_EthEventSettings& settings)
{
    _logger.info("QDT_EthernetTeam::manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    // The team is reported as visible on every poll.
    visible = true;

    _refresh(_team);
    const operationalStatus current = _currentStatus();
    std::vector<EthernetTeamSlave> members = _team.getSlaves();

    std::vector<EthernetAlert> alerts;
    if (indicationsEnabled) {
        // Status alerts also require included(); member alerts below do not.
        if (current != _status.load() && included())
            _statusAlerts(current, alerts);
        _memberAlerts(members, settings, alerts);
    }
    // Whatever was sent: changes while alerts are off are absorbed.
    _status = current;
    // The fresh list becomes the new baseline; members is empty after the move.
    _members = std::move(members);
    return alerts;
}

}  // namespace QDT
