/*
 * Serves the single Ethernet collection instance and keeps its group status. Callers build that
 * status by resetting it to OK and then passing managed instances one by one through
 * manageDynamic, where each visible, included port and each visible team can only worsen it
 * through updateWorstEthernetPort. getInstance reports the kept status as a one-element code array
 * and a matching one-element word array. updateStatusFilter restores stored Included flags onto
 * ports reached through their memberships, but only until the first manageDynamic call clears
 * _firstState for good. A manageDynamic call with modified set raises _policyChanged, which stays
 * up until clearPolicyChanged.
 */
#include "QDT_EthernetCollection.h"

#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"
#include "QDT_EthernetMemberOfCollection.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetTeam.h"

namespace QDT {

namespace {

const char* const CollectionName = "Ethernet Adapter Collection";
const char* const CollectionDescription = "This is a collection of all Ethernet Ports.";

// The status the collection reports, with its word: only OK, Degraded and
// Error are reported as such, anything else as Unknown.
struct ReportedStatus {
    uint16_t code;
    const char* text;
};

// Any status outside the three named ones is reported as Unknown, so the code array and the word
// array always describe the same status; Stopped, for example, goes out as Unknown with the text
// "Unknown".
ReportedStatus reported(operationalStatus status)
{
    switch (status) {
    case OpStatusOK: return {OpStatusOK, "OK"};
    case OpStatusDegraded: return {OpStatusDegraded, "Degraded"};
    case OpStatusError: return {OpStatusError, "Error"};
    default: return {OpStatusUnknown, "Unknown"};
    }
}

}  // namespace

QDT_EthernetCollection::QDT_EthernetCollection(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    // Tags every later message logged through _logger with the class name, after a ":" separator.
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::CollectionClassName);
    _logger.info("cxtor()");
}

QDT_EthernetCollection::~QDT_EthernetCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetCollection::getClassName()
{
    return Ethernet::CollectionClassName;
}

CmpiCpp::CmpiObjectPath QDT_EthernetCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               Ethernet::CollectionClassName);
    path.setHost(QDTUtil::getHostName());
    // Built the same way as the InstanceID property in getInstance, so this path names the
    // instance built there; with _instanceNumber 1 the key reads "QKZ:QDT_EthernetCollection-1",
    // as the tests expect.
    path.addKey("InstanceID",
                std::string("QKZ:") + Ethernet::CollectionClassName + "-" + std::to_string(_instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance QDT_EthernetCollection::getInstance()
{
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("InstanceID",
                         std::string("QKZ:") + Ethernet::CollectionClassName + "-" + std::to_string(_instanceNumber));
    instance.addProperty("Caption", CollectionName);
    instance.addProperty("ElementName", CollectionName);
    instance.addProperty("Description", CollectionDescription);
    // The tests read OK back as {2} {OK}, Degraded as {3} {Degraded} and Error as {6} {Error}.
    const ReportedStatus status = reported(_status);
    instance.addProperty("GroupOperationalStatus", Ethernet::cimArray(std::vector<uint16_t>{status.code}));
    instance.addProperty("GroupStatusDescriptions", Ethernet::cimArray(std::vector<std::string>{status.text}));
    return instance;
}

operationalStatus QDT_EthernetCollection::updateWorstEthernetPort(operationalStatus current, operationalStatus update)
{
    _logger.info("updateWorstEthernetPort Begin: current %d, update %d", current, update);
    // Starts from current, so only Degraded-on-OK or Error changes it. Current Degraded with
    // update OK stays Degraded. Current Error with update Degraded also stays Error, because the
    // first test needs current to be OK.
    operationalStatus result = current;
    if (update == OpStatusDegraded && current == OpStatusOK)
        result = OpStatusDegraded;
    else if (update == OpStatusError)
        result = OpStatusError;
    else if (update == OpStatusOK)
        _logger.info("updated is statusOK");
    _logger.info("updateWorstEthernetPort End: current %d, update %d", current, update);
    return result;
}

void QDT_EthernetCollection::manageDynamic(CmpiManagedInstance* instance, bool modified)
{
    _logger.info("manageDynamic()");
    // This is the only place _policyChanged is raised; a call without modified does not lower it.
    if (modified)
        _policyChanged = true;
    // Works on a local copy that is written back at the end, so an instance that is neither a port
    // nor a team leaves _status as it was.
    operationalStatus status = _status;
    if (auto* port = dynamic_cast<QDT_EthernetPort*>(instance)) {
        _logger.info("ethPort found: current collection status: %d: ethport->_included is: %d", status,
                     port->included() ? 1 : 0);
        // A port needs both flags: a hidden port, or one a client has excluded, leaves the status
        // alone.
        if (port->visible() && port->included())
            status = updateWorstEthernetPort(status, port->status());
        _logger.info("new Ethernet collection status: %d", status);
    } else if (auto* team = dynamic_cast<QDT_EthernetTeam*>(instance)) {
        _logger.info("ethTeam found in collection...");
        _logger.info("current collection status: %d", status);
        // A team counts while it is visible, whatever its Included.
        if (team->visible())
            status = updateWorstEthernetPort(status, team->status());
        _logger.info("new Ethernet collection status: %d", status);
    }
    // Cleared on every call, whatever the instance's class, so updateStatusFilter does nothing
    // once any pass step has run.
    _firstState = false;
    _status = status;
}

void QDT_EthernetCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore* store)
{
    _logger.info("updateStatusFilter Start");
    // The missing-store warning comes before the first-state check, so it is logged even after the
    // first pass.
    if (!store) {
        _logger.warn("DataStore not open, update not persistent");
        return;
    }
    // Stored flags are applied only before the first manageDynamic call; after that the flags set
    // in memory by clients stand.
    if (!_firstState)
        return;
    _logger.info("firstState is True");
    // Through the memberships: a port joined to a team has none, and a flag
    // stored while it was a direct member must not exclude it now that no
    // membership is left through which a client could include it again.
    for (unsigned index = 0; index < instances.size(); ++index) {
        auto* membership = dynamic_cast<QDT_EthernetMemberOfCollection*>(instances.getManagedInstance(index));
        if (!membership)
            continue;
        auto* port = dynamic_cast<QDT_EthernetPort*>(membership->member());
        if (!port)
            continue;
        _logger.info("updateStatusFilter: ethPort found in collection...");
        // The flag is keyed by the port's full object path string, the same key the modify tests
        // store the port's flag under.
        const std::string key = port->getPath().str();
        // A hidden port, or one whose key was never stored, keeps its current Included.
        if (port->visible() && store->exists(key))
            port->setIncluded(store->fetchBool(key));
    }
}

}  // namespace QDT
