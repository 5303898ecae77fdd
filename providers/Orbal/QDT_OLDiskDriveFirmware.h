// The firmware of a physical disk of an array controller: its revision,
// maker and the model it runs on. One per disk with a serial number, keyed by
// that number alone; its status is always reported as working.
#ifndef QDT_ORBAL_QDT_OLDISKDRIVEFIRMWARE_H
#define QDT_ORBAL_QDT_OLDISKDRIVEFIRMWARE_H

#include <string>

#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLDiskDriveFirmware : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDiskDriveFirmware";
    static constexpr const char* GoneText = Orbal::DiskFirmwareGoneText;

    QDT_OLDiskDriveFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex,
                            const OrbalPhysicalDisk& disk, OrbalController* controller,
                            const OrbalSerialNames& serials = OrbalSerialNames());

    // Key InstanceID: "QKZ:QDT_OLDiskDriveFirmware-" and the serial number
    // without blanks (then the suffix, when asked for). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    using OrbalDiskInstance::addControllerKeySuffix;

private:
    std::string _instanceID() const;
};

}  // namespace QDT

#endif
