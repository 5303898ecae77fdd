#include "QDT_OLArraySystemStoragePool.h"

namespace QDT {

// GroupComponent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemStoragePool =
    AssociationShape("QDT_OLArraySystemStoragePool", "GroupComponent", "PartComponent");

}  // namespace QDT
