/*
 * Builds the executive's single status instance anew on each request. The path is one fixed key on
 * the local host. The instance reads the running flag, startup status and times from the provider,
 * then turns one copy of the worker list into parallel arrays, one per row of WorkerColumns. That
 * table sets both the property names and the element types, so a new worker column needs only a
 * new row there. Element i of every array describes the same worker, in the order getWorkers
 * returns them. The provider is not owned and is dereferenced on every getInstance call.
 */
#include "QDT_ExecutiveStatus.h"

#include <vector>

#include "ExecutiveConstants.h"
#include "QDTExecutiveProvider.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// One worker array of the instance: its property, element type and the field it shows.
struct WorkerColumn {
    const char* property;
    CMPIType type;
    // Reads one field of a worker and wraps it as CMPI data; the counters are cast to uint32_t to
    // match the CMPI_uint32 given in type.
    CmpiCpp::CmpiData (*value)(const ExecutiveWorker& worker);
};

// Row order is the order the array properties are added to the instance.
const WorkerColumn WorkerColumns[] = {
    {"WorkerProviderName", CMPI_string, [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(w.providerName); }},
    {"WorkerClassName", CMPI_string, [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(w.className); }},
    {"WorkerNameSpace", CMPI_string, [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(w.methodNameSpace); }},
    {"WorkerPollInterval", CMPI_uint32,
     [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(static_cast<uint32_t>(w.pollInterval)); }},
    {"WorkerLastCall", CMPI_uint32,
     [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(static_cast<uint32_t>(w.tickCounter)); }},
    {"WorkerPassStatusCount", CMPI_uint32,
     [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(static_cast<uint32_t>(w.passCount)); }},
    {"WorkerFailStatusCount", CMPI_uint32,
     [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(static_cast<uint32_t>(w.failCount)); }},
    {"WorkerExceptionCount", CMPI_uint32,
     [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(static_cast<uint32_t>(w.exceptionCount)); }},
    {"WorkerLastTime", CMPI_uint64, [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(w.lastCall); }},
    {"WorkerMaxTime", CMPI_uint64, [](const ExecutiveWorker& w) { return CmpiCpp::CmpiData(w.longestCall); }},
};

}  // namespace

QDT_ExecutiveStatus::QDT_ExecutiveStatus(Logger& logger, const std::string& nameSpace,
                                         QDTExecutiveProvider* provider)
    : _nameSpace(nameSpace), _provider(provider)
{
    _logger = logger;
    // The class name is appended to this object's logger, so its "cxtor()" and "dxtor()" messages
    // carry that source.
    _logger.appendLogSource(std::string(":") + ExecutiveStatusClassName);
    _logger.info("cxtor()");
}

QDT_ExecutiveStatus::~QDT_ExecutiveStatus()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ExecutiveStatus::getClassName()
{
    return ExecutiveStatusClassName;
}

CmpiCpp::CmpiObjectPath QDT_ExecutiveStatus::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ExecutiveStatusClassName);
    path.setHost(QDTUtil::getHostName());
    // The single key InstanceID holds the class name, so there is exactly one path for this class
    // per namespace and host.
    path.addKey("InstanceID", ExecutiveStatusClassName);
    return path;
}

CmpiCpp::CmpiInstance QDT_ExecutiveStatus::getInstance()
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // InstanceID repeats the path's key value, so the instance and its path agree.
    instance.addProperty("InstanceID", ExecutiveStatusClassName);
    instance.addProperty("IsRunning", _provider->isRunning());
    instance.addProperty("StartupStatus", _provider->getStartupStatus());
    instance.addProperty("StartupTime", _provider->getStartupTime());
    instance.addProperty("ElapsedTimeRunning", _provider->getElapsedTimeRunning());

    // One copy of the list, so that every array shows the same moment.
    const std::vector<ExecutiveWorker> workers = _provider->getWorkers();
    // With no workers, count is 0 and every column still gets an empty array of its type.
    const unsigned count = static_cast<unsigned>(workers.size());
    for (const WorkerColumn& column : WorkerColumns) {
        // Each array is sized to the copied list, so the index loop below stays in range for every
        // column.
        CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(broker, count, column.type);
        for (unsigned i = 0; i < count; ++i)
            array.setElementAt(i, column.value(workers[i]));
        instance.addProperty(column.property, array);
    }
    return instance;
}

}  // namespace QDT
