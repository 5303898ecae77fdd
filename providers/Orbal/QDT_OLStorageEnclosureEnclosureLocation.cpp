/*
 * Only the keys put the second end, the location, ahead of the enclosure; the test keeps the
 * default order.
 */
#include "QDT_OLStorageEnclosureEnclosureLocation.h"

namespace QDT {

const AssociationShape Orbal::StorageEnclosureEnclosureLocation =
    AssociationShape("QDT_OLStorageEnclosureEnclosureLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst();

}  // namespace QDT
