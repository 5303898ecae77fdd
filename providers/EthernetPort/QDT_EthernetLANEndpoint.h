// "QDT_EthernetLANEndpoint": the data-link access point of a port, a team or
// a VLAN interface, with its name, MAC address, VLAN identity and status.
// It keeps the copy it was built from: a refresh reaches it only with a
// rebuild of the provider's instances.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETLANENDPOINT_H
#define QDT_ETHERNETPORT_QDT_ETHERNETLANENDPOINT_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetInterfaceData.h"
#include "Logger.h"

namespace QDT {

class QDT_EthernetLANEndpoint : public CmpiManagedInstance {
public:
    // instanceNumber: the endpoint's running number, from 1.
    QDT_EthernetLANEndpoint(Logger& logger, const std::string& nameSpace, int64_t instanceNumber,
                            Ethernet::InterfaceData data);
    ~QDT_EthernetLANEndpoint() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _name() const;
    std::string _caption() const;
    // The first report passes the source status through; later, a status
    // that turned Degraded is reported as Error.
    operationalStatus _reportedStatus(operationalStatus source);

    std::string _nameSpace;
    Logger _logger;
    int64_t _instanceNumber;
    const Ethernet::InterfaceData _data;
    bool _firstReport = true;
    operationalStatus _lastReported = OpStatusUnknown;
};

}  // namespace QDT

#endif
