// The array plug-in's worker registration: the executive calls "PerformWork"
// on the array provider every 30 ticks, at offset 18.
#ifndef QDT_ORBAL_QDT_AUTOSTARTORBAL_H
#define QDT_ORBAL_QDT_AUTOSTARTORBAL_H

#include <string>

#include "OrbalConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartOrbal : public WorkerRegistration {
public:
    // Keyed by the plug-in's own provider name, whatever spelling the CIMOM used.
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartOrbal", providerName, 30, 18};

    QDT_AutoStartOrbal(Logger& logger, const std::string& nameSpace);
};

}  // namespace QDT

#endif
