#include "QDT_OLDiskDriveTSASSCSIProtocolEndpoint.h"

namespace QDT {

// AvailableSAP (the endpoint) first, in the keys and the test.
const AssociationShape Orbal::DiskDriveTSASSCSIProtocolEndpoint =
    AssociationShape("QDT_OLDiskDriveTSASSCSIProtocolEndpoint", "ManagedElement", "AvailableSAP")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

}  // namespace QDT
