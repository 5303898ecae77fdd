// The RXL adapter: the server's hardware management log (RXL), read entry by
// entry through the BMC library. Every data object it hands out is new, the
// caller's to delete, and independent of the adapter.
//
// Results of the walk: 0 an entry, 2 no entry left, 3 no session or a failed
// read.
#ifndef QDT_RXL_MRA_H
#define QDT_RXL_MRA_H

#include <cstdint>
#include <string>

#include "Logger.h"

// The severity of an entry as the adapter reports it.
enum logEntrySeverity : int32_t {
    logEntrySeverityUnknown = 0,
    logEntrySeverityInformation = 2,
    logEntrySeverityDegraded = 3,
    logEntrySeverityMinor = 4,
    logEntrySeverityFatal = 7,
};

class RXLMRADataObject;

class RXLMRA {
public:
    explicit RXLMRA(Logger& logger);
    virtual ~RXLMRA();

    virtual int getFirstData(RXLMRADataObject** data) = 0;
    // The entry after the one handed out last; before any, the first.
    virtual int getNextData(RXLMRADataObject** data) = 0;

protected:
    Logger _logger;
};

// One RXL entry. Times of 0 or less are absent: their getters answer 1.
class RXLMRADataObject {
public:
    explicit RXLMRADataObject(Logger& logger);
    virtual ~RXLMRADataObject();

    // The 320 bytes of the entry's data, zero bytes included.
    virtual int getData(std::string& data) = 0;
    virtual int getTimestamp(long& time) = 0;
    virtual int getUpdateTimestamp(long& time) = 0;
    virtual int getOccurrenceCount(int& count) = 0;
    virtual int getSeverity(logEntrySeverity& severity) = 0;
    // The entry's index in decimal.
    virtual int getRecordID(std::string& recordID) = 0;
    // The RXL text library's description; empty when it has none.
    virtual int getDescription(std::string& text) = 0;
    virtual int getEventNumber(int& number) = 0;
    virtual int getEventClass(unsigned short& eventClass) = 0;
    virtual int getEventCode(unsigned short& eventCode) = 0;

protected:
    Logger _logger;
};

// A new adapter on the caller's logger, also when its session could not be
// opened. The caller deletes it.
RXLMRA* RXLMRAFactory(Logger& logger);
RXLMRA* RXLMRALogEntryFactory(Logger& logger);

#endif
