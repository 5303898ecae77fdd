// The base of every worker-registration class ("QDT_AutoStart" plus an area
// suffix): one instance per provider that tells the executive scheduler which
// provider to call with "PerformWork", in which namespace, every how many
// ticks and at which offset. The autostart decorator serves it without
// starting the area provider.
//
// A plug-in declares its class in a few lines:
//
//   class QDT_AutoStartSEL : public WorkerRegistration {
//   public:
//       QDT_AutoStartSEL(Logger& logger, const std::string& nameSpace)
//           : WorkerRegistration(logger, nameSpace, {"QDT_AutoStartSEL", "QDTSELRecordLog", 30, 24}) {}
//   };
#ifndef QDT_CHAIN_WORKERREGISTRATION_H
#define QDT_CHAIN_WORKERREGISTRATION_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

struct WorkerSchedule {
    const char* className;     // "QDT_AutoStart" + area
    const char* providerName;  // the plug-in's own constant, also the key
    uint16_t pollInterval;     // ticks between two "PerformWork" calls
    uint16_t pollIntervalStagger;  // the worker's first tick count
};

class WorkerRegistration : public CmpiManagedInstance {
public:
    WorkerRegistration(Logger& logger, const std::string& nameSpace, const WorkerSchedule& schedule);
    ~WorkerRegistration() override;

    // nameSpace:ClassName.ProviderName="..." on the local host.
    CmpiCpp::CmpiObjectPath getPath() override;
    // ProviderName, WorkerMethodNameSpace, WorkerPollInterval, WorkerPollIntervalStagger
    // (the two numbers as uint16); a subclass may add properties after these.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    const WorkerSchedule& schedule() const { return _schedule; }

protected:
    Logger _logger;

private:
    std::string _nameSpace;
    WorkerSchedule _schedule;
};

}  // namespace QDT

#endif
