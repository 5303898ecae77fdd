/*
 * The first role, Dependent, is the processor; each with call attaches a fixed property value,
 * whose code is noted beside it.
 */
#include "QDT_OLStorageEnclosureProcessorEnclosureFirmware.h"

namespace QDT {

const AssociationShape Orbal::StorageEnclosureProcessorEnclosureFirmware =
    AssociationShape("QDT_OLStorageEnclosureProcessorEnclosureFirmware", "Dependent", "Antecedent")
        .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6})  // Current, Installed
        .with("UpgradeCondition", uint16_t(3));  // Owner Upgradeable

}  // namespace QDT
