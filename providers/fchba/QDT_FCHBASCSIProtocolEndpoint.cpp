/*
 * Builds a port's SCSI protocol endpoint through the port element base, given the port's adapter,
 * an optional card adapter and a grouping flag. The view's identity text gives SystemName, and the
 * port WWN gives Name.
 */
#include "QDT_FCHBASCSIProtocolEndpoint.h"

#include <cstdint>

#include "FCHBAConstants.h"

namespace QDT {

namespace {

constexpr uint16_t EnabledDefaultEnabled = 2;
constexpr uint16_t EnabledStateNotApplicable = 5;
constexpr uint16_t RequestedStateNotApplicable = 12;
constexpr uint16_t ProtocolIFTypeFibreChannel = 57;
constexpr uint16_t ConnectionTypeFibreChannel = 2;
constexpr uint16_t RoleInitiator = 2;

}  // namespace

QDT_FCHBASCSIProtocolEndpoint::QDT_FCHBASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                             FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter,
                                                             bool* groupedByCard, int portIndex)
    : FCHBAPortElement(logger, nameSpace, FCHBA::SCSIProtocolEndpointClassName, adapter, cardAdapter,
                       *groupedByCard, portIndex)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBASCSIProtocolEndpoint::_path(const FCHBAPortView& view) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    path.addKey("CreationClassName", _className);
    path.addKey("SystemName", view.identity());
    path.addKey("Name", view.portWWN());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_FCHBASCSIProtocolEndpoint::getPath()
{
    // getPath uses the view as last read, while getInstance refreshes first, so a path taken
    // before a refresh can carry older identity or WWN text.
    return _path(_view());
}

CmpiCpp::CmpiInstance QDT_FCHBASCSIProtocolEndpoint::getInstance()
{
    const FCHBAPortView view = _refreshedView();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(view));
    instance.addProperty("ElementName", "SCSI Protocol Endpoint");
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemName", view.identity());
    instance.addProperty("Name", view.portWWN());
    instance.addProperty("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    // The protocol type 57, connection type 2 and role 2 are constants named Fibre Channel, Fibre
    // Channel and initiator, the same for every port.
    instance.addProperty("ProtocolIFType", ProtocolIFTypeFibreChannel);
    instance.addProperty("ConnectionType", ConnectionTypeFibreChannel);
    instance.addProperty("Role", RoleInitiator);
    return instance;
}

}  // namespace QDT
