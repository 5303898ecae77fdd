// What a processor can hold: its core and hardware-thread counts, keyed by
// the processor number. Serves the data read when the provider was built.
#ifndef QDT_CPU_QDT_PROCESSORCAPABILITIES_H
#define QDT_CPU_QDT_PROCESSORCAPABILITIES_H

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDT_ProcessorCapabilities : public CmpiManagedInstance {
public:
    QDT_ProcessorCapabilities(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data);
    ~QDT_ProcessorCapabilities() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _instanceID() const;

    std::string _nameSpace;
    Logger _logger;
    const CPUMRADataObject _data;
};

}  // namespace QDT

#endif
