// The small records by which the provider core's builders pass what one of
// them made to the next: the drive cages (enclosures first), the extents of
// the Data and Spare drives (physical drives next), and the storage pools.
// The pointers are the collection's objects, not owned.
#ifndef QDT_ORBAL_ORBALBUILDRECORDS_H
#define QDT_ORBAL_ORBALBUILDRECORDS_H

#include <string>
#include <vector>

#include "OrbalPhysicalPath.h"

namespace QDT {

class QDT_OLDriveCage;
class QDT_OLStorageExtent;
class QDT_OLStoragePool;

// One per drive cage. The controller number goes with the box number: two
// controllers may each have an enclosure at the same box index, and a disk
// joins only its own controller's cage.
struct DriveCagePath {
    std::string serialNumber;
    int controllerIndex = 0;
    unsigned int enclosureBoxNumber = 0;
    std::vector<OrbalPhysicalPath> paths;
    QDT_OLDriveCage* driveCage = nullptr;
};

// One per physical drive of configuration Data or Spare.
struct DiskPath {
    std::string serialNumber;  // the one that names the disk (OrbalSerialNames); empty when none does
    std::vector<OrbalPhysicalPath> paths;
    int enclosureBoxNumber = 0;
    int bay = 0;
    int id = -1;  // the drive's identifier, filled only where membership changes need it
    QDT_OLStorageExtent* extent = nullptr;
};

// One per storage pool of a controller.
struct PoolEntry {
    std::string arrayID;
    QDT_OLStoragePool* pool = nullptr;
};

}  // namespace QDT

#endif
