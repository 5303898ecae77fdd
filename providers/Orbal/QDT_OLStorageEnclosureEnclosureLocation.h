// A storage enclosure (Element) is at its location (PhysicalLocation),
// listed first.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSUREENCLOSURELOCATION_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSUREENCLOSURELOCATION_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureLocation.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageEnclosureEnclosureLocation;
}  // namespace Orbal

using QDT_OLStorageEnclosureEnclosureLocation =
    OrbalAssociation<Orbal::StorageEnclosureEnclosureLocation, QDT_OLStorageEnclosure, QDT_OLStorageEnclosureLocation>;

}  // namespace QDT

#endif
