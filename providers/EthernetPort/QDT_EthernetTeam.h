// One bonding team, served as a "QDT_EthernetTeam" (a redundancy set of
// Ethernet ports), and the team's change detector: at each poll that found
// an adapter change the worker calls manageDynamic, which re-reads the team,
// compares its status and members with those of the last check and says
// which team alerts the changes call for: status, members joining, leaving,
// changing role or status, redundancy going down or up, the number of
// active members.
//
// Requests and the worker's checks both reach it under the provider's
// mutex; only the collection's roll-up reads the inclusion flag and the
// status from elsewhere, so those two are atomic.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETTEAM_H
#define QDT_ETHERNETPORT_QDT_ETHERNETTEAM_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "EthernetTeamDataObject.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "QDT_EthernetIndication.h"

namespace QDT {

class QDT_EthEventSettings;

class QDT_EthernetTeam : public CmpiManagedInstance {
public:
    // How the object brings its copy of the team up to date. The default
    // reads the host (EthernetTeamDataObject::refresh); tests hand in their own.
    using TeamRefresh = std::function<void(EthernetTeamDataObject&)>;
    static void refreshFromHost(EthernetTeamDataObject& team);

    // instanceNumber: the team's running number, from 1.
    QDT_EthernetTeam(Logger& logger, const std::string& nameSpace, int32_t instanceNumber,
                     const EthernetTeamDataObject& team, TeamRefresh refresh = refreshFromHost);
    ~QDT_EthernetTeam() override;

    // The one key InstanceID "QKZ:QDT_EthernetTeam:<instance number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // From the copy as the last check left it.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Refreshes the team and compares it with the last check; returns the
    // alerts the changes call for, in the order they are to be sent, for
    // the caller to send once it holds no lock. With indications disabled
    // the changes are absorbed: the state follows, no alert. Status alerts
    // also need the inclusion flag; member and redundancy alerts need their
    // switches in settings. Sets visible to true.
    std::vector<EthernetAlert> manageDynamic(bool& visible, bool indicationsEnabled,
                                             const QDT_EthEventSettings& settings);

    // The team's interface name ("bond0"), read once at construction; it
    // names the team in every alert.
    const std::string& osDeviceName() const { return _osDeviceName; }
    // Whether status alerts are sent; the collection may set it.
    bool included() const { return _included.load(); }
    void setIncluded(bool included) { _included.store(included); }
    // The status seen at the last check (at construction: the copy's, 0 when none).
    operationalStatus status() const { return _status.load(); }

    // What a bonding mode (none: unavailable) gives LoadBalanceAlgorithm,
    // OtherLoadBalanceAlgorithm (only with algorithm 1, "Other") and TypeOfSet.
    struct ModeValues {
        uint16_t loadBalanceAlgorithm;
        const char* otherLoadBalanceAlgorithm;  // null: absent
        uint16_t typeOfSet;
    };
    static ModeValues modeValues(std::optional<EthTeamModeEnum> mode);
    // TeamOperatingMode and TeamCurrentOperatingMode of a mode.
    static std::vector<uint16_t> operatingModeValues(EthTeamModeEnum mode);

private:
    // The status the team reports now: Degraded turns Error when it is new.
    operationalStatus _currentStatus() const;
    void _statusAlerts(operationalStatus current, std::vector<EthernetAlert>& alerts);
    void _memberAlerts(const std::vector<EthernetTeamSlave>& members, const QDT_EthEventSettings& settings,
                       std::vector<EthernetAlert>& alerts);
    void _add(std::vector<EthernetAlert>& alerts, int event, const std::string& detail);
    std::string _instanceID() const;

    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    int32_t _instanceNumber;
    std::atomic<operationalStatus> _status{OpStatusUnknown};
    std::vector<EthernetTeamSlave> _members;
    EthernetTeamDataObject _team;
    std::string _osDeviceName;
    TeamRefresh _refresh;
};

}  // namespace QDT

#endif
