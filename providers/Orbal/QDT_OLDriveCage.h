// A SAS enclosure as the cage that holds the drives; the disk packages are
// joined to their cage by its enclosure box number. One per enclosure.
#ifndef QDT_ORBAL_QDT_OLDRIVECAGE_H
#define QDT_ORBAL_QDT_OLDRIVECAGE_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

class QDT_OLDriveCage : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDriveCage";

    QDT_OLDriveCage(Logger& logger, const std::string& nameSpace, int controllerIndex,
                    const OrbalEnclosure& enclosure, OrbalController* controller,
                    const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys CreationClassName and Tag ("QDT_OLDriveCage-1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
