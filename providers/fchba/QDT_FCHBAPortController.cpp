/*
 * Builds a card's port controller instance, keyed like a device of the host system. The keys are
 * the HBA system class, the host name from QDTUtil, this element's class name and the base class's
 * device key, all from one copy of the adapter's data.
 */
#include "QDT_FCHBAPortController.h"

#include "FCHBAConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const Caption = "Fibre Channel Port Controller";
constexpr uint16_t EnabledDefaultEnabled = 2;
constexpr uint16_t EnabledStateNotApplicable = 5;
constexpr uint16_t RequestedStateNotApplicable = 12;
constexpr uint16_t ControllerTypeFibreChannel = 4;

}  // namespace

QDT_FCHBAPortController::QDT_FCHBAPortController(Logger& logger, const std::string& nameSpace,
                                                 const int& cardNumber, FcHbaAdapter* adapter)
    : FCHBACardElement(logger, nameSpace, FCHBA::PortControllerClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBAPortController::_path(const FcHbaAdapterData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    // The host name is fetched again in getInstance; both calls must give the same text for the
    // instance to match its path.
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", _deviceKey(data));
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBAPortController::getInstance()
{
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("Caption", Caption);
    instance.addProperty("Description", Caption);
    instance.addProperty("ElementName", data.modelDescription);
    instance.addProperty("Name", data.nodeWWN);
    // The enabled values are fixed constants: default enabled (2), state not applicable (5) and
    // requested state not applicable (12); nothing about the card changes them.
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", _deviceKey(data));
    instance.addProperty("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    // Controller type 4, named Fibre Channel, is set for every card.
    instance.addProperty("ControllerType", ControllerTypeFibreChannel);
    return instance;
}

}  // namespace QDT
