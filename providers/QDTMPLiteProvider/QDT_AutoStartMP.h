// The management-processor plug-in's worker registration: the executive
// calls "PerformWork" on the provider every 30 ticks, at offset 4.
#ifndef QDT_MPLITE_QDT_AUTOSTARTMP_H
#define QDT_MPLITE_QDT_AUTOSTARTMP_H

#include <string>

#include "MPLiteConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartMP : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{AutoStartMPClassName, MPLiteProviderName, 30, 4};

    QDT_AutoStartMP(Logger& logger, const std::string& nameSpace) : WorkerRegistration(logger, nameSpace, Schedule) {}
};

}  // namespace QDT

#endif
