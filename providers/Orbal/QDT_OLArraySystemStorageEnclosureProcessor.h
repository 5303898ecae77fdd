// The array system (GroupComponent) comprises an enclosure processor
// (PartComponent).
#ifndef QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEENCLOSUREPROCESSOR_H
#define QDT_ORBAL_QDT_OLARRAYSYSTEMSTORAGEENCLOSUREPROCESSOR_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStorageEnclosureProcessor.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape ArraySystemStorageEnclosureProcessor;
}  // namespace Orbal

using QDT_OLArraySystemStorageEnclosureProcessor =
    OrbalAssociation<Orbal::ArraySystemStorageEnclosureProcessor, QDT_OLArraySystem, QDT_OLStorageEnclosureProcessor>;

}  // namespace QDT

#endif
