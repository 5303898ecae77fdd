/*
 * Defines the product-to-physical-package association's class and its two reference names.
 */
#include "QDT_OLProductPhysicalPackage.h"

namespace QDT {

const AssociationShape Orbal::ProductPhysicalPackage =
    AssociationShape("QDT_OLProductPhysicalPackage", "GroupComponent", "PartComponent");

}  // namespace QDT
