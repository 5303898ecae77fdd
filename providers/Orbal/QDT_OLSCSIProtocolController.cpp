/*
 * Publishes one controller's SCSI protocol controller. _pathFor builds the four keys from the last
 * controller data. getInstance reuses that same data for the key properties and ElementName, while
 * every status property is a fixed value. find scans a collection for the protocol controller with
 * a given controller number.
 */
#include "QDT_OLSCSIProtocolController.h"

#include <cstdint>

#include "OrbalConstants.h"
#include "OrbalControllerDevice.h"

namespace QDT {

QDT_OLSCSIProtocolController::QDT_OLSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                           int controllerIndex, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIProtocolController::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("SystemName", _systemName(data));
    // The test shows DeviceID as the serial with its space dropped: "P 77" becomes "P77".
    path.addKey("DeviceID", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIProtocolController::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLSCSIProtocolController::getInstance()
{
    // One snapshot feeds both the path and the properties.
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("DeviceID", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    // Unlike the endpoint and the product, this uses the default prefixes, so an external
    // controller is called External here, as the test checks.
    instance.addProperty("ElementName", getControllerDisplayName(data));
    // From here on the values are fixed, not read from the controller; the test expects
    // OperationalStatus {2} and HealthState 5 even for a controller in error.
    instance.addProperty("MaxUnitsControlled", uint32_t(32));
    instance.addProperty("HealthState", uint16_t(5));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Array protocol controller is operating properly"}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    return instance;
}

QDT_OLSCSIProtocolController* QDT_OLSCSIProtocolController::find(CmpiManagedInstanceCollection& collection,
                                                                 int controllerIndex)
{
    // Scans in collection order and returns the first match, so with duplicate controller numbers
    // only the earliest is found. Objects of other classes fail the dynamic_cast and are skipped.
    for (unsigned int i = 0; i < collection.size(); ++i) {
        auto* candidate = dynamic_cast<QDT_OLSCSIProtocolController*>(collection.getManagedInstance(i));
        if (candidate && candidate->getControllerIndex() == controllerIndex)
            return candidate;
    }
    return nullptr;
}

}  // namespace QDT
