// Whether two managed instances belong together; the builders join drive
// cages to disk packages and target endpoints to initiator endpoints with
// them. Every match compares the controller index: two controllers can share
// box numbers and port names. Which instances belong to an adapter element
// is decided by identity (OrbalElementIdentity.h).
#ifndef QDT_ORBAL_ORBALMATCHES_H
#define QDT_ORBAL_ORBALMATCHES_H

namespace QDT {

class QDT_OLDiskPhysicalPackage;
class QDT_OLDriveCage;
class QDT_OLISASSCSIProtocolEndpoint;
class QDT_OLTSASSCSIProtocolEndpoint;

// Same controller and same enclosure box number.
bool driveCageMatchesDiskPackage(const QDT_OLDriveCage* driveCage, const QDT_OLDiskPhysicalPackage* package);

// Same port text and same controller number.
bool targetEndpointMatchesInitiator(const QDT_OLTSASSCSIProtocolEndpoint* target,
                                    const QDT_OLISASSCSIProtocolEndpoint* initiator);

}  // namespace QDT

#endif
