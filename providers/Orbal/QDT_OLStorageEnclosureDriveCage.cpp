/*
 * Only the keys put the second end, the drive cage, first; the test keeps the default order.
 */
#include "QDT_OLStorageEnclosureDriveCage.h"

namespace QDT {

const AssociationShape Orbal::StorageEnclosureDriveCage =
    AssociationShape("QDT_OLStorageEnclosureDriveCage", "GroupComponent", "PartComponent")
        .keysSecondEndFirst();

}  // namespace QDT
