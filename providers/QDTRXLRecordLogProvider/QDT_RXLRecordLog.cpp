/*
 * Builds the single RXL record-log instance from three figures given at construction and never
 * reads the RXL itself. healthOf scans HealthRows from the worst severity down and falls back to
 * HealthyLog. getInstance puts the chosen status and text into one-element OperationalStatus and
 * StatusDescriptions arrays and derives HealthState from that status. The path has one fixed
 * InstanceID key and takes the current host name on each call.
 */
#include "QDT_RXLRecordLog.h"

#include "QDTUtil.h"
#include "RxlRecordLogConstants.h"

namespace QDT {

namespace {

// Worst severity first: the first row the severity reaches gives the health.
const struct {
    int32_t atLeast;
    QDT_RXLRecordLog::Health health;
} HealthRows[] = {
    {5, {OpStatusError, "RXL log has at least one critical event"}},
    {4, {OpStatusDegraded, "RXL log has at least one degraded event"}},
};
const QDT_RXLRecordLog::Health HealthyLog{OpStatusOK, "RXL log has no critical or degraded events"};

CmpiCpp::CmpiBroker broker()
{
    return CmpiCpp::CmpiBroker(QDTUtil::getBroker());
}

}  // namespace

QDT_RXLRecordLog::Health QDT_RXLRecordLog::healthOf(int32_t worstSeverity)
{
    // Row order matters: with 7 the first row matches and gives Error, but if the rows ran upward
    // 7 would match 4 and read Degraded. With 4, the check 4 >= 5 fails and 4 >= 4 gives Degraded.
    // A negative value matches no row and gets HealthyLog.
    for (const auto& row : HealthRows) {
        if (worstSeverity >= row.atLeast)
            return row.health;
    }
    return HealthyLog;
}

QDT_RXLRecordLog::QDT_RXLRecordLog(Logger& logger, const std::string& nameSpace, int64_t newestCreationTime,
                                   uint64_t numberOfRecords, int32_t worstSeverity)
    : _logger(logger),
      _nameSpace(nameSpace),
      _newestCreationTime(newestCreationTime),
      _numberOfRecords(numberOfRecords),
      _worstSeverity(worstSeverity)
{
    _logger.appendLogSource(std::string(":") + Rxl::LogClassName);
    _logger.info("cxtor()");
}

QDT_RXLRecordLog::~QDT_RXLRecordLog()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath QDT_RXLRecordLog::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), _nameSpace, Rxl::LogClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", Rxl::LogInstanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_RXLRecordLog::getInstance()
{
    const Health health = healthOf(_worstSeverity);
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker(), getPath());
    instance.addProperty("InstanceID", Rxl::LogInstanceID);
    instance.addProperty("Caption", Rxl::LogName);
    instance.addProperty("Description", Rxl::LogDescription);
    instance.addProperty("ElementName", Rxl::LogName);
    instance.addProperty("Name", Rxl::LogName);
    instance.addProperty("MaxNumberOfRecords", uint64_t(0));
    instance.addProperty("LogState", uint16_t(2));         // normal
    instance.addProperty("OverwritePolicy", uint16_t(2));  // wraps when full
    instance.addProperty("RequestedState", uint16_t(5));   // no change
    instance.addProperty("EnabledState", uint16_t(2));     // enabled
    CmpiCpp::CmpiArray status = CmpiCpp::makeCmpiArray(broker(), 1, CMPI_uint16);
    status.setElementAt(0, static_cast<uint16_t>(health.status));
    instance.addProperty("OperationalStatus", status);
    CmpiCpp::CmpiArray descriptions = CmpiCpp::makeCmpiArray(broker(), 1, CMPI_string);
    descriptions.setElementAt(0, health.description);
    instance.addProperty("StatusDescriptions", descriptions);
    // The tests expect OK, Degraded and Error to map to HealthState 5, 10 and 20.
    instance.addProperty("HealthState", QDTUtil::opstatusToHealthState(health.status));
    instance.addProperty("TimeOfLastChange",
                         CmpiCpp::makeCmpiDateTime(broker(), static_cast<time_t>(_newestCreationTime)));
    // Passed in from the provider's count; for RXL records 4, 9 and 30 the tests see 3.
    instance.addProperty("CurrentNumberOfRecords", _numberOfRecords);
    return instance;
}

CmpiCpp::CmpiName QDT_RXLRecordLog::getClassName()
{
    return Rxl::LogClassName;
}

}  // namespace QDT
