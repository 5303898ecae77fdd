// One controller's share of a worker run: from the change lists its
// detector handed over, it lists the instances of removed enclosures,
// drives and logical drives, builds those of new ones with the provider's
// builders, gives drives that gained a path their target ports, and reworks
// the extent, pool and redundancy-set associations of logical drives whose
// members changed. Nothing is deleted or added here: the run (OrbalRun)
// gathers it, and the worker applies it once every controller is done.
//
// Instances are matched to elements through maps by identity, built in one
// pass over the collection per controller, only when something changed: a
// disk or an enclosure by the identity it was built for
// (OrbalElementIdentity.h), a logical drive by its serial number, always on
// this controller only. The scan and creation are in OrbalReconciler.cpp,
// the steps that follow known drives in OrbalReconcilerChanges.cpp.
#ifndef QDT_ORBAL_ORBALRECONCILER_H
#define QDT_ORBAL_ORBALRECONCILER_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "OrbalBuildRecords.h"
#include "OrbalControllerChanges.h"
#include "OrbalController.h"
#include "OrbalWorkerRun.h"

namespace QDT {

class QDTOrbalProvider;
class QDT_OLArraySystem;
class QDT_OLDiskDrive;
class QDT_OLDiskPhysicalPackage;
class QDT_OLDriveCage;
class QDT_OLISASSCSIProtocolEndpoint;
class QDT_OLPhysicalPackage;
class QDT_OLSCSIProtocolController;
class QDT_OLStorageExtent;
class QDT_OLStorageRedundancySet;
class QDT_OLStorageVolume;
class OrbalTargetInstance;

class OrbalReconciler {
public:
    OrbalReconciler(QDTOrbalProvider& provider, OrbalRun& run, int controllerIndex, OrbalController* controller,
                    const OrbalControllerChanges& changes);

    // The four steps, in this order. Each element that fails is logged and
    // left out (OrbalRun::failed); the others go on.
    void reconcileComponents();  // scan and creation, when something came or went
    void relinkMovedDisks();     // a disk in another enclosure joins that enclosure's cage
    void addGainedPaths();
    void reworkMemberships();

private:
    // What this controller has in the collection, and what the run made for it.
    struct Instances {
        QDT_OLArraySystem* arraySystem = nullptr;
        QDT_OLPhysicalPackage* physicalPackage = nullptr;
        QDT_OLSCSIProtocolController* scsiController = nullptr;
        std::vector<PoolEntry> pools;
        std::vector<QDT_OLISASSCSIProtocolEndpoint*> initiatorEndpoints;
        std::vector<QDT_OLDriveCage*> driveCages;  // collection order
        std::vector<QDT_OLStorageExtent*> extents;  // collection order
        std::unordered_map<std::string, QDT_OLStorageExtent*> extentByDisk;
        std::unordered_map<std::string, QDT_OLDiskDrive*> driveByDisk;
        std::unordered_map<std::string, std::vector<OrbalTargetInstance*>> targetPortsByDisk;
        std::unordered_map<std::string, QDT_OLDiskPhysicalPackage*> packageByDisk;
        std::unordered_map<std::string, QDT_OLStorageVolume*> volumeBySerial;
        std::unordered_map<std::string, QDT_OLStorageRedundancySet*> redundancySetBySerial;
    };

    // The pool entries a Data extent joins: the array "1" (one array per controller).
    static constexpr const char* PoolArrayID = "1";

    // A new object appended to into, which owns it from then on.
    template <class T, class... Args>
    static T* _make(std::vector<CmpiManagedInstance*>& into, Args&&... args)
    {
        std::unique_ptr<T> made(new T(std::forward<Args>(args)...));
        into.push_back(made.get());
        return made.release();
    }
    // The value of a map, or a null pointer.
    template <class Map, class Key>
    static typename Map::mapped_type _findIn(const Map& map, const Key& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? typename Map::mapped_type() : found->second;
    }

    // Who a disk of the current snapshot is, and who one of the snapshot the
    // detector replaced was (the removed disks and previous members).
    std::string _identityOf(const OrbalPhysicalDisk& disk) const;
    std::string _previousIdentityOf(const OrbalPhysicalDisk& disk) const;
    bool _somethingCameOrWent() const;
    // One pass over the collection; with scanRemovals, also lists the
    // instances of removed components.
    void _walkCollection(bool scanRemovals);
    void _ensureWalked();
    // A new instance of this run joins the maps, as a later step must find it.
    void _learn(CmpiManagedInstance* instance);
    void _remove(CmpiManagedInstance* instance, const char* logText);

    void _recordCurrentComponents(std::vector<DiskPath>& spareDiskPaths, std::vector<DiskPath>& nonSpareDiskPaths);
    void _createEnclosures();
    void _createPhysicalDisks(std::vector<DiskPath>& spareDiskPaths, std::vector<DiskPath>& nonSpareDiskPaths);
    void _createLogicalDisks(const std::vector<DiskPath>& spareDiskPaths,
                             const std::vector<DiskPath>& nonSpareDiskPaths);
    void _joinPackagesToNewCages(const std::vector<DriveCagePath>& cages);
    // A new association of the package with the cage, handed to the run.
    void _joinPackageToCage(QDT_OLDriveCage* cage, QDT_OLDiskPhysicalPackage* package);

    void _addGainedPaths(const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalPath>& previous, size_t k);
    void _reworkConfigurations();
    void _listSparesOfRemovedLogicalDisks();
    // Lists in the run the extent associations the current disks and logical drives hold.
    void _holdLinks();
    void _reworkMembership(const OrbalLogicalDisk& logicalDisk, const std::vector<OrbalPhysicalDisk>& previous,
                           size_t i);

    // Hands the builder's new instances to the run and the maps.
    void _adopt(std::vector<CmpiManagedInstance*>& built);

    QDTOrbalProvider& _provider;
    OrbalRun& _run;
    const int _controllerIndex;
    OrbalController* const _controller;
    const OrbalControllerChanges& _changes;
    Logger& _logger;
    Instances _instances;
    bool _walked = false;
};

}  // namespace QDT

#endif
