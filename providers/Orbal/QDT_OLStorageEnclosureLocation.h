// The location of a SAS enclosure: the ports it is reached through, and
// whether they are internal or external. One per enclosure.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSURELOCATION_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSURELOCATION_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

class QDT_OLStorageEnclosureLocation : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageEnclosureLocation";

    QDT_OLStorageEnclosureLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                   const OrbalEnclosure& enclosure, OrbalController* controller,
                                   const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys Name and PhysicalPosition ("1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
