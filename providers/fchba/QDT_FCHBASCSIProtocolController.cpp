/*
 * Builds the SCSI protocol controller of one Fibre Channel port through the port element base. The
 * view of the adapter's last read gives the port WWN for the DeviceID key, with the HBA system
 * class and host name scoping it.
 */
#include "QDT_FCHBASCSIProtocolController.h"

#include <cstdint>

#include "FCHBAConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

constexpr uint16_t EnabledDefaultEnabled = 2;
constexpr uint16_t EnabledStateNotApplicable = 5;
constexpr uint16_t RequestedStateNotApplicable = 12;
constexpr uint32_t MaxUnitsControlled = 255;

}  // namespace

QDT_FCHBASCSIProtocolController::QDT_FCHBASCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                                 int* portIndex, FcHbaAdapter* adapter)
    : FCHBAPortElement(logger, nameSpace, FCHBA::SCSIProtocolControllerClassName, adapter, nullptr, false,
                       *portIndex)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBASCSIProtocolController::_path(const FCHBAPortView& view) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", view.portWWN());
    return path;
}

CmpiCpp::CmpiObjectPath QDT_FCHBASCSIProtocolController::getPath()
{
    return _path(_view());
}

CmpiCpp::CmpiInstance QDT_FCHBASCSIProtocolController::getInstance()
{
    const FCHBAPortView view = _view();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(view));
    std::string unused;
    instance.addProperty("ElementName", view.data().modelDescription);
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", view.portWWN());
    instance.addProperty("SystemCreationClassName", FCHBA::ComputerSystemClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    // The unit limit is the fixed constant 255 for every port.
    instance.addProperty("MaxUnitsControlled", MaxUnitsControlled);
    // Only the numeric status, cast to uint16, is kept; the status's description text is read into
    // a local and dropped.
    instance.addProperty("OperationalStatus", FCHBA::uint16Array({static_cast<uint16_t>(view.status(unused))}));
    return instance;
}

operationalStatus QDT_FCHBASCSIProtocolController::getOperationalStatus(std::string& description)
{
    // Fills description with the text of the same status mapping the instance's OperationalStatus
    // uses.
    return _view().status(description);
}

}  // namespace QDT
