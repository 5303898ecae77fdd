/*
 * Names the TSAS port association class and its GroupComponent, PartComponent roles.
 */
#include "QDT_OLArraySystemTSASPort.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemTSASPort =
    AssociationShape("QDT_OLArraySystemTSASPort", "GroupComponent", "PartComponent");

}  // namespace QDT
