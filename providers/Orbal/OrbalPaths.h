// The object paths of the elements an alert names, made straight from the
// adapter's records without the managed instance: the array controller, a
// storage volume, a disk drive, a storage enclosure and its processor. Each
// is exactly the path the matching class gives for the same element (host,
// namespace, keys and their order), so a client can follow an alert's
// AlertingManagedElement to the instance.
#ifndef QDT_ORBAL_ORBALPATHS_H
#define QDT_ORBAL_ORBALPATHS_H

#include <string>

#include "CmpiObjectPath.h"
#include "OrbalControllerData.h"
#include "OrbalElementIdentity.h"
#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

CmpiCpp::CmpiObjectPath makeArrayControllerPath(const OrbalControllerData& data, int controllerIndex);
CmpiCpp::CmpiObjectPath makeStorageVolumePath(const OrbalControllerData& data, int controllerIndex,
                                              const OrbalLogicalDisk& logicalDisk);
// serials: those of the disk's snapshot.
CmpiCpp::CmpiObjectPath makeDiskDrivePath(const OrbalControllerData& data, int controllerIndex,
                                          const OrbalPhysicalDisk& disk, const OrbalSerialNames& serials);
CmpiCpp::CmpiObjectPath makeStorageEnclosurePath(int controllerIndex, const OrbalEnclosure& enclosure);
CmpiCpp::CmpiObjectPath makeStorageEnclosureProcessorPath(int controllerIndex, const OrbalEnclosure& enclosure);

namespace Orbal {

// The disk drive's DeviceID: "MODEL-SERIAL" without blanks, or, for a disk
// without a serial number that names it (a blank-only or a repeated one
// included), "2-1:4": controller number, enclosure box number and bay.
// serialNumber: the one that names the disk (OrbalSerialNames::of).
std::string diskDriveDeviceID(int controllerIndex, const std::string& model, const std::string& serialNumber,
                              int enclosureBoxNumber, int bay);
// "1-0": controller number and enclosure box number, the key of the
// enclosure classes.
std::string enclosureIdentity(int controllerIndex, unsigned int enclosureBoxNumber);

}  // namespace Orbal

}  // namespace QDT

#endif
