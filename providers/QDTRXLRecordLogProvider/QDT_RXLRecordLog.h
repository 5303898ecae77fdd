// The server's hardware management log (RXL) as one CIM record log, with the
// values the provider's read of the RXL produced: its size, the creation
// time of its newest record and a health taken from its worst record.
#ifndef QDT_RXLRECORDLOG_QDT_RXLRECORDLOG_H
#define QDT_RXLRECORDLOG_QDT_RXLRECORDLOG_H

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

class QDT_RXLRecordLog : public CmpiManagedInstance {
public:
    // newestCreationTime: seconds since the epoch; worstSeverity: the RXL
    // adapter's severity value (0 when no record has one).
    QDT_RXLRecordLog(Logger& logger, const std::string& nameSpace, int64_t newestCreationTime,
                     uint64_t numberOfRecords, int32_t worstSeverity);
    ~QDT_RXLRecordLog() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The log's status and its text for a worst record severity.
    struct Health {
        operationalStatus status;
        const char* description;
    };
    static Health healthOf(int32_t worstSeverity);

private:
    Logger _logger;
    std::string _nameSpace;
    int64_t _newestCreationTime;
    uint64_t _numberOfRecords;
    int32_t _worstSeverity;
};

}  // namespace QDT

#endif
