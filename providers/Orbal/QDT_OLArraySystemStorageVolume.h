// A storage volume is part of its controller's array system:
//   new QDT_OLArraySystemStorageVolume(logger, arraySystem, volume);
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEVOLUME_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEVOLUME_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemStorageVolume;
}  // namespace Orbal

using QDT_OLArraySystemStorageVolume =
    OrbalAssociation<Orbal::ArraySystemStorageVolume, QDT_OLArraySystem, QDT_OLStorageVolume>;

}  // namespace QDT

#endif
