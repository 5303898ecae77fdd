// The array system (GroupComponent) and the target SAS port of one path to
// one of its disks (PartComponent):
//   new QDT_OLArraySystemTSASPort(logger, arraySystem, port);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMTSASPORT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMTSASPORT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLTSASPort.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemTSASPort;
}  // namespace Orbal

using QDT_OLArraySystemTSASPort =
    OrbalAssociation<Orbal::ArraySystemTSASPort, QDT_OLArraySystem, QDT_OLTSASPort>;

}  // namespace QDT

#endif
