/*
 * Builds the CIM path and instance of an array port from the controller's last data snapshot.
 * getPath and getInstance both go through _pathFor, so the path keys and the matching instance
 * properties come from the same calls. PortType is picked from a table by the controller's PCI
 * slot number, and the status is picked from a table by the controller's status. When either value
 * cannot be read, or matches no row, the unknown values are used. The enabled and usage properties
 * are fixed constants.
 */
#include "QDT_OLDAPort.h"

#include <cstdint>

#include "OrbalConstants.h"
#include "OrbalControllerDevice.h"

namespace QDT {

namespace {

// PortType by the controller's slot number, the first row that fits: a card
// in a slot, an embedded controller, one without a location.
struct PortTypeRow {
    bool (*fits)(int slot);
    uint16_t portType;
};
// Rows are tried top down, so order matters: slot 4 fits the first row (82), slot 0 only the
// second (81), and slot -1 falls to the catch-all (1).
constexpr PortTypeRow PortTypes[] = {
    {[](int slot) { return slot >= 1; }, 82},
    {[](int slot) { return slot == 0; }, 81},
    {[](int) { return true; }, 1},
};
constexpr uint16_t UnknownPortType = 1;

struct PortStatus {
    uint16_t operationalStatus;
    uint16_t healthState;
    const char* description;
};
struct PortStatusRow {
    controllerStatusEnum controllerStatus;
    PortStatus status;
};
constexpr PortStatusRow PortStatuses[] = {
    {controllerStatusOK, {2, 5, "Array port is operating properly"}},
    {controllerStatusError, {6, 20, "Array port Failed"}},
};
// Unknown, Other, any other value, and no value at all.
constexpr PortStatus UnknownPortStatus = {0, 0, "Array port Unknown"};

uint16_t portTypeOf(const OrbalControllerData& data)
{
    int slot = 0;
    // A nonzero return from getPCISlotNumber is treated as a failed read and gives UnknownPortType
    // without consulting the table.
    if (data.getPCISlotNumber(slot) != 0)
        return UnknownPortType;
    for (const PortTypeRow& row : PortTypes)
        if (row.fits(slot))
            return row.portType;
    return UnknownPortType;
}

PortStatus portStatusOf(const OrbalControllerData& data)
{
    controllerStatusEnum controllerStatus = controllerStatusUnknown;
    // The status follows the same rule: a failed read yields UnknownPortStatus. A status that
    // reads fine but has no row, such as controllerStatusOther, ends there too.
    if (data.getControllerStatus(controllerStatus) != 0)
        return UnknownPortStatus;
    for (const PortStatusRow& row : PortStatuses)
        if (row.controllerStatus == controllerStatus)
            return row.status;
    return UnknownPortStatus;
}

}  // namespace

QDT_OLDAPort::QDT_OLDAPort(Logger& logger, const std::string& nameSpace, int controllerIndex,
                           OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

CmpiCpp::CmpiObjectPath QDT_OLDAPort::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey("DeviceID", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLDAPort::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLDAPort::getInstance()
{
    // Reads the snapshot once into a local, so the path, the status and every property describe
    // the same data.
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    const PortStatus status = portStatusOf(data);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("DeviceID", Orbal::controllerDeviceID(data, ClassName, _controllerIndex));
    instance.addProperty("ElementName", getControllerDisplayName(data));
    instance.addProperty("PortType", portTypeOf(data));
    instance.addProperty("HealthState", status.healthState);
    // OperationalStatus and StatusDescriptions are one-element arrays filled from the same row, so
    // they stay paired.
    instance.addProperty("OperationalStatus", Orbal::uint16Array({status.operationalStatus}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({status.description}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("UsageRestriction", uint16_t(2));
    return instance;
}

}  // namespace QDT
