// "QDT_ServerProductPhysicalComponent": a server product (GroupComponent)
// contains a chassis (PartComponent).
#ifndef QDT_BASESERVER_QDT_SERVERPRODUCTPHYSICALCOMPONENT_H
#define QDT_BASESERVER_QDT_SERVERPRODUCTPHYSICALCOMPONENT_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (chassis, server product); the product's key comes first.
extern const AssociationShape ServerProductPhysicalComponentShape;
using QDT_ServerProductPhysicalComponent = Association<ServerProductPhysicalComponentShape>;

}  // namespace QDT

#endif
