// The steps of a worker run that follow a controller's known drives: the
// target ports of paths a drive gained, and the associations of logical
// drives whose members, spares or configurations changed.
#include "OrbalReconciler.h"

#include <set>

#include "OrbalConstants.h"
#include "OrbalSnapshotIndex.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemTSASPort.h"
#include "QDT_OLArraySystemTSASSCSIProtocolEndpoint.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveTSASSCSIProtocolEndpoint.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIInitiatorTargetLogicalUnitPath.h"
#include "QDT_OLSpareExtentStorageExtent.h"
#include "QDT_OLSpareExtentStorageRedundancySet.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStorageExtentStorageVolume.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStoragePoolStorageExtent.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageRedundancySetStorageExtent.h"
#include "QDT_OLStorageVolume.h"
#include "QDT_OLTSASPort.h"
#include "QDT_OLTSASPortTSASSCSIProtocolEndpoint.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

// ---- drives that gained a path ----

void OrbalReconciler::addGainedPaths()
{
    // Each disk whose paths changed is handled on its own, so a failure while building one gained
    // path leaves the other paths and disks to go on.
    for (size_t k = 0; k < _changes.pathChangedPhysicalDisks.size(); ++k) {
        const OrbalPhysicalDisk& disk = _changes.pathChangedPhysicalDisks[k];
        // The detector's list of previous paths runs parallel to the changed disks by index k;
        // when that list is shorter, the disk's own last known paths stand in as the previous
        // ones.
        const std::vector<OrbalPhysicalPath> previous =
            k < _changes.previousPathsOfPathChangedDisks.size() ? _changes.previousPathsOfPathChangedDisks[k] : disk.getLastAllPhysicalPaths();
        _addGainedPaths(disk, previous, k);
    }
}

