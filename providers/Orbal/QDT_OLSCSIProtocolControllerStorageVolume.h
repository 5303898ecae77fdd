// A storage volume is exposed through its controller's SCSI protocol
// controller, as the device number of its logical drive:
//   new QDT_OLSCSIProtocolControllerStorageVolume(logger, protocolController, volume,
//                                                 drive.getLogicalVolumeNumber());
#ifndef QDT_ORBAL_QDT_OLSCSIPROTOCOLCONTROLLERSTORAGEVOLUME_H
#define QDT_ORBAL_QDT_OLSCSIPROTOCOLCONTROLLERSTORAGEVOLUME_H

#include "OrbalAssociation.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape SCSIProtocolControllerStorageVolume;
}  // namespace Orbal

class QDT_OLSCSIProtocolControllerStorageVolume
    : public OrbalAssociation<Orbal::SCSIProtocolControllerStorageVolume, QDT_OLSCSIProtocolController,
                              QDT_OLStorageVolume> {
public:
    // deviceNumber: the drive's number as the adapter counts it (from 0).
    QDT_OLSCSIProtocolControllerStorageVolume(Logger& logger, QDT_OLSCSIProtocolController* antecedent,
                                              QDT_OLStorageVolume* dependent, int deviceNumber);

protected:
    // DeviceNumber, in decimal.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    const int _deviceNumber;
};

}  // namespace QDT

#endif
