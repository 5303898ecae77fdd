// A controller's array system holds its primordial pool:
//   new QDT_OLArraySystemPrimordialPool(logger, arraySystem, primordialPool);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMPRIMORDIALPOOL_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMPRIMORDIALPOOL_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLPrimordialPool.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemPrimordialPool;
}  // namespace Orbal

using QDT_OLArraySystemPrimordialPool = OrbalAssociation<Orbal::ArraySystemPrimordialPool, QDT_OLArraySystem, QDT_OLPrimordialPool>;

}  // namespace QDT

#endif
