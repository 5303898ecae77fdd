/*
 * Adds the properties of the SCSI endpoint on a controller SAS port, keyed by Name, through the
 * shared endpoint helper.
 */
#include "QDT_OLISASSCSIProtocolEndpoint.h"

namespace QDT {

namespace {
constexpr uint16_t InitiatorRole = 2;
}

QDT_OLISASSCSIProtocolEndpoint::QDT_OLISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerIndex, OrbalController* controller,
                                                               const std::string& port)
    : OrbalInitiatorInstance(logger, nameSpace, ClassName, "Name", controllerIndex, controller, port)
{
}

void QDT_OLISASSCSIProtocolEndpoint::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    // Port "1I" gives "Protocol Endpoint for Port:1I", with the initiator role.
    _addEndpointProperties(instance, "Protocol Endpoint for Port:" + _port, InitiatorRole);
}

}  // namespace QDT
