/*
 * Names the drive-to-statistics association and its two roles, ManagedElement then Stats.
 */
#include "QDT_OLDiskDriveMediaAccessStatData.h"

namespace QDT {

const AssociationShape Orbal::DiskDriveMediaAccessStatData =
    AssociationShape("QDT_OLDiskDriveMediaAccessStatData", "ManagedElement", "Stats");

}  // namespace QDT
