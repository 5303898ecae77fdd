// "QDT_ProductParentChild": on the Talvoren platform, the aggregate product
// (Parent) holds each blade's server product (Child).
#ifndef QDT_BASESERVER_QDT_PRODUCTPARENTCHILD_H
#define QDT_BASESERVER_QDT_PRODUCTPARENTCHILD_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (server product, aggregate product); the aggregate's key comes first.
extern const AssociationShape ProductParentChildShape;
using QDT_ProductParentChild = Association<ProductParentChildShape>;

}  // namespace QDT

#endif
