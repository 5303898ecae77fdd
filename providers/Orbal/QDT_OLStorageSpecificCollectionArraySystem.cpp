#include "QDT_OLStorageSpecificCollectionArraySystem.h"

namespace QDT {

// Member (the array system) first, in the keys and the test.
const AssociationShape Orbal::StorageSpecificCollectionArraySystem =
    AssociationShape("QDT_OLStorageSpecificCollectionArraySystem", "Collection", "Member")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
