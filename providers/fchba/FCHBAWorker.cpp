// The Fibre Channel provider's periodic work, run by "PerformWork": the
// heartbeat, the consolidated status of the HBAs, a refresh of every adapter
// and an alert for each port whose status changed since the last run.
#include <cstdio>
#include <set>

#include "FCHBAConstants.h"
#include "FCHBAKernelMessage.h"
#include "IndicationDB.h"
#include "QDTFCHBAProvider.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"
#include "QDT_FCHBAFCPort.h"
#include "QDT_FCHBAGroupSystemSpecificCollection.h"
#include "QDT_FCHBAIndication.h"

namespace QDT {

namespace {

// When set, this runner replaces the system one for reading the kernel log.
// setCommandRunnerForTests swaps it in and returns the previous runner so the caller can restore
// it.
CommandRunner* commandRunnerForTests = nullptr;

// The runner is resolved on each call, so a swap takes effect from the next worker run.
CommandRunner& commandRunner()
{
    return commandRunnerForTests ? *commandRunnerForTests : CommandRunner::system();
}

// Used only for a port's first sighting: a port first seen with this status raises no alert, and
// any other first status does.
constexpr unsigned int PortOnline = 2;  // CIM operational status OK

// A port state's event number and the code its driver's messages carry.
struct PortStateEvent {
    int eventID;
    const char* qlogicCode;
    const char* otherCode;
};

// Maps a port state to its event number and to the driver message code searched for in the kernel
// log. States outside 2 to 8, including 0 for a port the refresh left out, give event 1 with code
// "0000".
PortStateEvent eventOf(uint32_t portState)
{
    switch (portState) {
    case 2: return {2, "505f", "1303"};  // online
    case 3: return {3, "505e", "0000"};  // offline
    case 4: return {4, "0000", "0000"};  // bypassed
    case 5: return {5, "0000", "0000"};  // diagnostics
    case 6: return {6, "8038", "1305"};  // link down
    case 7: return {7, "0000", "0000"};  // error
    case 8: return {8, "0000", "0000"};  // loopback
    default: return {1, "0000", "0000"};
    }
}

// Used only in log lines, for example "2000001B32000000:1". Two ports sharing a node WWN and index
// would share this key, but _lastPortStatus is keyed by the port pointer instead.
std::string portKey(const QDT_FCHBAFCPort& port)
{
    return port.adapter()->nodeWWNtoString() + ":" + std::to_string(port.portIndex());
}

}  // namespace

CommandRunner* QDTFCHBAProvider::setCommandRunnerForTests(CommandRunner* runner)
{
    CommandRunner* const previous = commandRunnerForTests;
    commandRunnerForTests = runner;
    return previous;
}

int QDTFCHBAProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    // Read once per run, so the heartbeat and every port in this run see the same setting even if
    // indications are toggled during the run.
    const bool alerting = _indicationsEnabled.load();
    if (alerting && _heartbeatEnabled) {
        _logger.info("Send heartbeat indication");
        QDT_FCHBAIndication(_logger, FCHBA::NameSpace)
            .sendIndication(FCHBAHeartbeatEvent, "", "", "", "", "", "", "", "", "", 0, "", "", "", ctx);
    }
    // Without a status collection there are no ports to judge, but the heartbeat above has already
    // gone out.
    if (!_statusCollection)
        return 0;  // no card
    // Posted before the adapters are refreshed, so the post reflects the previous run's readings.
    // A port that goes down now shows up in the next run's post.
    _postGroupStatus(ctx);

