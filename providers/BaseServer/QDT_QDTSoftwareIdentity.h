// "QDT_QDTSoftwareIdentity": the provider package itself as installed
// software, with its fixed name, version and maker, for the operating system
// the computer-system data names.
#ifndef QDT_BASESERVER_QDT_QDTSOFTWAREIDENTITY_H
#define QDT_BASESERVER_QDT_QDTSOFTWAREIDENTITY_H

#include <functional>
#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

class QDT_QDTSoftwareIdentity : public CmpiManagedInstance {
public:
    // The computer-system data's getOSType answer: its status, the kind through the argument.
    using OSTypeSource = std::function<int(operatingSystemEnum& kind)>;

    // Keeps its own copy of `systemData`.
    QDT_QDTSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                            const ComputerSystemMRADataObject& systemData);
    // Test seam: the operating-system kind as `osType` answers it.
    QDT_QDTSoftwareIdentity(Logger& logger, const std::string& nameSpace, OSTypeSource osType);
    ~QDT_QDTSoftwareIdentity() override;

    // nameSpace:QDT_QDTSoftwareIdentity.InstanceID="QKZ:QDT_QDTSoftwareIdentity-1" on every host.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    OSTypeSource _osType;
};

}  // namespace QDT

#endif
