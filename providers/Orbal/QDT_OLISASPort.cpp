/*
 * Adds the fixed properties of an initiator SAS port. The key name DeviceID is handed to
 * OrbalInitiatorInstance, and _addProperties contributes the rest.
 */
#include "QDT_OLISASPort.h"

namespace QDT {

QDT_OLISASPort::QDT_OLISASPort(Logger& logger, const std::string& nameSpace, int controllerIndex,
                               OrbalController* controller, const std::string& port)
    : OrbalInitiatorInstance(logger, nameSpace, ClassName, "DeviceID", controllerIndex, controller, port)
{
}

void QDT_OLISASPort::_addProperties(CmpiCpp::CmpiInstance& instance) const
{
    // Port "1I" gives "Port:1I", used for both ElementName and Caption.
    const std::string elementName = "Port:" + _port;
    instance.addProperty("PortType", uint16_t(94));  // SAS
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Caption", elementName);
    // These status values are constants, so they stay OK whatever the controller reports.
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("HealthState", uint16_t(5));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Controller port is operating properly"}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("UsageRestriction", uint16_t(4));
}

}  // namespace QDT
