// The Fibre Channel HBA plug-in's worker registration: the executive calls
// "PerformWork" on the provider every 30 ticks, at offset 20.
#ifndef QDT_FCHBA_QDT_AUTOSTARTFCHBA_H
#define QDT_FCHBA_QDT_AUTOSTARTFCHBA_H

#include <string>

#include "FCHBAConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartFCHBA : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{FCHBA::AutoStartClassName, FCHBA::ProviderName, 30, 20};

    QDT_AutoStartFCHBA(Logger& logger, const std::string& nameSpace) : WorkerRegistration(logger, nameSpace, Schedule)
    {
    }
};

}  // namespace QDT

#endif
