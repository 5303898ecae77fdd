// A disk's physical package (Antecedent) realises its disk drive
// (Dependent, listed first).
#ifndef QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGEDISKDRIVE_H
#define QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGEDISKDRIVE_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskPhysicalPackage.h"
#include "QDT_OLDiskDrive.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskPhysicalPackageDiskDrive;
}  // namespace Orbal

using QDT_OLDiskPhysicalPackageDiskDrive =
    OrbalAssociation<Orbal::DiskPhysicalPackageDiskDrive, QDT_OLDiskPhysicalPackage, QDT_OLDiskDrive>;

}  // namespace QDT

#endif
