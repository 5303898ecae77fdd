/*
 * Names the ISAS port association class and its GroupComponent, PartComponent roles.
 */
#include "QDT_OLArraySystemISASPort.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemISASPort =
    AssociationShape("QDT_OLArraySystemISASPort", "GroupComponent", "PartComponent");

}  // namespace QDT
