#include "QDT_OLSCSIProtocolEndpointSCSIProtocolController.h"

namespace QDT {

// AvailableSAP (the endpoint) first, in the keys and the test.
const AssociationShape Orbal::SCSIProtocolEndpointSCSIProtocolController =
    AssociationShape("QDT_OLSCSIProtocolEndpointSCSIProtocolController", "AvailableSAP", "ManagedElement");

}  // namespace QDT
