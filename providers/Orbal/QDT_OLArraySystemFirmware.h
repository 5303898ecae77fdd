// The array system (System) has its controller firmware installed
// (InstalledSoftware).
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMFIRMWARE_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMFIRMWARE_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLFirmware.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemFirmware;
}  // namespace Orbal

using QDT_OLArraySystemFirmware = OrbalAssociation<Orbal::ArraySystemFirmware, QDT_OLArraySystem, QDT_OLFirmware>;

}  // namespace QDT

#endif
