/*
 * Names the port controller association class, with roles SameElement then SystemElement.
 */
#include "QDT_OLArraySystemPortController.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemPortController =
    AssociationShape("QDT_OLArraySystemPortController", "SameElement", "SystemElement");

}  // namespace QDT
