// One port of a network controller, served as a "QDT_EthernetPort", and the
// port's change detector: at each poll that found an adapter change the
// worker calls manageDynamic, which re-reads the port, compares its status
// with the last one seen and says which port alerts the change calls for.
//
// The object keeps its own copy of the port and refreshes it itself, on
// every get and every check. Requests and the worker's checks both reach it
// under the provider's mutex; only the collection's roll-up reads the
// inclusion flag and the status from elsewhere, so those two are atomic.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETPORT_H
#define QDT_ETHERNETPORT_QDT_ETHERNETPORT_H

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "EthernetPort.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "QDT_EthernetIndication.h"
#include "kabmc.h"

namespace QDT {

class QDT_EthernetPort : public CmpiManagedInstance {
public:
    // How the object brings its copy of the port up to date. The default
    // reads the host (EthernetPort::refresh); tests hand in their own.
    using PortRefresh = std::function<void(EthernetPort&)>;
    static void refreshFromHost(EthernetPort& port);

    // instanceNumber: the port's running number over all adapters, from 1;
    // controllerNumber: its adapter's number, from 1. location and partNumber
    // are the adapter's, sent with every alert of the port.
    QDT_EthernetPort(Logger& logger, const std::string& nameSpace, int32_t instanceNumber, int32_t controllerNumber,
                     const physloc_t& location, const std::string& partNumber, const EthernetPort& port,
                     PortRefresh refresh = refreshFromHost);
    ~QDT_EthernetPort() override;

    // Keys CreationClassName, SystemCreationClassName, SystemName and
    // DeviceID "QKZ:QDT_EthernetPort:<instance number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // Refreshes the port copy first. A status that turned Degraded since the
    // last check is reported as Error (after the first get or check).
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Refreshes the port and compares its status with the last one seen. A
    // change is recorded with the time of the check, and when monitorPorts,
    // the inclusion flag and indicationsEnabled all allow it, the alert it
    // calls for is returned: at most one, for the caller to send once it
    // holds no lock. Sets visible to true. A port whose status cannot be
    // read is left as it was.
    std::vector<EthernetAlert> manageDynamic(bool& visible, bool indicationsEnabled, bool monitorPorts);

    // Whether the port's status counts in the collection's roll-up and its
    // alerts are sent; the collection sets it from the persisted flag.
    bool included() const { return _included.load(); }
    void setIncluded(bool included) { _included.store(included); }
    // The status seen at the last check (at construction: the copy's).
    operationalStatus status() const { return _status.load(); }

    // "Ethernet port 2 on ethernet controller 1"; the number is left out when 0.
    static std::string portSentence(uint16_t portNumber, int32_t controllerNumber);

private:
    // The status to report for the one just read, clearing the first pass.
    operationalStatus _reportedStatus(operationalStatus current);
    // The alert a change from old to current calls for, or none (event 0).
    EthernetAlert _alertFor(operationalStatus current, operationalStatus old);
    std::string _deviceID() const;

    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    int32_t _instanceNumber;
    int32_t _controllerNumber;
    bool _firstPass = true;
    std::time_t _timeOfLastStateChange = 0;  // wall clock; 0 until a change is seen
    std::atomic<operationalStatus> _status{OpStatusUnknown};
    physloc_t _physLoc;
    std::string _partNumber;
    EthernetPort _port;
    PortRefresh _refresh;
};

}  // namespace QDT

#endif
