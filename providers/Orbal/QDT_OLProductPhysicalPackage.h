// The product (GroupComponent) comprises the array system's physical package
// (PartComponent).
#ifndef QDT_ORBAL_QDT_OLPRODUCTPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLPRODUCTPHYSICALPACKAGE_H

#include "OrbalAssociation.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLProduct.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ProductPhysicalPackage;
}  // namespace Orbal

using QDT_OLProductPhysicalPackage =
    OrbalAssociation<Orbal::ProductPhysicalPackage, QDT_OLProduct, QDT_OLPhysicalPackage>;

}  // namespace QDT

#endif
