// The SCSI HBA plug-in's worker registration: the executive calls
// "PerformWork" on the SCSI HBA provider every 30 ticks, at offset 38. It
// also tells the host name the plug-in started under, which does not follow
// a later rename (the path's host does).
#ifndef QDT_SCSIHBA_QDT_AUTOSTARTSCSIHBA_H
#define QDT_SCSIHBA_QDT_AUTOSTARTSCSIHBA_H

#include <string>

#include "QDTUtil.h"
#include "SCSIHBAConstants.h"
#include "WorkerRegistration.h"

namespace QDT {

class QDT_AutoStartSCSIHBA : public WorkerRegistration {
public:
    static constexpr WorkerSchedule Schedule{"QDT_AutoStartSCSIHBA", SCSIHBA::ProviderName, 30, 38};

    QDT_AutoStartSCSIHBA(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, Schedule), _startedHostName(QDTUtil::getHostName())
    {
    }

    // The four properties of every registration, then ProviderStartedHostname.
    CmpiCpp::CmpiInstance getInstance() override
    {
        CmpiCpp::CmpiInstance instance = WorkerRegistration::getInstance();
        instance.addProperty("ProviderStartedHostname", _startedHostName);
        return instance;
    }

private:
    const std::string _startedHostName;
};

}  // namespace QDT

#endif
