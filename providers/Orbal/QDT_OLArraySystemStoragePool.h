// A controller's array system holds its storage pool:
//   new QDT_OLArraySystemStoragePool(logger, arraySystem, storagePool);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEPOOL_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEPOOL_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStoragePool.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemStoragePool;
}  // namespace Orbal

using QDT_OLArraySystemStoragePool = OrbalAssociation<Orbal::ArraySystemStoragePool, QDT_OLArraySystem, QDT_OLStoragePool>;

}  // namespace QDT

#endif
