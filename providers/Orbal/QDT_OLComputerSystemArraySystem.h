// The server's computer system (GroupComponent) holds the array system
// (PartComponent).
#ifndef QDT_ORBAL_QDT_OLCOMPUTERSYSTEMARRAYSYSTEM_H
#define QDT_ORBAL_QDT_OLCOMPUTERSYSTEMARRAYSYSTEM_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ComputerSystemArraySystem;
}  // namespace Orbal

using QDT_OLComputerSystemArraySystem =
    OrbalAssociation<Orbal::ComputerSystemArraySystem, OrbalComputerSystem, QDT_OLArraySystem>;

}  // namespace QDT

#endif