// Works out which paths the disk gained, then builds for each new one a target port and its
// endpoint, tied to the array system. It also builds the initiator-target-LU path and the drive's
// endpoint association when the matching instances exist.
void OrbalReconciler::_addGainedPaths(const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalPath>& previous,
                                      size_t k)
{
    const std::vector<OrbalPhysicalPath> current = disk.getPaths();
    std::vector<OrbalPhysicalPath> gained;
    // The gained paths are those of current that findNewOLPhysicalPaths does not find in previous;
    // a disk that only lost paths ends up with an empty list and builds nothing.
    findNewOLPhysicalPaths(previous, current, gained);
    // k is the disk's place in the changed list, not a disk ID; it is cast only so it can be
    // logged with %d.
    const int position = static_cast<int>(k);
    _logger.info("previous paths for physical %d: %zu", position, previous.size());
    _logger.info("current paths for physical %d: %zu", position, current.size());
    _logger.info("new paths for physical %d: %zu", position, gained.size());
    if (gained.empty())
        return;

    // The collection is walked only once some path was actually gained, so a run where only paths
    // went away never scans it.
    _ensureWalked();
    // Every port and endpoint is tied to the array system, so without one no path of this disk
    // gets built.
    if (!_instances.arraySystem) {
        _logger.error("controller %d has no array system: no target port is built", _controllerIndex);
        return;
    }
    const std::string key = _identityOf(disk);
    // operator[] inserts an empty list for a disk that has no ports yet, so the loop below then
    // finds no used index and no known port.
    std::vector<OrbalTargetInstance*>& ports = _instances.targetPortsByDisk[key];
    // The extent and the drive may be missing. Each one only adds an optional association further
    // down, and neither stops the port from being built.
    QDT_OLStorageExtent* const extent = _findIn(_instances.extentByDisk, key);
    QDT_OLDiskDrive* const drive = _findIn(_instances.driveByDisk, key);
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
            // A port already bound to this path's port means the disk held this path before and
            // kept its port; nothing new is built for it.
            known = known || port->getPort() == path.getPort();
        }
        if (known)
            continue;
        // Takes the lowest free index. For example, ports with indexes 0 and 2 give pathIndex 1,
        // and a disk with no ports gives 0.
        int pathIndex = 0;
        while (usedIndexes.count(pathIndex))
            ++pathIndex;

        // Takes the first initiator endpoint on the same port as the path. If there is none, the
        // logical-unit path below is not built.
        QDT_OLISASSCSIProtocolEndpoint* initiator = nullptr;
        for (QDT_OLISASSCSIProtocolEndpoint* candidate : _instances.initiatorEndpoints)
            if (!initiator && candidate->getPort() == path.getPort())
                initiator = candidate;
        if (initiator)
            _logger.info("found IPE to associate");

        // The built instances stay in made until _adopt hands them on. _make pushes each one
        // before releasing it, so a throw leaves each instance owned either by made or by its
        // unique_ptr, never by both.
        std::vector<CmpiManagedInstance*> made;
        try {
            // The port and the endpoint get the same disk, path and pathIndex, so they describe
            // the same path.
            auto* port = _make<QDT_OLTSASPort>(made, _logger, providerNameSpace, _controllerIndex, disk, path,
                                              pathIndex, _controller, _changes.currentDiskSerials);
            _make<QDT_OLArraySystemTSASPort>(made, _logger, _instances.arraySystem, port);
            auto* endpoint =
                _make<QDT_OLTSASSCSIProtocolEndpoint>(made, _logger, providerNameSpace, _controllerIndex, disk, path,
                                                      pathIndex, _controller, _changes.currentDiskSerials);
            _make<QDT_OLArraySystemTSASSCSIProtocolEndpoint>(made, _logger, _instances.arraySystem, endpoint);
            _make<QDT_OLTSASPortTSASSCSIProtocolEndpoint>(made, _logger, port, endpoint);
            // The initiator-target-LU path joins an initiator, this endpoint and the disk's
            // extent, so it needs all three of them.
            if (initiator && extent)
                _make<QDT_OLSCSIInitiatorTargetLogicalUnitPath>(made, _logger, providerNameSpace, initiator, endpoint,
                                                               extent, _controller);
            if (drive)
                _make<QDT_OLDiskDriveTSASSCSIProtocolEndpoint>(made, _logger, drive, endpoint);
            _adopt(made);
        } catch (...) {
            for (CmpiManagedInstance* instance : made)
                delete instance;
            // Only this path's instances are dropped and the failure is recorded in the run; the
            // loop goes on with the next gained path.
            _run.failed("building the target port of a new path of physical disk " + std::to_string(k));
        }
    }
}

// ---- logical-drive membership ----

void OrbalReconciler::reworkMemberships()
{
    // Counts the entries in the three extent lists of the run; comparing the count before and
    // after tells whether the steps below listed anything.
    const auto extentsListed = [this] {
        return _run.passiveSpareExtents.size() + _run.leavingDataExtentPaths.size() +
               _run.leavingSpareExtentPaths.size();
    };
    // Taken before any step runs, so only what this controller's steps add decides whether
    // _holdLinks is needed.
    const size_t extentsBefore = extentsListed();
    // Each step has its own try, so a failed configuration rework still lets the spare listing and
    // the per-drive steps run.
    try {
        _reworkConfigurations();
    } catch (...) {
        _run.failed("reworking the configuration changes of controller " + std::to_string(_controllerIndex));
    }
    try {
        _listSparesOfRemovedLogicalDisks();
    } catch (...) {
        _run.failed("listing the spares of the removed logical disks of controller " + std::to_string(_controllerIndex));
    }
    for (size_t i = 0; i < _changes.currentLogicalDisks.size(); ++i) {
        const OrbalLogicalDisk& logicalDisk = _changes.currentLogicalDisks[i];
        // Same fallback as for paths: previous members come from the detector's parallel list at
        // index i, or else from the drive's own last members.
        const std::vector<OrbalPhysicalDisk> previous =
            i < _changes.previousMembersOfCurrentLogicalDisks.size() ? _changes.previousMembersOfCurrentLogicalDisks[i] : logicalDisk.getLastAllPhysicalDisks();
        // A drive whose rework throws is recorded as failed; its own instances were already
        // deleted, and the remaining drives go on.
        try {
            _reworkMembership(logicalDisk, previous, i);
        } catch (...) {
            _run.failed("reworking the members of logical disk " + std::to_string(i));
        }
    }
    // Extents listed for the sweep: what the current disks and drives still
    // hold of their associations stays (a failure here lets them all go).
    if (extentsListed() == extentsBefore)
        return;
    // Runs only when some extent was listed. Otherwise there is nothing that the sweep could drop,
    // so reading the held links would be wasted.
    try {
        _holdLinks();
    } catch (...) {
        _run.failed("reading the members of controller " + std::to_string(_controllerIndex));
    }
}

