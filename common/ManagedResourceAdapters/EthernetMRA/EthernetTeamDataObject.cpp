/*
 * Holds one bonding team's state and rebuilds most of it on each refresh. The getters share one
 * rule through copyUnless: each field starts at a marker value (the text Unavailable, NotSet, or
 * an unknown or not-set enum), and the getter answers 1 until a setter or refresh replaces it.
 * refresh first reads the team interface through ifconfigData, then the bonding mode, members and
 * active member from sysfsPath, then each member through ethtoolData. From those counts and flags
 * it derives the members' roles, the redundancy, the speed and the capabilities. refresh queries
 * ifconfig for whatever osDeviceName holds, so the name is set before the first refresh.
 */
#include "EthernetTeamDataObject.h"

#include <algorithm>

#include "CommandOutput.h"
#include "EthtoolData.h"
#include "IfconfigData.h"
#include "SysFs.h"

namespace {

// Marker for an unknown text field, matching the header's defaults for osDeviceName and
// _permanentAddress, so a real value equal to this text would also read as not known.
const std::string Unavailable = "Unavailable";

// The getter rule: the value, or 1 while it is the not-set one.
template <typename T> int copyUnless(const T& value, const T& notSet, T& out)
{
    // On 1, out is not written, so a caller can preset a fallback and test the answer; e.g.
    // getMaxFrameSize with the size still NotSet leaves the caller's 7 in place.
    if (value == notSet)
        return 1;
    out = value;
    return 0;
}

// Stores without checking, so storing a marker (for example setMaxFrameSize(NotSet)) makes the
// getter answer 1 again.
template <typename T> int store(T& member, const T& value)
{
    member = value;
    return 0;
}

// Adds without wrapping: when value exceeds the room left below NotSet, the sum sticks at NotSet.
// E.g. sum NotSet-5 plus 10 gives NotSet, which getSpeed then reports as not known.
uint64_t saturatingAdd(uint64_t sum, uint64_t value)
{
    return value > EthernetTeamDataObject::NotSet - sum ? EthernetTeamDataObject::NotSet : sum + value;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Two or more linked with none unlinked is full (3 up, 0 down), and two or more linked with any
// unlinked is degraded (2 up, 1 down). Exactly one linked is lost whatever the rest are, and none
// linked is overall failure. Members ethtool could not read count in neither total, so 2 up with
// one unread member is full.
EthTeamRedundancyStatusEnum redundancyOf(unsigned up, unsigned down)
{
    if (up >= 2)
        return down == 0 ? ethTeamRedundancyFull : ethTeamRedundancyDegraded;
    return up == 1 ? ethTeamRedundancyLost : ethTeamRedundancyOverallFailure;
}

}  // namespace

// The logger is default-constructed and every field keeps its marker.
EthernetTeamDataObject::EthernetTeamDataObject() = default;

// The log source is extended before the first message, so cxtor() already carries it.
EthernetTeamDataObject::EthernetTeamDataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetTeamDataObject");
    _logger.info("cxtor()");
}

EthernetTeamDataObject::~EthernetTeamDataObject()
{
    _logger.info("dxtor()");
}

// Any value outside the five named roles falls through the switch to the numbered text; e.g. 7
// gives "Unknown Ethernet Team Member Role 7".
std::string EthernetTeamDataObject::roleToString(EthTeamMemberRoleEnum role)
{
    switch (role) {
    case ethTeamMemberRoleUnknown: return "Unknown";
    case ethTeamMemberRoleNone: return "None";
    case ethTeamMemberRoleTransmitReceive: return "Transmit/Receive";
    case ethTeamMemberRoleTransmitOnly: return "Transmit only";
    case ethTeamMemberRoleSpare: return "Spare";
    }
    return "Unknown Ethernet Team Member Role " + std::to_string(static_cast<int>(role));
}

int EthernetTeamDataObject::getOsDeviceName(std::string& name) const
{
    return copyUnless(osDeviceName, Unavailable, name);
}

int EthernetTeamDataObject::getPermanentAddress(std::string& address) const
{
    return copyUnless(_permanentAddress, Unavailable, address);
}

int EthernetTeamDataObject::getRedundancyStatus(EthTeamRedundancyStatusEnum& status) const
{
    return copyUnless(_redundancyStatus, ethTeamRedundancyUnknown, status);
}

int EthernetTeamDataObject::getTeamStatus(QDT::operationalStatus& status) const
{
    return copyUnless(_teamStatus, QDT::OpStatusUnknown, status);
}

int EthernetTeamDataObject::getMaxFrameSize(uint64_t& size) const
{
    return copyUnless(_maxFrameSize, NotSet, size);
}

int EthernetTeamDataObject::getSpeed(uint64_t& value) const
{
    return copyUnless(speed, NotSet, value);
}

