// The base server's worker registration: the executive calls "PerformWork"
// on it every 30 ticks, 13 ticks into the cycle.
#ifndef QDT_BASESERVER_QDT_AUTOSTARTBASESERVER_H
#define QDT_BASESERVER_QDT_AUTOSTARTBASESERVER_H

#include <string>

#include "BaseServerConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartBaseServer : public WorkerRegistration {
public:
    QDT_AutoStartBaseServer(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, {BaseServerRegistrationClassName, BaseServerProviderName, 30, 13})
    {
    }
};

}  // namespace QDT

#endif
