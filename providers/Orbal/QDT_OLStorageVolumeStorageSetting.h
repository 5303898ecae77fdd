// A storage volume's setting, the redundancy its logical drive was made with:
//   new QDT_OLStorageVolumeStorageSetting(logger, volume, setting);
#ifndef QDT_ORBAL_QDT_OLSTORAGEVOLUMESTORAGESETTING_H
#define QDT_ORBAL_QDT_OLSTORAGEVOLUMESTORAGESETTING_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageSetting.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageVolumeStorageSetting;
}  // namespace Orbal

using QDT_OLStorageVolumeStorageSetting =
    OrbalAssociation<Orbal::StorageVolumeStorageSetting, QDT_OLStorageVolume, QDT_OLStorageSetting>;

}  // namespace QDT

#endif
