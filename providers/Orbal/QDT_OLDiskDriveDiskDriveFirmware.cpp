/*
 * Defines the drive-to-firmware association shape with two fixed extra properties.
 */
#include "QDT_OLDiskDriveDiskDriveFirmware.h"

namespace QDT {

// The drive end is named first, as Dependent.
const AssociationShape Orbal::DiskDriveDiskDriveFirmware =
    AssociationShape("QDT_OLDiskDriveDiskDriveFirmware", "Dependent", "Antecedent")
        .with("ElementSoftwareStatus", std::vector<uint16_t>{2, 6})  // Current, Installed
        .with("UpgradeCondition", uint16_t(3));  // Owner Upgradeable

}  // namespace QDT
