/*
 * Builds the CIM storage volume of one logical drive, keyed by the serial number given at
 * construction and the system name from the controller's last data. getInstance looks the drive up
 * in the controller's last logical-disk list. It derives health and status from StatusRows,
 * redundancy from Orbal::redundancyOf and extent status from the recovery states; most other
 * properties copy the drive's values. invokeMethod hands identify requests to Orbal::identify with
 * a callback that blinks the drive's physical disks through the controller.
 */
#include "QDT_OLStorageVolume.h"

#include <vector>

#include "OrbalIdentify.h"
#include "OrbalRedundancy.h"

namespace QDT {

namespace {

// The volume's health by its drive's status (taken as a signed number): the
// first row that fits gives one or two elements of OperationalStatus and
// StatusDescriptions.
struct StatusRow {
    // Fixed adds the row's own second status and text; None adds nothing.
    enum class Second { None, Fixed, Extended };  // Extended: the status itself and its text

    bool (*fits)(int status);
    uint16_t healthState;
    uint16_t operationalStatus;
    const char* description;
    Second second;
    uint16_t secondStatus;
    const char* secondDescription;  // for Extended, the text before the status's own
};

// Every status at or above this one counts as extended.
constexpr int FirstExtendedStatus = logicalStatusBadDriveConnection;

// Rows are tried in order and the first fit wins: failed-on-all-paths is tested before the range
// row, and the last row fits anything and gives Unknown with health and status 0. For an extended
// status s, the result is health 10, OperationalStatus {3, s}, and descriptions {"Logical Disk is
// degraded", "Logical Disk Extended Status: " followed by the status's text}.
constexpr StatusRow StatusRows[] = {
    {[](int status) { return status == logicalStatusFailedAllPaths; }, 25, 6, "Logical Disk has failed.",
     StatusRow::Second::Fixed, 0x800D,
     "Logical Disk has had a failure on all of the paths to its physical drives."},
    {[](int status) { return status >= FirstExtendedStatus; }, 10, 3, "Logical Disk is degraded",
     StatusRow::Second::Extended, 0, "Logical Disk Extended Status: "},
    {[](int status) { return status == logicalStatusOk; }, 5, 2, "Logical Disk is operating properly",
     StatusRow::Second::None, 0, nullptr},
    {[](int status) { return status == logicalStatusFailed; }, 25, 6, "Logical Disk has failed.",
     StatusRow::Second::None, 0, nullptr},
    {[](int) { return true; }, 0, 0, "Logical Disk Unknown", StatusRow::Second::None, 0, nullptr},
};

struct VolumeStatus {
    uint16_t healthState = 0;
    std::vector<uint16_t> operationalStatus;
    std::vector<std::string> descriptions;
};

VolumeStatus volumeStatusOf(OrbalLogicalDiskStatusEnum driveStatus)
{
    // Taken as an int so the rows compare it as a signed number.
    const int status = driveStatus;
    VolumeStatus out;
    for (const StatusRow& row : StatusRows) {
        if (!row.fits(status))
            continue;
        out.healthState = row.healthState;
        out.operationalStatus = {row.operationalStatus};
        out.descriptions = {row.description};
        if (row.second == StatusRow::Second::Fixed) {
            out.operationalStatus.push_back(row.secondStatus);
            out.descriptions.push_back(row.secondDescription);
        } else if (row.second == StatusRow::Second::Extended) {
            // The drive status itself, cut to 16 bits.
            out.operationalStatus.push_back(static_cast<uint16_t>(status));
            out.descriptions.push_back(row.secondDescription + std::string(OrbalLogicalDisk::statusToStr(driveStatus)));
        }
        // The catch-all row fits any status, so both vectors always get at least one element.
        break;
    }
    return out;
}

// ExtentStatus 11 (rebuilding) while the drive recovers, else 2 (none).
uint16_t extentStatusOf(OrbalLogicalDiskStatusEnum status)
{
    // The three recovery states give 11; any other gives 2.
    const bool recovering = status == logicalStatusInterimRecovery || status == logicalStatusReadyForRecovery ||
                            status == logicalStatusCurrentlyRecovering;
    return recovering ? 11 : 2;
}

}  // namespace

QDT_OLStorageVolume::QDT_OLStorageVolume(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                         const OrbalLogicalDisk& logicalDisk, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller),
      _serialNumber(logicalDisk.getSerialNumber())
{
}

// Takes the data as an argument so getInstance can key the path and fill SystemName from one
// snapshot.
CmpiCpp::CmpiObjectPath QDT_OLStorageVolume::_pathFor(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey("DeviceID", _serialNumber);
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLStorageVolume::getPath()
{
    return _pathFor(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLStorageVolume::getInstance()
{
    const OrbalControllerData data = _lastData();
    OrbalLogicalDisk drive;
    int index = -1;
    // index receives the drive's place in the list, used only by the log line below; a missing
    // serial goes to _elementGone with the gone text.
    if (!_controller->getLastLogicalDisk(_serialNumber, drive, &index))
        _elementGone(GoneText);

    CmpiCpp::CmpiInstance instance = _newInstance(_pathFor(data));
    const OrbalLogicalToleranceEnum tolerance = drive.getTolerance();
    const Orbal::Redundancy redundancy = Orbal::redundancyOf(tolerance);
    const VolumeStatus status = volumeStatusOf(drive.getStatus());
    // Numbered from 1 for people; in 64 bits so the last number cannot wrap to 0.
    const std::string elementName = "Logical Volume " + std::to_string(uint64_t(drive.getLogicalVolumeNumber()) + 1) +
                                    " (" + OrbalLogicalDisk::toleranceToStr(tolerance) + ")";

    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty("DeviceID", _serialNumber);
    // DeviceID is the serial kept from construction; Name is the serial of the drive just found.
    instance.addProperty("Name", drive.getSerialNumber());
    instance.addProperty("NameFormat", uint16_t(2));
    instance.addProperty("ConsumableBlocks", uint64_t(0));
    instance.addProperty("BlockSize", uint64_t(drive.getBlockSize()));
    instance.addProperty("DeltaReservation", uint8_t(0));
    instance.addProperty("NumberOfBlocks", drive.getTotalBlocks());
    instance.addProperty("IsBasedOnUnderlyingRedundancy", false);
    // The raw tolerance number, whose text ElementName carries.
    instance.addProperty("FaultTolerance", static_cast<uint16_t>(tolerance));
    instance.addProperty("ElementName", elementName);
    instance.addProperty("NoSinglePointOfFailure", redundancy.noSinglePointOfFailure);
    // Single values here, unlike the setting's goal, maximum and minimum; absent when redundancyOf
    // gives none.
    if (redundancy.data)
        instance.addProperty("DataRedundancy", *redundancy.data);
    if (redundancy.package)
        instance.addProperty("PackageRedundancy", *redundancy.package);
    instance.addProperty("HealthState", status.healthState);
    instance.addProperty("OperationalStatus", Orbal::uint16Array(status.operationalStatus));
    instance.addProperty("StatusDescriptions", Orbal::stringArray(status.descriptions));
    // Fixed values, whatever the drive's state.
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    instance.addProperty("ExtentStatus", Orbal::uint16Array({extentStatusOf(drive.getStatus())}));
    const std::string osName = drive.getOSName();
    // Left out when the drive reports no OS name.
    if (!osName.empty())
        instance.addProperty("OSName", osName);
    instance.addProperty("StripeSize", static_cast<uint32_t>(drive.getStripeSize()));
    instance.addProperty("Accelerator", static_cast<uint16_t>(drive.getAcceleratorStatus()));
    instance.addProperty("Deleteable", drive.getDeleteable());
    // Zero or less leaves the property out.
    if (drive.getPercentComplete() > 0)
        instance.addProperty("PercentComplete", static_cast<uint16_t>(drive.getPercentComplete()));

    _logger.info("logical volume instance %ld last physicals %d", static_cast<long>(index),
                 static_cast<int>(drive.getLastAllPhysicalDiskCount()));
    return instance;
}

uint32_t QDT_OLStorageVolume::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in)
{
    // The callback receives tenths and returns _blinkDisks's result to Orbal::identify.
    return Orbal::identify(_logger, method, in, [this](unsigned int tenths) { return _blinkDisks(tenths); });
}

int QDT_OLStorageVolume::_blinkDisks(unsigned int tenths)
{
    OrbalLogicalDisk drive;
    // Looked up afresh, so a drive gone since the last path read gives -1.
    if (!_controller->getLastLogicalDisk(_serialNumber, drive))
        return -1;
    // The disks as the controller reports them now: the data disks, then the spares.
    const std::vector<OrbalPhysicalDisk> disks = drive.logicalToAllPhysicals(_controller->getAllPhysicalDisks());
    // An empty list would only stop every blink and pass for success.
    if (disks.empty())
        return -1;
    // Returns whatever the controller's identify gives for these disks.
    return _controller->identifyPhysicalDisks(disks, tenths);
}

}  // namespace QDT
