// What one run of a controller's change detector hands the worker: the
// thirteen change lists and the disks that moved to another enclosure
// (copies of the adapter's elements), the serial numbers that name elements
// in the replaced and the current snapshot, what the replaced snapshot said
// of the elements the worker reworks, and the alerts the run prepared, which
// the worker delivers once it has released the provider mutex. The worker
// owns one per controller and run.
#ifndef QDT_ORBAL_ORBALCONTROLLERCHANGES_H
#define QDT_ORBAL_ORBALCONTROLLERCHANGES_H

#include <vector>

#include "OrbalElementIdentity.h"
#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPhysicalDisk.h"
#include "OrbalPreparedAlert.h"

namespace QDT {

struct OrbalControllerChanges {
    // The controller's enclosures: the adapter's newest when the disk vector
    // count moved, else the last consumed ones. Likewise for the disks below.
    std::vector<OrbalEnclosure> currentEnclosures;
    std::vector<OrbalEnclosure> newEnclosures;
    std::vector<OrbalEnclosure> removedEnclosures;
    std::vector<OrbalEnclosure> pathChangedEnclosures;  // appended to, never emptied by the detector
    std::vector<OrbalLogicalDisk> currentLogicalDisks;
    std::vector<OrbalLogicalDisk> newLogicalDisks;
    std::vector<OrbalLogicalDisk> removedLogicalDisks;
    std::vector<OrbalPhysicalDisk> currentPhysicalDisks;
    std::vector<OrbalPhysicalDisk> newPhysicalDisks;
    std::vector<OrbalPhysicalDisk> removedPhysicalDisks;
    std::vector<OrbalPhysicalDisk> configChangedPhysicalDisks;  // unconfigured, data or spare changed
    std::vector<OrbalPhysicalDisk> spareChangedPhysicalDisks;   // active flag or replaced disk changed
    std::vector<OrbalPhysicalDisk> pathChangedPhysicalDisks;    // appended to, never emptied by the detector
    std::vector<OrbalPhysicalDisk> enclosureChangedPhysicalDisks;  // moved to another enclosure

    // The serial numbers that name the enclosures and the disks in the
    // snapshot the detector replaced and in the current one: the removed
    // elements and the previous members below are known by the first, the
    // others by the second.
    OrbalSerialNames previousEnclosureSerials;
    OrbalSerialNames currentEnclosureSerials;
    OrbalSerialNames previousDiskSerials;
    OrbalSerialNames currentDiskSerials;

    // Parallel to pathChangedPhysicalDisks: each disk's path list in the
    // snapshot the detector replaced (the disks themselves carry their new
    // one as their last paths).
    std::vector<std::vector<OrbalPhysicalPath>> previousPathsOfPathChangedDisks;
    // Parallel to currentLogicalDisks: each logical disk's members in the
    // snapshot the detector replaced; none for a new logical disk.
    std::vector<std::vector<OrbalPhysicalDisk>> previousMembersOfCurrentLogicalDisks;

    // In the order the rules raised them; appended to.
    OrbalPreparedAlerts alerts;

    // Empties everything; the worker calls it before each detector run.
    void clear() { *this = OrbalControllerChanges(); }

    // What the detector empties itself: all but the two path-change lists
    // (with the previous paths) and the alerts, which it only appends to.
    void clearRefilledLists()
    {
        currentEnclosures.clear();
        newEnclosures.clear();
        removedEnclosures.clear();
        currentLogicalDisks.clear();
        newLogicalDisks.clear();
        removedLogicalDisks.clear();
        currentPhysicalDisks.clear();
        newPhysicalDisks.clear();
        removedPhysicalDisks.clear();
        configChangedPhysicalDisks.clear();
        spareChangedPhysicalDisks.clear();
        enclosureChangedPhysicalDisks.clear();
        previousEnclosureSerials = currentEnclosureSerials = OrbalSerialNames();
        previousDiskSerials = currentDiskSerials = OrbalSerialNames();
        previousMembersOfCurrentLogicalDisks.clear();
    }
};

}  // namespace QDT

#endif
