#include "QDT_OLStoragePoolStorageExtent.h"

namespace QDT {

// GroupComponent (the pool) first, in the keys and the test.
const AssociationShape Orbal::StoragePoolStorageExtent =
    AssociationShape("QDT_OLStoragePoolStorageExtent", "GroupComponent", "PartComponent");

}  // namespace QDT
