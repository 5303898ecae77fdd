// An enclosure processor (Dependent, listed first) runs its firmware
// (Antecedent), current and installed, upgradeable by its owner.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSUREPROCESSORENCLOSUREFIRMWARE_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSUREPROCESSORENCLOSUREFIRMWARE_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageEnclosureProcessor.h"
#include "QDT_OLEnclosureFirmware.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageEnclosureProcessorEnclosureFirmware;
}  // namespace Orbal

using QDT_OLStorageEnclosureProcessorEnclosureFirmware =
    OrbalAssociation<Orbal::StorageEnclosureProcessorEnclosureFirmware, QDT_OLStorageEnclosureProcessor,
                     QDT_OLEnclosureFirmware>;

}  // namespace QDT

#endif
