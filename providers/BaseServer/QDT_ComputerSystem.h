// "QDT_ComputerSystem": the one instance that stands for the server itself,
// keyed by its host name. Its identity comes from the computer-system data it
// was built from; only the host name and the identification LED are read on
// every call, so a host rename moves the instance to its new path at once.
#ifndef QDT_BASESERVER_QDT_COMPUTERSYSTEM_H
#define QDT_BASESERVER_QDT_COMPUTERSYSTEM_H

#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

class QDT_ComputerSystem : public CmpiManagedInstance {
public:
    // Keeps a copy of `data`.
    QDT_ComputerSystem(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data);
    ~QDT_ComputerSystem() override;

    // nameSpace:QDT_ComputerSystem.CreationClassName="QDT_ComputerSystem",Name="<host name>",
    // the path QDTUtil::getComputerSystemPath() gives.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Opens a chassis LED adapter (a BMC session) for LocationIndicator on every call.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    void _addIdentity(CmpiCpp::CmpiInstance& instance, bool talvoren, bool brisvale);
    void _addLocationIndicator(CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    const ComputerSystemMRADataObject _data;
};

}  // namespace QDT

#endif
