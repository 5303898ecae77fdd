// The storage extent: one per physical disk of an array controller, the
// disk's whole raw capacity as a primordial extent of the controller's array
// system, with its blocks and the disk's status. It keeps the disk's key and
// finds the disk again in the controller's last snapshot on every request.
#ifndef QDT_ORBAL_QDT_OLSTORAGEEXTENT_H
#define QDT_ORBAL_QDT_OLSTORAGEEXTENT_H

#include <string>

#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLStorageExtent : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageExtent";
    static constexpr const char* GoneText = Orbal::DiskGoneText;

    QDT_OLStorageExtent(Logger& logger, const std::string& nameSpace, int controllerIndex,
                        const OrbalPhysicalDisk& disk, OrbalController* controller,
                        const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys SystemCreationClassName, CreationClassName, SystemName and
    // DeviceID: the model and serial number without blanks ("MODEL146-9XK01"),
    // or box and bay ("1:4") for a disk without a serial number. Made from
    // the stored key, so it answers also once the disk has gone.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
    std::string _deviceID() const;
};

}  // namespace QDT

#endif
