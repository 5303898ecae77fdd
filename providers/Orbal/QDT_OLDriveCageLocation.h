// The location of a drive cage: its duplex position and the controller
// ports through which it was reached when it was found. One per enclosure.
#ifndef QDT_ORBAL_QDT_OLDRIVECAGELOCATION_H
#define QDT_ORBAL_QDT_OLDRIVECAGELOCATION_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

class QDT_OLDriveCageLocation : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDriveCageLocation";

    QDT_OLDriveCageLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                            const OrbalEnclosure& enclosure, OrbalController* controller,
                            const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys Name and PhysicalPosition ("1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
