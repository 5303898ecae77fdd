/*
 * Drains the controller's new log records in one pass and reports each one. run pulls records
 * through _next, which first returns any record that _appendEventTime read ahead, and only then
 * fetches more through _fetch. _fetch stops the pass when a record ID comes back a second time.
 * _report skips records without an event number, builds a QDT_SELRecordLogIndication, writes its
 * syslog line and, when the category allows, sends the indication. A record that announces a time
 * stamp makes _report read the following record and append that record's time to the line. The
 * counters and the lazily built event table are members.
 */
#include "SelRecordPoll.h"

#include <ctime>
#include <sstream>

#include "QDTConstants.h"
#include "QDT_SELRecordLogIndication.h"
#include "SelRecordKinds.h"
#include "SelSyslog.h"

namespace QDT {

namespace {

// Delivered is the adapter's answer for a record that was handed out, and any other answer ends
// the loop in run. NoMoreRecords is the answer _fetch gives when a record ID repeats.
const int Delivered = 0;
const int NoMoreRecords = 2;
// The operating-system agent's records: written to syslog, never sent.
const int OsAgentCategory = 17;

}  // namespace

SelRecordPoll::SelRecordPoll(Logger& logger, SELLogMRA& adapter) : _logger(logger), _adapter(adapter)
{
}

SelRecordPoll::~SelRecordPoll() = default;

void SelRecordPoll::run(const CmpiCpp::CmpiContext& context)
{
    Record record;
    // The loop stops at the first answer other than Delivered. _processed counts only the records
    // that come back from _next, so a time-stamp record that _appendEventTime consumes is never
    // counted.
    for (int answer = _next(record); answer == Delivered; answer = _next(record)) {
        ++_processed;
        _report(std::move(record), context);
    }
    _logger.info("processed %d new SEL log entries, sent %d indications", _processed, _sent);
}

int SelRecordPoll::_next(Record& record)
{
    // The read-ahead is checked first so that a record fetched while looking for a time stamp is
    // still reported in log order. If that fetch instead ended the log, its answer ends this loop.
    if (!_haveReadAhead)
        return _fetch(record);
    _haveReadAhead = false;
    record = std::move(_readAhead);
    return _readAheadAnswer;
}

int SelRecordPoll::_fetch(Record& record)
{
    SELLogMRADataObject* handedOut = nullptr;
    const int answer = _adapter.getDataSinceLastCall(&handedOut);
    // The record takes ownership of the object only when it was delivered. On any other answer it
    // holds null.
    record.reset(answer == Delivered ? handedOut : nullptr);
    if (answer != Delivered)
        return answer;
    unsigned int recordID = 0;
    // A record whose ID cannot be read skips the duplicate check. For any other record, insert
    // fails on a repeated ID, and the poll stops before that record is reported.
    if (record->getRecordID(recordID) == 0 && !_handedOut.insert(recordID).second) {
        _logger.error("record ID 0x%04x handed out twice in one poll: the poll ends there", recordID);
        record.reset();
        return NoMoreRecords;
    }
    return Delivered;
}

void SelRecordPoll::_report(Record record, const CmpiCpp::CmpiContext& context)
{
    unsigned int recordID = 0;
    // The entry is read here because the record is moved into the alert further down.
    // announcesTimestamp needs this entry afterwards.
    SEL_entry_t entry{};
    if (record->getRecordID(recordID) != 0 || record->getSELEntry(entry) != 0) {
        _logger.error("Error fetching RecordID");
        return;
    }
    _logger.info("Found new RecordID 0x%04x", recordID);
    int eventNumber = 0;
    if (record->getEventNumber(eventNumber) != 0) {
        _logger.error("Error fetching event number for SEL record 0x%04x", recordID);
        return;
    }
    if (eventNumber == 0) {
        _logger.info("Skipping SEL record (0x%04x) with no WBEM event ID", recordID);
        return;
    }
    int category = 0;
    // A failed category read still lets the syslog line be written. It only stops the send further
    // down.
    const bool haveCategory = record->getEventCategory(category) == 0;

    QDT_SELRecordLogIndication alert(_logger, ProviderNameSpace, _eventTable(), std::move(record));
    std::ostringstream text;
    alert.writeSyslogText(text);
    if (SelRecordKinds::announcesTimestamp(entry))
        _appendEventTime(text);
    text << '\n';
    SelSyslog::write(text.str());
    _logger.info("Write record to syslog");

    if (!haveCategory)
        return;
    if (category == OsAgentCategory) {
        _logger.info("Skipping FPL record (0x%04x) of os Agent", recordID);
        return;
    }
    _logger.info("Send record indication");
    if (alert.sendIndication(context))
        ++_sent;
}

void SelRecordPoll::_appendEventTime(std::ostream& text)
{
    Record next;
    const int answer = _fetch(next);
    SEL_entry_t entry{};
    // Both the answer and the record are kept. _next then hands back this record, or ends the loop
    // with this answer.
    if (answer != Delivered || next->getSELEntry(entry) != 0 || !SelRecordKinds::isTimestampRecord(entry)) {
        // Not the time-stamp record: the poll goes on with it (or ends with this answer).
        _haveReadAhead = true;
        _readAheadAnswer = answer;
        _readAhead = std::move(next);
        return;
    }
    _logger.info("GetTimestamp record");
    long stamp = 0;
    // If the time cannot be read, the line gets no suffix, and the time-stamp record is not
    // reported either.
    if (next->getTimestamp(stamp) != 0)
        return;
    // ctime's text, made without its shared buffer: requests run on other threads.
    const time_t at = static_cast<time_t>(stamp);
    char when[64];
    if (ctime_r(&at, when) == nullptr)
        return;
    std::string shown(when);
    // The trailing newline from ctime_r is removed so that the closing ">" stays on the same line.
    if (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    text << " < EventTime:" << shown << ">";
}

const IndicationDB& SelRecordPoll::_eventTable()
{
    // The table is built on the first record that is reported and then reused for every later one.
    if (!_events) {
        _logger.info("Creating SELRecordLog Indication DB");
        _events = std::make_unique<IndicationDB>(_logger, QDT_SELRecordLogIndication::IndicationClassName);
    }
    return *_events;
}

}  // namespace QDT
