// One report of the records added to the system event log since the last
// report, as the SEL provider's periodic work makes it: a syslog line for
// each record with an event in the management catalogue, and an alert for
// each of those unless it is one of the operating-system agent's records.
//
// The adapter alone remembers what was handed out; a record this poll
// fails to report is not offered again. A record that announces a
// time-stamp record gets that record's time on its line, and the time-stamp
// record is not reported by itself; any other record in its place is
// reported as the next one. A controller whose chain of records turns back
// ends the poll at the first record ID handed out twice.
#ifndef QDT_IPMIRECORDLOGS_SELRECORDPOLL_H
#define QDT_IPMIRECORDLOGS_SELRECORDPOLL_H

#include <memory>
#include <ostream>
#include <unordered_set>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "SELLogMRA.h"

namespace QDT {

class SelRecordPoll {
public:
    // The records are the adapter's; the lines go to the provider's logger.
    SelRecordPoll(Logger& logger, SELLogMRA& adapter);
    ~SelRecordPoll();
    SelRecordPoll(const SelRecordPoll&) = delete;
    SelRecordPoll& operator=(const SelRecordPoll&) = delete;

    // Reports every new record; sends alerts through the context (up-calls:
    // no lock may be held).
    void run(const CmpiCpp::CmpiContext& context);

private:
    using Record = std::unique_ptr<SELLogMRADataObject>;

    // The adapter's answer and its next record, the one read ahead first;
    // 2 also for a record ID already handed out in this poll.
    int _next(Record& record);
    int _fetch(Record& record);
    void _report(Record record, const CmpiCpp::CmpiContext& context);
    // Reads the record after one that announced it; a time-stamp record
    // gives its time to the line, any other is kept for _next.
    void _appendEventTime(std::ostream& text);
    const IndicationDB& _eventTable();

    Logger& _logger;
    SELLogMRA& _adapter;
    std::unique_ptr<IndicationDB> _events;  // made for the first alert of the poll
    std::unordered_set<uint32_t> _handedOut;
    bool _haveReadAhead = false;
    int _readAheadAnswer = 0;
    Record _readAhead;
    int _processed = 0;
    int _sent = 0;
};

}  // namespace QDT

#endif
