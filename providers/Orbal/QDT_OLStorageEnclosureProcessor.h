// The processor of a SAS enclosure, where the enclosure's health is
// published: the overall status with the raw fan, power-supply and
// temperature codes, and the health state made from the overall status.
// One per enclosure.
#ifndef QDT_ORBAL_QDT_OLSTORAGEENCLOSUREPROCESSOR_H
#define QDT_ORBAL_QDT_OLSTORAGEENCLOSUREPROCESSOR_H

#include "OrbalEnclosureInstance.h"

namespace QDT {

namespace Orbal {

// OperationalStatus element 0 and HealthState of an enclosure's overall
// status: OK, Degraded and Error as such, any other value unknown (0, 0).
struct EnclosureHealth {
    uint16_t operationalStatus;
    uint16_t healthState;
};

EnclosureHealth enclosureHealthOf(EnclosureStatusTypeEnum status);

}  // namespace Orbal

class QDT_OLStorageEnclosureProcessor : public OrbalEnclosureInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageEnclosureProcessor";

    QDT_OLStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                    const OrbalEnclosure& enclosure, OrbalController* controller,
                                    const OrbalSerialNames& serials = OrbalSerialNames());

    // Keys CreationClassName and Name ("1-0"). Reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the enclosure has left the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
