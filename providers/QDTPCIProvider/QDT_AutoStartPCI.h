// The PCI plug-in's worker registration: the executive calls "PerformWork"
// on the PCI provider every 30 ticks, at offset 14.
#ifndef QDT_PCI_QDT_AUTOSTARTPCI_H
#define QDT_PCI_QDT_AUTOSTARTPCI_H

#include <string>

#include "PCIConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartPCI : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartPCI", PCI::ProviderName, 30, 14};

    QDT_AutoStartPCI(Logger& logger, const std::string& nameSpace) : WorkerRegistration(logger, nameSpace, Schedule)
    {
    }
};

}  // namespace QDT

#endif
