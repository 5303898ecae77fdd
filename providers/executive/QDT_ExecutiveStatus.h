// The one instance through which the executive reports its scheduler: whether
// it was started, why its thread ended if it did, how long discovery took, the
// ticks so far, and per worker its registration and call counters (parallel
// arrays in discovery order). Every request reads the current values.
#ifndef QDT_EXECUTIVE_QDT_EXECUTIVESTATUS_H
#define QDT_EXECUTIVE_QDT_EXECUTIVESTATUS_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class QDTExecutiveProvider;

class QDT_ExecutiveStatus : public CmpiManagedInstance {
public:
    // provider: the executive whose collection owns this instance (not owned).
    QDT_ExecutiveStatus(Logger& logger, const std::string& nameSpace, QDTExecutiveProvider* provider);
    ~QDT_ExecutiveStatus() override;

    // nameSpace:QDT_ExecutiveStatus.InstanceID="QDT_ExecutiveStatus" on the local host.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    QDTExecutiveProvider* _provider;
};

}  // namespace QDT

#endif
