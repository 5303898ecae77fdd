// The error and activity counters of a physical disk that delivers its
// monitor-and-performance statistics: one per such disk, the counters of the
// adapter's last poll. It keeps the disk's key (serial number, box and bay)
// and its model, and finds the disk again in the controller's last snapshot
// on every request.
#ifndef QDT_ORBAL_QDT_OLMEDIAACCESSSTATDATA_H
#define QDT_ORBAL_QDT_OLMEDIAACCESSSTATDATA_H

#include <string>

#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLMediaAccessStatData : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = "QDT_OLMediaAccessStatData";
    static constexpr const char* GoneText = Orbal::DiskDriveGoneText;

    QDT_OLMediaAccessStatData(Logger& logger, const std::string& nameSpace, int controllerIndex,
                              const OrbalPhysicalDisk& disk, OrbalController* controller,
                              const OrbalSerialNames& serials = OrbalSerialNames());

    // Key InstanceID: the class name, "-", then the model and the serial
    // number without blanks ("MODELX-ABC123"), or, for a disk whose serial
    // number is empty or blank, controller, box and bay ("1-2:5") as the disk
    // drive's DeviceID. Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // The counters the drive reports, with the disk's paths as ElementName.
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _instanceID() const;
};

}  // namespace QDT

#endif
