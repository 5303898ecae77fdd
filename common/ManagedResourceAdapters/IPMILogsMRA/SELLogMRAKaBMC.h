// The SEL adapter over the BMC library. Its session opens with the adapter
// and stays open while the adapter or any data object it handed out lives.
#ifndef QDT_SEL_LOG_MRA_KABMC_H
#define QDT_SEL_LOG_MRA_KABMC_H

#include <cstdint>
#include <memory>

#include "BmcLogSession.h"
#include "IpmiLogWalk.h"
#include "SELLogMRA.h"

class SELLogMRAKaBMC : public SELLogMRA {
public:
    explicit SELLogMRAKaBMC(Logger& logger);
    ~SELLogMRAKaBMC() override;

    int getFirstData(SELLogMRADataObject** data) override;
    int getNextData(SELLogMRADataObject** data) override;
    int getDataSinceLastCall(SELLogMRADataObject** data) override;
    int getSize(unsigned int& count, unsigned int& maximum) override;
    int getData(const std::string& instanceID, SELLogMRADataObject** data) override;
    int setData(const std::string& data, unsigned int& recordID) override;
    int getLastAdditionTime(long& time) override;
    int getLastDeletionTime(long& time) override;

private:
    void _initialize();
    // Hands out a new data object of the entry when `result` says it was read.
    int _handOut(int result, const SEL_entry_t& entry, SELLogMRADataObject** data);

    Logger _logger;
    std::shared_ptr<BmcLogSession> _session;  // null when it could not be opened
    IpmiLogWalk _walk{SystemEventLog};
    // The last entry getDataSinceLastCall handed out; BMC_RECORD_ID_LAST for
    // none, which the library answers with the last entry present.
    uint32_t _hwmRecordID = BMC_RECORD_ID_LAST;
};

#endif
