/*
 * Keys and test both put the second end, the Dependent volume, ahead of the extent.
 */
#include "QDT_OLStorageExtentStorageVolume.h"

namespace QDT {

const AssociationShape Orbal::StorageExtentStorageVolume =
    AssociationShape("QDT_OLStorageExtentStorageVolume", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
