// A storage pool and the capabilities made for it:
//   new QDT_OLStoragePoolStorageCapabilities(logger, storagePool, capabilities);
#ifndef QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGECAPABILITIES_H
#define QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGECAPABILITIES_H

#include "OrbalAssociation.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStorageCapabilities.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StoragePoolStorageCapabilities;
}  // namespace Orbal

using QDT_OLStoragePoolStorageCapabilities = OrbalAssociation<Orbal::StoragePoolStorageCapabilities, QDT_OLStoragePool, QDT_OLStorageCapabilities>;

}  // namespace QDT

#endif
