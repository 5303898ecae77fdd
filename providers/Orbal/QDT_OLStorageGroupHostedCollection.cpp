#include "QDT_OLStorageGroupHostedCollection.h"

namespace QDT {

// Antecedent (the computer system) first, in the keys and the test.
const AssociationShape Orbal::StorageGroupHostedCollection =
    AssociationShape("QDT_OLStorageGroupHostedCollection", "Antecedent", "Dependent");

}  // namespace QDT
