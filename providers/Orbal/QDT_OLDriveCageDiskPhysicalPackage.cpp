/*
 * Defines the cage-to-disk-package association shape, with the package end's key listed first.
 */
#include "QDT_OLDriveCageDiskPhysicalPackage.h"

namespace QDT {

const AssociationShape Orbal::DriveCageDiskPhysicalPackage =
    AssociationShape("QDT_OLDriveCageDiskPhysicalPackage", "GroupComponent", "PartComponent")
        .keysSecondEndFirst();

}  // namespace QDT
