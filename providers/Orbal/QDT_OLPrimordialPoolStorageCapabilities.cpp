#include "QDT_OLPrimordialPoolStorageCapabilities.h"

namespace QDT {

// ManagedElement (the pool) first in the keys; the capabilities first in the test.
const AssociationShape Orbal::PrimordialPoolStorageCapabilities =
    AssociationShape("QDT_OLPrimordialPoolStorageCapabilities", "ManagedElement", "Capabilities")
        .testsSecondEndFirst();

}  // namespace QDT
