// The Ethernet plug-in's worker registration: the executive calls
// "PerformWork" on the provider every 30 ticks, at offset 16.
#ifndef QDT_ETHERNETPORT_QDT_AUTOSTARTETHERNETPORT_H
#define QDT_ETHERNETPORT_QDT_AUTOSTARTETHERNETPORT_H

#include <string>

#include "EthernetPortConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartEthernetPort : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{Ethernet::AutoStartClassName, Ethernet::ProviderName, 30, 16};

    QDT_AutoStartEthernetPort(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, Schedule)
    {
    }
};

}  // namespace QDT

#endif
