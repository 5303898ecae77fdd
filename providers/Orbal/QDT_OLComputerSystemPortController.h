// The server's computer system (GroupComponent) holds the port controller
// (PartComponent).
#ifndef QDT_ORBAL_QDT_OLCOMPUTERSYSTEMPORTCONTROLLER_H
#define QDT_ORBAL_QDT_OLCOMPUTERSYSTEMPORTCONTROLLER_H

#include "OrbalAssociation.h"
#include "QDT_OLPortController.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ComputerSystemPortController;
}  // namespace Orbal

using QDT_OLComputerSystemPortController =
    OrbalAssociation<Orbal::ComputerSystemPortController, OrbalComputerSystem, QDT_OLPortController>;

}  // namespace QDT

#endif
