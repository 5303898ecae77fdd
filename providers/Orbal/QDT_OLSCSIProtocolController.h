// The SCSI protocol controller of one array controller, through which the
// controller's storage volumes are exposed (each volume is associated with
// it, with its device number). One per controller; like the endpoint it
// always reports itself as working.
#ifndef QDT_ORBAL_QDT_OLSCSIPROTOCOLCONTROLLER_H
#define QDT_ORBAL_QDT_OLSCSIPROTOCOLCONTROLLER_H

#include <string>

#include "CmpiManagedInstanceCollection.h"
#include "OrbalInstance.h"

namespace QDT {

class QDT_OLSCSIProtocolController : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLSCSIProtocolController";

    QDT_OLSCSIProtocolController(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                 OrbalController* controller);

    // Keys CreationClassName, SystemCreationClassName, SystemName and
    // DeviceID (the controller's serial number).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The protocol controller of controller number controllerIndex among the
    // collection's objects, whatever order they were created in; null when
    // it holds none. The provider core passes it to a new logical drive's
    // volume association.
    static QDT_OLSCSIProtocolController* find(CmpiManagedInstanceCollection& collection, int controllerIndex);

private:
    CmpiCpp::CmpiObjectPath _pathFor(const OrbalControllerData& data) const;
};

}  // namespace QDT

#endif
