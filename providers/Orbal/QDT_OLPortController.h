// The port controller: the port side of an array controller as a device of
// its array system, one per controller, with the controller's own status.
#ifndef QDT_ORBAL_QDT_OLPORTCONTROLLER_H
#define QDT_ORBAL_QDT_OLPORTCONTROLLER_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLPortController : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLPortController";

    QDT_OLPortController(Logger& logger, const std::string& nameSpace, int controllerIndex,
                         OrbalController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName and DeviceID
    // (the serial number as read, blanks removed; the class name and the
    // controller number when the adapter has none).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _deviceID(const OrbalControllerData& data) const;
    CmpiCpp::CmpiObjectPath _pathOf(const OrbalControllerData& data) const;
};

}  // namespace QDT

#endif
