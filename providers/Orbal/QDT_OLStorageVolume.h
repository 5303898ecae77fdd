// The storage volume: one per logical drive of an array controller, the
// volume the controller offers the host. It reports the drive's size, its
// RAID level as fault tolerance and redundancy, its health, and answers
// "Identify" by blinking the drive's data and spare disks. It keeps only the
// drive's serial number and finds the drive again in the controller's last
// snapshot on every request.
#ifndef QDT_ORBAL_QDT_OLSTORAGEVOLUME_H
#define QDT_ORBAL_QDT_OLSTORAGEVOLUME_H

#include <cstdint>
#include <string>

#include "OrbalConstants.h"
#include "OrbalInstance.h"

namespace QDT {

class QDT_OLStorageVolume : public OrbalInstance {
public:
    static constexpr const char* ClassName = Orbal::StorageVolumeClassName;
    static constexpr const char* GoneText = Orbal::LogicalDriveGoneText;

    QDT_OLStorageVolume(Logger& logger, const std::string& nameSpace, int controllerIndex,
                        const OrbalLogicalDisk& logicalDisk, OrbalController* controller);

    // Keys SystemCreationClassName, CreationClassName, SystemName and
    // DeviceID (the drive's serial number); made from the stored key, so it
    // answers also once the drive has gone.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the drive has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    // "Identify": blinks the drive's data and spare disks (OrbalIdentify.h);
    // 2 when the drive has left the last snapshot or none of its disks is
    // on the controller now.
    uint32_t invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in);
    using OrbalInstance::invokeMethod;

    // The drive's key; the provider core finds the volume of a removed drive by it.
    std::string getSerialNumber() const { return _serialNumber; }

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
    // -1 when the drive or all its disks have gone, else the controller's answer.
    int _blinkDisks(unsigned int tenths);

    const std::string _serialNumber;
};

}  // namespace QDT

#endif
