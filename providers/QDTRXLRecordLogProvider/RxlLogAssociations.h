// The RXL's two associations: the log to each of its entries
// (QDT_RXLLogManagesRecord, "Log" and "Record") and the log to the server's
// computer system (QDT_RXLUseOfLog, "Antecedent" and "Dependent"). All they
// do is in the log association bases; their shapes place them in "root/qkz".
#ifndef QDT_RXLRECORDLOG_RXLLOGASSOCIATIONS_H
#define QDT_RXLRECORDLOG_RXLLOGASSOCIATIONS_H

#include "CIM_LogManagesRecord.h"
#include "CIM_UseOfLog.h"

namespace QDT {

class QDT_RXLLogManagesRecord : public CIM_LogManagesRecord {
public:
    QDT_RXLLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                            const CmpiCpp::CmpiObjectPath& entryPath);
};

class QDT_RXLUseOfLog : public CIM_UseOfLog {
public:
    QDT_RXLUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath);
};

}  // namespace QDT

#endif
