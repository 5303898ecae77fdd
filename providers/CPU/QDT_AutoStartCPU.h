// The processor plug-in's worker registration: the executive calls
// "PerformWork" on the provider every 30 ticks, at offset 2.
#ifndef QDT_CPU_QDT_AUTOSTARTCPU_H
#define QDT_CPU_QDT_AUTOSTARTCPU_H

#include <string>

#include "CPUConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartCPU : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{AutoStartCPUClassName, CPUProviderName, 30, 2};

    QDT_AutoStartCPU(Logger& logger, const std::string& nameSpace) : WorkerRegistration(logger, nameSpace, Schedule) {}
};

}  // namespace QDT

#endif
