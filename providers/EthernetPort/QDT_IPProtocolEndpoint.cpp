/*
 * Builds the CIM view of one IP address of one Ethernet interface. The object path keys it by host
 * and instance number. Each get first runs the stored refresh on the interface copy. It then reads
 * the address origin, status, caption and description from that copy, and adds the address at
 * _addressIndex for the chosen IP version. The interface is a variant read through std::visit, so
 * every kind it can hold shares this code. Only a port gets a caption with its port number and PCI
 * product string.
 */
#include "QDT_IPProtocolEndpoint.h"

#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// ProtocolIFType is written as the first value for an IPv4 endpoint and the second for IPv6. Every
// IPv6 endpoint reports the third value as its address type.
const uint16_t ProtocolIPv4 = 4096;
const uint16_t ProtocolIPv6 = 4097;
const uint16_t IPv6AddressTypeGlobalUnicast = 5;
// Describes how _name() builds Name; the two must be changed together.
const char* const NameFormat =
    "Opaque Key. Unique scoped instance information 'QKZ:QDT_IPProtocolEndpoint:' concatenated with the class "
    "instance id number.";

}  // namespace

QDT_IPProtocolEndpoint::QDT_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace, bool ipv4,
                                               int64_t instanceNumber, int32_t addressIndex,
                                               Ethernet::InterfaceData data, Ethernet::InterfaceRefresh refresh)
    : _nameSpace(nameSpace), _logger(logger), _ipv4(ipv4), _instanceNumber(instanceNumber),
      _addressIndex(addressIndex), _data(std::move(data)), _refresh(std::move(refresh))
{
    // _logger is a copy of the caller's logger, so these suffixes tag only this endpoint's log
    // lines.
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::IPEndpointClassName);
    _logger.info("cxtor()");
}

QDT_IPProtocolEndpoint::~QDT_IPProtocolEndpoint()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_IPProtocolEndpoint::getClassName()
{
    return Ethernet::IPEndpointClassName;
}

std::string QDT_IPProtocolEndpoint::_name() const
{
    // Instance number 3 gives "QKZ:QDT_IPProtocolEndpoint:3". getPath and getInstance both call
    // this, so an enumerated path matches the instance a later get returns.
    return "QKZ:QDT_IPProtocolEndpoint:" + std::to_string(_instanceNumber);
}

CmpiCpp::CmpiObjectPath QDT_IPProtocolEndpoint::getPath()
{
    // The four keys added here are repeated as properties in getInstance with the same values; a
    // key changed in one place must change in the other.
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               Ethernet::IPEndpointClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", Ethernet::IPEndpointClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("Name", _name());
    return path;
}

std::string QDT_IPProtocolEndpoint::_caption() const
{
    // For port 2 with product text "P" and instance 3 this gives "IP Protocol Endpoint(3) for:
    // port 2 P". Each part is left out when its getter returns non-zero. Other interface kinds get
    // the device name appended, whether or not it is marked available.
    std::string caption = "IP Protocol Endpoint(" + std::to_string(_instanceNumber) + ") for:";
    if (const auto* port = std::get_if<EthernetPort>(&_data)) {
        uint16_t number = 0;
        if (port->getPortNumber(number) == 0)
            caption += " port " + std::to_string(number);
        std::string product;
        if (port->getPortPciProductStr(product) == 0)
            caption += " " + product;
        return caption;
    }
    bool available = false;
    return caption + Ethernet::deviceName(_data, available);
}

std::string QDT_IPProtocolEndpoint::_description() const
{
    bool available = false;
    const std::string name = Ethernet::deviceName(_data, available);
    // Only a port swaps in the fixed text when its device name is unavailable. Other kinds return
    // whatever deviceName gave.
    if (!available && std::holds_alternative<EthernetPort>(_data))
        return "Unknown device name";
    return name;
}

void QDT_IPProtocolEndpoint::_addAddress(CmpiCpp::CmpiInstance& instance) const
{
    // A negative index means no address. The check comes before the cast, so a negative value can
    // never wrap into a huge size_t.
    if (_addressIndex < 0)
        return;
    const auto index = static_cast<size_t>(_addressIndex);
    if (_ipv4) {
        // The list is read again from the refreshed data on every call. An index past its end,
        // such as an address removed since the endpoint was built, adds no address properties.
        const auto addresses = std::visit([](const auto& interface) { return interface.getIPv4Addresses(); }, _data);
        if (index >= addresses.size())
            return;
        instance.addProperty("IPv4Address", addresses[index].addr.address);
        instance.addProperty("SubnetMask", addresses[index].addr.netmask);
        instance.addProperty("ProtocolIFType", ProtocolIPv4);
        return;
    }
    const auto addresses = std::visit([](const auto& interface) { return interface.getIPv6Addresses(); }, _data);
    if (index >= addresses.size())
        return;
    const uint16_t prefixLength = addresses[index].addr.prefixLength;
    instance.addProperty("IPv6Address", addresses[index].addr.address);
    instance.addProperty("IPv6AddressType", IPv6AddressTypeGlobalUnicast);
    instance.addProperty("IPv6SubnetPrefixLength", prefixLength);
    // PrefixLength keeps only the low byte while IPv6SubnetPrefixLength keeps the whole value; a
    // prefix of 64 is 64 in both.
    instance.addProperty("PrefixLength", static_cast<uint8_t>(prefixLength & 0xff));
    instance.addProperty("ProtocolIFType", ProtocolIPv6);
}

CmpiCpp::CmpiInstance QDT_IPProtocolEndpoint::getInstance()
{
    // The refresh must come first, so that origin, status and addresses below describe the host as
    // it is now and not as it was at construction.
    _refresh(_data);
    EthPortAddressOriginEnum origin = ethAddressOriginUnknown;
    std::visit([&](const auto& interface) {
        // A non-zero return marks failure, so origin is reset in case the getter wrote part of a
        // value.
        if (interface.getAddressOrigin(origin) != 0)
            origin = ethAddressOriginUnknown;
    }, _data);
    const operationalStatus status = Ethernet::interfaceStatus(_data);
    const std::string caption = _caption();

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("CreationClassName", Ethernet::IPEndpointClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("Name", _name());
    instance.addProperty("AddressOrigin", static_cast<uint16_t>(origin));
    instance.addProperty("NameFormat", NameFormat);
    _addAddress(instance);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", _description());
    // HealthState, OperationalStatus and StatusDescriptions all come from the one status read
    // above, so the three always agree.
    instance.addProperty("HealthState", static_cast<uint16_t>(QDTUtil::opstatusToHealthState(status)));
    instance.addProperty("OperationalStatus", Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", Ethernet::cimArray(std::vector<std::string>{opstatusToString(status)}));
    return instance;
}

}  // namespace QDT
