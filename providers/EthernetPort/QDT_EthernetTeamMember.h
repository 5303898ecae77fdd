// "QDT_EthernetTeamMember": a bonding team (Collection) and one of its member
// ports (Member), with the member's status and its role in the team. Status
// and role come from copies of the team and the port taken when the
// instances were built: they change only with a rebuild.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETTEAMMEMBER_H
#define QDT_ETHERNETPORT_QDT_ETHERNETTEAMMEMBER_H

#include "EthernetAssociations.h"
#include "EthernetPort.h"
#include "EthernetTeamDataObject.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

class QDT_EthernetTeamMember : public Association<Ethernet::TeamMemberShape> {
public:
    QDT_EthernetTeamMember(Logger& logger, AssociationEnd team, AssociationEnd port,
                           const EthernetTeamDataObject& teamData, const EthernetPort& portData);
    ~QDT_EthernetTeamMember() override;

protected:
    // MemberOperationalStatus, MemberStatusDescriptions and Role.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    // OK when team and port are both OK, Degraded when either is not, Unknown
    // when either cannot be read; a Degraded after the first get that differs
    // from the last reported one shows as Error.
    operationalStatus _reportedStatus();
    EthTeamMemberRoleEnum _role() const;

    Logger _logger;
    bool _firstPass = true;
    operationalStatus _memberStatus = OpStatusUnknown;
    const EthernetTeamDataObject _team;
    const EthernetPort _port;
};

}  // namespace QDT

#endif
