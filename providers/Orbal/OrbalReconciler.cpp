#include "OrbalReconciler.h"

#include <memory>
#include <set>

#include "OrbalConstants.h"
#include "OrbalPZTArray.h"
#include "QDTOrbalProvider.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemTSASPort.h"
#include "QDT_OLArraySystemTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveFirmware.h"
#include "QDT_OLDiskDriveLocation.h"
#include "QDT_OLDiskDriveTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageDiskPhysicalPackage.h"
#include "QDT_OLDriveCageLocation.h"
#include "QDT_OLEnclosureFirmware.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLMediaAccessStatData.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLSCSIInitiatorTargetLogicalUnitPath.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSpareExtentStorageExtent.h"
#include "QDT_OLSpareExtentStorageRedundancySet.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStorageExtentStorageVolume.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStoragePoolStorageExtent.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageRedundancySetStorageExtent.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASPortTSASSCSIProtocolEndpoint.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

std::string diskIdentity(const std::string& serialNumber, int enclosureBoxNumber, int bay)
{
    // A serial number never holds a control character, so the two forms never meet.
    if (serialNumber.empty())
        return "\x1f" + std::to_string(enclosureBoxNumber) + ":" + std::to_string(bay);
    return serialNumber;
}

std::string diskIdentity(const OrbalPhysicalDisk& disk)
{
    return diskIdentity(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay());
}

