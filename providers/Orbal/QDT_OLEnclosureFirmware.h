// The firmware of a SAS enclosure's processor: its version, maker and model.
// One per enclosure that reports a firmware version.
#ifndef QDT_ORBAL_QDT_OLENCLOSUREFIRMWARE_H
#define QDT_ORBAL_QDT_OLENCLOSUREFIRMWARE_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

class QDT_OLEnclosureFirmware : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLEnclosureFirmware";

    QDT_OLEnclosureFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex,
                            const OrbalEnclosure& enclosure, OrbalController* controller,
                            const OrbalSerialNames& serials = OrbalSerialNames());

    // Key InstanceID ("QKZ:QDT_OLEnclosureFirmware-1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
