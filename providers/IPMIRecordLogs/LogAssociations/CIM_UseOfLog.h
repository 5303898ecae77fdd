// The base of every log-to-system association of the record-log plug-ins:
// the record log ("Antecedent") and the server's computer system
// ("Dependent"). The log end is a copy of the path given; the computer-system
// end is made on each call from the current host name, since another
// provider serves it.
//
//   const QDT::AssociationShape SelUseOfLog = QDT::CIM_UseOfLog::shape("QDT_SELUseOfLog");
#ifndef QDT_LOGASSOCIATIONS_CIM_USEOFLOG_H
#define QDT_LOGASSOCIATIONS_CIM_USEOFLOG_H

#include <string>

#include "Logger.h"
#include "TwoEndedAssociation.h"

namespace QDT {

class CIM_UseOfLog : public TwoEndedAssociation {
public:
    // The shape of a log-to-system class: "Antecedent" then "Dependent", the log end asked first.
    static AssociationShape shape(const std::string& className);

    // The shape must outlive the object. The logger's copy gets ":" and the class name appended.
    CIM_UseOfLog(Logger& logger, const AssociationShape& shape, const CmpiCpp::CmpiObjectPath& logPath);

protected:
    Logger _logger;
};

}  // namespace QDT

#endif