// The spares of a deleted logical drive: the sweep drops their associations
// unless another drive still holds them.
void OrbalReconciler::_listSparesOfRemovedLogicalDisks()
{
    // Without removed drives, the walk of the collection is skipped.
    if (_changes.removedLogicalDisks.empty())
        return;
    _ensureWalked();
    // The members of a removed drive come from the replaced snapshot, so their extents are looked
    // up by previous identity. Only Spare members that have an extent on this controller are
    // listed.
    for (const OrbalLogicalDisk& logicalDisk : _changes.removedLogicalDisks)
        for (const OrbalPhysicalDisk& member : logicalDisk.getLastAllPhysicalDisks())
            if (member.getConfiguration() == diskConfigSpare)
                if (QDT_OLStorageExtent* extent = _findIn(_instances.extentByDisk, _previousIdentityOf(member)))
                    _run.passiveSpareExtents.add(extent->getPath());
}

// What the builder makes for the current disks and logical drives: a Data
// disk is in the pool, and in the volume and set of each drive that has it;
// each Spare member stands by in its drive's set and, once it replaced a
// Data member, for that member's extent.
void OrbalReconciler::_holdLinks()
{
    // Fills heldLinks with the pairs the builder would make for the current state, so the sweep
    // keeps any listed association that is still held.
    _ensureWalked();
    const auto extentOf = [this](const OrbalPhysicalDisk& disk) {
        return _findIn(_instances.extentByDisk, _identityOf(disk));
    };
    // A Data disk that has an extent is held by every pool entry of array PoolArrayID.
    for (const OrbalPhysicalDisk& disk : _changes.currentPhysicalDisks)
        if (QDT_OLStorageExtent* extent = extentOf(disk); extent && disk.getConfiguration() == diskConfigData)
            for (const PoolEntry& pool : _instances.pools)
                if (pool.arrayID == PoolArrayID)
                    _run.heldLinks.emplace(pool.pool, extent);
    for (const OrbalLogicalDisk& logicalDisk : _changes.currentLogicalDisks) {
        // A drive's members are looked up among the current physical disks, so they carry the
        // current identities and configurations.
        const std::vector<OrbalPhysicalDisk> members = logicalDisk.logicalToAllPhysicals(_changes.currentPhysicalDisks);
        QDT_OLStorageRedundancySet* const set =
            _findIn(_instances.redundancySetBySerial, logicalDisk.getSerialNumber());
        QDT_OLStorageVolume* const volume = _findIn(_instances.volumeBySerial, logicalDisk.getSerialNumber());
        for (const OrbalPhysicalDisk& data : members) {
            QDT_OLStorageExtent* const dataExtent = extentOf(data);
            if (!dataExtent || data.getConfiguration() != diskConfigData)
                continue;
            // The pairs keep the argument order of the association builders: extent then volume
            // here, and set then extent below.
            if (volume)
                _run.heldLinks.emplace(dataExtent, volume);
            if (set)
                _run.heldLinks.emplace(set, dataExtent);
        }
        for (const OrbalPhysicalDisk& spare : members) {
            QDT_OLStorageExtent* const spareExtent = extentOf(spare);
            if (!spareExtent || spare.getConfiguration() != diskConfigSpare)
                continue;
            if (set)
                _run.heldLinks.emplace(spareExtent, set);
            // NoDiskID marks a spare that stands in for no disk; such a spare holds only its link
            // to the set.
            const unsigned int replaced = logicalDisk.getReplacedDiskID(spare.getId());
            if (replaced == OrbalLogicalDisk::NoDiskID)
                continue;
            // The replaced disk is found by ID among the drive's members, and the link is held
            // only when that member is Data and has an extent.
            for (const OrbalPhysicalDisk& data : members)
                if (data.getId() == replaced && data.getConfiguration() == diskConfigData)
                    if (QDT_OLStorageExtent* dataExtent = extentOf(data))
                        _run.heldLinks.emplace(spareExtent, dataExtent);
        }
    }
}

