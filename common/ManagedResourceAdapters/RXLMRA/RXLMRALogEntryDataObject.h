// One RXL entry: a copy of the whole entry the library delivered.
#ifndef QDT_RXL_MRA_LOG_ENTRY_DATA_OBJECT_H
#define QDT_RXL_MRA_LOG_ENTRY_DATA_OBJECT_H

#include "RXLMRA.h"
#include "kabmc.h"

class RXLMRALogEntryDataObject : public RXLMRADataObject {
public:
    // Copies the entry into the object, so the object does not depend on the caller's entry and
    // stays usable after the adapter and its session are gone.
    RXLMRALogEntryDataObject(Logger& logger, RXL_entry_t& entry);
    ~RXLMRALogEntryDataObject() override;

    int getData(std::string& data) override;
    // Both timestamp getters return 1 for a stored time of zero or less and leave time unchanged.
    int getTimestamp(long& time) override;
    int getUpdateTimestamp(long& time) override;
    int getOccurrenceCount(int& count) override;
    int getSeverity(logEntrySeverity& severity) override;
    int getRecordID(std::string& recordID) override;
    int getDescription(std::string& text) override;
    int getEventNumber(int& number) override;
    int getEventClass(unsigned short& eventClass) override;
    int getEventCode(unsigned short& eventCode) override;

private:
    // Held by value; every getter reads only this copy.
    RXL_entry_t _entry;
};

#endif