    // One log object serves every alert of the run; the tests expect a single dmesg call even when
    // eight ports alert.
    KernelLog kernelLog(_logger, commandRunner());
    std::set<FcHbaAdapter*> refreshed;
    // The insert returns true only the first time an adapter is met, so an adapter with several
    // ports is refreshed once per run. A failed refresh is logged and its ports are still judged.
    for (QDT_FCHBAFCPort* port : _statusCollection->ports()) {
        // Once per adapter and run, before its ports are judged.
        if (refreshed.insert(port->adapter()).second && port->adapter()->updateAll() != 0)
            _logger.info("Failed to update the FC adapter.");
        const std::string key = portKey(*port);
        std::string description;
        const unsigned int status = static_cast<unsigned int>(port->getOperationalStatus(description));
        _logger.info("Check indication on port %s, current status is %d", key.c_str(), status);
        if (alerting) {
            // A port with no record alerts only if it is not online. A recorded port alerts on any
            // change, including a return to online.
            const auto last = _lastPortStatus.find(port);
            if (last == _lastPortStatus.end()) {
                _logger.info("No record for port %s", key.c_str());
                if (status != PortOnline)
                    _sendPortIndication(port, ctx, kernelLog);
            } else if (last->second != status) {
                _logger.info("Port %s status change from %d to %d", key.c_str(), last->second, status);
                _sendPortIndication(port, ctx, kernelLog);
            }
        } else {
            _logger.info("_readyToSendIndications = false");
        }
        // The status is stored even while alerts are off. A change made in that time is therefore
        // taken as settled and is not reported once alerts are enabled.
        _lastPortStatus[port] = status;
    }
    return 0;
}

void QDTFCHBAProvider::_postGroupStatus(const CmpiCpp::CmpiContext& ctx)
{
    try {
        CmpiCpp::CmpiInstance group = _statusCollection->getInstance();
        CmpiCpp::CmpiContext context(ctx);
        QDTUtil::postStatus(_logger, context, group);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("group status not posted: %s", status.str().c_str());
    }
}

void QDTFCHBAProvider::_sendPortIndication(QDT_FCHBAFCPort* port, const CmpiCpp::CmpiContext& ctx, KernelLog& log)
{
    FcHbaAdapter* const adapter = port->adapter();
    const FcHbaAdapterData data = adapter->getData();
    const std::string partNumber = adapter->getPartNumber();
    const std::string location = QDTPhysloc::physlocToHWLocation(data.physloc);
    const std::string encodingLocation = adapter->getPhyslocStr();

    // A port the refresh left out is in an unknown state.
    const FcHbaPort* const hbaPort = data.port(port->portIndex());
    // A state of 0 falls to the default case of eventOf, giving event 1.
    const uint32_t portState = hbaPort ? hbaPort->getPortState() : 0;

    pcidev_t pci = {0, 0, 0, 0};
    if (adapter->getPCIInfo(pci) != 0) {
        _logger.error("Cannot get pciInfo");
        // Reset after a failed query, so the log search uses address "0000:00:00.0".
        pci = {0, 0, 0, 0};
    }
    char pciAddress[32];
    // Formats the address the way kernel log lines print it: domain 0, bus 6, device 0 and
    // function 0 give "0000:06:00.0".
    std::snprintf(pciAddress, sizeof pciAddress, "%04x:%02x:%02x.%x", pci.domain, pci.bus, pci.device, pci.function);

    const bool qlogic = data.manufacturer.find("QLogic") != std::string::npos;
    const PortStateEvent event = eventOf(portState);
    const std::string comment =
        lastPortMessage(log.text(), qlogic, qlogic ? event.qlogicCode : event.otherCode, pciAddress);
    if (!comment.empty())
        _logger.info("Get dmesg information:%s", comment.c_str());

    std::string failureDescription;
    IndDBRec row;
    // The failure description stays empty when the indication database has no record for the
    // event.
    if (IndicationDB(_logger, FCHBA::IndicationClassName).getRecord(event.eventID, row) == 0)
        failureDescription = row.getProbableCauseDescription();

    std::string alertingElement;
    try {
        // If the path cannot be built, the alert still goes out with an empty alerting element.
        alertingElement = port->getPath().str();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("FC port path not built: %s", status.str().c_str());
    }

    QDT_FCHBAIndication(_logger, FCHBA::NameSpace)
        .sendIndication(event.eventID, data.firmwareVersion, location, location, encodingLocation, data.manufacturer,
                        data.serialNumber, partNumber, data.model, failureDescription, 0, "", alertingElement,
                        comment, ctx);
    _logger.info("Send Indication (status = %d, eventID = %d)", portState, event.eventID);
}

}  // namespace QDT
