// A drive cage (GroupComponent) holds the package of a disk in it
// (PartComponent), listed first.
#ifndef QDT_ORBAL_QDT_OLDRIVECAGEDISKPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLDRIVECAGEDISKPHYSICALPACKAGE_H

#include "OrbalAssociation.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDiskPhysicalPackage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DriveCageDiskPhysicalPackage;
}  // namespace Orbal

using QDT_OLDriveCageDiskPhysicalPackage =
    OrbalAssociation<Orbal::DriveCageDiskPhysicalPackage, QDT_OLDriveCage, QDT_OLDiskPhysicalPackage>;

}  // namespace QDT

#endif
