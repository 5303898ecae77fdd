/*
 * Names the computer-system-to-port-controller association and its two end roles, group first.
 */
#include "QDT_OLComputerSystemPortController.h"

namespace QDT {

const AssociationShape Orbal::ComputerSystemPortController =
    AssociationShape("QDT_OLComputerSystemPortController", "GroupComponent", "PartComponent");

}  // namespace QDT
