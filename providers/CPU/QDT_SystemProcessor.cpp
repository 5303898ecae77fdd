/*
 * Defines the holding shape: the processor is the PartComponent, the system the GroupComponent.
 */
#include "QDT_SystemProcessor.h"

namespace QDT {

const AssociationShape SystemProcessorShape =
    AssociationShape("QDT_SystemProcessor", "PartComponent", "GroupComponent");

}  // namespace QDT
