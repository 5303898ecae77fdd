// The array system (SameElement) and its port controller (SystemElement):
// the same controller seen as a system and as a device.
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMPORTCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMPORTCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLPortController.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemPortController;
}  // namespace Orbal

using QDT_OLArraySystemPortController =
    OrbalAssociation<Orbal::ArraySystemPortController, QDT_OLArraySystem, QDT_OLPortController>;

}  // namespace QDT

#endif
