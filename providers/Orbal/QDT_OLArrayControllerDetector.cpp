// The array controller's change detector: QDT_OLArrayController::manageDynamic.
#include <algorithm>
#include <cinttypes>

#include "OrbalAlertRules.h"
#include "OrbalPaths.h"
#include "OrbalSnapshotIndex.h"
#include "QDT_OLArrayController.h"

namespace QDT {

namespace {

// compare() of the adapter, against the one older element of the same
// identity: the element alone in a vector, so compare's own walk is a single
// step. Where compare's own rule does not find it (a serial number of blanks
// whose blanks changed), nothing is reported as changed.
template <typename Element, typename Older>
unsigned int compareWith(Element& element, const Older& older)
{
    constexpr unsigned int NotFound = 0x1;
    unsigned int index = 0;
    // compare takes the index by reference. Its value after the call is not used here.
    const unsigned int mask = element.compare(std::vector<Older>{older}, index);
    // A worked example: a mask of 0x5 contains the not-found bit and yields 0, while 0x6 is
    // returned unchanged as the set of changed fields.
    return (mask & NotFound) ? 0 : mask;
}

// Two elements of one identity (two serial-less disks reported in one bay)
// are one to the index: the later is neither compared nor taken for the
// first one moved.
template <typename Element>
bool isFirstOfItsIdentity(const OrbalSnapshotIndex<Element>& index, size_t position)
{
    // positionOf yields one position per identity. For identities A, B, A, position 2 looks up A,
    // gets 0, and is rejected.
    return index.positionOf(index.identityAt(position)) == static_cast<int>(position);
}

// One detector call with indications enabled.
class DetectorRun {
public:
    // _rules receives changes.alerts, so every alert it prepares during this run is appended to
    // the caller's list.
    DetectorRun(Logger& logger, int controllerIndex, OrbalController& controller, const OrbalNewestData& newest,
                const OrbalControllerData& lastData, OrbalControllerChanges& changes)
        : _logger(logger),
          _controllerIndex(controllerIndex),
          _controller(controller),
          _newest(newest),
          _lastData(lastData),
          _changes(changes),
          _rules(logger, providerNameSpace, controllerIndex, lastData, changes.alerts)
    {
        // Read once for all log lines. The getter's result is not checked, so a failed read leaves
        // _serial as default-constructed.
        _lastData.getControllerSerialNumber(_serial);
    }

    // Works only from the stored lists and so must run before checkElements replaces them, which
    // is the order manageDynamic uses.
    void firstPass();
    void checkControllerData() { _rules.checkControllerData(_controller, _newest); }
    // Skips all three element passes when the adapter's disk-vector count equals the consumed one.
    void checkElements();

private:
    void _enclosurePass();
    void _enclosureChanged(const OrbalEnclosure& enclosure, const OrbalEnclosure& old, unsigned int mask);
    void _physicalDiskPass();
    void _physicalDiskChanged(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& old, unsigned int mask);
    // The count is stored as the consumed one only after the logical disk lists are saved.
    void _logicalDiskPass(uint32_t diskVectorCount);
    void _logicalDiskChanged(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old, unsigned int mask);
    void _noteSparesThatSwitched(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old);
    template <typename Element>
    void _logArrivals(const char* what, const std::vector<Element>& removed, const std::vector<Element>& added);

