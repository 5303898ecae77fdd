// The disk drive: one per physical disk of an array controller, the disk as a
// device of the controller's array system, with its status, interface and
// speeds, and "Identify", which blinks this disk's locate LED alone. It keeps
// the disk's key and finds the disk again in the controller's last snapshot
// on every request.
#ifndef QDT_ORBAL_QDT_OLDISKDRIVE_H
#define QDT_ORBAL_QDT_OLDISKDRIVE_H

#include <cstdint>
#include <string>

#include "OrbalConstants.h"
#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLDiskDrive : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = Orbal::DiskDriveClassName;
    static constexpr const char* GoneText = Orbal::DiskDriveGoneText;

    QDT_OLDiskDrive(Logger& logger, const std::string& nameSpace, int controllerIndex, const OrbalPhysicalDisk& disk,
                    OrbalController* controller, const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys SystemCreationClassName, CreationClassName, SystemName and
    // DeviceID: the model and serial number without blanks, or controller,
    // box and bay ("1-2:5") for a disk without a serial number. Made from the
    // stored key, so it answers also once the disk has gone.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    // "Identify" (OrbalIdentify.h) on this disk alone; 2 when the controller
    // cannot blink it. A disk that has left the last snapshot throws
    // OrbalElementGone and nothing is sent.
    uint32_t invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);
    using OrbalInstance::invokeMethod;

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
    std::string _deviceID() const;
};

}  // namespace QDT

#endif
