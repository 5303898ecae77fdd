/*
 * Publishes the default gateway of one network interface as a CIM instance. getPath builds the
 * object path from the host name, the class names and a Name taken from the interface's device
 * name. getInstance repeats those keys as properties and adds the gateway address only when the
 * interface data reports a default gateway. The interface data is held as a variant, and the
 * gateway query goes through std::visit, so it works for whichever interface type was stored.
 */
#include "QDT_EthernetRemoteServiceAccessPoint.h"

#include "EthernetPortConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// InfoFormat is chosen by route.type: the IPv4 value for "ipv4", and the IPv6 value for anything
// else.
const uint16_t InfoFormatIPv4 = 3;
const uint16_t InfoFormatIPv6 = 4;
// AccessContext is written on every instance, even when no gateway was found.
const uint16_t AccessContextDefaultGateway = 2;

}  // namespace

QDT_EthernetRemoteServiceAccessPoint::QDT_EthernetRemoteServiceAccessPoint(Logger& logger,
                                                                           const std::string& nameSpace,
                                                                           int32_t gatewayNumber,
                                                                           Ethernet::InterfaceData data)
    : _nameSpace(nameSpace), _logger(logger), _gatewayNumber(gatewayNumber), _data(std::move(data))
{
    // Appends ":" and the class name to the logger's source, so this object's log lines can be
    // told apart from those of the parent.
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::RemoteServiceAccessPointClassName);
    _logger.info("cxtor()");
}

QDT_EthernetRemoteServiceAccessPoint::~QDT_EthernetRemoteServiceAccessPoint()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetRemoteServiceAccessPoint::getClassName()
{
    return Ethernet::RemoteServiceAccessPointClassName;
}

std::string QDT_EthernetRemoteServiceAccessPoint::_name() const
{
    // When deviceName reports the name as unavailable, the text falls back to "unknown port".
    bool available = false;
    const std::string device = Ethernet::deviceName(_data, available);
    return "RemoteServiceAccessPoint: Gateway for " + (available ? device : std::string("unknown port"));
}

CmpiCpp::CmpiObjectPath QDT_EthernetRemoteServiceAccessPoint::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               Ethernet::RemoteServiceAccessPointClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", Ethernet::RemoteServiceAccessPointClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    // Name is the only key that differs between gateways on one host, and it depends only on the
    // interface's device name.
    path.addKey("Name", _name());
    return path;
}

CmpiCpp::CmpiInstance QDT_EthernetRemoteServiceAccessPoint::getInstance()
{
    const std::string name = _name();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("CreationClassName", Ethernet::RemoteServiceAccessPointClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", name);
    // route is read only when getDefaultGateway returned 0; otherwise its fields are never used.
    route_t route;
    const bool routed =
        std::visit([&](const auto& interface) { return interface.getDefaultGateway(route) == 0; }, _data);
    if (routed) {
        // Any type other than "ipv4" takes the IPv6 branch.
        const bool ipv4 = route.type == "ipv4";
        instance.addProperty("InfoFormat", ipv4 ? InfoFormatIPv4 : InfoFormatIPv6);
        instance.addProperty("AccessInfo", ipv4 ? route.gateway + " Netmask: " + route.genmask
                                                : route.gateway + "/" + std::to_string(route.prefixLength));
    }
    instance.addProperty("AccessContext", AccessContextDefaultGateway);
    return instance;
}

}  // namespace QDT
