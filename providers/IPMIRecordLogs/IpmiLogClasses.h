// The four classes through which each IPMI record log is shown: the record
// log, one entry per record, the log-to-entry association and the
// log-to-system association. Each is built for one request from a fresh read
// of the log and owned by that request's collection.
//
//   QDT_SELRecordLog, QDT_SELLogEntry, QDT_SELLogManagesRecord, QDT_SELUseOfLog
//   QDT_FPLRecordLog, QDT_FPLLogEntry, QDT_FPLLogManagesRecord, QDT_FPLUseOfLog
#ifndef QDT_IPMIRECORDLOGS_IPMILOGCLASSES_H
#define QDT_IPMIRECORDLOGS_IPMILOGCLASSES_H

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "CIM_LogManagesRecord.h"
#include "CIM_UseOfLog.h"
#include "CmpiManagedInstance.h"
#include "IpmiLogKinds.h"
#include "Logger.h"

namespace QDT {

template <class Log>
class RecordLog : public CmpiManagedInstance {
public:
    RecordLog(Logger& logger, const std::string& nameSpace, time_t timeOfLastChange, uint64_t currentRecords,
              uint64_t maximumRecords);
    ~RecordLog() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    Logger _logger;
    std::string _nameSpace;
    time_t _timeOfLastChange;
    uint64_t _currentNumberOfRecords;
    uint64_t _maxNumberOfRecords;
};

template <class Log>
class RecordLogEntry : public CmpiManagedInstance {
public:
    // Copies what it needs from the record, which goes with the constructor.
    RecordLogEntry(Logger& logger, const std::string& nameSpace, std::unique_ptr<typename Log::Record> record,
                   const std::string& systemModel, const std::string& systemName,
                   const std::string& systemSerialNumber);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    uint32_t recordID() const { return _recordID; }

private:
    Logger _logger;
    std::string _nameSpace;
    std::string _instanceID;
    std::string _data;  // the record's raw bytes
    uint32_t _recordID = 0;
    int32_t _severity = 0;  // the event dictionary's alert level; SEL only
    std::string _systemModel;
    std::string _systemName;
    std::string _systemSerialNumber;
};

template <class Log>
class LogManagesRecord : public CIM_LogManagesRecord {
public:
    LogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                     const CmpiCpp::CmpiObjectPath& recordPath);
};

template <class Log>
class UseOfLog : public CIM_UseOfLog {
public:
    UseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath);
};

extern template class RecordLog<SelLog>;
extern template class RecordLog<FplLog>;
extern template class RecordLogEntry<SelLog>;
extern template class RecordLogEntry<FplLog>;
extern template class LogManagesRecord<SelLog>;
extern template class LogManagesRecord<FplLog>;
extern template class UseOfLog<SelLog>;
extern template class UseOfLog<FplLog>;

using QDT_SELRecordLog = RecordLog<SelLog>;
using QDT_SELLogEntry = RecordLogEntry<SelLog>;
using QDT_SELLogManagesRecord = LogManagesRecord<SelLog>;
using QDT_SELUseOfLog = UseOfLog<SelLog>;
using QDT_FPLRecordLog = RecordLog<FplLog>;
using QDT_FPLLogEntry = RecordLogEntry<FplLog>;
using QDT_FPLLogManagesRecord = LogManagesRecord<FplLog>;
using QDT_FPLUseOfLog = UseOfLog<FplLog>;

}  // namespace QDT

#endif
