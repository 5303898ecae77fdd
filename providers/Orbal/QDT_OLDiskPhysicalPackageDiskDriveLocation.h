// A disk's physical package (Element) sits at its drive location
// (PhysicalLocation, listed first).
#ifndef QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGEDISKDRIVELOCATION_H
#define QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGEDISKDRIVELOCATION_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDiskDriveLocation.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskPhysicalPackageDiskDriveLocation;
}  // namespace Orbal

using QDT_OLDiskPhysicalPackageDiskDriveLocation =
    OrbalAssociation<Orbal::DiskPhysicalPackageDiskDriveLocation, QDT_OLDiskPhysicalPackage, QDT_OLDiskDriveLocation>;

}  // namespace QDT

#endif
