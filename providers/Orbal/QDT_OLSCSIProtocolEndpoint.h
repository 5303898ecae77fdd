// The SCSI protocol endpoint of one array controller, through which the host
// reaches the controller's storage. One per controller; it always reports
// itself as working, whatever the controller's state: clients may rely on
// that fixed status.
#ifndef QDT_ORBAL_QDT_OLSCSIPROTOCOLENDPOINT_H
#define QDT_ORBAL_QDT_OLSCSIPROTOCOLENDPOINT_H

#include <string>

#include "OrbalInstance.h"

namespace QDT {

class QDT_OLSCSIProtocolEndpoint : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLSCSIProtocolEndpoint";

    QDT_OLSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerIndex,
                               OrbalController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName and Name
    // (the controller's serial number).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
};

}  // namespace QDT

#endif
