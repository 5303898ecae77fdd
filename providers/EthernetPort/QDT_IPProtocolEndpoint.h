// "QDT_IPProtocolEndpoint": one IPv4 or IPv6 address of a port, a team or a
// VLAN interface. Every get refreshes the interface copy, so the address,
// its origin and the status are current between rebuilds; the provider's
// refresh shares one reading of the host among the endpoints of a request.
// Every alert of the system enumerates this class for the server's addresses.
#ifndef QDT_ETHERNETPORT_QDT_IPPROTOCOLENDPOINT_H
#define QDT_ETHERNETPORT_QDT_IPPROTOCOLENDPOINT_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "EthernetInterfaceData.h"
#include "Logger.h"

namespace QDT {

class QDT_IPProtocolEndpoint : public CmpiManagedInstance {
public:
    // instanceNumber: the endpoint's running number, from 1; addressIndex:
    // the address's place in the interface's list of its IP version.
    QDT_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace, bool ipv4, int64_t instanceNumber,
                           int32_t addressIndex, Ethernet::InterfaceData data,
                           Ethernet::InterfaceRefresh refresh = Ethernet::refreshFromHost);
    ~QDT_IPProtocolEndpoint() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // An address index the refreshed list no longer holds leaves the
    // address properties out.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _name() const;
    std::string _caption() const;
    std::string _description() const;
    void _addAddress(CmpiCpp::CmpiInstance& instance) const;

    std::string _nameSpace;
    Logger _logger;
    bool _ipv4;
    int64_t _instanceNumber;
    int32_t _addressIndex;
    Ethernet::InterfaceData _data;
    Ethernet::InterfaceRefresh _refresh;
};

}  // namespace QDT

#endif
