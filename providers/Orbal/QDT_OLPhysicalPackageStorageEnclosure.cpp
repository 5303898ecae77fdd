/*
 * Shapes the package-to-enclosure association; only its keys, not its test, take the enclosure end
 * first.
 */
#include "QDT_OLPhysicalPackageStorageEnclosure.h"

namespace QDT {

const AssociationShape Orbal::PhysicalPackageStorageEnclosure =
    AssociationShape("QDT_OLPhysicalPackageStorageEnclosure", "GroupComponent", "PartComponent")
        .keysSecondEndFirst();

}  // namespace QDT
