/*
 * Keeps one VLAN interface's settings, addresses, routes and status in plain members. Setters
 * store values without checks, and getters answer 1 while a member still holds its not-set marker,
 * so a value set equal to that marker reads back as unknown. setOsDeviceName must come before
 * refresh, because refresh reads the interface under the stored name. Both take an
 * EthernetHostReads whose runners serve the commands; the overloads without one use the live
 * reads.
 */
#include "EthernetVLanDataObject.h"

#include "IfconfigData.h"

// Only the name and the route list are copied from the temporary read into routes; everything else
// routes holds, its runner included, stays as it was.
void readRoutesInto(routeData& routes, const std::string& name, EthernetHostReads& reads)
{
    routeData read(reads.runnerFor(name));
    read.setIfLogicalName(name);
    routes.ifLogicalName = name;
    routes.routes = read.routes;
}

EthernetVLanDataObject::EthernetVLanDataObject() = default;

EthernetVLanDataObject::EthernetVLanDataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetVLanDataObject");
    _logger.info("cxtor()");
}

EthernetVLanDataObject::~EthernetVLanDataObject()
{
    _logger.info("dxtor()");
}

namespace {

// The getter rule: the value, or 1 while it is the not-set one.
template <typename T> int copyUnless(const T& value, const T& notSet, T& out)
{
    // Both arguments must have type T, so callers wrap the "Unavailable" literal in std::string; a
    // bare literal would leave T undeducible. Example: after setVLanId(0xFFFF), getVLanId answers
    // 1 and leaves id alone.
    if (value == notSet)
        return 1;
    out = value;
    return 0;
}

}  // namespace

int EthernetVLanDataObject::getOsDeviceName(std::string& name) const
{
    return copyUnless(osDeviceName, std::string("Unavailable"), name);
}

int EthernetVLanDataObject::getInterfaceStatus(QDT::operationalStatus& status) const
{
    return copyUnless(_interfaceStatus, QDT::OpStatusUnknown, status);
}

int EthernetVLanDataObject::getPermanentAddress(std::string& address) const
{
    return copyUnless(_permanentAddress, std::string("Unavailable"), address);
}

int EthernetVLanDataObject::getMaxFrameSize(uint64_t& size) const
{
    return copyUnless(_maxFrameSize, MaxFrameSizeNotSet, size);
}

int EthernetVLanDataObject::getVLanId(uint16_t& id) const
{
    return copyUnless(_vlanId, VLanIdNotSet, id);
}

int EthernetVLanDataObject::getVLanName(std::string& name) const
{
    return copyUnless(_vlanName, std::string("Unavailable"), name);
}

int EthernetVLanDataObject::getAddressOrigin(EthPortAddressOriginEnum& origin) const
{
    origin = _addressOrigin;
    return 0;
}

int EthernetVLanDataObject::getDefaultGateway(route_t& gateway) const
{
    return routes.getDefaultGateway(gateway);
}

int EthernetVLanDataObject::setInterfaceStatus(QDT::operationalStatus status)
{
    _interfaceStatus = status;
    return 0;
}

int EthernetVLanDataObject::setPermanentAddress(const std::string& address)
{
    _permanentAddress = address;
    return 0;
}

int EthernetVLanDataObject::setMaxFrameSize(uint64_t size)
{
    _maxFrameSize = size;
    return 0;
}

int EthernetVLanDataObject::setVLanId(uint16_t id)
{
    _vlanId = id;
    return 0;
}

int EthernetVLanDataObject::setVLanName(const std::string& name)
{
    _vlanName = name;
    return 0;
}

int EthernetVLanDataObject::setOsDeviceName(const std::string& name)
{
    return setOsDeviceName(name, EthernetHostReads::live());
}

int EthernetVLanDataObject::setOsDeviceName(const std::string& name, EthernetHostReads& reads)
{
    // Routes are read before the name is stored, so osDeviceName changes only after the routes for
    // that name have been taken.
    readRoutesInto(routes, name, reads);
    osDeviceName = name;
    return 0;
}

bool EthernetVLanDataObject::refresh()
{
    return refresh(EthernetHostReads::live());
}

bool EthernetVLanDataObject::refresh(EthernetHostReads& reads)
{
    // The status before the read, compared at the end. A first successful read of an enabled
    // interface turns Unknown into OK and returns true; a second identical read returns false.
    const QDT::operationalStatus before = _interfaceStatus;
    ifconfigData interface(osDeviceName, reads.runnerFor(osDeviceName));
    if (interface.refresh() == 0) {
        ipv4Addresses = interface.ipv4Addresses;
        ipv6Addresses = interface.ipv6Addresses;
        // Only the enabled and disabled states map to a status; any other state sets Unknown, so
        // getInterfaceStatus then answers 1.
        switch (interface.state) {
        case ethPortStateEnabled: _interfaceStatus = QDT::OpStatusOK; break;
        case ethPortStateDisabled: _interfaceStatus = QDT::OpStatusDegraded; break;
        default: _interfaceStatus = QDT::OpStatusUnknown; break;
        }
    }
    // Worked out even when the read failed, from whatever IPv4 list the object holds at that
    // point.
    _addressOrigin = reads.addressOrigin(ipv4Addresses);
    return _interfaceStatus != before;
}