int EthernetTeamDataObject::getOperatingMode(EthTeamModeEnum& mode) const
{
    return copyUnless(_operatingMode, ethTeamModeNotSet, mode);
}

int EthernetTeamDataObject::getCurrentOperatingMode(EthTeamModeEnum& mode) const
{
    return copyUnless(_currentOperatingMode, ethTeamModeNotSet, mode);
}

int EthernetTeamDataObject::getAddressOrigin(EthPortAddressOriginEnum& origin) const
{
    // No marker check: the origin is copied even while it is still ethAddressOriginUnknown.
    origin = _addressOrigin;
    return 0;
}

int EthernetTeamDataObject::getDefaultGateway(route_t& gateway) const
{
    // The answer comes from routes alone, which setOsDeviceName reads and refresh never re-reads.
    return routes.getDefaultGateway(gateway);
}

int EthernetTeamDataObject::getNumberOfSlaves(unsigned& count) const
{
    count = static_cast<unsigned>(slaves.size());
    return 0;
}

int EthernetTeamDataObject::findSlaveByName(const std::string& name, EthernetTeamSlave& slave) const
{
    // Linear search: with duplicate names the first wins, and on a miss slave keeps its earlier
    // contents.
    const auto found = std::find_if(slaves.begin(), slaves.end(),
                                    [&](const EthernetTeamSlave& member) { return member.osDeviceName == name; });
    if (found == slaves.end())
        return 1;
    slave = *found;
    return 0;
}

int EthernetTeamDataObject::setPermanentAddress(const std::string& address)
{
    return store(_permanentAddress, address);
}

int EthernetTeamDataObject::setRedundancyStatus(EthTeamRedundancyStatusEnum status)
{
    return store(_redundancyStatus, status);
}

int EthernetTeamDataObject::setTeamStatus(QDT::operationalStatus status)
{
    return store(_teamStatus, status);
}

int EthernetTeamDataObject::setMaxFrameSize(uint64_t size)
{
    return store(_maxFrameSize, size);
}

int EthernetTeamDataObject::setSpeed(uint64_t value)
{
    return store(speed, value);
}

int EthernetTeamDataObject::setOperatingMode(EthTeamModeEnum mode)
{
    return store(_operatingMode, mode);
}

int EthernetTeamDataObject::setCurrentOperatingMode(EthTeamModeEnum mode)
{
    return store(_currentOperatingMode, mode);
}

int EthernetTeamDataObject::addCapabilities(EthTeamCapabilityEnum capability)
{
    // Appends without removing duplicates; the next refresh replaces this list, and the enabled
    // list too.
    _capabilities.push_back(capability);
    return 0;
}

int EthernetTeamDataObject::addEnabledCapabilities(EthTeamCapabilityEnum capability)
{
    _enabledCapabilities.push_back(capability);
    return 0;
}

int EthernetTeamDataObject::setOsDeviceName(const std::string& name)
{
    return setOsDeviceName(name, EthernetHostReads::live());
}

int EthernetTeamDataObject::setOsDeviceName(const std::string& name, EthernetHostReads& reads)
{
    // Routes are read for the new name before it is stored.
    readRoutesInto(routes, name, reads);
    osDeviceName = name;
    return 0;
}

bool EthernetTeamDataObject::refresh()
{
    return refresh(EthernetHostReads::live());
}

// On ifconfig failure the addresses and _teamStatus keep their earlier values, while the address
// origin is recomputed from the stored IPv4 list either way. Enabled maps to OK, disabled to
// degraded, and any other state to unknown.
void EthernetTeamDataObject::_refreshInterface(EthernetHostReads& reads)
{
    ifconfigData interface(osDeviceName, reads.runnerFor(osDeviceName));
    if (interface.refresh() == 0) {
        ipv4Addresses = interface.ipv4Addresses;
        ipv6Addresses = interface.ipv6Addresses;
        switch (interface.state) {
        case ethPortStateEnabled: _teamStatus = QDT::OpStatusOK; break;
        case ethPortStateDisabled: _teamStatus = QDT::OpStatusDegraded; break;
        default: _teamStatus = QDT::OpStatusUnknown; break;
        }
    }
    _addressOrigin = reads.addressOrigin(ipv4Addresses);
}

