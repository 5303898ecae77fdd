// One hardware thread of a core, numbered from 1 within the core
// ("QKZ:QDT_HardwareThread Proc:1 Core:2 Thread:1").
#ifndef QDT_CPU_QDT_HARDWARETHREAD_H
#define QDT_CPU_QDT_HARDWARETHREAD_H

#include "ProcessorUnit.h"

namespace QDT {

class QDT_HardwareThread : public ProcessorUnit {
public:
    QDT_HardwareThread(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data, int core,
                       int thread);
};

}  // namespace QDT

#endif
