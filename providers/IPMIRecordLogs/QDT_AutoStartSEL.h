// The SEL provider's worker registration: the executive calls its
// "PerformWork" every 30 ticks, from tick 24 on.
#ifndef QDT_IPMIRECORDLOGS_QDT_AUTOSTARTSEL_H
#define QDT_IPMIRECORDLOGS_QDT_AUTOSTARTSEL_H

#include "IpmiRecordLogConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartSEL : public WorkerRegistration {
public:
    QDT_AutoStartSEL(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, {"QDT_AutoStartSEL", SELRecordLogProviderName, 30, 24})
    {
    }
};

}  // namespace QDT

#endif
