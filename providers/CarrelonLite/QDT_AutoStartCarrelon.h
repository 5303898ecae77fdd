// The blade-enclosure plug-in's worker registration: the executive calls
// "PerformWork" on the enclosure provider every 30 ticks, at offset 4.
#ifndef QDT_CARRELON_QDT_AUTOSTARTCARRELON_H
#define QDT_CARRELON_QDT_AUTOSTARTCARRELON_H

#include <string>

#include "CarrelonConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartCarrelon : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartCarrelon", Carrelon::ProviderName, 30, 4};

    QDT_AutoStartCarrelon(Logger& logger, const std::string& nameSpace);
};

}  // namespace QDT

#endif
