#include "QDT_OLArraySystemDAPort.h"

namespace QDT {

// GroupComponent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemDAPort =
    AssociationShape("QDT_OLArraySystemDAPort", "GroupComponent", "PartComponent");

}  // namespace QDT
