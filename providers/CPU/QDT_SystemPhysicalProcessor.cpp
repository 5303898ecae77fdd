/*
 * Defines the containment shape: the chip is the PartComponent, the chassis the GroupComponent.
 */
#include "QDT_SystemPhysicalProcessor.h"

namespace QDT {

const AssociationShape SystemPhysicalProcessorShape =
    AssociationShape("QDT_SystemPhysicalProcessor", "PartComponent", "GroupComponent");

}  // namespace QDT
