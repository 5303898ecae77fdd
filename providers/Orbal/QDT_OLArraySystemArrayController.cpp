/*
 * Names the association class and its two roles, GroupComponent then PartComponent.
 */
#include "QDT_OLArraySystemArrayController.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemArrayController =
    AssociationShape("QDT_OLArraySystemArrayController", "GroupComponent", "PartComponent");

}  // namespace QDT
