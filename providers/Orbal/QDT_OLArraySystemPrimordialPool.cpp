#include "QDT_OLArraySystemPrimordialPool.h"

namespace QDT {

// GroupComponent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemPrimordialPool =
    AssociationShape("QDT_OLArraySystemPrimordialPool", "GroupComponent", "PartComponent");

}  // namespace QDT
