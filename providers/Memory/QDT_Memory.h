// The operating system's view of the server's memory as one extent
// ("QDT_Memory"), from one record of the operating-system memory adapter,
// copied when the object is built.
#ifndef QDT_MEMORY_QDT_MEMORY_H
#define QDT_MEMORY_QDT_MEMORY_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAOsMemoryObject.h"

namespace QDT {

class QDT_Memory : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_Memory";

    QDT_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& record);
    ~QDT_Memory() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    MemoryMRAOsMemoryObject _record;
};

}  // namespace QDT

#endif
