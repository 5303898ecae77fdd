// The memory plug-in's worker registration: the executive calls
// "PerformWork" on the memory provider every 30 ticks, at offset 6.
#ifndef QDT_MEMORY_QDT_AUTOSTARTMEMORY_H
#define QDT_MEMORY_QDT_AUTOSTARTMEMORY_H

#include <string>

#include "MemoryConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartMemory : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartMemory", Memory::ProviderName, 30, 6};

    QDT_AutoStartMemory(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, Schedule)
    {
    }
};

}  // namespace QDT

#endif
