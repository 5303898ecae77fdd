// A storage volume (Dependent, listed first) is built on the extent of each
// data disk of its logical drive (Antecedent); spare disks have none.
#ifndef QDT_ORBAL_QDT_OLSTORAGEEXTENTSTORAGEVOLUME_H
#define QDT_ORBAL_QDT_OLSTORAGEEXTENTSTORAGEVOLUME_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageExtentStorageVolume;
}  // namespace Orbal

using QDT_OLStorageExtentStorageVolume =
    OrbalAssociation<Orbal::StorageExtentStorageVolume, QDT_OLStorageExtent, QDT_OLStorageVolume>;

}  // namespace QDT

#endif
