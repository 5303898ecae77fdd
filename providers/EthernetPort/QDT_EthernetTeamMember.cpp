/*
 * Fills the team-member association's own properties from the team and port copies it holds. The
 * member status combines the statuses of the two copies and remembers what the previous get
 * reported. The role is looked up by the port's interface name among the team's members. Because
 * the copies are fixed at construction, every get after the first reports what the first one did.
 */
#include "QDT_EthernetTeamMember.h"

#include <string>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"

namespace QDT {

QDT_EthernetTeamMember::QDT_EthernetTeamMember(Logger& logger, AssociationEnd team, AssociationEnd port,
                                               const EthernetTeamDataObject& teamData, const EthernetPort& portData)
    : Association(std::move(team), std::move(port)), _logger(logger), _team(teamData), _port(portData)
{
    _logger.info("cxtor()");
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::TeamMemberClassName);
}

QDT_EthernetTeamMember::~QDT_EthernetTeamMember()
{
    _logger.info("dxtor()");
}

operationalStatus QDT_EthernetTeamMember::_reportedStatus()
{
    operationalStatus teamStatus = OpStatusUnknown, portStatus = OpStatusUnknown;
    operationalStatus computed = OpStatusUnknown;
    // A failed read of either status (nonzero return) leaves Unknown. Any readable status other
    // than OK on either side gives Degraded, e.g. team Dormant with port OK.
    if (_team.getTeamStatus(teamStatus) == 0 && _port.getPortStatus(portStatus) == 0)
        computed = teamStatus == OpStatusOK && portStatus == OpStatusOK ? OpStatusOK : OpStatusDegraded;
    // The first get reports its value as it is, so a Degraded seen then stays Degraded. Only a
    // later change into Degraded shows as Error.
    if (_firstPass) {
        _firstPass = false;
        _memberStatus = computed;
        return computed;
    }
    if (computed != _memberStatus)
        _memberStatus = computed == OpStatusDegraded ? OpStatusError : computed;
    return _memberStatus;
}

EthTeamMemberRoleEnum QDT_EthernetTeamMember::_role() const
{
    std::string name;
    EthernetTeamSlave member;
    // Unknown (0) when the port has no readable name or the team has no member of that name.
    if (_port.getOsDeviceName(name) != 0 || _team.findSlaveByName(name, member) != 0)
        return ethTeamMemberRoleUnknown;
    return member.role;
}

void QDT_EthernetTeamMember::addProperties(CmpiCpp::CmpiInstance& instance)
{
    const operationalStatus status = _reportedStatus();
    instance.addProperty("MemberOperationalStatus",
                         Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status)}));
    instance.addProperty("MemberStatusDescriptions",
                         Ethernet::cimArray(std::vector<std::string>{opstatusToString(status)}));
    instance.addProperty("Role", static_cast<uint16_t>(_role()));
}

}  // namespace QDT
