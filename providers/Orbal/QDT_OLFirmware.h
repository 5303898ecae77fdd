// The firmware running on an array controller, as a software identity, one
// per controller: the version as the controller reports it, split into major
// and minor numbers, its vendor and the controller model it is meant for. Its
// key depends only on the controller number; it always reports OK.
#ifndef QDT_ORBAL_QDT_OLFIRMWARE_H
#define QDT_ORBAL_QDT_OLFIRMWARE_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLFirmware : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLFirmware";

    QDT_OLFirmware(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller);

    // Key InstanceID, "QKZ:QDT_OLFirmware-<controller number>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _instanceID() const;
};

}  // namespace QDT

#endif
