// One SEL entry read through the BMC library, with its event-dictionary row
// looked up once, when the object is made. The row belongs to the library
// and stays valid while the session the object holds is open.
#ifndef QDT_SEL_LOG_MRA_KABMC_DATA_OBJECT_H
#define QDT_SEL_LOG_MRA_KABMC_DATA_OBJECT_H

#include <memory>

#include "IpmiLogEntry.h"
#include "SELLogMRA.h"
#include "kabmcIPMItext.h"

class SELLogMRAKaBMCDataObject : public SELLogMRADataObject {
public:
    SELLogMRAKaBMCDataObject(Logger& logger, std::shared_ptr<BmcLogSession> session, const SEL_entry_t& entry);
    ~SELLogMRAKaBMCDataObject() override;

    int getInstanceID(std::string& instanceID) override;
    int getData(std::string& data) override;
    int getRecordID(unsigned int& recordID) override;
    int getRecordType(unsigned int& recordType) override;
    int getTimestamp(long& time) override;
    int getSeverity(int& severity) override;
    int getDescription(std::string& text) override;
    int getSummary(std::string& text) override;
    int getProbableCauseDescription(std::string& text) override;
    int getRecommendedAction(std::string& text) override;
    int getSELEntry(SEL_entry_t& entry) override;
    int getProviderName(std::string& text) override;
    int getEventNumber(int& number) override;
    int getEventCategory(int& category) override;
    int getFPLDetail(std::string& text) override;
    int getReportEntity(int& entity) override;

    // The record ID an instance ID names: 0, or 3 when it names none.
    static int recordIDFromInstanceID(const std::string& instanceID, unsigned int& recordID);

private:
    int _dictionaryText(const char* BMC_event_dictionary_entry_t::*field, std::string& text) const;
    int _dictionaryNumber(int BMC_event_dictionary_entry_t::*field, int& number) const;

    IpmiLogEntry _entry;
    const BMC_event_dictionary_entry_t* _dictionaryEntry = nullptr;  // null when the dictionary has no row
};

#endif
