// The array provider's periodic work, run by "PerformWork": the heartbeat,
// each controller's change detector, the instances of what came and went,
// the associations of logical drives whose members changed, the roll-ups of
// the array systems, the storage-specific collection and the redundancy
// sets, and the collection's status post.
//
// Under the provider mutex a run reads the detectors' change lists, gathers
// everything it will remove and add (OrbalRun), then applies it at once:
// associations first, then the instances they pointed at, then the new
// instances. A request therefore sees the collection either before or after
// a run, never in between. Alerts, the hook and the status posts come after
// the mutex is released, since each may call back into the object manager.
//
// An element that cannot be built or removed is logged and left out, and
// the rest of the run is applied: the snapshot it came from is consumed, so
// stopping would leave the model behind for good. The run then fails with
// that element's error.
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "AutoMutex.h"
#include "OrbalControllerChanges.h"
#include "OrbalReconciler.h"
#include "OrbalRemovalSweep.h"
#include "OrbalWorkerRun.h"
#include "QDTOrbalProvider.h"
#include "QDTUtil.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLDriveCageDiskPhysicalPackage.h"
#include "QDT_OLSpareExtentStorageExtent.h"
#include "QDT_OLSpareExtentStorageRedundancySet.h"
#include "QDT_OLStoragePoolStorageExtent.h"
#include "QDT_OLStorageRedundancySet.h"
#include "QDT_OLStorageRedundancySetStorageExtent.h"
#include "QDT_OLStorageExtentStorageVolume.h"
#include "QDT_OLStorageSpecificCollection.h"
#include "QDT_OrbalIndication.h"

