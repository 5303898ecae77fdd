/*
 * Defines the product parent-child association shape, with the second end first for keys and
 * tests.
 */
#include "QDT_ProductParentChild.h"

namespace QDT {

const AssociationShape ProductParentChildShape =
    AssociationShape("QDT_ProductParentChild", "Child", "Parent").keysSecondEndFirst().testsSecondEndFirst();

}  // namespace QDT
