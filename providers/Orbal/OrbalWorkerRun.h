// What one run of the array worker gathers before it changes the instance
// collection: what to remove, what to add, and the records the controllers'
// steps pass on. Nothing of it outlives the run; new instances that were
// never handed to the collection are freed with it.
#ifndef QDT_ORBAL_ORBALWORKERRUN_H
#define QDT_ORBAL_ORBALWORKERRUN_H

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OrbalBuildRecords.h"
#include "OrbalRemovalSweep.h"

namespace QDT {

class OrbalRun {
public:
    explicit OrbalRun(Logger& logger) : _logger(logger) {}
    ~OrbalRun()
    {
        for (CmpiManagedInstance* instance : instancesToAdd)
            delete instance;
    }
    OrbalRun(const OrbalRun&) = delete;
    OrbalRun& operator=(const OrbalRun&) = delete;

    // Instances of the collection to delete, found by the steps; a new
    // instance of this run listed here is dropped instead of added.
    OrbalRemovals instancesToRemove;
    // Owned until handed to the collection, in the order they are added.
    std::vector<CmpiManagedInstance*> instancesToAdd;
    // Kept across controllers: a disk package joins the cages of its own controller.
    std::vector<DriveCagePath> driveCagePaths;
    // Extents whose spare-to-data associations are looked at, and extents
    // that left a logical drive as data or as spare.
    OrbalPathSet passiveSpareExtents;
    OrbalPathSet leavingDataExtentPaths;
    OrbalPathSet leavingSpareExtentPaths;
    // Packages of disks that moved to another enclosure: their links to a cage go.
    OrbalPathSet movedDiskPackages;
    // The associations that the current disks and logical drives still hold,
    // by their two ends in order: the data extent's volume, pool and
    // redundancy set, and the spare extent's set and the data extent it
    // stands in for. An association of those classes at one of the extents
    // above goes unless it is here: a spare and a disk can serve several
    // logical drives, and the one that went may not have been the last.
    std::set<std::pair<const CmpiManagedInstance*, const CmpiManagedInstance*>> heldLinks;

    // Logs an element that could not be built or removed; the run goes on
    // and reports the first such failure at its end.
    void failed(const std::string& what)
    {
        _logger.error("%s failed: %s", what.c_str(), describe(std::current_exception()).c_str());
        if (!_failure)
            _failure = std::current_exception();
    }
    void rethrowFailure() const
    {
        if (_failure)
            std::rethrow_exception(_failure);
    }
    bool hasFailed() const { return static_cast<bool>(_failure); }

    static std::string describe(const std::exception_ptr& failure);

private:
    Logger& _logger;
    std::exception_ptr _failure;
};

}  // namespace QDT

#endif
