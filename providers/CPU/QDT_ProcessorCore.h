// One core of a processor, numbered from 1 within it
// ("QKZ:QDT_ProcessorCore Proc:1 Core:2").
#ifndef QDT_CPU_QDT_PROCESSORCORE_H
#define QDT_CPU_QDT_PROCESSORCORE_H

#include "ProcessorUnit.h"

namespace QDT {

class QDT_ProcessorCore : public ProcessorUnit {
public:
    QDT_ProcessorCore(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data, int core);

protected:
    void addOwnProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace QDT

#endif
