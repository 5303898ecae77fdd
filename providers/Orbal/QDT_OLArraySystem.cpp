/*
 * Reports the array system of one controller and keeps its health. manageDynamic rolls the last
 * snapshot of the controller, logical drives, enclosures and physical disks into one status and
 * text and stores them in members. getInstance reports those members, showing OK until the first
 * roll-up. invokeMethod answers Identify by blinking every current physical disk and refuses when
 * there is none.
 */
#include "QDT_OLArraySystem.h"

#include <vector>

#include "OrbalIdentify.h"

namespace QDT {

namespace {

// The values reported in OperationalStatus; healthState maps them to HealthState.
constexpr int StatusUnknown = 0;
constexpr int StatusOK = 2;
constexpr int StatusDegraded = 3;
constexpr int StatusError = 6;

const char* const OKText = "Array is operating properly";
const char* const UnknownText = "Array status is Unknown";
const char* const ControllerFailureText = "Controller Failure";
const char* const LogicalDriveFailureText = "Logical Drive Failure";
const char* const EnclosureFailureText = "Storage Enclosure Failure";
const char* const ControllerProblemText = "Controller Non-Failure Problem";
const char* const PhysicalDriveProblemText = "Physical Drive Non-Failure Problem";
const char* const LogicalDriveProblemText = "Logical Drive Non-Failure Problem";
const char* const EnclosureProblemText = "Storage Enclosure Non-Failure Problem";

// For example, Degraded (3) maps to 10; any other value, Unknown included, maps to 0.
uint16_t healthState(int status)
{
    switch (status) {
    case StatusOK: return 5;
    case StatusDegraded: return 10;
    case StatusError: return 20;
    default: return 0;
    }
}

// The status being rolled up and the text of the part that set it. A
// failure always wins; a problem replaces only OK and unknown; unknown
// replaces only OK.
struct RollUp {
    int status = StatusOK;
    const char* text = OKText;

    void failure(const char* cause) { set(StatusError, cause); }
    void problem(const char* cause)
    {
        // Order of calls matters. Controller degraded gives 3 with the controller text. A later
        // failed logical drive turns that into 6 with the drive text. An enclosure problem after
        // that leaves 6 unchanged.
        if (status == StatusOK || status == StatusUnknown)
            set(StatusDegraded, cause);
    }
    void unknown()
    {
        if (status == StatusOK)
            set(StatusUnknown, UnknownText);
    }
    void set(int to, const char* cause)
    {
        status = to;
        text = cause;
    }
};

}  // namespace

QDT_OLArraySystem::QDT_OLArraySystem(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                     OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller), _arrayStatus(StatusOK),
      _arrayStatusText(OKText)
{
}

CmpiCpp::CmpiObjectPath QDT_OLArraySystem::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("Name", _systemName(_lastData()));
    return path;
}

CmpiCpp::CmpiInstance QDT_OLArraySystem::getInstance()
{
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const std::string name = _systemName(data);
    // Any stored status other than 2, 3 or 6 is reported as 0.
    const bool known = _arrayStatus == StatusOK || _arrayStatus == StatusDegraded || _arrayStatus == StatusError;
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("ElementName", getControllerDisplayName(data));
    instance.addProperty("Name", name);
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("OtherIdentifyingInfo", Orbal::stringArray({name}));
    instance.addProperty("IdentifyingDescriptions", Orbal::stringArray({"Other Vendor Specific Name"}));
    instance.addProperty("HealthState", healthState(_arrayStatus));
    instance.addProperty("OperationalStatus",
                         Orbal::uint16Array({static_cast<uint16_t>(known ? _arrayStatus : StatusUnknown)}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({_arrayStatusText}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("Dedicated", Orbal::uint16Array({3, 15}));
    return instance;
}

void QDT_OLArraySystem::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&)
{
    _logManageDynamic(indicationsEnabled);
    RollUp rollUp;

    controllerOperationalStatusEnum controllerStatus = controllerOpStatusUnknown;
    // A failed read counts as unknown. Degraded is a problem, and Removed counts as no fault. Any
    // other value is a controller failure.
    if (_lastData().getControllerOperationalStatus(controllerStatus) != 0)
        rollUp.unknown();
    else if (controllerStatus == controllerOpStatusDegraded)
        rollUp.problem(ControllerProblemText);
    else if (controllerStatus != controllerOpStatusOK && controllerStatus != controllerOpStatusRemoved)
        rollUp.failure(ControllerFailureText);

    std::vector<OrbalLogicalDisk> drives;
    _controller->getLastLogicalDisks(drives);
    for (const OrbalLogicalDisk& drive : drives) {
        // Relies on the numeric order of the logical status values. Values above Failed are
        // problems, and any other non-OK value below it is unknown.
        const int status = drive.getStatus();
        // A drive that lost every path to its disks has failed as surely as one in state 3.
        if (status == logicalStatusFailed || status == logicalStatusFailedAllPaths)
            rollUp.failure(LogicalDriveFailureText);
        else if (status > logicalStatusFailed)
            rollUp.problem(LogicalDriveProblemText);
        else if (status != logicalStatusOk)
            rollUp.unknown();
    }

    for (const OrbalEnclosure& enclosure : _controller->getLastAllEnclosures()) {
        const EnclosureStatusTypeEnum status = enclosure.getOverallStatus();
        // Any enclosure status besides Error and OK, an unknown one included, counts as a problem.
        if (status == enclosureStatusError)
            rollUp.failure(EnclosureFailureText);
        else if (status != enclosureStatusOK)
            rollUp.problem(EnclosureProblemText);
    }

    for (const OrbalPhysicalDisk& disk : _controller->getLastAllPhysicalDisks()) {
        const OrbalPhysicalDiskStatusEnum status = disk.getStatus();
        // A rebuilding disk counts as healthy; any other non-OK physical disk is only a problem,
        // never a failure.
        if (status != diskStatusOK && status != diskStatusRebuilding)
            rollUp.problem(PhysicalDriveProblemText);
    }

    // An unchanged status keeps its first text, even when its cause changed.
    if (rollUp.status == _arrayStatus)
        return;
    _logger.info("Array System status changed. Old: %d New %d", _arrayStatus, rollUp.status);
    // An indication is only logged, never sent.
    if (indicationsEnabled)
        _logger.info("Send Array System Status changed indication");
    // Status and text change together, so the text always names the part that set the current
    // status.
    _arrayStatus = rollUp.status;
    _arrayStatusText = rollUp.text;
}

uint32_t QDT_OLArraySystem::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in)
{
    // Orbal::identify parses the method and arguments and passes the blink duration in tenths to
    // the lambda; the lambda's result decides the outcome.
    return Orbal::identify(_logger, method, in, [this](unsigned int tenths) {
        // With no disk the blink set is empty: it would only stop every blink and pass for success.
        if (_controller->getAllPhysicalDisks().empty())
            return -1;
        return _controller->identifyAllPhysicalDisks(tenths);
    });
}

}  // namespace QDT
