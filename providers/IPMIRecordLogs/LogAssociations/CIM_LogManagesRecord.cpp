/*
 * Base of the log-to-entry associations. shape() names the class with end keys "Log" and "Record",
 * and the constructor gives each end a lambda that returns its own copy of a path.
 */
#include "CIM_LogManagesRecord.h"

namespace QDT {

AssociationShape CIM_LogManagesRecord::shape(const std::string& className)
{
    return AssociationShape(className, "Log", "Record");
}

CIM_LogManagesRecord::CIM_LogManagesRecord(Logger& logger, const AssociationShape& shape,
                                           const CmpiCpp::CmpiObjectPath& logPath,
                                           const CmpiCpp::CmpiObjectPath& recordPath)
    : TwoEndedAssociation(shape, [logPath] { return logPath; }, [recordPath] { return recordPath; }),
      _logger(logger)
{
    _logger.appendLogSource(":" + shape.className());
}

}  // namespace QDT
