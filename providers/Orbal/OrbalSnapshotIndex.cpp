/*
 * Builds the per-snapshot indexes for enclosures, physical disks and logical drives by pairing
 * each element list with the identity rule of its kind.
 */
#include "OrbalSnapshotIndex.h"

namespace QDT {

// The controller index is ignored: a logical drive is known by its serial number alone.
std::string orbalLogicalDiskIdentity(int, const OrbalLogicalDisk& logicalDisk)
{
    return logicalDisk.getSerialNumber();
}

OrbalSnapshotIndex<OrbalEnclosure> orbalEnclosureIndex(int controllerIndex, const std::vector<OrbalEnclosure>& elements,
                                                       const OrbalSerialNames& serials)
{
    // The lambda captures controllerIndex and serials by reference, which holds because the index
    // constructor calls it only while building and does not keep it.
    return {elements, [&](const OrbalEnclosure& enclosure) {
                return orbalEnclosureIdentity(controllerIndex, enclosure, serials);
            }};
}

OrbalSnapshotIndex<OrbalPhysicalDisk> orbalPhysicalDiskIndex(int controllerIndex,
                                                             const std::vector<OrbalPhysicalDisk>& elements,
                                                             const OrbalSerialNames& serials)
{
    return {elements,
            [&](const OrbalPhysicalDisk& disk) { return orbalDiskIdentity(controllerIndex, disk, serials); }};
}

OrbalSnapshotIndex<OrbalLogicalDisk> orbalLogicalDiskIndex(int controllerIndex,
                                                           const std::vector<OrbalLogicalDisk>& elements)
{
    return {elements, [&](const OrbalLogicalDisk& logicalDisk) {
                return orbalLogicalDiskIdentity(controllerIndex, logicalDisk);
            }};
}

}  // namespace QDT
