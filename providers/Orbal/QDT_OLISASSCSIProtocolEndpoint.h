// The SCSI protocol endpoint on one of the controller's own SAS ports: the
// Initiator end of the paths to the controller's disks
// (QDT_OLSCSIInitiatorTargetLogicalUnitPath). Its Name is its port's
// DeviceID. Its status is fixed.
#ifndef QDT_ORBAL_QDT_OLISASSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLISASSCSIPROTOCOLENDPOINT_H

#include <string>

#include "OrbalSASInstance.h"

namespace QDT {

class QDT_OLISASSCSIProtocolEndpoint : public OrbalInitiatorInstance {
public:
    static constexpr const char* ClassName = "QDT_OLISASSCSIProtocolEndpoint";

    // port: a name from OrbalControllerData::getOLPorts.
    QDT_OLISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                   OrbalController* controller, const std::string& port);

private:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