namespace {

// The pool entries a Data extent joins: the array "1" (one array per controller).
constexpr const char* PoolArrayID = "1";

template <class T, class... Args>
T* make(std::vector<CmpiManagedInstance*>& into, Args&&... args)
{
    std::unique_ptr<T> made(new T(std::forward<Args>(args)...));
    into.push_back(made.get());
    return made.release();
}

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

template <class Map, class Key>
typename Map::mapped_type findIn(const Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

}  // namespace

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

void OrbalReconciler::_ensureWalked()
{
    if (!_walked)
        _walkCollection(false);
}

void OrbalReconciler::_walkCollection(bool scanRemovals)
{
    _walked = true;
    std::set<unsigned int> removedBoxes;
    std::set<std::string> removedDisks, removedLogicalDisks;
    std::multimap<std::pair<int, int>, const OrbalPhysicalDisk*> removedDisksByBay;
    if (scanRemovals) {
        for (const OrbalEnclosure& enclosure : _changes.removedEnclosures)
            removedBoxes.insert(enclosure.getEnclosureBoxNumber());
        for (const OrbalPhysicalDisk& disk : _changes.removedPhysicalDisks) {
            removedDisks.insert(diskIdentity(disk));
            removedDisksByBay.emplace(std::make_pair(disk.getEnclosureBoxNumber(), disk.getBay()), &disk);
        }
        for (const OrbalLogicalDisk& logicalDisk : _changes.removedLogicalDisks)
            removedLogicalDisks.insert(logicalDisk.getSerialNumber());
    }

    CmpiManagedInstanceCollection& collection = _provider._collection;
    for (unsigned int index = 0; index < collection.size(); ++index) {
        auto* element = dynamic_cast<OrbalInstance*>(collection.getManagedInstance(index));
        if (!element || element->getControllerIndex() != _controllerIndex)
            continue;

        if (auto* enclosure = dynamic_cast<OrbalEnclosureInstance*>(element)) {
            if (auto* cage = dynamic_cast<QDT_OLDriveCage*>(element))
                _instances.driveCages.push_back(cage);
            if (removedBoxes.count(enclosure->getEnclosureBoxNumber()))
                _remove(element, removalText(element));
        } else if (auto* diskInstance = dynamic_cast<OrbalDiskInstance*>(element)) {
            const std::string key = diskIdentity(diskInstance->getSerialNumber(),
                                                 diskInstance->getEnclosureBoxNumber(), diskInstance->getBay());
            if (removedDisks.count(key))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* target = dynamic_cast<OrbalTargetInstance*>(element)) {
            bool removed = false;
            const auto bay = removedDisksByBay.equal_range({target->getEnclosureBoxNumber(), target->getBay()});
            for (auto disk = bay.first; disk != bay.second && !removed; ++disk)
                removed = isPortInPaths(target->getPort(), disk->second->getLastAllPhysicalPaths());
            if (removed)
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* volume = dynamic_cast<QDT_OLStorageVolume*>(element)) {
            if (removedLogicalDisks.count(volume->getSerialNumber()))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else if (auto* setting = dynamic_cast<QDT_OLStorageSetting*>(element)) {
            if (removedLogicalDisks.count(setting->getSerialNumber()))
                _remove(element, removalText(element));
        } else if (auto* set = dynamic_cast<QDT_OLStorageRedundancySet*>(element)) {
            if (removedLogicalDisks.count(set->getSerialNumber()))
                _remove(element, removalText(element));
            else
                _learn(element);
        } else {
            _learn(element);
        }
    }
}

void OrbalReconciler::_learn(CmpiManagedInstance* instance)
{
    if (auto* extent = dynamic_cast<QDT_OLStorageExtent*>(instance)) {
        _instances.extents.push_back(extent);
        _instances.extentByDisk.emplace(
            diskIdentity(extent->getSerialNumber(), extent->getEnclosureBoxNumber(), extent->getBay()), extent);
    } else if (auto* drive = dynamic_cast<QDT_OLDiskDrive*>(instance)) {
        _instances.driveByDisk.emplace(
            diskIdentity(drive->getSerialNumber(), drive->getEnclosureBoxNumber(), drive->getBay()), drive);
    } else if (auto* package = dynamic_cast<QDT_OLDiskPhysicalPackage*>(instance)) {
        _instances.packagesByBox.emplace(package->getEnclosureBoxNumber(), package);
    } else if (auto* port = dynamic_cast<QDT_OLTSASPort*>(instance)) {
        _instances.targetPortsByDisk[diskIdentity(port->getSerialNumber(), port->getEnclosureBoxNumber(),
                                                  port->getBay())]
            .push_back(port);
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
        if (_run.instancesToRemove.add(instance, instance->getPath()))
            _logger.info("%s", logText);
    } catch (...) {
        _run.failed(std::string("listing an instance to remove on controller ") + std::to_string(_controllerIndex));
    }
}

void OrbalReconciler::_adopt(std::vector<CmpiManagedInstance*>& built)
{
    _run.instancesToAdd.reserve(_run.instancesToAdd.size() + built.size());
    for (CmpiManagedInstance* instance : built) {
        _run.instancesToAdd.push_back(instance);
        _learn(instance);
    }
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
    const auto attempt = [&](std::vector<Element> some, const std::string* failure) {
        const auto before = mark();
        std::vector<CmpiManagedInstance*> made;
        try {
            build(some, made);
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
    return !_changes.newEnclosures.empty() || !_changes.newLogicalDisks.empty() ||
           !_changes.newPhysicalDisks.empty() || !_changes.removedEnclosures.empty() ||
           !_changes.removedLogicalDisks.empty() || !_changes.removedPhysicalDisks.empty();
}

void OrbalReconciler::reconcileComponents()
{
    if (!_somethingCameOrWent())
        return;
    _walkCollection(true);
    if (!_instances.arraySystem || !_instances.physicalPackage || !_instances.scsiController) {
        _logger.error("controller %d has no array system, package or SCSI protocol controller: nothing is built",
                      _controllerIndex);
        return;
    }
    std::vector<DiskPath> spareDiskPaths, nonSpareDiskPaths;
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
        if (!currentBoxes.count(cage->getEnclosureBoxNumber()) || _run.instancesToRemove.contains(cage))
            continue;
        _logger.info("found current olDriveCage");
        _run.driveCagePaths.push_back(
            {cage->getSerialNumber(), _controllerIndex, cage->getEnclosureBoxNumber(), cage->getPaths(), cage});
    }

    std::unordered_map<std::string, const OrbalPhysicalDisk*> currentDisks;
    for (const OrbalPhysicalDisk& disk : _changes.currentPhysicalDisks)
        currentDisks.emplace(diskIdentity(disk), &disk);
    for (QDT_OLStorageExtent* extent : _instances.extents) {
        const OrbalPhysicalDisk* disk = findIn(
            currentDisks, diskIdentity(extent->getSerialNumber(), extent->getEnclosureBoxNumber(), extent->getBay()));
        if (!disk)
            continue;
        _logger.info("found current disk path");
        DiskPath record{disk->getSerialNumber(), disk->getLastAllPhysicalPaths(), disk->getEnclosureBoxNumber(),
                        disk->getBay(), -1, extent};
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
    std::vector<CmpiManagedInstance*> built = buildIsolated(
        _run, "building enclosure", _changes.newEnclosures,
        [&](std::vector<OrbalEnclosure>& enclosures, std::vector<CmpiManagedInstance*>& made) {
            _provider._createAllEnclosureInstances(_controllerIndex, _controller, _instances.arraySystem,
                                                   _instances.physicalPackage, enclosures, cages, made);
        },
        [&] { return cages.size(); }, [&](size_t size) { cages.resize(size); });
    _logger.info("return from create enclosures");
    _adopt(built);
    _run.driveCagePaths.insert(_run.driveCagePaths.end(), cages.begin(), cages.end());
    _joinPackagesToNewCages(cages);
}

// A disk that stays while its enclosure is replaced (or appears after it)
// joins the new cage of its box, as it would in a model built afresh.
void OrbalReconciler::_joinPackagesToNewCages(const std::vector<DriveCagePath>& cages)
{
    for (const DriveCagePath& cage : cages) {
        const auto packages = _instances.packagesByBox.equal_range(static_cast<int>(cage.enclosureBoxNumber));
        for (auto package = packages.first; package != packages.second; ++package) {
            if (_run.instancesToRemove.contains(package->second))
                continue;
            std::vector<CmpiManagedInstance*> made;
            try {
                make<QDT_OLDriveCageDiskPhysicalPackage>(made, _logger, cage.driveCage, package->second);
                _adopt(made);
            } catch (...) {
                for (CmpiManagedInstance* instance : made)
                    delete instance;
                _run.failed("joining a disk package to a new drive cage");
            }
        }
    }
}

void OrbalReconciler::_createPhysicalDisks(std::vector<DiskPath>& spareDiskPaths,
                                           std::vector<DiskPath>& nonSpareDiskPaths)
{
    _logger.info("calling createPhysical");
    std::vector<OrbalPZTArray> arrays(1);
    arrays.front().setArrayID(PoolArrayID);
    std::vector<CmpiManagedInstance*> built = buildIsolated(
        _run, "building physical disk", _changes.newPhysicalDisks,
        [&](std::vector<OrbalPhysicalDisk>& disks, std::vector<CmpiManagedInstance*>& made) {
            std::vector<PoolEntry> pools = _instances.pools;
            std::vector<OrbalPZTArray> arraysCopy = arrays;
            std::vector<DriveCagePath> cages = _run.driveCagePaths;
            std::vector<QDT_OLISASSCSIProtocolEndpoint*> initiators = _instances.initiatorEndpoints;
            _provider._createAllPhysicalDiskInstances(_controllerIndex, _controller, disks, _instances.arraySystem,
                                                      pools, arraysCopy, cages, initiators, spareDiskPaths,
                                                      nonSpareDiskPaths, made);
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
            std::vector<DiskPath> spares = spareDiskPaths, nonSpares = nonSpareDiskPaths;
            _provider._createAllLogicalDiskInstances(_controllerIndex, _controller, logicalDisks,
                                                     _instances.arraySystem, _instances.scsiController, pools,
                                                     spares, nonSpares, made);
        },
        [] { return 0; }, [](int) {});
    _logger.info("return from create logical");
    _adopt(built);
}

// ---- drives that gained a path ----

void OrbalReconciler::addGainedPaths()
{
    for (size_t k = 0; k < _changes.pathChangedPhysicalDisks.size(); ++k) {
        const OrbalPhysicalDisk& disk = _changes.pathChangedPhysicalDisks[k];
        const std::vector<OrbalPhysicalPath> previous =
            k < _changes.previousPathsOfPathChangedDisks.size() ? _changes.previousPathsOfPathChangedDisks[k] : disk.getLastAllPhysicalPaths();
        _addGainedPaths(disk, previous, k);
    }
}

void OrbalReconciler::_addGainedPaths(const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalPath>& previous,
                                      size_t k)
{
    const std::vector<OrbalPhysicalPath> current = disk.getPaths();
    std::vector<OrbalPhysicalPath> gained;
    findNewOLPhysicalPaths(previous, current, gained);
    const int position = static_cast<int>(k);
    _logger.info("previous paths for physical %d: %zu", position, previous.size());
    _logger.info("current paths for physical %d: %zu", position, current.size());
    _logger.info("new paths for physical %d: %zu", position, gained.size());
    if (gained.empty())
        return;

    _ensureWalked();
    if (!_instances.arraySystem) {
        _logger.error("controller %d has no array system: no target port is built", _controllerIndex);
        return;
    }
    const std::string key = diskIdentity(disk);
    std::vector<OrbalTargetInstance*>& ports = _instances.targetPortsByDisk[key];
    QDT_OLStorageExtent* const extent = findIn(_instances.extentByDisk, key);
    QDT_OLDiskDrive* const drive = findIn(_instances.driveByDisk, key);
    if (extent)
        _logger.info("found SE to associate");
    if (drive)
        _logger.info("found disk drive to associate");

    for (const OrbalPhysicalPath& path : gained) {
        // A disk keeps the ports of a path it lost; regaining that path needs none.
        std::set<int> usedIndexes;
        bool known = false;
        for (OrbalTargetInstance* port : ports) {
            usedIndexes.insert(port->getPathIndex());
            known = known || port->getPort() == path.getPort();
        }
        if (known)
            continue;
        int pathIndex = 0;
        while (usedIndexes.count(pathIndex))
            ++pathIndex;

        QDT_OLISASSCSIProtocolEndpoint* initiator = nullptr;
        for (QDT_OLISASSCSIProtocolEndpoint* candidate : _instances.initiatorEndpoints)
            if (!initiator && candidate->getPort() == path.getPort())
                initiator = candidate;
        if (initiator)
            _logger.info("found IPE to associate");

        std::vector<CmpiManagedInstance*> made;
        try {
            auto* port = make<QDT_OLTSASPort>(made, _logger, providerNameSpace, _controllerIndex, disk, path,
                                              pathIndex, _controller);
            make<QDT_OLArraySystemTSASPort>(made, _logger, _instances.arraySystem, port);
            auto* endpoint = make<QDT_OLTSASSCSIProtocolEndpoint>(made, _logger, providerNameSpace, _controllerIndex,
                                                                  disk, path, pathIndex, _controller);
            make<QDT_OLArraySystemTSASSCSIProtocolEndpoint>(made, _logger, _instances.arraySystem, endpoint);
            make<QDT_OLTSASPortTSASSCSIProtocolEndpoint>(made, _logger, port, endpoint);
            if (initiator && extent)
                make<QDT_OLSCSIInitiatorTargetLogicalUnitPath>(made, _logger, providerNameSpace, initiator, endpoint,
                                                               extent, _controller);
            if (drive)
                make<QDT_OLDiskDriveTSASSCSIProtocolEndpoint>(made, _logger, drive, endpoint);
            _adopt(made);
        } catch (...) {
            for (CmpiManagedInstance* instance : made)
                delete instance;
            _run.failed("building the target port of a new path of physical disk " + std::to_string(k));
        }
    }
}

// ---- logical-drive membership ----

void OrbalReconciler::reworkMemberships()
{
    try {
        _reworkConfigurations();
    } catch (...) {
        _run.failed("reworking the configuration changes of controller " + std::to_string(_controllerIndex));
    }
    for (size_t i = 0; i < _changes.currentLogicalDisks.size(); ++i) {
        const OrbalLogicalDisk& logicalDisk = _changes.currentLogicalDisks[i];
        const std::vector<OrbalPhysicalDisk> previous =
            i < _changes.previousMembersOfCurrentLogicalDisks.size() ? _changes.previousMembersOfCurrentLogicalDisks[i] : logicalDisk.getLastAllPhysicalDisks();
        try {
            _reworkMembership(logicalDisk, previous, i);
        } catch (...) {
            _run.failed("reworking the members of logical disk " + std::to_string(i));
        }
    }
}

// A disk whose configuration changed keeps only the associations of what it
// is now, whether or not a logical drive still holds it (one that is deleted
// leaves its disks unconfigured): a Data disk belongs to the pool, a Spare
// disk to its drives' sets. The logical drives' own steps do the rest.
void OrbalReconciler::_reworkConfigurations()
{
    if (_changes.configChangedPhysicalDisks.empty())
        return;
    _ensureWalked();
    std::vector<CmpiManagedInstance*> made;
    try {
        for (const OrbalPhysicalDisk& disk : _changes.configChangedPhysicalDisks) {
            QDT_OLStorageExtent* const extent = findIn(_instances.extentByDisk, diskIdentity(disk));
            if (!extent)
                continue;
            if (disk.getConfiguration() == diskConfigData) {
                for (const PoolEntry& pool : _instances.pools)
                    if (pool.arrayID == PoolArrayID)
                        make<QDT_OLStoragePoolStorageExtent>(made, _logger, pool.pool, extent);
            } else {
                _run.leavingDataExtentPaths.add(extent->getPath());
            }
            if (disk.getConfiguration() != diskConfigSpare) {
                _run.leavingSpareExtentPaths.add(extent->getPath());
                _run.passiveSpareExtents.add(extent->getPath());
            }
        }
        _adopt(made);
    } catch (...) {
        for (CmpiManagedInstance* instance : made)
            delete instance;
        throw;
    }
}

void OrbalReconciler::_reworkMembership(const OrbalLogicalDisk& logicalDisk,
                                        const std::vector<OrbalPhysicalDisk>& previous, size_t i)
{
    const int position = static_cast<int>(i);
    const std::vector<OrbalPhysicalDisk> current = logicalDisk.logicalToAllPhysicals(_changes.currentPhysicalDisks);
    std::vector<OrbalPhysicalDisk> joined, left;
    findNewOLPhysicalDisks(previous, current, joined);
    findRemovedOLPhysicalDisks(previous, current, left);
    _logger.info("previous physicals for logical %d: %zu", position, previous.size());
    _logger.info("current physicals for logical %d: %zu", position, current.size());
    _logger.info("new physicals for logical %d: %zu", position, joined.size());
    _logger.info("removed physicals for logical %d: %zu", position, left.size());

    const auto indexIn = [](const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalDisk>& disks) {
        return findPhysicalDiskInVector(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay(), disks);
    };
    for (const OrbalPhysicalDisk& changed : _changes.configChangedPhysicalDisks) {
        const int now = indexIn(changed, current), before = indexIn(changed, previous);
        if (now < 0 || before < 0)
            continue;
        _logger.info("config change physical for logical %d: %s", position, changed.getSerialNumber().c_str());
        joined.push_back(current[now]);
        left.push_back(previous[before]);
    }
    std::vector<unsigned int> activeSpares, passiveSpares;
    for (const OrbalPhysicalDisk& changed : _changes.spareChangedPhysicalDisks) {
        const int now = indexIn(changed, current);
        if (now < 0 || indexIn(changed, previous) < 0)
            continue;
        _logger.info("spare state change physical for logical %d: %s", position, changed.getSerialNumber().c_str());
        const unsigned int id = current[now].getId();
        (logicalDisk.getReplacedDiskID(id) == OrbalLogicalDisk::NoDiskID ? passiveSpares : activeSpares).push_back(id);
    }
    if (joined.empty() && left.empty() && activeSpares.empty() && passiveSpares.empty())
        return;

    _ensureWalked();
    const std::string serial = logicalDisk.getSerialNumber();
    QDT_OLStorageRedundancySet* set = findIn(_instances.redundancySetBySerial, serial);
    QDT_OLStorageVolume* const volume = findIn(_instances.volumeBySerial, serial);
    if (set)
        _logger.info("found redundancy set to modify ");
    if (volume)
        _logger.info("found logical disk to modify ");

    const auto extentOf = [this](const OrbalPhysicalDisk& disk) {
        return findIn(_instances.extentByDisk, diskIdentity(disk));
    };
    struct Member {
        unsigned int id;
        bool data;
        QDT_OLStorageExtent* extent;
    };
    std::vector<Member> members;
    for (const OrbalPhysicalDisk& disk : current)
        if (QDT_OLStorageExtent* extent = extentOf(disk))
            members.push_back({disk.getId(), disk.getConfiguration() == diskConfigData, extent});
    const auto extentsOf = [&members](unsigned int id) {
        std::vector<QDT_OLStorageExtent*> extents;
        for (const Member& member : members)
            if (member.id == id)
                extents.push_back(member.extent);
        return extents;
    };

    std::vector<QDT_OLStorageExtent*> newDataExtents;
    std::vector<Member> newSpareExtents;
    for (const OrbalPhysicalDisk& disk : joined) {
        QDT_OLStorageExtent* extent = extentOf(disk);
        if (!extent)
            continue;
        if (disk.getConfiguration() == diskConfigData)
            newDataExtents.push_back(extent);
        else if (disk.getConfiguration() == diskConfigSpare)
            newSpareExtents.push_back({disk.getId(), false, extent});
    }
    for (const OrbalPhysicalDisk& disk : left) {
        QDT_OLStorageExtent* extent = extentOf(disk);
        if (!extent || indexIn(disk, _changes.removedPhysicalDisks) >= 0)
            continue;  // a disk gone from the controller takes its associations with it
        if (disk.getConfiguration() == diskConfigData)
            _run.leavingDataExtentPaths.add(extent->getPath());
        else if (disk.getConfiguration() == diskConfigSpare)
            _run.leavingSpareExtentPaths.add(extent->getPath());
    }
    for (unsigned int id : passiveSpares) {
        for (QDT_OLStorageExtent* extent : extentsOf(id)) {
            _logger.info("found passive spare path");
            _run.passiveSpareExtents.add(extent->getPath());
        }
    }

    std::vector<CmpiManagedInstance*> made;
    try {
        for (QDT_OLStorageExtent* extent : newDataExtents) {
            if (volume)
                make<QDT_OLStorageExtentStorageVolume>(made, _logger, extent, volume);
            for (const PoolEntry& pool : _instances.pools)
                if (pool.arrayID == PoolArrayID)
                    make<QDT_OLStoragePoolStorageExtent>(made, _logger, pool.pool, extent);
        }
        bool setMade = false;
        if (!newSpareExtents.empty() && !set) {
            set = make<QDT_OLStorageRedundancySet>(made, _logger, providerNameSpace, _controllerIndex, logicalDisk,
                                                   _controller);
            setMade = true;
            _logger.info("create new redundancy set ");
        }
        if (set) {
            // A new set stands for every data extent of the drive, as one built at start.
            std::vector<QDT_OLStorageExtent*> dataExtents = newDataExtents;
            if (setMade) {
                dataExtents.clear();
                for (const Member& member : members)
                    if (member.data)
                        dataExtents.push_back(member.extent);
            }
            for (QDT_OLStorageExtent* extent : dataExtents) {
                _logger.info("create new redundancy set data storage extent");
                make<QDT_OLStorageRedundancySetStorageExtent>(made, _logger, set, extent);
            }
        }
        for (const Member& spare : newSpareExtents) {
            if (set)
                make<QDT_OLSpareExtentStorageRedundancySet>(made, _logger, spare.extent, set);
            const unsigned int replaced = logicalDisk.getReplacedDiskID(spare.id);
            if (replaced != OrbalLogicalDisk::NoDiskID)
                for (QDT_OLStorageExtent* dataExtent : extentsOf(replaced))
                    make<QDT_OLSpareExtentStorageExtent>(made, _logger, spare.extent, dataExtent);
        }
        for (unsigned int id : activeSpares) {
            for (QDT_OLStorageExtent* spareExtent : extentsOf(id)) {
                _logger.info("found active path");
                const unsigned int replaced = logicalDisk.getReplacedDiskID(id);
                if (replaced == OrbalLogicalDisk::NoDiskID)
                    continue;
                _logger.info("got spared disk id");
                for (QDT_OLStorageExtent* dataExtent : extentsOf(replaced)) {
                    _logger.info("found spared disk path, create instance");
                    make<QDT_OLSpareExtentStorageExtent>(made, _logger, spareExtent, dataExtent);
                }
            }
        }
        _adopt(made);
    } catch (...) {
        for (CmpiManagedInstance* instance : made)
            delete instance;
        throw;
    }

    // The drive's last spare is gone: its set goes, with what points at it.
    if (set && logicalDisk.getSpareDiskIds().empty())
        _remove(set, "remove redundancy set without spares");
}

}  // namespace QDT
