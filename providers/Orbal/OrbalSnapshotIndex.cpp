#include "OrbalSnapshotIndex.h"

#include "OrbalElementIdentity.h"

namespace QDT {

std::string orbalLogicalDiskIdentity(int, const OrbalLogicalDisk& logicalDisk)
{
    return logicalDisk.getSerialNumber();
}

OrbalSnapshotIndex<OrbalEnclosure> orbalEnclosureIndex(int controllerIndex, const std::vector<OrbalEnclosure>& snapshot)
{
    return {controllerIndex, snapshot, [](int controller, const OrbalEnclosure& enclosure) {
                return orbalEnclosureIdentity(controller, enclosure);
            }};
}

OrbalSnapshotIndex<OrbalPhysicalDisk> orbalPhysicalDiskIndex(int controllerIndex,
                                                             const std::vector<OrbalPhysicalDisk>& snapshot)
{
    return {controllerIndex, snapshot,
            [](int controller, const OrbalPhysicalDisk& disk) { return orbalDiskIdentity(controller, disk); }};
}

OrbalSnapshotIndex<OrbalLogicalDisk> orbalLogicalDiskIndex(int controllerIndex,
                                                           const std::vector<OrbalLogicalDisk>& snapshot)
{
    return {controllerIndex, snapshot, orbalLogicalDiskIdentity};
}

}  // namespace QDT
