/*
 * Names the core-containment association. keysSecondEndFirst orders its keys processor first, then
 * core.
 */
#include "QDT_ProcessorCoreComponent.h"

namespace QDT {

const AssociationShape ProcessorCoreComponentShape =
    AssociationShape("QDT_ProcessorCoreComponent", "PartComponent", "GroupComponent").keysSecondEndFirst();

}  // namespace QDT
