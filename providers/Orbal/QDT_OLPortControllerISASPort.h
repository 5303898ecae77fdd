// The port controller (Antecedent) controls each initiator SAS port of its
// controller (Dependent):
//   new QDT_OLPortControllerISASPort(logger, portController, port);
#ifndef QDT_ORBAL_QDT_OLPORTCONTROLLERISASPORT_H
#define QDT_ORBAL_QDT_OLPORTCONTROLLERISASPORT_H

#include "OrbalAssociation.h"
#include "QDT_OLPortController.h"
#include "QDT_OLISASPort.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PortControllerISASPort;
}  // namespace Orbal

using QDT_OLPortControllerISASPort =
    OrbalAssociation<Orbal::PortControllerISASPort, QDT_OLPortController, QDT_OLISASPort>;

}  // namespace QDT

#endif
