/*
 * Both modifiers put the second end, the Dependent redundancy set, first in keys and test.
 */
#include "QDT_OLSpareExtentStorageRedundancySet.h"

namespace QDT {

const AssociationShape Orbal::SpareExtentStorageRedundancySet =
    AssociationShape("QDT_OLSpareExtentStorageRedundancySet", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
