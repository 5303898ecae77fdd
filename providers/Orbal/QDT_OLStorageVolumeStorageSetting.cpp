#include "QDT_OLStorageVolumeStorageSetting.h"

#include <cstdint>

namespace QDT {

// ManagedElement (the volume) first in the keys; the setting is tested first.
const AssociationShape Orbal::StorageVolumeStorageSetting =
    AssociationShape("QDT_OLStorageVolumeStorageSetting", "ManagedElement", "SettingData")
        .testsSecondEndFirst()
        .with("IsCurrent", uint16_t(1))
        .with("IsDefault", uint16_t(1));

}  // namespace QDT
