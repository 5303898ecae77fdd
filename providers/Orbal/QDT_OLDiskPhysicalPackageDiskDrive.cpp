/*
 * Names the package-to-drive association; its keys and tests take the Dependent drive first.
 */
#include "QDT_OLDiskPhysicalPackageDiskDrive.h"

namespace QDT {

const AssociationShape Orbal::DiskPhysicalPackageDiskDrive =
    AssociationShape("QDT_OLDiskPhysicalPackageDiskDrive", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
