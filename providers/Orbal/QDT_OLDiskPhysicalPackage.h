// The physical package of a physical disk of an array controller: the disk as
// a (mostly hot-pluggable) drive in a drive cage, with its maker, model and
// serial number. One per disk.
#ifndef QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGE_H
#define QDT_ORBAL_QDT_OLDISKPHYSICALPACKAGE_H

#include <string>

#include "OrbalDiskInstance.h"

namespace QDT {

class QDT_OLDiskPhysicalPackage : public OrbalDiskInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDiskPhysicalPackage";
    static constexpr const char* GoneText = Orbal::DiskGoneText;

    QDT_OLDiskPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerIndex,
                              const OrbalPhysicalDisk& disk, OrbalController* controller,
                              const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys CreationClassName and Tag: "QDT_OLDiskPhysicalPackage-", then the
    // model and serial number without blanks, or controller, box and bay
    // ("2-1:7") for a disk without a serial number (then the suffix, when
    // asked for). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the disk has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    using OrbalDiskInstance::addControllerKeySuffix;

private:
    std::string _tag() const;
};

}  // namespace QDT

#endif
