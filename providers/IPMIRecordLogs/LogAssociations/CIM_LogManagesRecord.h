// The base of every log-to-entry association of the record-log plug-ins: one
// record log and one of its entries, keys "Log" and "Record". A log-specific
// class gives only its shape (its CIM class) and adds to the log source:
//
//   const QDT::AssociationShape SelManagesRecord = QDT::CIM_LogManagesRecord::shape("QDT_SELLogManagesRecord");
//   new QDT_SELLogManagesRecord(logger, logPath, entryPath)   // derived from CIM_LogManagesRecord
//
// Both ends are copies of the paths given: the object lives for one request
// and keeps no adapter data.
#ifndef QDT_LOGASSOCIATIONS_CIM_LOGMANAGESRECORD_H
#define QDT_LOGASSOCIATIONS_CIM_LOGMANAGESRECORD_H

#include <string>

#include "Logger.h"
#include "TwoEndedAssociation.h"

namespace QDT {

class CIM_LogManagesRecord : public TwoEndedAssociation {
public:
    // The shape of a log-to-entry class: "Log" then "Record", the log end asked first.
    static AssociationShape shape(const std::string& className);

    // The shape must outlive the object (a constant of the plug-in). The
    // logger's copy gets ":" and the class name appended.
    CIM_LogManagesRecord(Logger& logger, const AssociationShape& shape, const CmpiCpp::CmpiObjectPath& logPath,
                         const CmpiCpp::CmpiObjectPath& recordPath);

protected:
    Logger _logger;
};

}  // namespace QDT

#endif
