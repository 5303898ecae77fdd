// Whether an adapter element (a physical disk, an enclosure) is the one a
// managed instance stands for, or whether two managed instances belong
// together. The builders join drive cages to disk packages, disks to their
// extents' records and target endpoints to initiator endpoints with them; the
// worker finds the instances of removed or changed components with them.
//
// Disk rule: a given serial number must equal the disk's exactly (no blank
// squeezed, no case folded); an empty one matches only a disk without a
// serial number in the same enclosure box and bay.
// Path rule: the disk is reached through the given port and sits in the
// given enclosure box and bay.
// Enclosure rule: equal enclosure box numbers. Controller numbers are not
// compared here: the worker walks one controller's instances at a time.
#ifndef QDT_ORBAL_ORBALMATCHES_H
#define QDT_ORBAL_ORBALMATCHES_H

#include "OrbalBuildRecords.h"
#include "OrbalEnclosure.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

class QDT_OLDiskDrive;
class QDT_OLDiskDriveLocation;
class QDT_OLDiskPhysicalPackage;
class QDT_OLDriveCage;
class QDT_OLDriveCageLocation;
class QDT_OLEnclosureFirmware;
class QDT_OLISASSCSIProtocolEndpoint;
class QDT_OLMediaAccessStatData;
class QDT_OLStorageEnclosure;
class QDT_OLStorageEnclosureLocation;
class QDT_OLStorageEnclosureProcessor;
class QDT_OLStorageExtent;
class QDT_OLTSASPort;
class QDT_OLTSASSCSIProtocolEndpoint;

// Same controller and same enclosure box number.
bool driveCageMatchesDiskPackage(const QDT_OLDriveCage* driveCage, const QDT_OLDiskPhysicalPackage* package);

bool enclosureMatchesDriveCage(const OrbalEnclosure& enclosure, const QDT_OLDriveCage* instance);
bool enclosureMatchesStorageEnclosure(const OrbalEnclosure& enclosure, const QDT_OLStorageEnclosure* instance);
bool enclosureMatchesEnclosureProcessor(const OrbalEnclosure& enclosure,
                                        const QDT_OLStorageEnclosureProcessor* instance);
bool enclosureMatchesDriveCageLocation(const OrbalEnclosure& enclosure, const QDT_OLDriveCageLocation* instance);
bool enclosureMatchesEnclosureLocation(const OrbalEnclosure& enclosure,
                                       const QDT_OLStorageEnclosureLocation* instance);
bool enclosureMatchesEnclosureFirmware(const OrbalEnclosure& enclosure, const QDT_OLEnclosureFirmware* instance);

bool diskMatchesStorageExtent(const OrbalPhysicalDisk& disk, const QDT_OLStorageExtent* instance);
bool diskMatchesDiskDrive(const OrbalPhysicalDisk& disk, const QDT_OLDiskDrive* instance);
bool diskMatchesDiskDriveLocation(const OrbalPhysicalDisk& disk, const QDT_OLDiskDriveLocation* instance);
bool diskMatchesDiskPackage(const OrbalPhysicalDisk& disk, const QDT_OLDiskPhysicalPackage* instance);
bool diskMatchesMediaAccessStatData(const OrbalPhysicalDisk& disk, const QDT_OLMediaAccessStatData* instance);
bool diskMatchesDiskPath(const OrbalPhysicalDisk& disk, const DiskPath& record);

// Same port text and same controller number.
bool targetEndpointMatchesInitiator(const QDT_OLTSASSCSIProtocolEndpoint* target,
                                    const QDT_OLISASSCSIProtocolEndpoint* initiator);
bool diskMatchesTargetPort(const OrbalPhysicalDisk& disk, const QDT_OLTSASPort* instance);
bool diskMatchesTargetEndpoint(const OrbalPhysicalDisk& disk, const QDT_OLTSASSCSIProtocolEndpoint* instance);

}  // namespace QDT

#endif
