/*
 * Defines the association from a SCSI protocol controller to a storage volume. It is keyed and
 * tested dependent first, and every instance carries DeviceAccess 2. addProperties adds the
 * volume's device number.
 */
#include "QDT_OLSCSIProtocolControllerStorageVolume.h"

#include <cstdint>
#include <string>

namespace QDT {

// Dependent (the volume) first, in the keys and the test; DeviceAccess 2 (read and write).
const AssociationShape Orbal::SCSIProtocolControllerStorageVolume =
    AssociationShape("QDT_OLSCSIProtocolControllerStorageVolume", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst()
        .with("DeviceAccess", uint16_t(2));

QDT_OLSCSIProtocolControllerStorageVolume::QDT_OLSCSIProtocolControllerStorageVolume(
    Logger& logger, QDT_OLSCSIProtocolController* antecedent, QDT_OLStorageVolume* dependent, int deviceNumber)
    : OrbalAssociation(logger, antecedent, dependent), _deviceNumber(deviceNumber)
{
}

void QDT_OLSCSIProtocolControllerStorageVolume::addProperties(CmpiCpp::CmpiInstance& instance)
{
    // DeviceNumber goes out as a string, so drive number 3 gives "3".
    instance.addProperty("DeviceNumber", std::to_string(static_cast<unsigned int>(_deviceNumber)));
}

}  // namespace QDT
