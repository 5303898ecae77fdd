// The one "QDT_EthernetCollection" ("Ethernet Adapter Collection"): its group
// status is the worst status among the visible, included ports and the
// visible teams, rolled up one managed instance at a time (manageDynamic)
// over the provider's whole instance collection. A roll-up that follows a
// client's change of Included marks a change of the status policy, which
// the worker reports once (event 201).
//
// Every call comes under the provider's mutex: requests, the modify handling,
// the instance build and the worker's passes. The ports' and teams' flags and
// statuses it reads are their own atomics.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETCOLLECTION_H
#define QDT_ETHERNETPORT_QDT_ETHERNETCOLLECTION_H

#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

class QDT_EthernetCollection : public CmpiManagedInstance {
public:
    QDT_EthernetCollection(Logger& logger, const std::string& nameSpace);
    ~QDT_EthernetCollection() override;

    // The one key InstanceID "QKZ:QDT_EthernetCollection-1".
    CmpiCpp::CmpiObjectPath getPath() override;
    // GroupOperationalStatus and GroupStatusDescriptions of the kept status.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The status a pass reaches from current when it meets update: Degraded
    // over OK, Error over anything; every other status changes nothing.
    operationalStatus updateWorstEthernetPort(operationalStatus current, operationalStatus update);
    // One step of a roll-up pass: a visible, included port or a visible team
    // may worsen the status; any other instance leaves it. modified marks the
    // pass as following a change of Included.
    void manageDynamic(CmpiManagedInstance* instance, bool modified);
    // Where a pass starts (OK).
    void resetStatus() { _status = OpStatusOK; }
    operationalStatus status() const { return _status; }

    bool policyChanged() const { return _policyChanged; }
    void clearPolicyChanged() { _policyChanged = false; }

    // Loads the stored Included flags of the ports that are direct members
    // of the collection (a port in a team stays included), before the first
    // pass only. Without a store: a warning, nothing loaded.
    void updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore* store);

private:
    std::string _nameSpace;
    Logger _logger;
    const int32_t _instanceNumber = 1;
    operationalStatus _status = OpStatusOK;
    bool _firstState = true;
    bool _policyChanged = false;
};

}  // namespace QDT

#endif
