// What a controller's change detector hands the worker in one run: the
// thirteen change lists, and what the snapshot it replaced said of the
// drives that changed paths and of the current logical drives (the adapter
// element already carries the new state).
#ifndef QDT_ORBAL_ORBALCHANGELISTS_H
#define QDT_ORBAL_ORBALCHANGELISTS_H

#include <vector>

#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPhysicalDisk.h"
#include "OrbalPhysicalPath.h"

namespace QDT {

struct OrbalChangeLists {
    std::vector<OrbalEnclosure> currentEnclosures, newEnclosures, removedEnclosures, pathChangedEnclosures;
    std::vector<OrbalLogicalDisk> currentLogicalDisks, newLogicalDisks, removedLogicalDisks;
    std::vector<OrbalPhysicalDisk> currentPhysicalDisks, newPhysicalDisks, removedPhysicalDisks,
        configChangedPhysicalDisks, spareChangedPhysicalDisks, pathChangedPhysicalDisks;

    // Parallel to pathChangedPhysicalDisks: each drive's paths before the change.
    std::vector<std::vector<OrbalPhysicalPath>> previousPaths;
    // Parallel to currentLogicalDisks: each drive's members before the run
    // (data disks, then spares), as the previous snapshot had them.
    std::vector<std::vector<OrbalPhysicalDisk>> previousMembers;
};

}  // namespace QDT

#endif
