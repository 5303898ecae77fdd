// A disk drive (Dependent, listed first) runs its firmware (Antecedent),
// current and installed, upgradeable by its owner. Only a disk with a serial
// number has a firmware object, so only such a disk has this association.
#ifndef QDT_ORBAL_QDT_OLDISKDRIVEDISKDRIVEFIRMWARE_H
#define QDT_ORBAL_QDT_OLDISKDRIVEDISKDRIVEFIRMWARE_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLDiskDriveFirmware.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskDriveDiskDriveFirmware;
}  // namespace Orbal

using QDT_OLDiskDriveDiskDriveFirmware =
    OrbalAssociation<Orbal::DiskDriveDiskDriveFirmware, QDT_OLDiskDrive, QDT_OLDiskDriveFirmware>;

}  // namespace QDT

#endif
