// When an array part raises an alert, with which event and which values:
// the controller, its cache and its battery (the first pass and the
// controller data check), and the enclosures, physical disks and logical
// disks (the first pass and the status changes the change detector finds).
//
// The rules only prepare alerts, into the list they were given: they run
// under the provider mutex, and the worker delivers the list once it has
// released it (see OrbalPreparedAlert). Every alert is preceded by the line
// "Send Indication %d". One rules object serves one detector call.
#ifndef QDT_ORBAL_ORBALALERTRULES_H
#define QDT_ORBAL_ORBALALERTRULES_H

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "OrbalController.h"
#include "OrbalElementIdentity.h"
#include "OrbalNewestData.h"
#include "OrbalPreparedAlert.h"
#include "QDT_OrbalDiskDriveIndication.h"
#include "QDT_OrbalIndication.h"
#include "QDT_OrbalStorageEnclosureIndication.h"
#include "QDT_OrbalStorageVolumeIndication.h"

namespace QDT {

// The controller's place: "<model> in Slot <n>", "Orbal" for a model that
// cannot be read, "Unknown" for a slot that cannot (-1: no location code).
std::string orbalControllerLocation(const OrbalControllerData& data);

// The events of the status tables; 0 is none.
namespace OrbalEvents {
// An enclosure's fan, power supply or temperature status in the first pass
// (only the bad ones) or as the new value of a change.
int enclosureFan(EnclosureFanStatusTypeEnum status, bool firstPass);
int enclosurePowerSupply(EnclosurePowerSupplyStatusTypeEnum status, bool firstPass);
int enclosureTemperature(EnclosureTempSensorStatusTypeEnum status, bool firstPass);
int physicalDisk(OrbalPhysicalDiskStatusEnum status);
// A logical disk's status as CIM operational statuses, and its event.
std::vector<uint32_t> logicalDiskOperationalStatus(OrbalLogicalDiskStatusEnum status);
int logicalDisk(OrbalLogicalDiskStatusEnum status);
}  // namespace OrbalEvents

class OrbalAlertRules {
public:
    // lastData is the controller's last consumed data as it stood when the
    // detector's call began: disk and volume alerts name their element by it.
    OrbalAlertRules(Logger& logger, const std::string& nameSpace, int controllerIndex,
                    const OrbalControllerData& lastData, OrbalPreparedAlerts& alerts);

    // ---- Controller, cache and battery ----------------------------------
    // Up to three alerts for a controller whose operational status is
    // neither OK nor Removed.
    void controllerFirstPass();
    // When the adapter's controller data count moved: compares its newest
    // data with the last consumed data, logs each difference, alerts, then
    // stores the newest data and the count as consumed.
    void checkControllerData(OrbalController& controller, const OrbalNewestData& newest);

    // ---- Enclosures -------------------------------------------------------
    // An enclosure already bad: its fan, power supply and temperature alerts.
    void enclosureFirstPass(int index, const OrbalEnclosure& enclosure);
    QDT_OrbalStorageEnclosureIndication::Values describeEnclosure(const OrbalEnclosure& enclosure) const;
    // Prepares the event's alert with the sender of a changed enclosure; nothing for event 0.
    void raise(QDT_OrbalStorageEnclosureIndication& sender, const QDT_OrbalStorageEnclosureIndication::Values& values,
               int event);

    // ---- Physical disks ---------------------------------------------------
    // A disk whose status is not OK: its alert, whose identifier the disk
    // keeps. serials are those of the disk's snapshot; enclosures gives the
    // model of the disk's enclosure.
    void diskFirstPass(OrbalPhysicalDisk& disk, const OrbalSerialNames& serials,
                       const std::vector<OrbalEnclosure>& enclosures);
    // A disk whose status changed: the alert of its new status, naming the
    // element by old (the matched disk of the last snapshot, whose serials
    // are oldSerials).
    void diskStatusChanged(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& old, const OrbalSerialNames& oldSerials,
                           const std::vector<OrbalEnclosure>& enclosures);

    // ---- Logical disks ----------------------------------------------------
    // A logical disk whose status is not Ok; members are its physical disks.
    void logicalDiskFirstPass(const OrbalLogicalDisk& logicalDisk, const std::vector<OrbalPhysicalDisk>& members);
    // A logical disk whose status changed, its members its last physical
    // disks; named by old (the matched logical disk of the last snapshot).
    void logicalDiskStatusChanged(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old);

    // The IndicationIdentifiers of the members' failure alerts: those of the
    // members in a bad status (above 2) that have one.
    std::vector<std::string> correlatedIndications(const std::vector<OrbalPhysicalDisk>& members);

private:
    QDT_OrbalIndication::Values _describeController(const OrbalControllerData& data,
                                                    const char* failureDescription) const;
    void _raiseController(const QDT_OrbalIndication::Values& values, int event);
    void _logControllerChanges(const OrbalControllerData& old, const OrbalControllerData& now, unsigned int mask,
                               QDT_OrbalIndication::Values& values);
    uint64_t _raiseDisk(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& named, const OrbalSerialNames& namedSerials,
                        const std::vector<OrbalEnclosure>& enclosures);
    void _raiseLogicalDisk(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& named,
                           std::vector<uint32_t> previousStatus, OrbalLogicalDiskStatusEnum status,
                           const std::vector<OrbalPhysicalDisk>& members, const char* failureDescription);

    Logger& _logger;
    const std::string _nameSpace;
    const int _controllerIndex;
    const OrbalControllerData _lastData;
    const std::string _serialNumber;  // of the last data, blanks removed
    const std::string _partNumber;
    OrbalPreparedAlerts& _alerts;
};

}  // namespace QDT

#endif
