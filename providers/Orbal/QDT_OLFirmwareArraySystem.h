// The array system (Dependent) runs its controller firmware (Antecedent):
// current and installed (ElementSoftwareStatus {2, 6}), upgradeable by its
// owner (UpgradeCondition 3).
#ifndef QDT_ORBAL_QDT_OLFIRMWAREARRAYSYSTEM_H
#define QDT_ORBAL_QDT_OLFIRMWAREARRAYSYSTEM_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLFirmware.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape FirmwareArraySystem;
}  // namespace Orbal

using QDT_OLFirmwareArraySystem = OrbalAssociation<Orbal::FirmwareArraySystem, QDT_OLFirmware, QDT_OLArraySystem>;

}  // namespace QDT

#endif
