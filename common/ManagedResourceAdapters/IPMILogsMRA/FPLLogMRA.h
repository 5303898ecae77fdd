// The forward-progress-log adapter: the BMC's forward-progress log (FPL), a
// second log of SEL-like entries, walked entry by entry and looked up by
// instance ID. Every data object an operation hands out is new and the
// caller deletes it; it may outlive the adapter.
//
// Results: 0 done, 2 nothing more to hand out, 3 failed (also for every
// operation when the adapter has no BMC session).
#ifndef QDT_FPL_LOG_MRA_H
#define QDT_FPL_LOG_MRA_H

#include <string>

#include "Logger.h"

class FPLLogMRADataObject;

class FPLLogMRA {
public:
    virtual ~FPLLogMRA();

    virtual int getFirstData(FPLLogMRADataObject** data) = 0;
    virtual int getNextData(FPLLogMRADataObject** data) = 0;
    // The entry count and the log's capacity as the session opened with them.
    virtual int getSize(unsigned int& count, unsigned int& maximum) = 0;
    virtual int getData(const std::string& instanceID, FPLLogMRADataObject** data) = 0;
    // Adds an entry from 16 record bytes.
    virtual int setData(const std::string& data) = 0;
    virtual int getLastAdditionTime(long& time) = 0;
    virtual int getLastDeletionTime(long& time) = 0;
};

// One FPL entry.
class FPLLogMRADataObject {
public:
    explicit FPLLogMRADataObject(Logger& logger);
    virtual ~FPLLogMRADataObject();

    virtual int getInstanceID(std::string& instanceID) = 0;
    // The 14 record bytes after the record ID, raw.
    virtual int getData(std::string& data) = 0;
    virtual int getRecordID(unsigned int& recordID) = 0;
    virtual int getRecordType(unsigned int& recordType) = 0;
    virtual int getTimestamp(long& time) = 0;
    // The library's decoding of the entry; empty when it has none.
    virtual int getDescription(std::string& text) = 0;

protected:
    Logger _logger;
};

// A new adapter on the caller's logger, also when its session could not be
// opened. The caller deletes it.
FPLLogMRA* FPLLogMRAFactory(Logger& logger);

#endif
