// The array system (GroupComponent) comprises its array controller
// (PartComponent).
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMARRAYCONTROLLER_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMARRAYCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLArraySystem.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemArrayController;
}  // namespace Orbal

using QDT_OLArraySystemArrayController =
    OrbalAssociation<Orbal::ArraySystemArrayController, QDT_OLArraySystem, QDT_OLArrayController>;

}  // namespace QDT

#endif
