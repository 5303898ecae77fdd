// The array system (GroupComponent) and one of its controller's initiator SAS
// ports (PartComponent):
//   new QDT_OLArraySystemISASPort(logger, arraySystem, port);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMISASPORT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMISASPORT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLISASPort.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemISASPort;
}  // namespace Orbal

using QDT_OLArraySystemISASPort =
    OrbalAssociation<Orbal::ArraySystemISASPort, QDT_OLArraySystem, QDT_OLISASPort>;

}  // namespace QDT

#endif
