/*
 * Builds the CIM object path and instance of a LAN endpoint from one kept copy of interface data,
 * held in a variant that can be a port or a VLAN interface among its alternatives. getPath keys
 * the endpoint by host and by a name of the form QKZ:<class>:<instance number>. getInstance reads
 * the hardware address, link type and status from that copy, and adds VLAN identity only when the
 * data is a VLAN. Every getInstance call passes the status through _reportedStatus, which keeps
 * state in the object, so two calls on unchanged data can report differently.
 */
#include "QDT_EthernetLANEndpoint.h"

#include <algorithm>
#include <vector>

#include "EthernetCimArrays.h"
#include "EthernetPortConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const uint16_t ProtocolEthernetCsmacd = 6;
const uint16_t ProtocolUnknown = 0;
const int LinkTypeEthernet = 2;  // teams and VLAN interfaces always are

}  // namespace

QDT_EthernetLANEndpoint::QDT_EthernetLANEndpoint(Logger& logger, const std::string& nameSpace,
                                                 int64_t instanceNumber, Ethernet::InterfaceData data)
    : _nameSpace(nameSpace), _logger(logger), _instanceNumber(instanceNumber), _data(std::move(data))
{
    // The log source of this object's logger copy gains ":" and the class name, giving lines such
    // as "[source:<class>]".
    _logger.appendLogSource(":");
    _logger.appendLogSource(Ethernet::LANEndpointClassName);
    _logger.info("cxtor()");
}

QDT_EthernetLANEndpoint::~QDT_EthernetLANEndpoint()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_EthernetLANEndpoint::getClassName()
{
    return Ethernet::LANEndpointClassName;
}

std::string QDT_EthernetLANEndpoint::_name() const
{
    // Instance 4 gives "QKZ:<class>:4"; getPath uses the same text as its Name key and getInstance
    // as its Name property.
    return std::string("QKZ:") + Ethernet::LANEndpointClassName + ":" + std::to_string(_instanceNumber);
}

CmpiCpp::CmpiObjectPath QDT_EthernetLANEndpoint::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace,
                                                               Ethernet::LANEndpointClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", Ethernet::LANEndpointClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("Name", _name());
    return path;
}

std::string QDT_EthernetLANEndpoint::_caption() const
{
    // For instance 2 with product "X" and port number 1, the caption is "LAN Endpoint(2) for: X
    // port 1". An unreadable port number appends "unknown ethernet port" with no leading blank.
    std::string caption = "LAN Endpoint(" + std::to_string(_instanceNumber) + ") for:";
    if (const auto* port = std::get_if<EthernetPort>(&_data)) {
        std::string product;
        if (port->getPortPciProductStr(product) == 0)
            caption += " " + product;
        uint16_t number = 0;
        if (port->getPortNumber(number) == 0)
            caption += " port " + std::to_string(number);
        else
            caption += "unknown ethernet port";
        return caption;
    }
    // For data that is not a port, the device name follows "for:" directly; the availability flag
    // is not read.
    bool available = false;
    return caption + Ethernet::deviceName(_data, available);
}

operationalStatus QDT_EthernetLANEndpoint::_reportedStatus(operationalStatus source)
{
    // The first source status is returned but not stored, so _lastReported is still
    // OpStatusUnknown at the second call.
    if (_firstReport) {
        _firstReport = false;
        return source;
    }
    // Trace: first call OK returns OK. Second call OK differs from Unknown, so OK is stored and
    // returned. Degraded differs from OK, so Error is stored and returned. A later Degraded
    // differs from the stored Error, so Error is returned again. From the second call on, a
    // Degraded source is therefore always reported as Error.
    if (source != _lastReported) {
        _lastReported = source == OpStatusDegraded ? OpStatusError : source;
        return _lastReported;
    }
    return source;
}

CmpiCpp::CmpiInstance QDT_EthernetLANEndpoint::getInstance()
{
    bool named = false;
    const std::string device = Ethernet::deviceName(_data, named);
    std::string hardwareAddress;
    // Each alternative of the variant supplies getPermanentAddress; its result code is not checked
    // here.
    std::visit([&](const auto& interface) { interface.getPermanentAddress(hardwareAddress); }, _data);
    // "00:1A:2B" becomes "001A2B".
    hardwareAddress.erase(std::remove(hardwareAddress.begin(), hardwareAddress.end(), ':'), hardwareAddress.end());
    // Data that is not a port keeps LinkTypeEthernet; a port uses its own link type, or 0 when it
    // cannot be read.
    int linkType = LinkTypeEthernet;
    if (const auto* port = std::get_if<EthernetPort>(&_data)) {
        EthPortLinkEnum link = ethPortLinkUnknown;
        linkType = port->getPortLinkType(link) == 0 ? static_cast<int>(link) : 0;
    }
    // The status passes through _reportedStatus once per call, before the instance is built, and
    // the result feeds HealthState, OperationalStatus and StatusDescriptions alike.
    const operationalStatus status = _reportedStatus(Ethernet::interfaceStatus(_data));
    const std::string caption = _caption();

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("CreationClassName", Ethernet::LANEndpointClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("Name", _name());
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    // An empty device name falls back to "LAN Endpoint <n>".
    instance.addProperty("Description", device.empty() ? "LAN Endpoint " + std::to_string(_instanceNumber) : device);
    instance.addProperty("MACAddress", hardwareAddress);
    // Only a link type equal to LinkTypeEthernet gives protocol type 6; any other value, including
    // an unreadable port link, gives 0.
    instance.addProperty("ProtocolIFType", linkType == LinkTypeEthernet ? ProtocolEthernetCsmacd : ProtocolUnknown);
    instance.addProperty("HealthState", static_cast<uint16_t>(QDTUtil::opstatusToHealthState(status)));
    instance.addProperty("OperationalStatus", Ethernet::cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", Ethernet::cimArray(std::vector<std::string>{opstatusToString(status)}));
    // Only VLAN data gets these properties: an unreadable id becomes 0 and an unreadable name
    // becomes "unknown".
    if (const auto* vlan = std::get_if<EthernetVLanDataObject>(&_data)) {
        uint16_t id = 0;
        if (vlan->getVLanId(id) != 0)
            id = 0;
        std::string name;
        if (vlan->getVLanName(name) != 0)
            name = "unknown";
        instance.addProperty("VLANId", id);
        instance.addProperty("VLANName", name);
    }
    return instance;
}

}  // namespace QDT
