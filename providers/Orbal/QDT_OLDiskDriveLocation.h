// Where a physical disk of an array controller sits: the controller's model,
// and the port, box and bay of each of the disk's paths. One per disk; every
// location has the same Name and only PhysicalPosition tells two apart.
#ifndef QDT_ORBAL_QDT_OLDISKDRIVELOCATION_H
#define QDT_ORBAL_QDT_OLDISKDRIVELOCATION_H

#include <string>

#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLDiskDriveLocation : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDiskDriveLocation";
    static constexpr const char* GoneText = Orbal::DiskGoneText;

    QDT_OLDiskDriveLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                            const OrbalPhysicalDisk& disk, OrbalController* controller,
                            const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys Name (the class name) and PhysicalPosition: the serial number
    // without blanks, or controller, box and bay ("2-1:7") for a disk without
    // one (then the suffix, when asked for). A disk that moves to another bay
    // keeps its position. Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    using OrbalDiskInstance::addControllerKeySuffix;

private:
    std::string _physicalPosition() const;
};

}  // namespace QDT

#endif
