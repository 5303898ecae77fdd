/*
 * Names the redundancy-set membership association, with Collection as its first end.
 */
#include "QDT_OLStorageRedundancySetStorageExtent.h"

namespace QDT {

const AssociationShape Orbal::StorageRedundancySetStorageExtent =
    AssociationShape("QDT_OLStorageRedundancySetStorageExtent", "Collection", "Member");

}  // namespace QDT
