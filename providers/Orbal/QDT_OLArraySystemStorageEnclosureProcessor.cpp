/*
 * Names the enclosure processor association class and its GroupComponent and PartComponent roles.
 */
#include "QDT_OLArraySystemStorageEnclosureProcessor.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemStorageEnclosureProcessor =
    AssociationShape("QDT_OLArraySystemStorageEnclosureProcessor", "GroupComponent", "PartComponent");

}  // namespace QDT
