/*
 * Names the computer-system-to-array-system association and its two end roles, group first.
 */
#include "QDT_OLComputerSystemArraySystem.h"

namespace QDT {

const AssociationShape Orbal::ComputerSystemArraySystem =
    AssociationShape("QDT_OLComputerSystemArraySystem", "GroupComponent", "PartComponent");

}  // namespace QDT
