#include "QDT_OLArraySystemStorageVolume.h"

namespace QDT {

// GroupComponent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemStorageVolume =
    AssociationShape("QDT_OLArraySystemStorageVolume", "GroupComponent", "PartComponent");

}  // namespace QDT
