/*
 * Supplies BaseRecordLogProvider with the RXL's four instance kinds through its factory overrides:
 * the record log, one entry per RXL record, the log-manages-record association and the use-of-log
 * association, each built in ProviderNameSpace where a namespace is taken. The constructor stores
 * the broker in QDTUtil, and the instance classes read it back through their own broker() helpers.
 * A provider must therefore be built before any of its instances make a path or an instance.
 * isLogEntry tells entries apart from the other instances by their dynamic type.
 */
#include "QDTRXLRecordLogProvider.h"

#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_RXLLogEntry.h"
#include "QDT_RXLRecordLog.h"
#include "RxlLogAssociations.h"

namespace QDT {

// Delegates with default-built sources; in the tests these reach the RXL through the simulated
// BMC.
QDTRXLRecordLogProvider::QDTRXLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTRXLRecordLogProvider(broker, logger, RecordLogSources())
{
}

QDTRXLRecordLogProvider::QDTRXLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                 RecordLogSources sources)
    : CmpiCpp::CmpiProvider(broker), BaseRecordLogProvider(broker, logger, std::move(sources))
{
    QDTUtil::setBroker(broker);
}

QDTRXLRecordLogProvider::~QDTRXLRecordLogProvider() = default;

BaseRecordLogProvider::Instance QDTRXLRecordLogProvider::makeRecordLog(Logger& logger, int64_t newestCreationTime,
                                                                       uint64_t numberOfRecords,
                                                                       int32_t worstSeverity)
{
    return std::make_unique<QDT_RXLRecordLog>(logger, ProviderNameSpace, newestCreationTime, numberOfRecords,
                                              worstSeverity);
}

BaseRecordLogProvider::Instance QDTRXLRecordLogProvider::makeUseOfLog(Logger& logger,
                                                                      const CmpiCpp::CmpiObjectPath& logPath)
{
    return std::make_unique<QDT_RXLUseOfLog>(logger, logPath);
}

BaseRecordLogProvider::Instance QDTRXLRecordLogProvider::makeLogEntry(Logger& logger,
                                                                      std::unique_ptr<RXLMRADataObject> record,
                                                                      const RxlServerIdentity& identity)
{
    return std::make_unique<QDT_RXLLogEntry>(logger, ProviderNameSpace, std::move(record), identity);
}

bool QDTRXLRecordLogProvider::isLogEntry(CmpiManagedInstance* instance)
{
    // Only a QDT_RXLLogEntry counts, and a null instance also gives false, since dynamic_cast of
    // null yields null.
    return dynamic_cast<QDT_RXLLogEntry*>(instance) != nullptr;
}

BaseRecordLogProvider::Instance QDTRXLRecordLogProvider::makeLogManagesRecord(
    Logger& logger, const CmpiCpp::CmpiObjectPath& logPath, const CmpiCpp::CmpiObjectPath& entryPath)
{
    return std::make_unique<QDT_RXLLogManagesRecord>(logger, logPath, entryPath);
}

}  // namespace QDT
