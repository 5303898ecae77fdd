/*
 * Defines the chassis-in-product association shape, taking the second end (the product) first for
 * keys and tests.
 */
#include "QDT_ServerProductPhysicalComponent.h"

namespace QDT {

const AssociationShape ServerProductPhysicalComponentShape =
    AssociationShape("QDT_ServerProductPhysicalComponent", "PartComponent", "GroupComponent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
