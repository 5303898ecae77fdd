// The system-event-log adapter: the BMC's IPMI system event log (SEL), walked
// entry by entry, polled for new entries, looked up by instance ID and added
// to. Every data object an operation hands out is new and the caller deletes
// it; it may outlive the adapter.
//
// Results: 0 done, 2 nothing (more) to hand out, 3 failed (also for every
// operation when the adapter has no BMC session).
#ifndef QDT_SEL_LOG_MRA_H
#define QDT_SEL_LOG_MRA_H

#include <string>

#include "Logger.h"
#include "kabmc.h"

class SELLogMRADataObject;

class SELLogMRA {
public:
    virtual ~SELLogMRA();

    virtual int getFirstData(SELLogMRADataObject** data) = 0;
    virtual int getNextData(SELLogMRADataObject** data) = 0;
    // The first entry after the last one this operation handed out; right
    // after the adapter opened, entries logged from then on.
    virtual int getDataSinceLastCall(SELLogMRADataObject** data) = 0;
    // The entry count and the log's capacity as the session opened with them.
    virtual int getSize(unsigned int& count, unsigned int& maximum) = 0;
    virtual int getData(const std::string& instanceID, SELLogMRADataObject** data) = 0;
    // Adds an entry from 16 record bytes; the controller assigns its record ID.
    virtual int setData(const std::string& data, unsigned int& recordID) = 0;
    virtual int getLastAdditionTime(long& time) = 0;
    virtual int getLastDeletionTime(long& time) = 0;
};

// One SEL entry, with what the IPMI event dictionary says of it.
class SELLogMRADataObject {
public:
    explicit SELLogMRADataObject(Logger& logger);
    virtual ~SELLogMRADataObject();

    virtual int getInstanceID(std::string& instanceID) = 0;
    // The 14 record bytes after the record ID, raw.
    virtual int getData(std::string& data) = 0;
    virtual int getRecordID(unsigned int& recordID) = 0;
    virtual int getRecordType(unsigned int& recordType) = 0;
    virtual int getTimestamp(long& time) = 0;
    // The dictionary's values: 3 when it has no row for the entry.
    virtual int getSeverity(int& severity) = 0;
    virtual int getDescription(std::string& text) = 0;
    virtual int getSummary(std::string& text) = 0;
    virtual int getProbableCauseDescription(std::string& text) = 0;
    virtual int getRecommendedAction(std::string& text) = 0;
    virtual int getSELEntry(SEL_entry_t& entry) = 0;
    virtual int getProviderName(std::string& text) = 0;
    virtual int getEventNumber(int& number) = 0;
    virtual int getEventCategory(int& category) = 0;
    // The library's decoding of the entry, on the maker's own controller only.
    virtual int getFPLDetail(std::string& text) = 0;
    virtual int getReportEntity(int& entity) = 0;

protected:
    Logger _logger;
};

// A new adapter on the caller's logger, also when its session could not be
// opened. The caller deletes it.
SELLogMRA* SELLogMRAFactory(Logger& logger);

#endif
