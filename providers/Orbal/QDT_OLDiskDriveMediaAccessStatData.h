// A disk drive (ManagedElement, listed first) and its error and activity
// counters (Stats).
#ifndef QDT_ORBAL_QDT_OLDISKDRIVEMEDIAACCESSSTATDATA_H
#define QDT_ORBAL_QDT_OLDISKDRIVEMEDIAACCESSSTATDATA_H

#include "OrbalAssociation.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLMediaAccessStatData.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DiskDriveMediaAccessStatData;
}  // namespace Orbal

using QDT_OLDiskDriveMediaAccessStatData =
    OrbalAssociation<Orbal::DiskDriveMediaAccessStatData, QDT_OLDiskDrive, QDT_OLMediaAccessStatData>;

}  // namespace QDT

#endif
