/*
 * Builds the scheduler-facing CIM object for one worker from the namespace and WorkerSchedule
 * given at construction. getInstance starts from getPath, so ProviderName appears both as the
 * path's key and as a property. Each call builds its broker wrapper from QDTUtil::getBroker()
 * instead of keeping one.
 */
#include "WorkerRegistration.h"

#include "QDTUtil.h"

namespace QDT {

WorkerRegistration::WorkerRegistration(Logger& logger, const std::string& nameSpace, const WorkerSchedule& schedule)
    : _logger(logger), _nameSpace(nameSpace), _schedule(schedule)
{
    // Every log line of this registration carries its class name after a colon, telling apart the
    // registrations that share a logger.
    _logger.appendLogSource(std::string(":") + _schedule.className);
    _logger.info("cxtor()");
}

WorkerRegistration::~WorkerRegistration()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath WorkerRegistration::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _schedule.className);
    path.setHost(QDTUtil::getHostName());
    path.addKey("ProviderName", _schedule.providerName);
    return path;
}

CmpiCpp::CmpiInstance WorkerRegistration::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("ProviderName", _schedule.providerName);
    instance.addProperty("WorkerMethodNameSpace", _nameSpace);
    instance.addProperty("WorkerPollInterval", _schedule.pollInterval);
    instance.addProperty("WorkerPollIntervalStagger", _schedule.pollIntervalStagger);
    return instance;
}

CmpiCpp::CmpiName WorkerRegistration::getClassName()
{
    return _schedule.className;
}

}  // namespace QDT