EthTeamModeEnum EthernetTeamDataObject::_readBonding(std::vector<std::string>& members,
                                                     std::vector<std::string>& active)
{
    // With no sysfsPath the member lists stay as the caller passed them and the mode defaults to
    // round robin.
    if (sysfsPath.empty())
        return ethTeamModeBalanceRoundRobin;
    // Only the three bonding files are wanted, not the whole interface.
    const std::string bonding = sysfsPath + "/bonding";
    SysFs reader(_logger);
    reader.synchronize(bonding);
    members = tokenize(reader.getValue(bonding + "/slaves"), " ");
    active = tokenize(reader.getValue(bonding + "/active_slave"), " ");

    // "active-backup 1": the mode's name, then its number.
    const std::vector<std::string> mode = tokenize(reader.getValue(bonding + "/mode"), " ");
    // A missing or unparsable number, or one equal to ethTeamModeNotSet, falls back to round
    // robin. Otherwise the number is cast straight to the enum, so "balance-alb 6" gives 6.
    uint8_t number = 0;
    if (mode.size() < 2 || !parseUnsigned(mode[1], number) || number == ethTeamModeNotSet)
        return ethTeamModeBalanceRoundRobin;
    return static_cast<EthTeamModeEnum>(number);
}

bool EthernetTeamDataObject::refresh(EthernetHostReads& reads)
{
    // Only the earlier team status and member list are kept, to decide the return. Speed, mode and
    // capabilities are not compared, so a change in those alone returns false.
    const QDT::operationalStatus statusBefore = _teamStatus;
    const std::vector<EthernetTeamSlave> membersBefore = slaves;

    _refreshInterface(reads);
    std::vector<std::string> members, active;
    const EthTeamModeEnum mode = _readBonding(members, active);
    // The configured and current modes take the same value read from sysfs.
    _operatingMode = mode;
    _currentOperatingMode = mode;

    slaves.clear();
    // up and down count read members only, while speedSum and the wake-on flags accumulate across
    // the loop.
    unsigned up = 0, down = 0;
    uint64_t speedSum = 0;
    bool wakeOnSupported = false, wakeOnEnabled = false;
    for (const std::string& name : members) {
        // A member ethtool cannot read (or whose name cannot be passed to it)
        // counts neither up nor down.
        EthernetTeamSlave member(name, false, ethTeamMemberRoleUnknown, QDT::OpStatusUnknown);
        ethtoolData ethtool(name, reads.runnerFor(name));
        if (ethtool.refresh() == 0) {
            const bool linked = ethtool.linkDetected == "yes";
            member.status = linked ? QDT::OpStatusOK : QDT::OpStatusDegraded;
            if (linked)
                ++up;
            else
                ++down;
            member.isActive = contains(active, name);
            // In active-backup each read active member overwrites speedSum and the wake-on flags,
            // so with two named active the later one in slave order wins.
            if (mode == ethTeamModeActiveBackup) {
                // The team runs on its active member alone.
                if (member.isActive) {
                    speedSum = ethtool.speed;
                    wakeOnSupported = ethtool.supportsWakeOn;
                    wakeOnEnabled = ethtool.wakeOnEnabled;
                    member.role = ethTeamMemberRoleTransmitReceive;
                } else {
                    member.role = ethTeamMemberRoleSpare;
                }
            } else {
                // Other modes sum the speeds and OR the wake-on flags of every read member, linked
                // or not; e.g. 1000 and 100 Mb/s members give 1100 Mb/s.
                speedSum = saturatingAdd(speedSum, ethtool.speed);
                wakeOnSupported = wakeOnSupported || ethtool.supportsWakeOn;
                wakeOnEnabled = wakeOnEnabled || ethtool.wakeOnEnabled;
                // balance-tlb receives on the active member only.
                member.role = !member.isActive && mode == ethTeamModeBalanceTlb ? ethTeamMemberRoleTransmitOnly
                                                                                : ethTeamMemberRoleTransmitReceive;
            }
        }
        // Runs after the branch, so unread and unlinked members both end with role None,
        // overriding any role chosen above.
        if (member.status != QDT::OpStatusOK)
            member.role = ethTeamMemberRoleNone;
        slaves.push_back(member);
    }

    _redundancyStatus = redundancyOf(up, down);
    // When no member was read (or, in active-backup, no active one), speedSum stays 0 and the
    // previous speed, or NotSet, is kept.
    if (speedSum != 0)
        speed = speedSum;

    const EthTeamCapabilityEnum capability =
        mode == ethTeamModeActiveBackup ? ethTeamCapabilityFailOver : ethTeamCapabilityLoadBalancing;
    // assign resets both lists on every refresh, dropping anything addCapabilities added.
    // Active-backup gets FailOver and every other mode LoadBalancing, plus WakeOnLan when a
    // counted member supports or enables it.
    _capabilities.assign(1, capability);
    _enabledCapabilities.assign(1, capability);
    if (wakeOnSupported)
        _capabilities.push_back(ethTeamCapabilityWakeOnLan);
    if (wakeOnEnabled)
        _enabledCapabilities.push_back(ethTeamCapabilityWakeOnLan);

    // Vector comparison checks the size and each member's four fields, so a member added, removed
    // or reordered also counts as a change.
    return _teamStatus != statusBefore || slaves != membersBefore;
}