// A disk whose configuration changed keeps only the associations of what it
// is now, whether or not a logical drive still holds it (one that is deleted
// leaves its disks unconfigured): a Data disk belongs to the pool, a Spare
// disk to its drives' sets. The logical drives' own steps do the rest.
void OrbalReconciler::_reworkConfigurations()
{
    // Nothing walks or builds when no configuration changed.
    if (_changes.configChangedPhysicalDisks.empty())
        return;
    _ensureWalked();
    std::vector<CmpiManagedInstance*> made;
    try {
        for (const OrbalPhysicalDisk& disk : _changes.configChangedPhysicalDisks) {
            // Disks without an extent on this controller get nothing here.
            QDT_OLStorageExtent* const extent = _findIn(_instances.extentByDisk, _identityOf(disk));
            if (!extent)
                continue;
            // Spare to Data: the pool associations are made here, and the block at 382 lists the
            // spare links as leaving. Data to Spare: only the data links are listed as leaving.
            // Data to unconfigured: both kinds are listed.
            if (disk.getConfiguration() == diskConfigData) {
                for (const PoolEntry& pool : _instances.pools)
                    if (pool.arrayID == PoolArrayID)
                        _make<QDT_OLStoragePoolStorageExtent>(made, _logger, pool.pool, extent);
            } else {
                _run.leavingDataExtentPaths.add(extent->getPath());
            }
            if (disk.getConfiguration() != diskConfigSpare) {
                _run.leavingSpareExtentPaths.add(extent->getPath());
                // Listed as passive too, so the extent's links as a standing-in spare are also
                // checked by the sweep.
                _run.passiveSpareExtents.add(extent->getPath());
            }
        }
        // Adopted only after every disk is done, so a throw hands nothing half-built to the run.
        _adopt(made);
    } catch (...) {
        for (CmpiManagedInstance* instance : made)
            delete instance;
        // Rethrown so that reworkMemberships records this step as failed.
        throw;
    }
}

