// An array system (GroupComponent, listed first) has each disk drive of its
// controller as a device (PartComponent).
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMDISKDRIVE_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMDISKDRIVE_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLDiskDrive.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemDiskDrive;
}  // namespace Orbal

using QDT_OLArraySystemDiskDrive = OrbalAssociation<Orbal::ArraySystemDiskDrive, QDT_OLArraySystem, QDT_OLDiskDrive>;

}  // namespace QDT

#endif
