/*
 * Names the storage extent association class and its GroupComponent, PartComponent roles.
 */
#include "QDT_OLArraySystemStorageExtent.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemStorageExtent =
    AssociationShape("QDT_OLArraySystemStorageExtent", "GroupComponent", "PartComponent");

}  // namespace QDT
