// The server's hardware management log (RXL) as a CIM record log, provider
// name "QDTRXLRecordLog": QDT_RXLRecordLog, one QDT_RXLLogEntry per record,
// QDT_RXLLogManagesRecord and QDT_RXLUseOfLog, all in "root/qkz". Read-only,
// with no periodic work and no indications.
#ifndef QDT_RXLRECORDLOG_QDTRXLRECORDLOGPROVIDER_H
#define QDT_RXLRECORDLOG_QDTRXLRECORDLOGPROVIDER_H

#include "BaseRecordLogProvider.h"

namespace QDT {

class QDTRXLRecordLogProvider : public BaseRecordLogProvider {
public:
    QDTRXLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    // Test seam: the adapters come from the sources given.
    QDTRXLRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, RecordLogSources sources);
    ~QDTRXLRecordLogProvider() override;

protected:
    Instance makeRecordLog(Logger& logger, int64_t newestCreationTime, uint64_t numberOfRecords,
                           int32_t worstSeverity) override;
    Instance makeUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath) override;
    Instance makeLogEntry(Logger& logger, std::unique_ptr<RXLMRADataObject> record,
                          const RxlServerIdentity& identity) override;
    bool isLogEntry(CmpiManagedInstance* instance) override;
    Instance makeLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                  const CmpiCpp::CmpiObjectPath& entryPath) override;
};

}  // namespace QDT

#endif
