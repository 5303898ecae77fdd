#include "QDT_OLArraySystemSCSIProtocolController.h"

namespace QDT {

// GroupComponent (the array system) first, in the keys and the test.
const AssociationShape Orbal::ArraySystemSCSIProtocolController =
    AssociationShape("QDT_OLArraySystemSCSIProtocolController", "GroupComponent", "PartComponent");

}  // namespace QDT
