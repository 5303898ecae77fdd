// "QDT_EthernetRemoteServiceAccessPoint": the default gateway of one
// interface, from a copy taken when the instances were built. One object per
// interface, so no two instances share its path; every IP endpoint of the
// interface that reaches it has its own availability association.
#ifndef QDT_ETHERNETPORT_QDT_ETHERNETREMOTESERVICEACCESSPOINT_H
#define QDT_ETHERNETPORT_QDT_ETHERNETREMOTESERVICEACCESSPOINT_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetInterfaceData.h"
#include "Logger.h"

namespace QDT {

class QDT_EthernetRemoteServiceAccessPoint : public CmpiManagedInstance {
public:
    // gatewayNumber takes no part in keys or properties.
    QDT_EthernetRemoteServiceAccessPoint(Logger& logger, const std::string& nameSpace, int32_t gatewayNumber,
                                         Ethernet::InterfaceData data);
    ~QDT_EthernetRemoteServiceAccessPoint() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    // "RemoteServiceAccessPoint: Gateway for " and the interface name.
    std::string _name() const;

    std::string _nameSpace;
    Logger _logger;
    int32_t _gatewayNumber;
    const Ethernet::InterfaceData _data;
};

}  // namespace QDT

#endif
