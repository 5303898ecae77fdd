// What a core and a hardware thread share: the processor's data copied at
// construction, the numbers that place the unit inside its processor, and
// the key and properties built from them ("Processor:1 Core:2 Thread:1").
// Texts are built on every call; nothing is cached.
#ifndef QDT_CPU_PROCESSORUNIT_H
#define QDT_CPU_PROCESSORUNIT_H

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class ProcessorUnit : public CmpiManagedInstance {
public:
    ~ProcessorUnit() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

protected:
    // thread 0: the unit is the core itself.
    ProcessorUnit(const char* className, Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data,
                  int core, int thread);
    const CPUMRADataObject& data() const { return _data; }
    // What the core adds after the common properties.
    virtual void addOwnProperties(CmpiCpp::CmpiInstance&) {}

private:
    // "Processor:P Core:C" and " Thread:T" for a thread.
    std::string _label(unsigned int processor) const;
    std::string _instanceID() const;

    const char* _className;
    std::string _nameSpace;
    Logger _logger;
    const CPUMRADataObject _data;
    const int _core;
    const int _thread;
};

}  // namespace QDT

#endif
