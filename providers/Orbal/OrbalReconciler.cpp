/*
 * Brings the provider's instance collection in line with one controller's changes between its
 * previous and current adapter snapshots. A single walk indexes this controller's instances by the
 * identity they were built for, and lists for removal those whose enclosure, disk or logical disk
 * is gone. Instances are then built for new enclosures, new physical disks and new logical disks,
 * in that order; each stage feeds the next through the drive-cage and disk-path records. Nothing
 * here adds to or removes from the collection: new instances and removals are listed in the shared
 * OrbalRun. Builds that throw are isolated per element and reported through the run.
 */
#include "OrbalReconciler.h"

#include <memory>
#include <set>

#include "OrbalConstants.h"
#include "OrbalElementIdentity.h"
#include "OrbalPZTArray.h"
#include "QDTOrbalProvider.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveFirmware.h"
#include "QDT_OLDiskDriveLocation.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageDiskPhysicalPackage.h"
#include "QDT_OLDriveCageLocation.h"
#include "QDT_OLEnclosureFirmware.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLMediaAccessStatData.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

namespace {

// Picks the log line for a removal by dynamic type. The final text is the fallback for any type
// not listed, and the redundancy set removal in _walkCollection relies on it.
const char* removalText(CmpiManagedInstance* instance)
{
    if (dynamic_cast<QDT_OLDriveCage*>(instance))
        return "found drive cage to remove";
    if (dynamic_cast<QDT_OLDriveCageLocation*>(instance))
        return "found drive cage location to remove";
    if (dynamic_cast<QDT_OLStorageEnclosure*>(instance))
        return "found enclosure to remove";
    if (dynamic_cast<QDT_OLStorageEnclosureLocation*>(instance))
        return "found enclosure location to remove";
    if (dynamic_cast<QDT_OLStorageEnclosureProcessor*>(instance))
        return "found enclosure processor to remove";
    if (dynamic_cast<QDT_OLEnclosureFirmware*>(instance))
        return "found enclosure processor firmware to remove";
    if (dynamic_cast<QDT_OLDiskDrive*>(instance))
        return "found disk to remove";
    if (dynamic_cast<QDT_OLDiskDriveFirmware*>(instance))
        return "found disk firmware to remove";
    if (dynamic_cast<QDT_OLDiskDriveLocation*>(instance))
        return "found disk location to remove";
    if (dynamic_cast<QDT_OLDiskPhysicalPackage*>(instance))
        return "found disk package to remove";
    if (dynamic_cast<QDT_OLMediaAccessStatData*>(instance))
        return "found disk statistics to remove";
    if (dynamic_cast<QDT_OLTSASPort*>(instance))
        return "found disk TSASPort to remove";
    if (dynamic_cast<QDT_OLTSASSCSIProtocolEndpoint*>(instance))
        return "found disk TSASSCSIProtocolEndpoint to remove";
    if (dynamic_cast<QDT_OLStorageExtent*>(instance))
        return "found extent to remove";
    if (dynamic_cast<QDT_OLStorageVolume*>(instance))
        return "found volume to remove";
    if (dynamic_cast<QDT_OLStorageSetting*>(instance))
        return "found setting to remove";
    return "found redundancy set to remove";
}

}  // namespace

// Provider, run and changes are held by reference, so all three must outlive the reconciler.
OrbalReconciler::OrbalReconciler(QDTOrbalProvider& provider, OrbalRun& run, int controllerIndex,
                                 OrbalController* controller, const OrbalControllerChanges& changes)
    : _provider(provider),
      _run(run),
      _controllerIndex(controllerIndex),
      _controller(controller),
      _changes(changes),
      _logger(provider._logger)
{
}

// ---- what the collection holds of this controller ----

std::string OrbalReconciler::_identityOf(const OrbalPhysicalDisk& disk) const
{
    // Current serial names give the identity of a disk in the new snapshot.
    return orbalDiskIdentity(_controllerIndex, disk, _changes.currentDiskSerials);
}

