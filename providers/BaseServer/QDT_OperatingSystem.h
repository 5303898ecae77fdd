// "QDT_OperatingSystem": the operating system that runs on the server, keyed
// by its name and the host name. Its name, kind, release and version text are
// those of the computer-system data it was built from; the distribution
// caption is read on every call, and the boot time until it has been found.
#ifndef QDT_BASESERVER_QDT_OPERATINGSYSTEM_H
#define QDT_BASESERVER_QDT_OPERATINGSYSTEM_H

#include <memory>
#include <string>

#include "CmpiManagedInstance.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

// The operating-system answers of the computer-system data, by the getters of
// the same names: each gives 0 with a value, anything else without one. The
// instance reads them through this seam so that tests can give answers no
// server's adapter gives (another kind, a name left unwritten).
class OperatingSystemSource {
public:
    virtual ~OperatingSystemSource() = default;
    virtual int getHostOSName(std::string& name) = 0;
    virtual int getOSType(operatingSystemEnum& type) = 0;
    virtual int getHostOSDescription(std::string& description) = 0;
    virtual int getHostOSVersion(std::string& version) = 0;
    virtual int getHostOSCaption(std::string& caption) = 0;
    virtual int getLastBootUpTime(long& seconds) = 0;
    virtual int getOtherTypeDescription(std::string& description) = 0;
};

class QDT_OperatingSystem : public CmpiManagedInstance {
public:
    // Keeps its own copy of `data` (the boot time, once found, is kept in it).
    QDT_OperatingSystem(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject& data);
    // Test seam: reads the given source.
    QDT_OperatingSystem(Logger& logger, const std::string& nameSpace, std::unique_ptr<OperatingSystemSource> source);
    ~QDT_OperatingSystem() override;

    // nameSpace:QDT_OperatingSystem.CreationClassName="QDT_OperatingSystem",
    // CSCreationClassName="QDT_ComputerSystem",CSName="<host name>",Name="<OS name>"
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<OperatingSystemSource> _source;
};

}  // namespace QDT

#endif
