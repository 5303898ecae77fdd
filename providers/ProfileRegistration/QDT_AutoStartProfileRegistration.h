// The profile-registration plug-in's worker registration: the executive calls
// "PerformWork" on the provider every 40 ticks, from the first tick on.
#ifndef QDT_PROFILEREGISTRATION_QDT_AUTOSTARTPROFILEREGISTRATION_H
#define QDT_PROFILEREGISTRATION_QDT_AUTOSTARTPROFILEREGISTRATION_H

#include <string>

#include "ProfileRegistrationConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartProfileRegistration : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartProfileRegistration", ProfileRegistration::providerName,
                                             40, 0};

    QDT_AutoStartProfileRegistration(Logger& logger, const std::string& nameSpace);
};

}  // namespace QDT

#endif
