// A disk drive (Antecedent, listed first) holds its storage extent, the
// disk's raw capacity (Dependent).
#ifndef QDT_ORBAL_QDT_OLDISKDRIVESTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLDISKDRIVESTORAGEEXTENT_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageExtent.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskDriveStorageExtent;
}  // namespace Orbal

using QDT_OLDiskDriveStorageExtent =
    OrbalAssociation<Orbal::DiskDriveStorageExtent, QDT_OLDiskDrive, QDT_OLStorageExtent>;

}  // namespace QDT

#endif
