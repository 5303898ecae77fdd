// The extent of a data drive is part of its controller's storage pool (spare and unconfigured drives are not):
//   new QDT_OLStoragePoolStorageExtent(logger, storagePool, extent);
#ifndef QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGEEXTENT_H

#include "OrbalAssociation.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStorageExtent.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StoragePoolStorageExtent;
}  // namespace Orbal

using QDT_OLStoragePoolStorageExtent = OrbalAssociation<Orbal::StoragePoolStorageExtent, QDT_OLStoragePool, QDT_OLStorageExtent>;

}  // namespace QDT

#endif
