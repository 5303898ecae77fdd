// The enclosure, physical-disk and logical-disk rules of OrbalAlertRules.
#include <cinttypes>

#include "OrbalAlertRules.h"
#include "OrbalPaths.h"

namespace QDT {

namespace {

// Physical-disk statuses from this one up are the maker's own states.
constexpr int FirstVendorStatus = 0x8000;
// The CIM operational status the second code of a failed drive with every path in error adds.
constexpr uint32_t LostCommunicationStatus = 32781;

}  // namespace

// ---- The event tables -------------------------------------------------------

int OrbalEvents::enclosureFan(EnclosureFanStatusTypeEnum status, bool firstPass)
{
    // Returns an event number, where 0 means none and raise() drops it. On the first pass an OK
    // fan gives 0, so only a degraded or failed fan is reported then. Later passes report a return
    // to OK as 4.
    switch (status) {
    case fanStatusOK: return firstPass ? 0 : 4;
    case fanStatusDegraded: return 5;
    case fanStatusFailed: return 6;
    default: return 0;
    }
}

int OrbalEvents::enclosurePowerSupply(EnclosurePowerSupplyStatusTypeEnum status, bool firstPass)
{
    // On the first pass both redundancy states give 0, leaving only the degraded-redundancy event
    // 3. After the first pass each state is reported.
    switch (status) {
    case powerSupplyStatusNonRedundant: return firstPass ? 0 : 1;
    case powerSupplyStatusRedundant: return firstPass ? 0 : 2;
    case powerSupplyStatusRedundantDegraded: return 3;
    default: return 0;
    }
}

int OrbalEvents::enclosureTemperature(EnclosureTempSensorStatusTypeEnum status, bool firstPass)
{
    // Follows the same pattern as the fan: an OK sensor is reported only after the first pass.
    switch (status) {
    case tempSensorStatusOK: return firstPass ? 0 : 7;
    case tempSensorStatusWarning: return 8;
    case tempSensorStatusCritical: return 9;
    default: return 0;
    }
}

// Error and error-with-path share event 2. An unlisted status from 0x8000 up gives 5, and one
// below gives 0 and raises no indication. For example, an unlisted 0x8001 gives 5.
int OrbalEvents::physicalDisk(OrbalPhysicalDiskStatusEnum status)
{
    switch (status) {
    case diskStatusOK: return 1;
    case diskStatusError:
    case diskStatusErrorWithPath: return 2;
    case diskStatusRebuilding: return 3;
    case diskStatusPredictiveFailure: return 4;
    default: return static_cast<int>(status) >= FirstVendorStatus ? 5 : 0;
    }
}

// Gives the OperationalStatus array of a logical disk, used both for the current status and, from
// the old status, for the previous one. An unlisted vendor status keeps its own code as the second
// element, so 0x8002 gives {3, 32770}. An unlisted status below 0x8000 gives {0}.
std::vector<uint32_t> OrbalEvents::logicalDiskOperationalStatus(OrbalLogicalDiskStatusEnum status)
{
    switch (status) {
    case logicalStatusOk: return {2};
    case logicalStatusFailed: return {6};
    case logicalStatusFailedAllPaths: return {6, LostCommunicationStatus};
    default:
        if (static_cast<int>(status) >= FirstVendorStatus)
            return {3, static_cast<uint32_t>(status)};
        return {0};
    }
}

// The event numbers follow logicalDiskOperationalStatus: both failed statuses give 2 and any
// unlisted vendor status gives 3. Other unlisted statuses give 0, which suppresses the indication.
int OrbalEvents::logicalDisk(OrbalLogicalDiskStatusEnum status)
{
    switch (status) {
    case logicalStatusOk: return 1;
    case logicalStatusFailed:
    case logicalStatusFailedAllPaths: return 2;
    default: return static_cast<int>(status) >= FirstVendorStatus ? 3 : 0;
    }
}

// ---- Enclosures ---------------------------------------------------------------

QDT_OrbalStorageEnclosureIndication::Values OrbalAlertRules::describeEnclosure(const OrbalEnclosure& enclosure) const
{
    QDT_OrbalStorageEnclosureIndication::Values values;
    // The location text is made from the enclosure's last paths, with -1 where the disk alerts
    // pass the bay.
    values.logicalLocation = pathsToUserStr(enclosure.getLastAllPhysicalPaths(), -1);
    values.serialNumber = enclosure.getSerialNumber();
    values.model = enclosure.getModel();
    // The alerting element is the enclosure processor path under this controller's index.
    values.alertingManagedElement = makeStorageEnclosureProcessorPath(_controllerIndex, enclosure).str();
    return values;
}

void OrbalAlertRules::raise(QDT_OrbalStorageEnclosureIndication& sender,
                            const QDT_OrbalStorageEnclosureIndication::Values& values, int event)
{
    // Event 0 means the state calls for no indication, so nothing is logged or sent.
    if (event == 0)
        return;
    _logger.info("Send Indication %d", event);
    sender.prepareIndication(event, values, _alerts);
}

void OrbalAlertRules::enclosureFirstPass(int index, const OrbalEnclosure& enclosure)
{
    const EnclosureStatusTypeEnum status = enclosure.getOverallStatus();
    // Subsystems are examined only when the overall status is not OK. Each of the three may then
    // raise its own indication, using one sender and one set of values. firstPass is true, so OK
    // and redundant states stay silent.
    if (status == enclosureStatusOK)
        return;
    _logger.info("send OL Enclosure %d Status bad indication %s (%d)", index,
                 OrbalEnclosure::OverallStatusToStr(status), static_cast<int>(status));
    QDT_OrbalStorageEnclosureIndication sender(_logger, _nameSpace);
    const QDT_OrbalStorageEnclosureIndication::Values values = describeEnclosure(enclosure);
    raise(sender, values, OrbalEvents::enclosureFan(enclosure.getFanStatus(), true));
    raise(sender, values, OrbalEvents::enclosurePowerSupply(enclosure.getPowerSupplyStatus(), true));
    raise(sender, values, OrbalEvents::enclosureTemperature(enclosure.getTempSensorStatus(), true));
}

// ---- Physical disks -----------------------------------------------------------

uint64_t OrbalAlertRules::_raiseDisk(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& named,
                                     const OrbalSerialNames& namedSerials,
                                     const std::vector<OrbalEnclosure>& enclosures)
{
    QDT_OrbalDiskDriveIndication sender(_logger, _nameSpace);
    // An event of 0 returns 0 before any value is gathered, and the disk's last failure identifier
    // keeps its old value.
    const int event = OrbalEvents::physicalDisk(disk.getStatus());
    if (event == 0)
        return 0;

    QDT_OrbalDiskDriveIndication::Values values;
    values.firmwareRevision = disk.getFirmWareRevision();
    // The bay is passed to pathsToUserStr, and the bay number alone also becomes the physical
    // location.
    values.logicalLocation = "Physical Volume " + pathsToUserStr(disk.getLastAllPhysicalPaths(), disk.getBay());
    values.physicalLocation = std::to_string(disk.getBay());
    values.controllerLogicalLocation = orbalControllerLocation(_lastData);
    values.serialNumber = disk.getSerialNumber();
    values.model = disk.getModel();
    values.driveInterface = static_cast<uint16_t>(disk.getInterface());
    values.lastFailureDescription = OrbalPhysicalDisk::diskLastFailureReasonToStr(disk.getLastFailureReason());
    // The user comment repeats the last failure description.
    values.userComment = values.lastFailureDescription;
    values.failureDescription = "DiskDriveStatusChange";
    // The alerting element is built from named and namedSerials, not from the current disk. On a
    // change these are the old snapshot's disk and serials.
    values.alertingManagedElement = makeDiskDrivePath(_lastData, _controllerIndex, named, namedSerials).str();
    // The first enclosure whose box number matches supplies the product ID; if none matches, the
    // ID stays unset. Both sides are widened to int64_t so that the unsigned and the signed box
    // numbers compare by value.
    for (const OrbalEnclosure& enclosure : enclosures)
        if (static_cast<int64_t>(enclosure.getEnclosureBoxNumber()) == disk.getEnclosureBoxNumber()) {
            values.enclosureProductID = enclosure.getModel();
            break;
        }

    _logger.info("Send Indication %d", event);
    const uint64_t id = sender.prepareIndication(event, values, _alerts);
    // A zero id means nothing was recorded. Only a nonzero id is stored on the disk, where
    // correlatedIndications later reads it.
    if (id != 0) {
        _logger.info("id %" PRIu64, id);
        disk.setLastFailureIndicationIdentifier(id);
    }
    return id;
}

// On the first pass an OK disk raises nothing. Otherwise the disk is both the reported and the
// named disk, under the current snapshot's serials.
void OrbalAlertRules::diskFirstPass(OrbalPhysicalDisk& disk, const OrbalSerialNames& serials,
                                    const std::vector<OrbalEnclosure>& enclosures)
{
    const OrbalPhysicalDiskStatusEnum status = disk.getStatus();
    if (status == diskStatusOK)
        return;
    _logger.info("OL Physical Disk %s Status not OK: %s (%d)", disk.getSerialNumber().c_str(),
                 OrbalPhysicalDisk::diskStatusToStr(status), static_cast<int>(status));
    _raiseDisk(disk, disk, serials, enclosures);
}

// There is no OK check here, so a disk that returns to OK raises event 1. The path is built from
// the old disk and the old serials.
void OrbalAlertRules::diskStatusChanged(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& old,
                                        const OrbalSerialNames& oldSerials,
                                        const std::vector<OrbalEnclosure>& enclosures)
{
    _raiseDisk(disk, old, oldSerials, enclosures);
}

// ---- Logical disks ------------------------------------------------------------

std::vector<std::string> OrbalAlertRules::correlatedIndications(const std::vector<OrbalPhysicalDisk>& members)
{
    // Turns each member's last failure indication id into an identifier, for example "QDT:" +
    // ClassName + ":42" for id 42. The volume indication uses these to point at the drive
    // indications behind it.
    std::vector<std::string> identifiers;
    _logger.info("tmpPhysicalDisks.size %zu", members.size());
    for (const OrbalPhysicalDisk& member : members) {
        const uint64_t id = member.getLastFailureIndicationIdentifier();
        _logger.info("tmpPhysicalDisks[j].getLastFailureIndicationIdentifier() %" PRIu64, id);
        // A member back to OK or only predicting a failure keeps its last
        // identifier but is not behind the drive's state.
        if (id == 0 || static_cast<int>(member.getStatus()) <= diskStatusPredictiveFailure)
            continue;
        const std::string identifier =
            std::string("QDT:") + QDT_OrbalDiskDriveIndication::ClassName + ":" + std::to_string(id);
        _logger.info("diskIndicationstr= %s", identifier.c_str());
        identifiers.push_back(identifier);
    }
    return identifiers;
}

void OrbalAlertRules::_raiseLogicalDisk(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& named,
                                        std::vector<uint32_t> previousStatus, OrbalLogicalDiskStatusEnum status,
                                        const std::vector<OrbalPhysicalDisk>& members,
                                        const char* failureDescription)
{
    // The event is checked only after both status arrays are filled, and event 0 drops them
    // unsent.
    QDT_OrbalStorageVolumeIndication sender(_logger, _nameSpace);
    QDT_OrbalStorageVolumeIndication::Values values;
    values.previousOperationalStatus = std::move(previousStatus);
    values.operationalStatus = OrbalEvents::logicalDiskOperationalStatus(status);
    const int event = OrbalEvents::logicalDisk(status);
    if (event == 0)
        return;
    values.correlatedIndications = correlatedIndications(members);
    // Volume numbers are shown from 1: number 0 gives "Logical Volume 1 (" followed by the
    // tolerance text and ")".
    values.logicalLocation = "Logical Volume " + std::to_string(logicalDisk.getLogicalVolumeNumber() + 1ULL) + " (" +
                             OrbalLogicalDisk::toleranceToStr(logicalDisk.getTolerance()) + ")";
    values.failureDescription = failureDescription;
    // As for disks, the alerting element is built from named, which is the old volume on a change.
    values.alertingManagedElement = makeStorageVolumePath(_lastData, _controllerIndex, named).str();
    _logger.info("Send Indication %d", event);
    sender.prepareIndication(event, values, _alerts);
}

void OrbalAlertRules::logicalDiskFirstPass(const OrbalLogicalDisk& logicalDisk,
                                           const std::vector<OrbalPhysicalDisk>& members)
{
    // On the first pass only a volume that is not OK is reported, with an empty previous status
    // and the members the caller passes.
    const OrbalLogicalDiskStatusEnum status = logicalDisk.getStatus();
    if (status == logicalStatusOk)
        return;
    _logger.info("send OL Logical %s Disk Status bad indication %s (%d)", logicalDisk.getSerialNumber().c_str(),
                 OrbalLogicalDisk::statusToStr(status), static_cast<int>(status));
    _raiseLogicalDisk(logicalDisk, logicalDisk, {}, status, members, "LogicalVolumeStateChange");
}

void OrbalAlertRules::logicalDiskStatusChanged(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old)
{
    // On a change the previous status is the array of the old status, and the members are the
    // current volume's last physical disks.
    _raiseLogicalDisk(logicalDisk, old, OrbalEvents::logicalDiskOperationalStatus(old.getStatus()),
                      logicalDisk.getStatus(), logicalDisk.getLastAllPhysicalDisks(), "StorageVolumeStateChange");
}

}  // namespace QDT
