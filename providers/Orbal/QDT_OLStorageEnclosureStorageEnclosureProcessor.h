// An enclosure processor (Dependent, listed first) depends on its storage
// enclosure (Antecedent).
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSURESTORAGEENCLOSUREPROCESSOR_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSURESTORAGEENCLOSUREPROCESSOR_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageEnclosure.h"
#include "QDT_OLStorageEnclosureProcessor.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageEnclosureStorageEnclosureProcessor;
}  // namespace Orbal

using QDT_OLStorageEnclosureStorageEnclosureProcessor =
    OrbalAssociation<Orbal::StorageEnclosureStorageEnclosureProcessor, QDT_OLStorageEnclosure,
                     QDT_OLStorageEnclosureProcessor>;

}  // namespace QDT

#endif
