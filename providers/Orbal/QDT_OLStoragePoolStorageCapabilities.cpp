#include "QDT_OLStoragePoolStorageCapabilities.h"

namespace QDT {

// ManagedElement (the pool) first in the keys; the capabilities first in the test.
const AssociationShape Orbal::StoragePoolStorageCapabilities =
    AssociationShape("QDT_OLStoragePoolStorageCapabilities", "ManagedElement", "Capabilities")
        .testsSecondEndFirst();

}  // namespace QDT