    // All references point at objects owned by the caller of manageDynamic (lastData and newest
    // are its locals), so a DetectorRun must not outlive that call.
    Logger& _logger;
    const int _controllerIndex;
    OrbalController& _controller;
    const OrbalNewestData& _newest;
    const OrbalControllerData& _lastData;
    OrbalControllerChanges& _changes;
    OrbalAlertRules _rules;
    std::string _serial;  // the controller's, for every "OL %s" line
};

void DetectorRun::firstPass()
{
    // Paths come from the stored last data, not the newest snapshot, as do all first-pass lists.
    _logger.info("ControllerPath: %s", makeArrayControllerPath(_lastData, _controllerIndex).str().c_str());
    _rules.controllerFirstPass();

    _logger.info("before enclosure check");
    const std::vector<OrbalEnclosure> enclosures = _controller.getLastAllEnclosures();
    for (size_t i = 0; i < enclosures.size(); ++i) {
        _logger.info("Enclosure %zu path: %s", i,
                     makeStorageEnclosurePath(_controllerIndex, enclosures[i]).str().c_str());
        // Each enclosure is passed with its position in the stored list.
        _rules.enclosureFirstPass(static_cast<int>(i), enclosures[i]);
    }

    _logger.info("before physical disk check");
    // Not const: diskFirstPass may write alert identifiers into these copies before they are
    // stored back below.
    std::vector<OrbalPhysicalDisk> disks = _controller.getLastAllPhysicalDisks();
    // The serial names are built from this exact vector, so the path builder and the rules see
    // matching names for each disk.
    const OrbalSerialNames serials(disks);
    for (size_t j = 0; j < disks.size(); ++j) {
        _logger.info("Physical disk %zu path: %s", j,
                     makeDiskDrivePath(_lastData, _controllerIndex, disks[j], serials).str().c_str());
        _rules.diskFirstPass(disks[j], serials, enclosures);
    }
    // The disks keep the identifiers of the alerts just raised for them.
    _controller.setLastAllPhysicalDisks(disks);

    _logger.info("before logical disk check");
    std::vector<OrbalLogicalDisk> logicalDisks;
    _controller.getLastLogicalDisks(logicalDisks);
    for (size_t k = 0; k < logicalDisks.size(); ++k) {
        _logger.info("Logical disk %zu path: %s", k,
                     makeStorageVolumePath(_lastData, _controllerIndex, logicalDisks[k]).str().c_str());
        // Members are resolved against the disks just updated, so they carry the first-pass alert
        // identifiers.
        _rules.logicalDiskFirstPass(logicalDisks[k], logicalDisks[k].logicalToAllPhysicals(disks));
    }
}

void DetectorRun::checkElements()
{
    // The disk-vector count serves as the change marker. Equal counts mean the adapter has taken
    // no snapshot since the last one consumed.
    const uint32_t count = _newest.getDiskVectorCount();
    const uint32_t consumed = _controller.getConsumedDiskVectorCount();
    if (count == consumed) {
        // With no new snapshot, the current lists are the stored ones, and the new, removed and
        // changed lists stay as the caller left them.
        _changes.currentEnclosures = _controller.getLastAllEnclosures();
        _changes.currentPhysicalDisks = _controller.getLastAllPhysicalDisks();
        _controller.getLastLogicalDisks(_changes.currentLogicalDisks);
        // Previous and current serials are built from the same list, so callers find no renamed
        // element.
        _changes.previousEnclosureSerials = _changes.currentEnclosureSerials =
            OrbalSerialNames(_changes.currentEnclosures);
        _changes.previousDiskSerials = _changes.currentDiskSerials = OrbalSerialNames(_changes.currentPhysicalDisks);
        // Nothing was replaced: the members are those stored last.
        for (const OrbalLogicalDisk& logicalDisk : _changes.currentLogicalDisks)
            _changes.previousMembersOfCurrentLogicalDisks.push_back(logicalDisk.getLastAllPhysicalDisks());
        return;
    }
    // The pass order matters. The physical disk pass reads currentEnclosures from the enclosure
    // pass, and the logical disk pass resolves members against currentPhysicalDisks from the
    // physical disk pass.
    _logger.info("Disk vector count changed: Old: %" PRIu32 " New: %" PRIu32, consumed, count);
    _enclosurePass();
    _physicalDiskPass();
    _logicalDiskPass(count);
}

template <typename Element>
void DetectorRun::_logArrivals(const char* what, const std::vector<Element>& removed,
                               const std::vector<Element>& added)
{
    // The enclosure lines have a blank before their colon.
    const char* colon = std::string(what) == "Enclosure" ? " :" : ":";
    for (const Element& element : removed)
        _logger.info("OL %s Removed %s%s %s", _serial.c_str(), what, colon, element.getSerialNumber().c_str());
    for (const Element& element : added)
        _logger.info("OL %s Added %s: %s", _serial.c_str(), what, element.getSerialNumber().c_str());
}

// ---- Enclosures -----------------------------------------------------------------

void DetectorRun::_enclosurePass()
{
    // The stored list is copied before anything is replaced, so it stays the baseline for the
    // whole pass.
    const std::vector<OrbalEnclosure> old = _controller.getLastAllEnclosures();
    std::vector<OrbalEnclosure>& current = _changes.currentEnclosures;
    current = _newest.getAllEnclosures();
    // Recording each enclosure's current paths as its last paths lets compare and the path-change
    // log see them, and the stored list carries them to the next call.
    for (OrbalEnclosure& enclosure : current)
        enclosure.setLastAllPhysicalPaths(enclosure.getPaths());

    // Both serial sets are kept in changes for the caller, and each index is built over its own
    // list's serials.
    _changes.previousEnclosureSerials = OrbalSerialNames(old);
    _changes.currentEnclosureSerials = OrbalSerialNames(current);
    const auto oldIndex = orbalEnclosureIndex(_controllerIndex, old, _changes.previousEnclosureSerials);
    const auto currentIndex = orbalEnclosureIndex(_controllerIndex, current, _changes.currentEnclosureSerials);
    // New means present in current but with no identity match in old. Removed is the reverse.
    // Duplicates of one identity count once.
    _changes.newEnclosures = orbalElementsMissingFrom(current, currentIndex, oldIndex);
    _changes.removedEnclosures = orbalElementsMissingFrom(old, oldIndex, currentIndex);
    _logArrivals("Enclosure", _changes.removedEnclosures, _changes.newEnclosures);

    for (size_t k = 0; k < current.size(); ++k) {
        const OrbalEnclosure& enclosure = current[k];
        // A result of -1 means the enclosure has no match in the stored list, and it is already
        // listed as new.
        const int match = oldIndex.positionOf(currentIndex.identityAt(k));
        if (match < 0 || !isFirstOfItsIdentity(currentIndex, k))
            continue;
        // The instances of an enclosure are named by its box: in another box
        // they are made anew, though it is the same enclosure.
        if (enclosure.getEnclosureBoxNumber() != old[match].getEnclosureBoxNumber()) {
            // A box move is reported as a removal plus an addition and is never compared. Fan,
            // power or temperature changes made in the same snapshot raise no alert on this call.
            _logger.info("OL Enclosure Box Index Change Old: %u, New: %u", old[match].getEnclosureBoxNumber(),
                         enclosure.getEnclosureBoxNumber());
            _changes.removedEnclosures.push_back(old[match]);
            _changes.newEnclosures.push_back(enclosure);
            continue;
        }
        const unsigned int mask = compareWith(enclosure, old[match]);
        if (mask != 0)
            _enclosureChanged(enclosure, old[match], mask);
    }
    // Stored even when nothing differs, so the next call compares against this snapshot.
    _controller.setLastAllEnclosures(current);
    _logger.info("after enclosure check");
}

void DetectorRun::_enclosureChanged(const OrbalEnclosure& enclosure, const OrbalEnclosure& old, unsigned int mask)
{
    using E = OrbalEnclosure;
    // One sender and one description serve every alert raised for this enclosure.
    QDT_OrbalStorageEnclosureIndication sender(_logger, providerNameSpace);
    const QDT_OrbalStorageEnclosureIndication::Values values = _rules.describeEnclosure(enclosure);
    _logger.info("OL %s Changed Enclosure : %s", _serial.c_str(), enclosure.getSerialNumber().c_str());

    // A box number change and a path change are only logged and listed. Only the fan, power supply
    // and temperature sensor changes raise alerts.
    if (mask & E::BoxNumberChanged)
        _logger.info("OL Enclosure Box Change Old: %u, New: %u", old.getBoxNumber(), enclosure.getBoxNumber());
    if (mask & E::PathListChanged) {
        _logger.info("OL Enclosure Path Change Old: %s, New: %s",
                     pathsToUserStr(old.getLastAllPhysicalPaths(), -1).c_str(),
                     pathsToUserStr(enclosure.getLastAllPhysicalPaths(), -1).c_str());
        // The entry is copied with its new paths.
        _changes.pathChangedEnclosures.push_back(enclosure);
    }
    if (mask & E::FanStatusChanged) {
        _logger.info("OL Enclosure Fan Status Change Old: %s (%d), New: %s (%d)",
                     E::FanStatusToStr(old.getFanStatus()), static_cast<int>(old.getFanStatus()),
                     E::FanStatusToStr(enclosure.getFanStatus()), static_cast<int>(enclosure.getFanStatus()));
        _rules.raise(sender, values, OrbalEvents::enclosureFan(enclosure.getFanStatus(), false));
    }
    if (mask & E::PowerSupplyStatusChanged) {
        _logger.info("OL Enclosure Power Supply Status Change Old: %s (%d), New: %s (%d)",
                     E::PowerSupplyStatusToStr(old.getPowerSupplyStatus()),
                     static_cast<int>(old.getPowerSupplyStatus()),
                     E::PowerSupplyStatusToStr(enclosure.getPowerSupplyStatus()),
                     static_cast<int>(enclosure.getPowerSupplyStatus()));
        _rules.raise(sender, values, OrbalEvents::enclosurePowerSupply(enclosure.getPowerSupplyStatus(), false));
    }
    if (mask & E::TempSensorStatusChanged) {
        _logger.info("OL Enclosure Temp Sensor Status Change Old: %s (%d), New: %s (%d)",
                     E::TempSensorStatusToStr(old.getTempSensorStatus()),
                     static_cast<int>(old.getTempSensorStatus()),
                     E::TempSensorStatusToStr(enclosure.getTempSensorStatus()),
                     static_cast<int>(enclosure.getTempSensorStatus()));
        _rules.raise(sender, values, OrbalEvents::enclosureTemperature(enclosure.getTempSensorStatus(), false));
    }
}

// ---- Physical disks -------------------------------------------------------------

void DetectorRun::_physicalDiskPass()
{
    const std::vector<OrbalPhysicalDisk> old = _controller.getLastAllPhysicalDisks();
    std::vector<OrbalPhysicalDisk>& current = _changes.currentPhysicalDisks;
    current = _newest.getAllPhysicalDisks();
    for (OrbalPhysicalDisk& disk : current)
        disk.setLastAllPhysicalPaths(disk.getPaths());

    _changes.previousDiskSerials = OrbalSerialNames(old);
    _changes.currentDiskSerials = OrbalSerialNames(current);
    const auto oldIndex = orbalPhysicalDiskIndex(_controllerIndex, old, _changes.previousDiskSerials);
    const auto currentIndex = orbalPhysicalDiskIndex(_controllerIndex, current, _changes.currentDiskSerials);
    _changes.newPhysicalDisks = orbalElementsMissingFrom(current, currentIndex, oldIndex);
    _changes.removedPhysicalDisks = orbalElementsMissingFrom(old, oldIndex, currentIndex);
    _logArrivals("Physical Disk", _changes.removedPhysicalDisks, _changes.newPhysicalDisks);

    for (size_t k = 0; k < current.size(); ++k) {
        // A non-const reference: compare writes into this element of current, which is the vector
        // stored at the end of the pass.
        OrbalPhysicalDisk& disk = current[k];
        const int match = oldIndex.positionOf(currentIndex.identityAt(k));
        if (match < 0 || !isFirstOfItsIdentity(currentIndex, k))
            continue;
        // compare() looks at the box on the connector, not at the enclosure.
        if (disk.getEnclosureBoxNumber() != old[match].getEnclosureBoxNumber()) {
            _logger.info("OL Physical Disk Enclosure Change Old: %d, New: %d", old[match].getEnclosureBoxNumber(),
                         disk.getEnclosureBoxNumber());
            // Unlike an enclosure, the moved disk is still compared below, so its other changes
            // are reported too.
            _changes.enclosureChangedPhysicalDisks.push_back(disk);
        }
        // Also carries the old disk's last failure alert identifier over.
        const unsigned int mask = compareWith(disk, old[match]);
        if (mask != 0)
            _physicalDiskChanged(disk, old[match], mask);
    }
    // Storing after the compare loop keeps the alert identifiers carried over from the matched old
    // disks.
    _controller.setLastAllPhysicalDisks(current);
    _logger.info("after physical disk check");
}

void DetectorRun::_physicalDiskChanged(OrbalPhysicalDisk& disk, const OrbalPhysicalDisk& old, unsigned int mask)
{
    using D = OrbalPhysicalDisk;
    _logger.info("OL %s Changed Physical Disk: %s", _serial.c_str(), disk.getSerialNumber().c_str());
    if (mask & D::BoxChanged)
        _logger.info("OL Physical Disk Box Change Old: %d, New: %d", old.getBox(), disk.getBox());
    if (mask & D::BayChanged)
        _logger.info("OL Physical Disk Bay Change Old: %d, New: %d", old.getBay(), disk.getBay());
    if (mask & D::PathListChanged) {
        const std::vector<OrbalPhysicalPath> previous = old.getLastAllPhysicalPaths();
        _logger.info("OL Physical Disk Path Change Old: %s, New: %s", pathsToUserStr(previous, -1).c_str(),
                     pathsToUserStr(disk.getLastAllPhysicalPaths(), -1).c_str());
        // The two lists grow together, so previousPathsOfPathChangedDisks[i] holds the old paths
        // of pathChangedPhysicalDisks[i].
        _changes.pathChangedPhysicalDisks.push_back(disk);
        _changes.previousPathsOfPathChangedDisks.push_back(previous);
    }
    if (mask & D::StatusChanged) {
        _logger.info("OL Physical Disk Status Change Old: %s (%d), New: %s (%d)", D::diskStatusToStr(old.getStatus()),
                     static_cast<int>(old.getStatus()), D::diskStatusToStr(disk.getStatus()),
                     static_cast<int>(disk.getStatus()));
        // Relies on previousDiskSerials and currentEnclosures having been filled earlier in this
        // call by the disk and enclosure passes.
        _rules.diskStatusChanged(disk, old, _changes.previousDiskSerials, _changes.currentEnclosures);
    }
    if (mask & D::ConfigurationChanged) {
        _logger.info("OL Physical Disk Config Change Old: %d, New: %d", static_cast<int>(old.getConfiguration()),
                     static_cast<int>(disk.getConfiguration()));
        // Copies of the disk are listed after any alert identifier carried over by compare.
        _changes.configChangedPhysicalDisks.push_back(disk);
    }
    if (mask & D::MNPDataChanged)
        _logger.info("OL Physical Disk Has MNP Change Old: %d, New: %d", old.hasMNPData() ? 1 : 0,
                     disk.hasMNPData() ? 1 : 0);
    if (mask & D::ActiveSpareChanged) {
        _logger.info("OL Physical Disk Active Spare Change Old: %d, New: %d", old.getIsActiveSpare() ? 1 : 0,
                     disk.getIsActiveSpare() ? 1 : 0);
        // _noteSparesThatSwitched later checks this list, so a disk listed here is not listed
        // again.
        _changes.spareChangedPhysicalDisks.push_back(disk);
    }
}

// ---- Logical disks --------------------------------------------------------------

void DetectorRun::_logicalDiskPass(uint32_t diskVectorCount)
{
    std::vector<OrbalLogicalDisk> old;
    _controller.getLastLogicalDisks(old);
    std::vector<OrbalLogicalDisk>& current = _changes.currentLogicalDisks;
    // Members are resolved against currentPhysicalDisks, which the physical disk pass must already
    // have filled on this call.
    current = _newest.getAllLogicalDisks();
    // The members with the failure alert identifiers of this call.
    for (OrbalLogicalDisk& logicalDisk : current)
        logicalDisk.setLastAllPhysicalDisks(logicalDisk.logicalToAllPhysicals(_changes.currentPhysicalDisks));

    // Unlike enclosures and disks, logical disks are indexed without serial names.
    const auto oldIndex = orbalLogicalDiskIndex(_controllerIndex, old);
    const auto currentIndex = orbalLogicalDiskIndex(_controllerIndex, current);
    _changes.newLogicalDisks = orbalElementsMissingFrom(current, currentIndex, oldIndex);
    _changes.removedLogicalDisks = orbalElementsMissingFrom(old, oldIndex, currentIndex);
    _logArrivals("Logical Disk", _changes.removedLogicalDisks, _changes.newLogicalDisks);

    for (size_t k = 0; k < current.size(); ++k) {
        const OrbalLogicalDisk& logicalDisk = current[k];
        const int match = oldIndex.positionOf(currentIndex.identityAt(k));
        // One entry is pushed per current logical disk, in order, so the list is parallel to
        // currentLogicalDisks. A new logical disk gets an empty member list.
        _changes.previousMembersOfCurrentLogicalDisks.push_back(
            match < 0 ? std::vector<OrbalPhysicalDisk>() : old[match].getLastAllPhysicalDisks());
        // A new logical disk has no old counterpart and gets mask 0. Duplicate identities are not
        // skipped here, unlike in the other passes.
        const unsigned int mask = match < 0 ? 0 : compareWith(logicalDisk, old[match]);
        _logger.info("OL %s Logical Disk %zu last physicals start: %zu", _serial.c_str(), k,
                     logicalDisk.getLastAllPhysicalDiskCount());
        if (mask != 0)
            _logicalDiskChanged(logicalDisk, old[match], mask);
        // Runs whenever a match exists, even with mask 0, because a spare's replaced disk can
        // change without compare setting a bit.
        if (match >= 0)
            _noteSparesThatSwitched(logicalDisk, old[match]);
    }

    _controller.setLastLogicalDisks(current);
    // Set last, after all three lists are stored, so the next call skips the passes until the
    // adapter's count moves again.
    _controller.setConsumedDiskVectorCount(diskVectorCount);
    for (size_t k = 0; k < current.size(); ++k)
        _logger.info("OL %s Logical Disk %zu last physicals end: %zu", _serial.c_str(), k,
                     current[k].getLastAllPhysicalDiskCount());
}

void DetectorRun::_logicalDiskChanged(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old,
                                      unsigned int mask)
{
    using L = OrbalLogicalDisk;
    _logger.info("OL %s Changed Logical Disk: %s", _serial.c_str(), logicalDisk.getSerialNumber().c_str());
    // Only a status change raises an alert. Block count, label and tolerance changes are only
    // logged.
    if (mask & L::TotalBlocksChanged)
        _logger.info("OL Logical Disk Total Blocks Change Old: %" PRIu64 ", New: %" PRIu64, old.getTotalBlocks(),
                     logicalDisk.getTotalBlocks());
    if (mask & L::DriveLabelChanged)
        _logger.info("OL Logical Disk Drive Label Change Old: %s, New: %s", old.getDriveLabel().c_str(),
                     logicalDisk.getDriveLabel().c_str());
    if (mask & L::ToleranceChanged)
        _logger.info("OL Logical Disk Tolerance Change Old: %s (%d), New: %s (%d)", L::toleranceToStr(old.getTolerance()),
                     static_cast<int>(old.getTolerance()), L::toleranceToStr(logicalDisk.getTolerance()),
                     static_cast<int>(logicalDisk.getTolerance()));
    if (mask & L::StatusChanged) {
        _logger.info("OL Logical Disk Status Change Old: %s (%d), New: %s (%d)", L::statusToStr(old.getStatus()),
                     static_cast<int>(old.getStatus()), L::statusToStr(logicalDisk.getStatus()),
                     static_cast<int>(logicalDisk.getStatus()));
        _rules.logicalDiskStatusChanged(logicalDisk, old);
    }
}

// A spare that now stands in for another disk of the drive, or for a disk of
// one more drive, keeps its active flag; it is still a spare-state change.
void DetectorRun::_noteSparesThatSwitched(const OrbalLogicalDisk& logicalDisk, const OrbalLogicalDisk& old)
{
    // This list may already hold disks added for an active-spare change, so the any_of check below
    // keeps each spare listed once.
    std::vector<OrbalPhysicalDisk>& changed = _changes.spareChangedPhysicalDisks;
    for (unsigned int spareId : logicalDisk.getSpareDiskIds()) {
        // For example, a spare that stood in for disk 3 before and for disk 5 now gets a different
        // id than the old logical disk reports, so the spare is listed.
        const unsigned int replaced = logicalDisk.getReplacedDiskID(spareId);
        if (replaced == old.getReplacedDiskID(spareId))
            continue;
        const auto isSpare = [spareId](const OrbalPhysicalDisk& disk) { return disk.getId() == spareId; };
        if (std::any_of(changed.begin(), changed.end(), isSpare))
            continue;
        const auto spare =
            std::find_if(_changes.currentPhysicalDisks.begin(), _changes.currentPhysicalDisks.end(), isSpare);
        // A spare id with no disk in this call's physical list is skipped.
        if (spare == _changes.currentPhysicalDisks.end())
            continue;
        _logger.info("OL Logical Disk %s Spare %s Replaced Disk Change Old: %d, New: %d",
                     logicalDisk.getSerialNumber().c_str(), spare->getSerialNumber().c_str(),
                     static_cast<int>(old.getReplacedDiskID(spareId)), static_cast<int>(replaced));
        // The copy is taken from this call's physical disks, not from the logical disk.
        changed.push_back(*spare);
    }
}

}  // namespace

void QDT_OLArrayController::manageDynamic(bool indicationsEnabled, OrbalControllerChanges& changes)
{
    _logger.info("manageDynamic()");
    if (!indicationsEnabled) {
        // Nothing is consumed: the first enabled call sees every change made meanwhile.
        _logger.info("indications disabled");
        return;
    }
    _logger.info("indications enabled");
    // Cleared only on enabled calls, so lists filled by an earlier call survive a disabled one.
    changes.clearRefilledLists();

    OrbalControllerData lastData;
    // The stored data gives the serial, first-pass paths and rule context for the whole run.
    _controller->getLastOLData(lastData);
    // Built on every call, even when a test source replaces it below.
    const OrbalControllerNewestData controllersOwn(*_controller);
    // A source set by setNewestDataForTests takes precedence over the controller's own snapshot.
    const OrbalNewestData& newest = _newestData ? static_cast<const OrbalNewestData&>(*_newestData) : controllersOwn;
    DetectorRun run(_logger, _controllerIndex, *_controller, newest, lastData, changes);
    if (_firstPass) {
        // Cleared before the first pass runs, so it is never repeated, even if that pass does not
        // finish.
        _firstPass = false;
        run.firstPass();
    }
    _logger.info("after first_status check");
    // Controller-level data is checked on every enabled call, whether or not the element passes
    // run.
    run.checkControllerData();
    _logger.info("after controller check");
    run.checkElements();
    _logger.info("return manageDynamic");
}

}  // namespace QDT
