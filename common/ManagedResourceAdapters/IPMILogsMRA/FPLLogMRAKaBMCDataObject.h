// One FPL entry read through the BMC library.
#ifndef QDT_FPL_LOG_MRA_KABMC_DATA_OBJECT_H
#define QDT_FPL_LOG_MRA_KABMC_DATA_OBJECT_H

#include <memory>

#include "FPLLogMRA.h"
#include "IpmiLogEntry.h"

class FPLLogMRAKaBMCDataObject : public FPLLogMRADataObject {
public:
    FPLLogMRAKaBMCDataObject(Logger& logger, std::shared_ptr<BmcLogSession> session, const SEL_entry_t& entry);
    ~FPLLogMRAKaBMCDataObject() override;

    int getInstanceID(std::string& instanceID) override;
    int getData(std::string& data) override;
    int getRecordID(unsigned int& recordID) override;
    int getRecordType(unsigned int& recordType) override;
    int getTimestamp(long& time) override;
    int getDescription(std::string& text) override;

    // The record ID an instance ID names (the SEL's form): 0, or 3 when it names none.
    static int recordIDFromInstanceID(const std::string& instanceID, unsigned int& recordID);

private:
    IpmiLogEntry _entry;
};

#endif
