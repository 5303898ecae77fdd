#include "RxlLogAssociations.h"

#include "RxlRecordLogConstants.h"

namespace QDT {

namespace {

const AssociationShape ManagesRecordShape = CIM_LogManagesRecord::shape(Rxl::LogManagesRecordClassName);
const AssociationShape UseOfLogShape = CIM_UseOfLog::shape(Rxl::UseOfLogClassName);

}  // namespace

QDT_RXLLogManagesRecord::QDT_RXLLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                                 const CmpiCpp::CmpiObjectPath& entryPath)
    : CIM_LogManagesRecord(logger, ManagesRecordShape, logPath, entryPath)
{
    // The class name twice at the end of the source, as this class has always logged.
    _logger.appendLogSource(std::string(":") + Rxl::LogManagesRecordClassName);
    _logger.info("cxtor()");
}

QDT_RXLUseOfLog::QDT_RXLUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath)
    : CIM_UseOfLog(logger, UseOfLogShape, logPath)
{
}

}  // namespace QDT
