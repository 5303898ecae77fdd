// The report of one new system-event-log record: its syslog text and its
// alert indication "QDT_SELRecordLogIndication", which carries the record's
// event-dictionary texts, its raw bytes, the InstanceIDs of the log and the
// entry, and variable bindings (the record in hexadecimal, its record ID
// and, for the maker's location records, the failing part's location).
//
// The event table is the poll's, shared by every record of one poll. The
// builder lives for one record and is used by one thread.
#ifndef QDT_IPMIRECORDLOGS_QDT_SELRECORDLOGINDICATION_H
#define QDT_IPMIRECORDLOGS_QDT_SELRECORDLOGINDICATION_H

#include <memory>
#include <ostream>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "SELLogMRA.h"

namespace QDT {

class QDT_SELRecordLogIndication {
public:
    static constexpr const char* IndicationClassName = "QDT_SELRecordLogIndication";

    QDT_SELRecordLogIndication(Logger& logger, const std::string& nameSpace, const IndicationDB& events,
                               std::unique_ptr<SELLogMRADataObject> record);
    ~QDT_SELRecordLogIndication();
    QDT_SELRecordLogIndication(const QDT_SELRecordLogIndication&) = delete;
    QDT_SELRecordLogIndication& operator=(const QDT_SELRecordLogIndication&) = delete;

    // "[System Event Log:TT] [Level]:" and the record's text, without a newline.
    void writeSyslogText(std::ostream& text);
    // Builds the alert and delivers it: true when the object manager took
    // it. Never throws a CmpiStatus (a failure is logged). An up-call: no
    // lock may be held.
    bool sendIndication(const CmpiCpp::CmpiContext& context);

private:
    void _addRecordProperties(CmpiCpp::CmpiInstance& instance);
    void _addVariables(CmpiCpp::CmpiInstance& instance);

    Logger _logger;
    std::string _nameSpace;
    const IndicationDB& _events;
    std::unique_ptr<SELLogMRADataObject> _record;
};

}  // namespace QDT

#endif
