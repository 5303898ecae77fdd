// The array port is part of its controller's array system:
//   new QDT_OLArraySystemDAPort(logger, arraySystem, port);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMDAPORT_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMDAPORT_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLDAPort.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemDAPort;
}  // namespace Orbal

using QDT_OLArraySystemDAPort = OrbalAssociation<Orbal::ArraySystemDAPort, QDT_OLArraySystem, QDT_OLDAPort>;

}  // namespace QDT

#endif
