/*
 * Names the package-to-location association; the PhysicalLocation end comes first in its keys and
 * in its tests.
 */
#include "QDT_OLDiskPhysicalPackageDiskDriveLocation.h"

namespace QDT {

const AssociationShape Orbal::DiskPhysicalPackageDiskDriveLocation =
    AssociationShape("QDT_OLDiskPhysicalPackageDiskDriveLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
