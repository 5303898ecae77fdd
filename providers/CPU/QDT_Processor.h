// One processor package as a CIM processor ("QDT_Processor"), keyed by its
// number among the populated sockets ("Proc 2"). It serves the copy of the
// adapter's data taken when the provider was built: the processor as it was
// at start. The worker reads the same copy for the processor's status event
// and marks the processor once that event is sent.
#ifndef QDT_CPU_QDT_PROCESSOR_H
#define QDT_CPU_QDT_PROCESSOR_H

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDT_Processor : public CmpiManagedInstance {
public:
    QDT_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data);
    ~QDT_Processor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The data copied at construction; never changed.
    const CPUMRADataObject& data() const { return _data; }
    // "Proc " and the processor number.
    std::string deviceID() const;

    // Set by the worker once the processor's status event went out; never cleared.
    // Only the worker, whose runs never overlap, reads and writes it.
    bool reported() const { return _reported; }
    void setReported() { _reported = true; }

private:
    bool _reported = false;
    const CPUMRADataObject _data;
    std::string _nameSpace;
    Logger _logger;
};

}  // namespace QDT

#endif