namespace QDT {

std::string OrbalRun::describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CmpiCpp::CmpiStatus& status) {
        return status.str();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

namespace {

// An association's class and the instances it joins, in its order.
std::string associationIdentity(CmpiManagedInstance& association, const std::vector<const CmpiManagedInstance*>& ends)
{
    std::string identity = association.getClassName().str();
    for (const CmpiManagedInstance* end : ends) {
        identity += '/';
        identity += std::to_string(reinterpret_cast<uintptr_t>(end));
    }
    return identity;
}

void logChangeCounts(Logger& logger, const OrbalControllerChanges& changes)
{
    logger.info("returned from manage dynamic");
    const struct {
        const char* text;
        size_t count;
    } counts[] = {
        {"number of current enclosures %zu:", changes.currentEnclosures.size()},
        {"number of new enclosures %zu:", changes.newEnclosures.size()},
        {"number of removed enclosures %zu:", changes.removedEnclosures.size()},
        {"number of path change enclosures %zu:", changes.pathChangedEnclosures.size()},
        {"number of current logical disks %zu:", changes.currentLogicalDisks.size()},
        {"number of new logical disks %zu:", changes.newLogicalDisks.size()},
        {"number of removed logical disks %zu:", changes.removedLogicalDisks.size()},
        {"number of current physical disks %zu:", changes.currentPhysicalDisks.size()},
        {"number of new physical disks %zu:", changes.newPhysicalDisks.size()},
        {"number of removed physical disks %zu:", changes.removedPhysicalDisks.size()},
        {"number of config changed physical disks %zu:", changes.configChangedPhysicalDisks.size()},
        {"number of spare state change physical disks %zu:", changes.spareChangedPhysicalDisks.size()},
        {"number of path change physical disks %zu:", changes.pathChangedPhysicalDisks.size()},
    };
    for (const auto& count : counts)
        logger.info(count.text, count.count);
}

bool isLeavingDataAssociation(CmpiManagedInstance& instance)
{
    return isA<QDT_OLStorageExtentStorageVolume>(instance) || isA<QDT_OLStoragePoolStorageExtent>(instance) ||
           isA<QDT_OLStorageRedundancySetStorageExtent>(instance);
}

// A rule's class test: an association that `accepts` takes and that no
// current disk or logical drive holds.
std::function<bool(CmpiManagedInstance&)> unheld(const OrbalRun& run, bool (*accepts)(CmpiManagedInstance&))
{
    return [&run, accepts](CmpiManagedInstance& instance) {
        if (!accepts(instance))
            return false;
        const std::vector<const CmpiManagedInstance*> ends = instance.getEndInstances();
        return ends.size() != 2 || !run.heldLinks.count({ends[0], ends[1]});
    };
}

// Deletes the listed instances by path, logging each as the run goes.
void deleteAll(CmpiManagedInstanceCollection& collection, Logger& logger, OrbalRun& run, const char* heading,
               const OrbalRemovals& removals)
{
    logger.info(heading, removals.size());
    int position = 0;
    for (const OrbalRemovals::Entry& entry : removals.entries()) {
        logger.info("removing instance %d:", position);
        try {
            collection.deleteInstance(entry.path);
        } catch (...) {
            run.failed("removing instance " + std::to_string(position));
        }
        logger.info("removed instance %d:", position);
        ++position;
    }
}

// Applies what the controllers' steps gathered: the sweep, the removals and
// the additions.
void applyRun(CmpiManagedInstanceCollection& collection, Logger& logger, OrbalRun& run)
{
    // A new instance listed for removal (a redundancy set made and emptied
    // in one run) is dropped rather than looked for in the collection.
    const std::unordered_set<const CmpiManagedInstance*> added(run.instancesToAdd.begin(),
                                                               run.instancesToAdd.end());
    OrbalRemovals instances;
    std::unordered_set<const CmpiManagedInstance*> dropped;
    for (const OrbalRemovals::Entry& entry : run.instancesToRemove.entries()) {
        if (added.count(entry.instance))
            dropped.insert(entry.instance);
        else
            instances.add(entry.instance, entry.path);
    }

    OrbalRemovals associations;
    sweepAssociations(collection,
                      {{{}, &instances.paths(), &instances},
                       {unheld(run, isA<QDT_OLSpareExtentStorageExtent>), &run.passiveSpareExtents},
                       {unheld(run, isLeavingDataAssociation), &run.leavingDataExtentPaths},
                       {unheld(run, isA<QDT_OLSpareExtentStorageRedundancySet>), &run.leavingSpareExtentPaths},
                       {isA<QDT_OLDriveCageDiskPhysicalPackage>, &run.movedDiskPackages}},
                      associations, [&run](CmpiManagedInstance&) { run.failed("reading an association's ends"); });

    // A new association must not point at what this run removes: the last
    // spare of a drive that joins as data links the set that goes, and a new
    // disk joins the cage of an enclosure replaced at its box.
    const auto gone = [&](const CmpiManagedInstance* instance) {
        return instances.contains(instance) || associations.contains(instance) || dropped.count(instance) != 0;
    };
    for (CmpiManagedInstance*& instance : run.instancesToAdd) {
        bool drop = dropped.count(instance) != 0;
        for (const CmpiManagedInstance* end : instance->getEndInstances())
            drop = drop || gone(end);
        if (drop) {
            delete instance;
            instance = nullptr;
        }
    }

    deleteAll(collection, logger, run, "removing association instances %zu:", associations);
    deleteAll(collection, logger, run, "removing instances %zu:", instances);

    logger.info("adding instances %zu:", run.instancesToAdd.size());
    // Two steps can make the same association (a spare that joins and
    // activates at once), or one the collection holds already. Associations
    // are told apart by class and end instances, so no path is built.
    std::unordered_set<const CmpiManagedInstance*> newEnds;
    for (CmpiManagedInstance* instance : run.instancesToAdd)
        if (instance)  // dropped above
            for (const CmpiManagedInstance* end : instance->getEndInstances())
                newEnds.insert(end);
    std::unordered_set<std::string> held;
    for (unsigned int index = 0; index < collection.size() && !newEnds.empty(); ++index) {
        CmpiManagedInstance* instance = collection.getManagedInstance(index);
        const std::vector<const CmpiManagedInstance*> ends = instance->getEndInstances();
        for (const CmpiManagedInstance* end : ends) {
            if (newEnds.count(end)) {
                held.insert(associationIdentity(*instance, ends));
                break;
            }
        }
    }
    for (CmpiManagedInstance*& instance : run.instancesToAdd) {
        if (!instance)
            continue;
        bool duplicate = false;
        const std::vector<const CmpiManagedInstance*> ends = instance->getEndInstances();
        if (!ends.empty())
            duplicate = !held.insert(associationIdentity(*instance, ends)).second;
        CmpiManagedInstance* const handed = instance;
        instance = nullptr;
        if (duplicate)
            delete handed;
        else
            collection.createInstance(handed);
    }
    run.instancesToAdd.clear();
}

// The three roll-ups, in this order, and the storage-specific collections'
// instances to post once the mutex is released.
std::vector<CmpiCpp::CmpiInstance> rollUp(CmpiManagedInstanceCollection& collection, Logger& logger, OrbalRun& run,
                                          bool indicationsEnabled, const CmpiCpp::CmpiContext& context)
{
    logger.info("starting array system manage dynamic");
    std::vector<QDT_OLArraySystem*> arraySystems;
    std::vector<QDT_OLStorageSpecificCollection*> storageCollections;
    std::vector<QDT_OLStorageRedundancySet*> redundancySets;
    for (unsigned int index = 0; index < collection.size(); ++index) {
        CmpiManagedInstance* instance = collection.getManagedInstance(index);
        if (auto* system = dynamic_cast<QDT_OLArraySystem*>(instance))
            arraySystems.push_back(system);
        else if (auto* storageCollection = dynamic_cast<QDT_OLStorageSpecificCollection*>(instance))
            storageCollections.push_back(storageCollection);
        else if (auto* set = dynamic_cast<QDT_OLStorageRedundancySet*>(instance))
            redundancySets.push_back(set);
    }
    const auto guarded = [&run](const char* what, auto&& refresh) {
        try {
            refresh();
        } catch (...) {
            run.failed(what);
        }
    };
    for (QDT_OLArraySystem* system : arraySystems)
        guarded("array system refresh", [&] { system->manageDynamic(indicationsEnabled, context); });
    for (QDT_OLStorageSpecificCollection* storageCollection : storageCollections)
        guarded("collection refresh",
                [&] { storageCollection->manageDynamic(indicationsEnabled, context, arraySystems); });
    for (QDT_OLStorageRedundancySet* set : redundancySets)
        guarded("redundancy set refresh", [&] { set->manageDynamic(indicationsEnabled, context); });

    std::vector<CmpiCpp::CmpiInstance> statuses;
    for (QDT_OLStorageSpecificCollection* storageCollection : storageCollections)
        statuses.push_back(storageCollection->getInstance());
    return statuses;
}

}  // namespace

uint32_t QDTOrbalProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    const bool indicationsEnabled = _indicationsEnabled.load();
    if (indicationsEnabled && _heartbeatEnabled) {
        _logger.info("Send heartbeat indication");
        QDT_OrbalIndication(_logger, providerNameSpace)
            .sendIndication(QDT_OrbalIndication::HeartbeatEvent, QDT_OrbalIndication::Values(), ctx);
    }

    OrbalRun run(_logger);
    OrbalPreparedAlerts alerts;
    std::vector<CmpiCpp::CmpiInstance> statuses;
    {
        AutoMutex lock(&_mutex);
        // The collection does not change before applyRun: the index walk sees every controller once.
        for (unsigned int index = 0; index < _collection.size(); ++index) {
            auto* arrayController = dynamic_cast<QDT_OLArrayController*>(_collection.getManagedInstance(index));
            if (!arrayController)
                continue;
            _logger.info("handling controller");
            const int controllerIndex = arrayController->getControllerIndex();
            OrbalControllerChanges changes;
            try {
                arrayController->manageDynamic(indicationsEnabled, changes);
            } catch (...) {
                alerts.append(std::move(changes.alerts));
                run.failed("change detector of controller " + std::to_string(controllerIndex));
                continue;
            }
            alerts.append(std::move(changes.alerts));
            logChangeCounts(_logger, changes);

            OrbalReconciler reconciler(*this, run, controllerIndex, arrayController->getController(), changes);
            const std::string where = " of controller " + std::to_string(controllerIndex);
            try {
                reconciler.reconcileComponents();
            } catch (...) {
                run.failed("scan and creation" + where);
            }
            try {
                reconciler.relinkMovedDisks();
            } catch (...) {
                run.failed("disks in another enclosure" + where);
            }
            try {
                reconciler.addGainedPaths();
            } catch (...) {
                run.failed("gained paths" + where);
            }
            try {
                reconciler.reworkMemberships();
            } catch (...) {
                run.failed("logical-drive members" + where);
            }
        }
        applyRun(_collection, _logger, run);
        statuses = rollUp(_collection, _logger, run, indicationsEnabled, ctx);
    }

    alerts.deliver(ctx, _logger);
    _onWorkerPassDone();
    CmpiCpp::CmpiContext context(ctx);
    for (CmpiCpp::CmpiInstance& status : statuses)
        QDTUtil::postStatus(_logger, context, status);
    run.rethrowFailure();
    return 0;
}

}  // namespace QDT
