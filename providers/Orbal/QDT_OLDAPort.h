// The array port: the port of one array controller, a logical port of the
// controller's array system, whose status follows the controller's status.
// One per controller.
#ifndef QDT_ORBAL_QDT_OLDAPORT_H
#define QDT_ORBAL_QDT_OLDAPORT_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLDAPort : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLDAPort";

    QDT_OLDAPort(Logger& logger, const std::string& nameSpace, int controllerIndex, OrbalController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName and
    // DeviceID (the controller's serial number).
    CmpiCpp::CmpiObjectPath getPath() override;
    // PortType by the controller's slot, the status by the controller's.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
};

}  // namespace QDT

#endif
