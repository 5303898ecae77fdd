// A storage enclosure (GroupComponent) holds its drive cage (PartComponent),
// listed first.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSUREDRIVECAGE_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSUREDRIVECAGE_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLDriveCage.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageEnclosureDriveCage;
}  // namespace Orbal

using QDT_OLStorageEnclosureDriveCage =
    OrbalAssociation<Orbal::StorageEnclosureDriveCage, QDT_OLStorageEnclosure, QDT_OLDriveCage>;

}  // namespace QDT

#endif