void OrbalReconciler::_reworkMembership(const OrbalLogicalDisk& logicalDisk,
                                        const std::vector<OrbalPhysicalDisk>& previous, size_t i)
{
    const int position = static_cast<int>(i);
    const std::vector<OrbalPhysicalDisk> current = logicalDisk.logicalToAllPhysicals(_changes.currentPhysicalDisks);
    // Each index maps a disk's identity to its position in its own list; the previous list is
    // indexed with the previous serials.
    const auto currentIndex = orbalPhysicalDiskIndex(_controllerIndex, current, _changes.currentDiskSerials);
    const auto previousIndex = orbalPhysicalDiskIndex(_controllerIndex, previous, _changes.previousDiskSerials);
    // joined holds the current members missing from previous, and left holds the previous members
    // missing from current.
    std::vector<OrbalPhysicalDisk> joined = orbalElementsMissingFrom(current, currentIndex, previousIndex);
    std::vector<OrbalPhysicalDisk> left = orbalElementsMissingFrom(previous, previousIndex, currentIndex);
    _logger.info("previous physicals for logical %d: %zu", position, previous.size());
    _logger.info("current physicals for logical %d: %zu", position, current.size());
    _logger.info("new physicals for logical %d: %zu", position, joined.size());
    _logger.info("removed physicals for logical %d: %zu", position, left.size());

    // A member whose configuration changed but stayed in the drive counts as both leaving (old
    // copy) and joining (new copy), so its old associations are listed and new ones are built.
    for (const OrbalPhysicalDisk& changed : _changes.configChangedPhysicalDisks) {
        const std::string identity = _identityOf(changed);
        const int now = currentIndex.positionOf(identity), before = previousIndex.positionOf(identity);
        if (now < 0 || before < 0)
            continue;
        _logger.info("config change physical for logical %d: %s", position, changed.getSerialNumber().c_str());
        joined.push_back(current[now]);
        left.push_back(previous[before]);
    }
    std::vector<unsigned int> activeSpares, passiveSpares;
    // A member whose spare state changed counts as active when it now replaces a disk, and as
    // passive otherwise.
    for (const OrbalPhysicalDisk& changed : _changes.spareChangedPhysicalDisks) {
        const std::string identity = _identityOf(changed);
        const int now = currentIndex.positionOf(identity);
        if (now < 0 || !previousIndex.contains(identity))
            continue;
        _logger.info("spare state change physical for logical %d: %s", position, changed.getSerialNumber().c_str());
        const unsigned int id = current[now].getId();
        (logicalDisk.getReplacedDiskID(id) == OrbalLogicalDisk::NoDiskID ? passiveSpares : activeSpares).push_back(id);
    }
    // Nothing joined, left or changed state, so the walk and all lookups are skipped.
    if (joined.empty() && left.empty() && activeSpares.empty() && passiveSpares.empty())
        return;

    _ensureWalked();
    const std::string serial = logicalDisk.getSerialNumber();
    QDT_OLStorageRedundancySet* set = _findIn(_instances.redundancySetBySerial, serial);
    QDT_OLStorageVolume* const volume = _findIn(_instances.volumeBySerial, serial);
    if (set)
        _logger.info("found redundancy set to modify ");
    if (volume)
        _logger.info("found logical disk to modify ");

    const auto extentOf = [this](const OrbalPhysicalDisk& disk) {
        return _findIn(_instances.extentByDisk, _identityOf(disk));
    };
    // Only current members that have an extent become Members, each with its ID and whether it is
    // Data.
    struct Member {
        unsigned int id;
        bool data;
        QDT_OLStorageExtent* extent;
    };
    std::vector<Member> members;
    for (const OrbalPhysicalDisk& disk : current)
        if (QDT_OLStorageExtent* extent = extentOf(disk))
            members.push_back({disk.getId(), disk.getConfiguration() == diskConfigData, extent});
    // Returns every member extent with the given ID; with dataOnly set, only Data members qualify.
    const auto membersOf = [&members](unsigned int id, bool dataOnly) {
        std::vector<QDT_OLStorageExtent*> extents;
        for (const Member& member : members)
            if (member.id == id && (member.data || !dataOnly))
                extents.push_back(member.extent);
        return extents;
    };
    const auto extentsOf = [&](unsigned int id) { return membersOf(id, false); };
    // A spare stands in only for a Data disk, as the builder makes it.
    const auto replacedExtentsOf = [&](unsigned int replaced) { return membersOf(replaced, true); };

    // Joined disks are split by configuration; a joined disk that is neither Data nor Spare gets
    // no new association.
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
    // Indexed with the previous serials, the same ones the identities of the left disks are built
    // from.
    const auto removedIndex =
        orbalPhysicalDiskIndex(_controllerIndex, _changes.removedPhysicalDisks, _changes.previousDiskSerials);
    for (const OrbalPhysicalDisk& disk : left) {
        const std::string identity = _previousIdentityOf(disk);
        QDT_OLStorageExtent* extent = _findIn(_instances.extentByDisk, identity);
        if (!extent || removedIndex.contains(identity))
            continue;  // a disk gone from the controller takes its associations with it
        if (disk.getConfiguration() == diskConfigData)
            _run.leavingDataExtentPaths.add(extent->getPath());
        else if (disk.getConfiguration() == diskConfigSpare)
            _run.leavingSpareExtentPaths.add(extent->getPath());
        // A spare that left stands in for no disk of this drive, and no spare of it for a disk that left.
        _run.passiveSpareExtents.add(extent->getPath());
    }
    // Listing a passive spare's extent lets the sweep drop the links to disks it no longer stands
    // in for.
    for (unsigned int id : passiveSpares) {
        for (QDT_OLStorageExtent* extent : extentsOf(id)) {
            _logger.info("found passive spare path");
            _run.passiveSpareExtents.add(extent->getPath());
        }
    }
    // An active spare may have stood in for another disk before: its links
    // are looked at too, and those no drive holds any more go.
    for (unsigned int id : activeSpares)
        for (QDT_OLStorageExtent* extent : extentsOf(id))
            _run.passiveSpareExtents.add(extent->getPath());

    std::vector<CmpiManagedInstance*> made;
    try {
        for (QDT_OLStorageExtent* extent : newDataExtents) {
            if (volume)
                _make<QDT_OLStorageExtentStorageVolume>(made, _logger, extent, volume);
            for (const PoolEntry& pool : _instances.pools)
                if (pool.arrayID == PoolArrayID)
                    _make<QDT_OLStoragePoolStorageExtent>(made, _logger, pool.pool, extent);
        }
        bool setMade = false;
        // A set is created only when a spare joins a drive that has none.
        if (!newSpareExtents.empty() && !set) {
            set = _make<QDT_OLStorageRedundancySet>(made, _logger, providerNameSpace, _controllerIndex, logicalDisk,
                                                   _controller);
            setMade = true;
            _logger.info("create new redundancy set ");
        }
        if (set) {
            // A new set stands for every data extent of the drive, as one built at start.
            std::vector<QDT_OLStorageExtent*> dataExtents = newDataExtents;
            // For example, a drive with Data members A and B and no set, which gains spare S, gets
            // a new set linked to A and B and then to S. With an existing set, only newly joined
            // data extents are linked.
            if (setMade) {
                dataExtents.clear();
                for (const Member& member : members)
                    if (member.data)
                        dataExtents.push_back(member.extent);
            }
            for (QDT_OLStorageExtent* extent : dataExtents) {
                _logger.info("create new redundancy set data storage extent");
                _make<QDT_OLStorageRedundancySetStorageExtent>(made, _logger, set, extent);
            }
        }
        for (const Member& spare : newSpareExtents) {
            if (set)
                _make<QDT_OLSpareExtentStorageRedundancySet>(made, _logger, spare.extent, set);
            // A joined spare that replaces a disk is also linked to the extents of that disk's
            // Data members.
            const unsigned int replaced = logicalDisk.getReplacedDiskID(spare.id);
            if (replaced != OrbalLogicalDisk::NoDiskID)
                for (QDT_OLStorageExtent* dataExtent : replacedExtentsOf(replaced))
                    _make<QDT_OLSpareExtentStorageExtent>(made, _logger, spare.extent, dataExtent);
        }
        // Active spares get their links to the replaced Data extents built here, including spares
        // that did not join in this run.
        for (unsigned int id : activeSpares) {
            for (QDT_OLStorageExtent* spareExtent : extentsOf(id)) {
                _logger.info("found active path");
                const unsigned int replaced = logicalDisk.getReplacedDiskID(id);
                if (replaced == OrbalLogicalDisk::NoDiskID)
                    continue;
                _logger.info("got spared disk id");
                for (QDT_OLStorageExtent* dataExtent : replacedExtentsOf(replaced)) {
                    _logger.info("found spared disk path, create instance");
                    _make<QDT_OLSpareExtentStorageExtent>(made, _logger, spareExtent, dataExtent);
                }
            }
        }
        // Everything built for this drive is handed over at once, after all of it was made.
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
