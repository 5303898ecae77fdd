/*
 * Builds a log-to-system association: the log end always returns a copy of the path captured at
 * construction, and the system end is rebuilt by QDTUtil::getComputerSystemPath.
 */
#include "CIM_UseOfLog.h"

#include "QDTUtil.h"

namespace QDT {

AssociationShape CIM_UseOfLog::shape(const std::string& className)
{
    return AssociationShape(className, "Antecedent", "Dependent");
}

CIM_UseOfLog::CIM_UseOfLog(Logger& logger, const AssociationShape& shape, const CmpiCpp::CmpiObjectPath& logPath)
    : TwoEndedAssociation(shape, [logPath] { return logPath; }, QDTUtil::getComputerSystemPath), _logger(logger)
{
    _logger.appendLogSource(":" + shape.className());
}

}  // namespace QDT