std::string OrbalReconciler::_previousIdentityOf(const OrbalPhysicalDisk& disk) const
{
    // A removed disk exists only in the previous snapshot, so its identity must use that
    // snapshot's serial names to match the identity its instances were built with.
    return orbalDiskIdentity(_controllerIndex, disk, _changes.previousDiskSerials);
}

void OrbalReconciler::_ensureWalked()
{
    // _walked stops the indexes from being built twice. After reconcileComponents has walked,
    // relinkMovedDisks reuses that walk.
    if (!_walked)
        _walkCollection(false);
}

void OrbalReconciler::_walkCollection(bool scanRemovals)
{
    _walked = true;
    std::set<std::string> removedEnclosures, removedDisks, removedLogicalDisks;
    // Without the removal scan the three sets stay empty, so every instance of this controller
    // falls through to the learn branches.
    if (scanRemovals) {
        for (const OrbalEnclosure& enclosure : _changes.removedEnclosures)
            removedEnclosures.insert(
                orbalEnclosureIdentity(_controllerIndex, enclosure, _changes.previousEnclosureSerials));
        for (const OrbalPhysicalDisk& disk : _changes.removedPhysicalDisks)
            removedDisks.insert(_previousIdentityOf(disk));
        for (const OrbalLogicalDisk& logicalDisk : _changes.removedLogicalDisks)
            removedLogicalDisks.insert(logicalDisk.getSerialNumber());
    }

    // Every instance of an element, its target ports and endpoints included,
    // goes with the identity it was built for.
    CmpiManagedInstanceCollection& collection = _provider._collection;
    for (unsigned int index = 0; index < collection.size(); ++index) {
        auto* element = dynamic_cast<OrbalInstance*>(collection.getManagedInstance(index));
        // Instances outside the element hierarchy, and those of other controllers, are neither
        // indexed nor removed.
        if (!element || element->getControllerIndex() != _controllerIndex)
            continue;

        if (auto* enclosure = dynamic_cast<OrbalEnclosureInstance*>(element)) {
            if (auto* cage = dynamic_cast<QDT_OLDriveCage*>(element))
                _instances.driveCages.push_back(cage);
            if (removedEnclosures.count(keptEnclosureIdentity(*enclosure)))
                _remove(element, removalText(element));
        } else if (auto* diskInstance = dynamic_cast<OrbalDiskInstance*>(element)) {
            // Each disk-related instance is either listed for removal or indexed, never both, so a
            // removed disk's instances can't be reused by later stages.
            if (removedDisks.count(keptDiskIdentity(*diskInstance)))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* target = dynamic_cast<OrbalTargetInstance*>(element)) {
            if (removedDisks.count(keptDiskIdentity(*target)))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* volume = dynamic_cast<QDT_OLStorageVolume*>(element)) {
            if (removedLogicalDisks.count(volume->getSerialNumber()))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* setting = dynamic_cast<QDT_OLStorageSetting*>(element)) {
            // Settings are removed with their logical disk but never indexed.
            if (removedLogicalDisks.count(setting->getSerialNumber()))
                _remove(element, removalText(element));
        } else if (auto* set = dynamic_cast<QDT_OLStorageRedundancySet*>(element)) {
            if (removedLogicalDisks.count(set->getSerialNumber()))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else {
            // Everything else (pools, the array system, its package, the SCSI controller,
            // initiator endpoints) is indexed.
            _learn(element);
        }
    }
}

// Indexes an instance for the later stages. The keyed maps use emplace, so a second instance with
// the same identity keeps the first. The single-instance slots keep the first one found. It is
// called both from the walk and from _adopt, so instances built in one stage are visible to the
// next.
void OrbalReconciler::_learn(CmpiManagedInstance* instance)
{
    if (auto* extent = dynamic_cast<QDT_OLStorageExtent*>(instance)) {
        _instances.extents.push_back(extent);
        _instances.extentByDisk.emplace(keptDiskIdentity(*extent), extent);
    } else if (auto* drive = dynamic_cast<QDT_OLDiskDrive*>(instance)) {
        _instances.driveByDisk.emplace(keptDiskIdentity(*drive), drive);
    } else if (auto* package = dynamic_cast<QDT_OLDiskPhysicalPackage*>(instance)) {
        _instances.packageByDisk.emplace(keptDiskIdentity(*package), package);
    } else if (auto* port = dynamic_cast<QDT_OLTSASPort*>(instance)) {
        // A disk may have several target ports, so they are kept as a list per identity.
        _instances.targetPortsByDisk[keptDiskIdentity(*port)].push_back(port);
    } else if (auto* initiator = dynamic_cast<QDT_OLISASSCSIProtocolEndpoint*>(instance)) {
        _logger.info("found initiator protocol endpoint");
        _instances.initiatorEndpoints.push_back(initiator);
    } else if (auto* volume = dynamic_cast<QDT_OLStorageVolume*>(instance)) {
        _instances.volumeBySerial.emplace(volume->getSerialNumber(), volume);
    } else if (auto* set = dynamic_cast<QDT_OLStorageRedundancySet*>(instance)) {
        _instances.redundancySetBySerial.emplace(set->getSerialNumber(), set);
    } else if (auto* pool = dynamic_cast<QDT_OLStoragePool*>(instance)) {
        _logger.info("found storage pool");
        _instances.pools.push_back({pool->getArrayID(), pool});
    } else if (auto* system = dynamic_cast<QDT_OLArraySystem*>(instance)) {
        if (!_instances.arraySystem) {
            _logger.info("found olArraySystem");
            _instances.arraySystem = system;
        }
    } else if (auto* package = dynamic_cast<QDT_OLPhysicalPackage*>(instance)) {
        if (!_instances.physicalPackage) {
            _logger.info("found olPhysicalPackage");
            _instances.physicalPackage = package;
        }
    } else if (auto* scsi = dynamic_cast<QDT_OLSCSIProtocolController*>(instance)) {
        if (!_instances.scsiController) {
            _logger.info("found SCSI protocol controller");
            _instances.scsiController = scsi;
        }
    }
}

void OrbalReconciler::_remove(CmpiManagedInstance* instance, const char* logText)
{
    try {
        // A failure to list one instance is recorded as a run failure, and reconciling goes on
        // with the rest.
        if (_run.instancesToRemove.add(instance, instance->getPath()))
            _logger.info("%s", logText);
    } catch (...) {
        _run.failed(std::string("listing an instance to remove on controller ") + std::to_string(_controllerIndex));
    }
}

void OrbalReconciler::_adopt(std::vector<CmpiManagedInstance*>& built)
{
    // Capacity is reserved before any pointer moves, so the push_backs below cannot reallocate
    // partway and leave only some instances listed.
    _run.instancesToAdd.reserve(_run.instancesToAdd.size() + built.size());
    for (CmpiManagedInstance* instance : built) {
        _run.instancesToAdd.push_back(instance);
        _learn(instance);
    }
    // Ownership has passed to the run's list, so the caller's vector is emptied.
    built.clear();
}

namespace {

// Runs build over all elements at once; when it throws, frees what it made,
// puts the records back and builds element by element, leaving out (and
// reporting) each element that fails on its own. build(elements, made)
// appends what it creates to made; mark() and restore(mark) keep the
// records the builder appends to.
template <class Element, class Build, class Mark, class Restore>
std::vector<CmpiManagedInstance*> buildIsolated(OrbalRun& run, const std::string& what,
                                                const std::vector<Element>& elements, Build&& build, Mark&& mark,
                                                Restore&& restore)
{
    std::vector<CmpiManagedInstance*> built;
    // The elements are taken by value, so a build that changes its argument cannot affect the next
    // attempt.
    const auto attempt = [&](std::vector<Element> some, const std::string* failure) {
        // Records appended by a failed attempt are cut back to this mark, so no half-built element
        // leaves a record behind.
        const auto before = mark();
        std::vector<CmpiManagedInstance*> made;
        try {
            build(some, made);
            // Made instances join built only after build returns, so a throw never leaves freed
            // pointers in built.
            built.insert(built.end(), made.begin(), made.end());
            return true;
        } catch (...) {
            for (CmpiManagedInstance* instance : made)
                delete instance;
            restore(before);
            if (failure)
                run.failed(*failure);
            return false;
        }
    };
    // The whole batch is tried first and reports nothing if it fails. Example: with three new
    // disks where the second throws, the batch fails, disks 0 and 2 are then built alone, and only
    // "building physical disk 1" is reported.
    if (elements.empty() || attempt(elements, nullptr))
        return built;
    for (size_t i = 0; i < elements.size(); ++i) {
        const std::string failure = what + " " + std::to_string(i);
        attempt({elements[i]}, &failure);
    }
    return built;
}

}  // namespace

// ---- scan and creation ----

bool OrbalReconciler::_somethingCameOrWent() const
{
    // Disks that only changed enclosure don't count here; relinkMovedDisks handles them.
    return !_changes.newEnclosures.empty() || !_changes.newLogicalDisks.empty() ||
           !_changes.newPhysicalDisks.empty() || !_changes.removedEnclosures.empty() ||
           !_changes.removedLogicalDisks.empty() || !_changes.removedPhysicalDisks.empty();
}

void OrbalReconciler::reconcileComponents()
{
    if (!_somethingCameOrWent())
        return;
    // The walk runs before the check below, so removals are listed even when nothing can be built.
    _walkCollection(true);
    // Every build stage hangs its instances off these three, so without any one of them no stage
    // runs.
    if (!_instances.arraySystem || !_instances.physicalPackage || !_instances.scsiController) {
        _logger.error("controller %d has no array system, package or SCSI protocol controller: nothing is built",
                      _controllerIndex);
        return;
    }
    std::vector<DiskPath> spareDiskPaths, nonSpareDiskPaths;
    // The order matters. Current records come first; enclosures then add cage records; physical
    // disks read those cages and append disk paths; and logical disks read those disk paths.
    _recordCurrentComponents(spareDiskPaths, nonSpareDiskPaths);
    _createEnclosures();
    _createPhysicalDisks(spareDiskPaths, nonSpareDiskPaths);
    _createLogicalDisks(spareDiskPaths, nonSpareDiskPaths);
}

void OrbalReconciler::_recordCurrentComponents(std::vector<DiskPath>& spareDiskPaths,
                                               std::vector<DiskPath>& nonSpareDiskPaths)
{
    std::set<unsigned int> currentBoxes;
    for (const OrbalEnclosure& enclosure : _changes.currentEnclosures)
        currentBoxes.insert(enclosure.getEnclosureBoxNumber());
    // A cage that goes in this run is no place for a disk: its box's new cage is.
    for (QDT_OLDriveCage* cage : _instances.driveCages) {
        // Only cages of boxes still present and not being removed are offered as homes for disks.
        if (!currentBoxes.count(cage->getEnclosureBoxNumber()) || _run.instancesToRemove.contains(cage))
            continue;
        _logger.info("found current olDriveCage");
        _run.driveCagePaths.push_back(
            {cage->getSerialNumber(), _controllerIndex, cage->getEnclosureBoxNumber(), cage->getPaths(), cage});
    }

    // The pointers stay valid because _changes is only read while the reconciler runs.
    std::unordered_map<std::string, const OrbalPhysicalDisk*> currentDisks;
    for (const OrbalPhysicalDisk& disk : _changes.currentPhysicalDisks)
        currentDisks.emplace(_identityOf(disk), &disk);
    for (QDT_OLStorageExtent* extent : _instances.extents) {
        const OrbalPhysicalDisk* disk = _findIn(currentDisks, keptDiskIdentity(*extent));
        if (!disk)
            continue;
        _logger.info("found current disk path");
        DiskPath record{_changes.currentDiskSerials.of(disk->getSerialNumber()), disk->getLastAllPhysicalPaths(),
                        disk->getEnclosureBoxNumber(), disk->getBay(), -1, extent};
        // A disk that is neither spare nor data yields no record.
        if (disk->getConfiguration() == diskConfigSpare)
            spareDiskPaths.push_back(record);
        else if (disk->getConfiguration() == diskConfigData)
            nonSpareDiskPaths.push_back(record);
    }
}

void OrbalReconciler::_createEnclosures()
{
    _logger.info("calling createEnclosure");
    std::vector<DriveCagePath> cages;
    // mark and restore trim cages back to their size before the attempt, so a failed enclosure
    // leaves no cage record.
    std::vector<CmpiManagedInstance*> built = buildIsolated(
        _run, "building enclosure", _changes.newEnclosures,
        [&](std::vector<OrbalEnclosure>& enclosures, std::vector<CmpiManagedInstance*>& made) {
            _provider._createAllEnclosureInstances(_controllerIndex, _controller, _instances.arraySystem,
                                                   _instances.physicalPackage, enclosures,
                                                   _changes.currentEnclosureSerials, cages, made);
        },
        [&] { return cages.size(); }, [&](size_t size) { cages.resize(size); });
    _logger.info("return from create enclosures");
    _adopt(built);
    // New cages reach the run's cage list only after every attempt, so a cage of a failed
    // enclosure never appears there.
    _run.driveCagePaths.insert(_run.driveCagePaths.end(), cages.begin(), cages.end());
    _joinPackagesToNewCages(cages);
}

// A disk that stays while its enclosure is replaced (or appears after it, or
// moved into it) joins the new cage of its box, as it would in a model built
// afresh.
void OrbalReconciler::_joinPackagesToNewCages(const std::vector<DriveCagePath>& cages)
{
    if (cages.empty())
        return;
    // Disks are grouped by box so each new cage looks up only the disks in its own box.
    std::multimap<int, const OrbalPhysicalDisk*> disksByBox;
    for (const OrbalPhysicalDisk& disk : _changes.currentPhysicalDisks)
        disksByBox.emplace(disk.getEnclosureBoxNumber(), &disk);
    for (const DriveCagePath& cage : cages) {
        const auto disks = disksByBox.equal_range(static_cast<int>(cage.enclosureBoxNumber));
        for (auto disk = disks.first; disk != disks.second; ++disk)
            if (QDT_OLDiskPhysicalPackage* package = _findIn(_instances.packageByDisk, _identityOf(*disk->second)))
                _joinPackageToCage(cage.driveCage, package);
    }
}

void OrbalReconciler::_joinPackageToCage(QDT_OLDriveCage* cage, QDT_OLDiskPhysicalPackage* package)
{
    // A link to an instance that is being removed would point at nothing once the run is applied.
    if (_run.instancesToRemove.contains(package) || _run.instancesToRemove.contains(cage))
        return;
    std::vector<CmpiManagedInstance*> made;
    try {
        // Whatever _make created is freed if it or _adopt throws, and the run records the failure.
        _make<QDT_OLDriveCageDiskPhysicalPackage>(made, _logger, cage, package);
        _adopt(made);
    } catch (...) {
        for (CmpiManagedInstance* instance : made)
            delete instance;
        _run.failed("joining a disk package to a drive cage");
    }
}

// The package of a disk that moved to another enclosure leaves the old
// cage (the sweep takes that association) and joins the cage of its box
// now; a cage made in this run was joined already, and the worker adds an
// association only once.
void OrbalReconciler::relinkMovedDisks()
{
    // With no moved disks the collection is not walked at all.
    if (_changes.enclosureChangedPhysicalDisks.empty())
        return;
    _ensureWalked();
    for (const OrbalPhysicalDisk& disk : _changes.enclosureChangedPhysicalDisks) {
        // The disk's current identity is used, since a moved disk keeps its instances.
        QDT_OLDiskPhysicalPackage* const package = _findIn(_instances.packageByDisk, _identityOf(disk));
        if (!package)
            continue;
        _run.movedDiskPackages.add(package->getPath());
        // driveCages holds only cages found by the walk; _adopt does not add to it. Cages built in
        // this run were joined by _joinPackagesToNewCages instead.
        for (QDT_OLDriveCage* cage : _instances.driveCages)
            if (static_cast<int>(cage->getEnclosureBoxNumber()) == disk.getEnclosureBoxNumber())
                _joinPackageToCage(cage, package);
    }
}

void OrbalReconciler::_createPhysicalDisks(std::vector<DiskPath>& spareDiskPaths,
                                           std::vector<DiskPath>& nonSpareDiskPaths)
{
    _logger.info("calling createPhysical");
    // Physical disks are built against a single array record carrying PoolArrayID.
    std::vector<OrbalPZTArray> arrays(1);
    arrays.front().setArrayID(PoolArrayID);
    std::vector<CmpiManagedInstance*> built = buildIsolated(
        _run, "building physical disk", _changes.newPhysicalDisks,
        [&](std::vector<OrbalPhysicalDisk>& disks, std::vector<CmpiManagedInstance*>& made) {
            // These are copies, so each attempt starts from the same pools, arrays, cages and
            // initiators no matter what a failed attempt did to its own copy. The two disk-path
            // lists are appended to directly and are trimmed back by the mark and restore below.
            std::vector<PoolEntry> pools = _instances.pools;
            std::vector<OrbalPZTArray> arraysCopy = arrays;
            std::vector<DriveCagePath> cages = _run.driveCagePaths;
            std::vector<QDT_OLISASSCSIProtocolEndpoint*> initiators = _instances.initiatorEndpoints;
            _provider._createAllPhysicalDiskInstances(_controllerIndex, _controller, disks, _changes.currentDiskSerials,
                                                      _instances.arraySystem, pools, arraysCopy, cages, initiators,
                                                      spareDiskPaths, nonSpareDiskPaths, made);
        },
        [&] { return std::make_pair(spareDiskPaths.size(), nonSpareDiskPaths.size()); },
        [&](std::pair<size_t, size_t> sizes) {
            spareDiskPaths.resize(sizes.first);
            nonSpareDiskPaths.resize(sizes.second);
        });
    _logger.info("return from create physical");
    _adopt(built);
}

void OrbalReconciler::_createLogicalDisks(const std::vector<DiskPath>& spareDiskPaths,
                                          const std::vector<DiskPath>& nonSpareDiskPaths)
{
    _logger.info("calling createLogical");
    std::vector<CmpiManagedInstance*> built = buildIsolated(
        _run, "building logical disk", _changes.newLogicalDisks,
        [&](std::vector<OrbalLogicalDisk>& logicalDisks, std::vector<CmpiManagedInstance*>& made) {
            std::vector<PoolEntry> pools = _instances.pools;
            // The disk paths are copied, so an attempt changes nothing outside itself; that is why
            // mark and restore below do nothing.
            std::vector<DiskPath> spares = spareDiskPaths, nonSpares = nonSpareDiskPaths;
            _provider._createAllLogicalDiskInstances(_controllerIndex, _controller, logicalDisks,
                                                     _changes.currentDiskSerials, _instances.arraySystem,
                                                     _instances.scsiController, pools, spares, nonSpares, made);
        },
        [] { return 0; }, [](int) {});
    _logger.info("return from create logical");
    _adopt(built);
}

}  // namespace QDT
